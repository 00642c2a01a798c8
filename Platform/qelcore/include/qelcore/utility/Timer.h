#pragma once
// Time sources. Everything that measures or waits reads the process clock,
// which tests replace with a clock they drive (see qelcore/testing/FakeClock.h).
#include <cstdint>

namespace qelcore::utility {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic nanoseconds since an arbitrary origin.
    virtual std::int64_t NowNanos() const = 0;
};

// The clock in use; the steady system clock unless a test installed another.
const Clock& GetClock();
// Installs a clock (nullptr restores the system clock). The caller keeps
// ownership and must restore before the clock dies.
void SetClock(const Clock* clock);

class HighPrecisionTime {
public:
    using TimeValue = std::int64_t;
    static TimeValue GetCurrentTime() { return GetClock().NowNanos(); }
    static std::int64_t ConvertToNanos(TimeValue t) { return t; }
};

// Measures elapsed time from construction or the last Reset.
class Timer {
public:
    Timer() : mStart(GetClock().NowNanos()) {}
    void Reset() { mStart = GetClock().NowNanos(); }
    double ElapsedSeconds() const { return static_cast<double>(GetClock().NowNanos() - mStart) * 1e-9; }
    std::int64_t ElapsedMilliseconds() const { return (GetClock().NowNanos() - mStart) / 1000000; }

private:
    std::int64_t mStart;
};

}  // namespace qelcore::utility
