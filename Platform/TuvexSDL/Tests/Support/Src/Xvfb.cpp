#include "Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tuvexsdl_test {

bool Xvfb::Start(std::string& why) {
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

void Xvfb::Stop() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    mPid = -1;
}

void Xvfb::Kill() const {
    if (mPid > 0) kill(mPid, SIGKILL);
}

}  // namespace tuvexsdl_test
