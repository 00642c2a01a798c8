#pragma once
// A private X server for tests and benchmarks, stopped by its process id.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace tuvexsdl_test {

// Xvfb picks a free display itself (-displayfd) and reports its number.
class Xvfb {
public:
    explicit Xvfb(std::string screen = "1024x768x24") : mScreen(std::move(screen)) {}
    bool Start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        mPid = fork();
        if (mPid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", mScreen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (mPid < 0) {
            close(fds[0]);
            why = "fork failed";
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start (is the xvfb package installed?)";
            Stop();
            return false;
        }
        mDisplay = ":" + number;
        return true;
    }
    void Stop() {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
        mPid = -1;
    }
    ~Xvfb() { Stop(); }
    const std::string& Display() const { return mDisplay; }

private:
    std::string mScreen;
    pid_t mPid = -1;
    std::string mDisplay;
};

}  // namespace tuvexsdl_test
