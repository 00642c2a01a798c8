/*
 * Turns a tick time into the text of a label. The sign is taken off first, the rest is split into
 * clock fields, and the display format decides how the part below a second is written. Sample and
 * millisecond formats divide the ticks directly, while the timecode formats count frames at the
 * rate and then divide by the rounded rate. The functions share no state, so the result depends on
 * the arguments alone.
 */
#include "TimeBarLabelText.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "qelcore/utility/UTF.h"

namespace Tuvex::timebar {

namespace {

using qelmediatypes::kTicksPerSecond;

// Frames per timecode second: 29.97 becomes 30. An invalid rate or one outside 1 to 1000000 also
// gives 30, so the divisions by this value cannot meet zero.
std::int64_t NominalFramesPerSecond(const qelmediatypes::FrameRate& rate) {
    if (!rate.IsValid()) return 30;
    const double fps = std::round(rate.GetFramesPerSecond());
    return fps >= 1.0 && fps <= 1000000.0 ? static_cast<std::int64_t>(fps) : 30;
}

// Frame numbers as drop-frame counts: two (four at 59.94) frame numbers are
// skipped at every minute but each tenth.
std::int64_t DropFrameCount(std::int64_t frame, std::int64_t nominal) {
    const std::int64_t drop = nominal / 15;  // 2 at 30, 4 at 60
    // Real frames in ten minutes, nine of which drop numbers: 17982 at 30.
    const std::int64_t perTenMinutes = nominal * 600 - drop * 9;
    const std::int64_t perMinute = nominal * 60 - drop;
    const std::int64_t tens = frame / perTenMinutes, rest = frame % perTenMinutes;
    frame += drop * 9 * tens;
    // The first minute of a ten-minute block drops nothing. At 30, frame 1800 has (1800 - 2) /
    // 1798 = 1, so it becomes 1802 and reads 00:01:00;02.
    if (rest > drop) frame += drop * ((rest - drop) / perMinute);
    return frame;
}

std::string Clock(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, const TimeBarTimecodeStyle& style) {
    char text[64];
    if (hours == 0 && style.showHours == 0)
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    return text;
}

}  // namespace

PlatformString LabelText(qelmediatypes::TickTime time, const qelmediatypes::FrameRate& rate,
                         qelmediatypes::TimeDisplay display, const TimeBarTimecodeStyle& style) {
    if (time == qelmediatypes::kTime_Invalid) return PlatformString();
    const bool negative = time < qelmediatypes::kTime_Zero;
    // Works on the magnitude, since division and remainder of a negative value would give negative
    // fields.
    const std::int64_t ticks = negative ? (-time).GetTicks() : time.GetTicks();
    const std::int64_t wholeSeconds = ticks / kTicksPerSecond, within = ticks % kTicksPerSecond;
    const std::int64_t h = wholeSeconds / 3600, m = wholeSeconds / 60 % 60, s = wholeSeconds % 60;
    std::string text;
    char tail[32];
    switch (display) {
        case qelmediatypes::kTimeDisplay_Frames:
            text = std::to_string(qelmediatypes::TickTime(ticks).ToFrame64(rate));
            break;
        case qelmediatypes::kTimeDisplay_AudioSamples: {
            // In this format the rate is the sample rate, so a frame is one sample.
            const std::int64_t perSample = rate.GetTicksPerFrame();
            const std::int64_t samples = perSample > 0 ? within / perSample : 0;
            std::snprintf(tail, sizeof tail, ":%05lld", static_cast<long long>(samples));
            text = Clock(h, m, s, style) + tail;
            break;
        }
        case qelmediatypes::kTimeDisplay_AudioMilliseconds:
            // Cut off, not rounded, so 999.9 ms cannot show as 1000.
            std::snprintf(tail, sizeof tail, ".%03lld", static_cast<long long>(within / (kTicksPerSecond / 1000)));
            text = Clock(h, m, s, style) + tail;
            break;
        default: {
            const std::int64_t nominal = NominalFramesPerSecond(rate);
            // Both the format and the rate must be drop-frame; otherwise frames are numbered
            // without gaps and set off by a colon.
            const bool dropFrame =
                (display == qelmediatypes::kTimeDisplay_2997DropTimecode ||
                 display == qelmediatypes::kTimeDisplay_5994DropTimecode) &&
                (rate == qelmediatypes::kFrameRate_VideoNTSC || rate == qelmediatypes::kFrameRate_Video5994);
            std::int64_t frame =
                qelmediatypes::TickTime(ticks).ToFrame64(rate.IsValid() ? rate : qelmediatypes::kFrameRate_Video30);
            if (dropFrame) frame = DropFrameCount(frame, nominal);
            // The seconds come from the frame number, not from the clock fields above, so that
            // skipped numbers carry into the minutes.
            const std::int64_t ff = frame % nominal, total = frame / nominal;
            std::snprintf(tail, sizeof tail, "%s%02lld", dropFrame ? ";" : ":", static_cast<long long>(ff));
            text = Clock(total / 3600, total / 60 % 60, total % 60, style) + tail;
            break;
        }
    }
    if (negative) text.insert(0, "-");
    return qelcore::utility::UTF8to16(text);
}

}  // namespace Tuvex::timebar
