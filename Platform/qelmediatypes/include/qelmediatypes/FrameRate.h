/*
 * Wraps a frame's tick length in a small comparable value and defines the standard rates from one
 * ticks-per-second constant. Zero or negative lengths can be stored and count as invalid, so code
 * that divides by a rate has to test for them first. The constants rely on integer division
 * leaving no remainder.
 */
#pragma once
// A frame rate is the length of one frame in ticks (254016000000 ticks per
// second), so every standard video and audio rate is an exact integer.
#include <cstdint>

namespace qelmediatypes {

// Factors into 2^12 * 3^4 * 5^6 * 7^2. The 7^2 is what lets 44100 divide it, at 5760000 ticks a
// sample.
inline constexpr std::int64_t kTicksPerSecond = 254016000000;

class FrameRate {
public:
    constexpr FrameRate() = default;
    // Explicit, so a bare integer cannot silently become a rate; the value is not checked.
    constexpr explicit FrameRate(std::int64_t ticksPerFrame) : mTicksPerFrame(ticksPerFrame) {}

    constexpr std::int64_t GetTicksPerFrame() const { return mTicksPerFrame; }
    constexpr bool IsValid() const { return mTicksPerFrame > 0; }
    // Frames per second, for display.
    constexpr double GetFramesPerSecond() const {
        return mTicksPerFrame > 0 ? static_cast<double>(kTicksPerSecond) / static_cast<double>(mTicksPerFrame) : 0.0;
    }

    friend constexpr bool operator==(const FrameRate&, const FrameRate&) = default;
    // Orders by frame length, so a faster rate compares less: 60 fps is below 24 fps.
    friend constexpr auto operator<=>(const FrameRate&, const FrameRate&) = default;

private:
    std::int64_t mTicksPerFrame = 0;
};

inline constexpr FrameRate kFrameRate_Zero{0};
inline constexpr FrameRate kFrameRate_Video24{kTicksPerSecond / 24};
// Multiplies before dividing to stay exact: 254016000000 * 1001 / 24000 is 10594584000 ticks, and
// the product fits easily in 64 bits.
inline constexpr FrameRate kFrameRate_Video23976{kTicksPerSecond * 1001 / 24000};
inline constexpr FrameRate kFrameRate_Video25{kTicksPerSecond / 25};
inline constexpr FrameRate kFrameRate_Video30{kTicksPerSecond / 30};
inline constexpr FrameRate kFrameRate_VideoNTSC{kTicksPerSecond * 1001 / 30000};
inline constexpr FrameRate kFrameRate_Video50{kTicksPerSecond / 50};
inline constexpr FrameRate kFrameRate_Video5994{kTicksPerSecond * 1001 / 60000};
inline constexpr FrameRate kFrameRate_Video60{kTicksPerSecond / 60};
inline constexpr FrameRate kFrameRate_Audio32000{kTicksPerSecond / 32000};
inline constexpr FrameRate kFrameRate_Audio44100{kTicksPerSecond / 44100};
inline constexpr FrameRate kFrameRate_Audio48000{kTicksPerSecond / 48000};
inline constexpr FrameRate kFrameRate_Audio96000{kTicksPerSecond / 96000};
inline constexpr FrameRate kFrameRate_Video15{kTicksPerSecond / 15};
inline constexpr FrameRate kFrameRate_Audio22050{kTicksPerSecond / 22050};
inline constexpr FrameRate kFrameRate_Audio88200{kTicksPerSecond / 88200};
// The shortest frame here, 1323000 ticks.
inline constexpr FrameRate kFrameRate_Audio192000{kTicksPerSecond / 192000};

// The names the rulers' tick ladders use for the same rates.
inline constexpr FrameRate kFrameRate_23976 = kFrameRate_Video23976;
inline constexpr FrameRate kFrameRate_Film24 = kFrameRate_Video24;
inline constexpr FrameRate kFrameRate_VideoPAL = kFrameRate_Video25;
inline constexpr FrameRate kFrameRate_VideoPAL_HD = kFrameRate_Video50;
inline constexpr FrameRate kFrameRate_VideoNTSC_HD = kFrameRate_Video5994;

}  // namespace qelmediatypes
