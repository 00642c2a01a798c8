#pragma once
// Test support: a clock that only moves when the test says so. Installed for
// the object's lifetime.
#include <cstdint>

#include "qelcore/utility/Timer.h"

namespace qelcore::testing {

class FakeClock : public utility::Clock {
public:
    explicit FakeClock(std::int64_t startNanos = 1'000'000'000) : mNow(startNanos) { utility::SetClock(this); }
    ~FakeClock() override { utility::SetClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::int64_t NowNanos() const override { return mNow; }
    void AdvanceNanos(std::int64_t n) { mNow += n; }
    void AdvanceMilliseconds(std::int64_t ms) { mNow += ms * 1'000'000; }

private:
    std::int64_t mNow;
};

}  // namespace qelcore::testing
