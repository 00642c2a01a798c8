#pragma once
// Media time: a signed 64-bit count of ticks, 254016000000 per second.
//
// Arithmetic saturates at kTime_Min / kTime_Max instead of overflowing, so
// sums with the "end of everything" times stay meaningful. kTime_Invalid lies
// below kTime_Min and is only ever compared against.
//
// Frame conversions round toward minus infinity: ToFrame64(-1 tick) is -1,
// AlignToFrame moves a time down to the start of the frame that holds it.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "qelmediatypes/FrameRate.h"

namespace qelmediatypes {

class TickTime {
public:
    using TickCount = std::int64_t;

    constexpr TickTime() = default;
    constexpr explicit TickTime(TickCount ticks) : mTicks(ticks) {}

    static constexpr TickTime FromSeconds(double seconds) {
        return TickTime(static_cast<TickCount>(seconds * static_cast<double>(kTicksPerSecond)));
    }
    static constexpr TickTime FromMilliseconds(std::int64_t ms) { return TickTime(ms * (kTicksPerSecond / 1000)); }
    static constexpr TickTime FromFrames(std::int64_t frames, const FrameRate& rate) {
        return TickTime(0).AddFrames(frames, rate);
    }

    constexpr TickCount GetTicks() const { return mTicks; }
    constexpr double GetSeconds() const { return static_cast<double>(mTicks) / static_cast<double>(kTicksPerSecond); }

    // Frame index that holds this time (floor); 0 for an invalid rate.
    constexpr std::int64_t ToFrame64(const FrameRate& rate) const {
        const std::int64_t r = rate.GetTicksPerFrame();
        if (r <= 0) return 0;
        std::int64_t q = mTicks / r;
        if ((mTicks % r != 0) && (mTicks < 0)) --q;
        return q;
    }
    // As ToFrame64, clamped to the 32-bit range.
    constexpr std::int32_t ToFrame32(const FrameRate& rate) const {
        const std::int64_t f = ToFrame64(rate);
        if (f > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (f < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(f);
    }
    // The start of the frame that holds this time; unchanged for an invalid rate.
    constexpr TickTime AlignToFrame(const FrameRate& rate) const {
        if (rate.GetTicksPerFrame() <= 0) return *this;
        return TickTime(Mul(ToFrame64(rate), rate.GetTicksPerFrame()));
    }
    constexpr TickTime AddFrames(std::int64_t frames, const FrameRate& rate) const {
        return *this + TickTime(Mul(frames, rate.GetTicksPerFrame()));
    }
    // The rate whose frame is this duration divided into count parts.
    constexpr FrameRate CalculateFrameRate(std::int64_t count) const {
        return count > 0 ? FrameRate(mTicks / count) : FrameRate(0);
    }

    friend constexpr TickTime operator+(TickTime a, TickTime b) { return TickTime(Add(a.mTicks, b.mTicks)); }
    friend constexpr TickTime operator-(TickTime a, TickTime b) {
        // kTime_Invalid lies below kTime_Min and has no negation; it subtracts as kTime_Min.
        return TickTime(Add(a.mTicks, b.mTicks <= kMin ? kMax : -b.mTicks));
    }
    constexpr TickTime operator-() const { return TickTime(mTicks <= kMin ? kMax : -mTicks); }
    friend constexpr TickTime operator*(TickTime a, std::int64_t k) { return TickTime(Mul(a.mTicks, k)); }
    // Scaled by a factor, truncated toward zero and saturated; a factor or
    // product that is not a number gives 0.
    template <std::floating_point F>
    friend constexpr TickTime operator*(TickTime a, F k) {
        const double v = static_cast<double>(a.mTicks) * static_cast<double>(k);
        if (v != v) return TickTime(0);
        if (v >= static_cast<double>(kMax)) return TickTime(kMax);
        if (v <= static_cast<double>(kMin)) return TickTime(kMin);
        return TickTime(static_cast<TickCount>(v));
    }
    friend constexpr TickTime operator/(TickTime a, std::int64_t k) { return k ? TickTime(Clamp(a.mTicks) / k) : a; }
    constexpr TickTime& operator+=(TickTime o) { return *this = *this + o; }
    constexpr TickTime& operator-=(TickTime o) { return *this = *this - o; }

    friend constexpr bool operator==(const TickTime&, const TickTime&) = default;
    friend constexpr auto operator<=>(const TickTime&, const TickTime&) = default;

private:
    static constexpr TickCount kMax = std::numeric_limits<TickCount>::max() / 2;
    static constexpr TickCount kMin = -kMax;
    static constexpr TickCount Clamp(TickCount v) { return v > kMax ? kMax : (v < kMin ? kMin : v); }
    static constexpr TickCount Add(TickCount a, TickCount b) {
        TickCount r = 0;
        if (__builtin_add_overflow(a, b, &r)) return a > 0 ? kMax : kMin;
        return Clamp(r);
    }
    static constexpr TickCount Mul(TickCount a, TickCount b) {
        TickCount r = 0;
        if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? kMin : kMax;
        return Clamp(r);
    }

    TickCount mTicks = 0;

    friend struct TickTimeLimits;
};

struct TickTimeLimits {
    static constexpr TickTime::TickCount kMax = TickTime::kMax;
};

inline constexpr TickTime kTime_Zero{0};
inline constexpr TickTime kTime_Max{TickTimeLimits::kMax};
inline constexpr TickTime kTime_Min{-TickTimeLimits::kMax};
inline constexpr TickTime kTime_Invalid{std::numeric_limits<std::int64_t>::min()};
inline constexpr TickTime kTime_OneSecond{kTicksPerSecond};

}  // namespace qelmediatypes
