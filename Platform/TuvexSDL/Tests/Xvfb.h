#pragma once
// A private X server for tests and benchmarks, stopped by its process id.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// SDL's start-up opens the session bus, whose library keeps buffers for the
// life of the process; the leak check does not count them.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define CW_LSAN_DISABLE() __lsan_disable()
#define CW_LSAN_ENABLE() __lsan_enable()
#else
#define CW_LSAN_DISABLE()
#define CW_LSAN_ENABLE()
#endif

namespace tuvexsdl_test {

// Xvfb picks a free display itself (-displayfd) and reports its number.
class Xvfb {
public:
    explicit Xvfb(std::string screen = "1024x768x24", int dpi = 96) : mScreen(std::move(screen)), mDpi(dpi) {}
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
            const std::string dpi = std::to_string(mDpi);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", mScreen.c_str(), "-dpi", dpi.c_str(), "-noreset", "-nolisten", "tcp",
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
    // Ends the server at once, as a crashed or disconnected display would
    // (callable from a forked child; the owner still reaps it).
    void Kill() const {
        if (mPid > 0) kill(mPid, SIGKILL);
    }
    ~Xvfb() { Stop(); }
    const std::string& Display() const { return mDisplay; }

private:
    std::string mScreen;
    int mDpi;
    pid_t mPid = -1;
    std::string mDisplay;
};

}  // namespace tuvexsdl_test
