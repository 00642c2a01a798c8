#pragma once
// The timecode formatter: a time shown in one of the time-display formats,
// and text read back in the same format.
//
//   timecode (100-108)   "HH:MM:SS:FF", ";" before the frames when the format
//                        is a drop-frame one (102, 106) at 29.97 or 59.94 fps
//   frames (109)         the frame count
//   feet+frames (111/112) "FFFF+FF", 40 (16 mm) or 16 (35 mm) frames a foot
//   audio samples (200)  "HH:MM:SS:nnnnn", the sample within the second
//   milliseconds (201)   "HH:MM:SS.mmm"
// Frames count at the formatter's rate (the audio rate for 200); timecode
// labels count at the rate's whole-number base (30 for 29.97).
#include <cstdint>

#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Kasp {

class Timecode {
public:
    // Eight bytes, as stored by callers.
    struct Style {
        // 1: hours always shown; 0: a zero hours field is left out.
        std::int32_t showHours = 1;
        std::uint8_t reserved4 = 0;
        // Non-zero: the first field shown loses its leading zero ("1:00:05:00").
        std::uint8_t compactFirstField = 0;
        // Non-zero: the time is an end time, shown as its last frame.
        std::uint8_t endTime = 0;
        std::uint8_t reserved7 = 0;
        friend bool operator==(const Style&, const Style&) = default;
    };

    Timecode();
    Timecode(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate);

    void SetFormat(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate);
    qelmediatypes::TimeDisplay GetFormat() const { return mFormat; }
    const qelmediatypes::FrameRate& GetFrameRate() const { return mRate; }
    const Style& GetStyle() const { return mStyle; }
    void SetStyle(const Style& style) { mStyle = style; }

    void SetTime(qelmediatypes::TickTime time) { mTime = time; }
    // Reads text in the current format; an optional leading "+" or "-" signs
    // it. Text that does not parse sets kTime_Invalid. Returns whether it parsed.
    bool SetTime(const qelcore::utility::PlatformString& text);
    qelmediatypes::TickTime GetTime() const { return mTime; }

    // Moves the time by whole units, landing on a frame start.
    void IncrementHMSF(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::int64_t frames);
    void IncrementFeetFrames(std::int64_t feet, std::int64_t frames);

    // Empty for kTime_Invalid.
    qelcore::utility::PlatformString GetString() const;

    // Frames a foot of the feet formats (0 for the others).
    static std::int32_t FramesPerFoot(qelmediatypes::TimeDisplay format);
    static bool IsTimecodeFormat(qelmediatypes::TimeDisplay format);
    // Whether labels skip frame numbers (drop-frame) in this format at this rate.
    static bool IsDropFrame(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate);

private:
    qelmediatypes::TimeDisplay mFormat;
    qelmediatypes::FrameRate mRate;
    Style mStyle;
    qelmediatypes::TickTime mTime = qelmediatypes::kTime_Zero;
};

static_assert(sizeof(Timecode::Style) == 8);

// Parses text in a format at a rate; kTime_Invalid when it does not parse.
qelmediatypes::TickTime ParseTimecode(const qelcore::utility::PlatformString& text,
                                      qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate);

}  // namespace Kasp
