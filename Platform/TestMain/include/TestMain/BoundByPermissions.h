#pragma once
// Runs a piece of a test in a child process on which file permissions bind,
// even when the tests run as the super-user (as they do in CI): the child
// gives up the two capabilities that let root read, search and write past a
// file's mode, so a folder without write or read permission refuses it as it
// refuses any user. The child is forked, so it sees the test's files and
// objects as they were; what it finds comes back as text.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

namespace TestMain {

struct BoundRun {
    std::string answer;   // what the body returned
    std::string refused;  // set when the body could not be run so, and why
};

namespace detail {
// Drops the permission overrides from every set but the bounding one; a
// process can always give up capabilities it holds.
inline bool DropPermissionOverrides(std::string& why) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        why = std::string("capget: ") + std::strerror(errno);
        return false;
    }
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const std::uint32_t bit = 1u << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    if (::syscall(SYS_capset, &header, data) != 0) {
        why = std::string("capset: ") + std::strerror(errno);
        return false;
    }
    return true;
}

inline bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace detail

// The body's answer from a forked child once prepare (run in the child
// first) has made it ready, or why prepare could not. The first byte the
// child sends says which of the two the rest is.
inline BoundRun RunInChild(const std::function<bool(std::string& why)>& prepare,
                           const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {{}, std::string("pipe: ") + std::strerror(errno)};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {{}, std::string("fork: ") + std::strerror(errno)};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string why, message;
        if (!prepare(why)) {
            message = "R" + why;
        } else {
            try {
                message = "A" + body();
            } catch (const std::exception& e) {
                message = std::string("Athrew: ") + e.what();
            }
        }
        // _exit: the child must not run the test binary's exit handlers
        // (the leak checker, GoogleTest's report) a second time.
        ::_exit(detail::WriteAll(pipeEnds[1], message) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (message.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the child process ended without an answer", {}};
    if (message[0] == 'R') return {{}, message.substr(1)};
    return {message.substr(1), {}};
}

// The body's answer, or why it could not run bound by permissions.
inline BoundRun RunBoundByPermissions(const std::function<std::string()>& body) {
    return RunInChild(detail::DropPermissionOverrides, body);
}

}  // namespace TestMain
