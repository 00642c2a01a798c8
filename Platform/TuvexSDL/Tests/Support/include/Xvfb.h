#pragma once
// A private X server for tests and benchmarks, stopped by its process id.
#include <sys/types.h>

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

// Xvfb picks a free display itself (-displayfd) and reports its number once
// it takes connections. Start waits for that answer, not for a clock: on a
// loaded machine a start took longer than ten seconds. A server that ends
// or does not answer in a generous while is started once more; when that
// fails too, why says what Xvfb itself wrote.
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
    // One try; false with the reason and Xvfb's own words when it failed.
    // missing: no Xvfb could be run at all (no retry helps).
    bool TryStart(std::string& why, bool& missing);

    std::string mScreen;
    int mDpi;
    pid_t mPid = -1;
    std::string mDisplay;
};

}  // namespace tuvexsdl_test
