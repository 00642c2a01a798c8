#include "Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace tuvexsdl_test {

namespace {

// Only a server that hangs outright waits this long; one that answers or
// ends is seen at once.
constexpr std::chrono::seconds kStartPatience{120};
// Exit status of the child when Xvfb could not be run at all.
constexpr int kNotRun = 127;
// How much of what Xvfb wrote a failure shows (its last lines).
constexpr std::size_t kErrorTail = 2000;

// What Xvfb wrote to its error output, from a file that only the two
// processes hold (removed from its folder as soon as it was made).
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
        at += n;
    }
    if (text.size() > kErrorTail) text = "..." + text.substr(text.size() - kErrorTail);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : mFd(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }
    void Reset(int fd = -1) {
        if (mFd >= 0) close(mFd);
        mFd = fd;
    }

private:
    int mFd;
};

}  // namespace

bool Xvfb::Start(std::string& why) {
    bool missing = false;
    if (TryStart(why, missing)) return true;
    if (missing) return false;
    const std::string first = why;
    if (TryStart(why, missing)) return true;
    why = "Xvfb did not start, twice. First: " + first + ". Again: " + why;
    return false;
}

bool Xvfb::TryStart(std::string& why, bool& missing) {
    Stop();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why = "no pipe";
        return false;
    }
    Descriptor answer(fds[0]), answerEnd(fds[1]);
    const char* tmp = std::getenv("TMPDIR");
    std::string errorsPath = std::string(tmp && *tmp ? tmp : "/tmp") + "/cw-xvfb-XXXXXX";
    Descriptor errors(mkostemp(errorsPath.data(), O_CLOEXEC));
    if (errors.Get() >= 0) unlink(errorsPath.c_str());
    const std::string fd = std::to_string(fds[1]);
    const std::string dpi = std::to_string(mDpi);
    mPid = fork();
    if (mPid == 0) {
        // Only the answer pipe's end and the error file reach Xvfb.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
        }
        dup2(errors.Get() >= 0 ? errors.Get() : null, STDERR_FILENO);
        fcntl(fds[1], F_SETFD, 0);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", mScreen.c_str(), "-dpi", dpi.c_str(),
               "-noreset", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(kNotRun);
    }
    answerEnd.Reset();
    if (mPid < 0) {
        why = "fork failed";
        return false;
    }
    // The number comes when the server takes connections; the pipe ends
    // without one when the server ends.
    std::string number;
    bool complete = false, ended = false;
    const auto end = std::chrono::steady_clock::now() + kStartPatience;
    while (!complete && !ended && std::chrono::steady_clock::now() < end) {
        pollfd p{answer.Get(), POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) continue;
        char c;
        const ssize_t n = read(answer.Get(), &c, 1);
        if (n <= 0)
            ended = true;
        else if (c == '\n')
            complete = true;
        else
            number += c;
    }
    if (complete && !number.empty()) {
        mDisplay = ":" + number;
        return true;
    }
    int status = 0;
    if (!ended) kill(mPid, SIGKILL);
    waitpid(mPid, &status, 0);
    mPid = -1;
    const std::string said = errors.Get() >= 0 ? ReadAll(errors.Get()) : "";
    missing = WIFEXITED(status) && WEXITSTATUS(status) == kNotRun && said.empty();
    if (missing)
        why = "no Xvfb to run (is the xvfb package installed?)";
    else if (!ended)
        why = "Xvfb gave no display number in " + std::to_string(kStartPatience.count()) + " s";
    else if (WIFSIGNALED(status))
        why = "Xvfb ended by signal " + std::to_string(WTERMSIG(status));
    else
        why = "Xvfb ended with status " + std::to_string(WEXITSTATUS(status));
    if (!said.empty()) why += "; it said: " + said;
    return false;
}

void Xvfb::Stop() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    mPid = -1;
    mDisplay.clear();
}

void Xvfb::Kill() const {
    if (mPid > 0) kill(mPid, SIGKILL);
}

}  // namespace tuvexsdl_test
