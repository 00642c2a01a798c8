#pragma once
// A private X server for tests and benchmarks, stopped by its process id.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>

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
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool Start(std::string& why);
    void Stop();
    // Ends the server at once, as a crashed or disconnected display would
    // (callable from a forked child; the owner still reaps it).
    void Kill() const;
    const std::string& Display() const { return mDisplay; }

private:
    std::string mScreen;
    int mDpi;
    pid_t mPid = -1;
    std::string mDisplay;
};

}  // namespace tuvexsdl_test
