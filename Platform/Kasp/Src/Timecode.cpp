/*
 * Turns a tick count into display text and back, in the timecode, frame, feet and audio formats.
 * GetString and ParseTimecode are mirror images: both take the frame length from the rate, round
 * it to a whole nominal count per second, and apply the same drop-frame rule, so a change to one
 * needs the same change in the other. Negative times are handled as a magnitude with a sign added
 * last. An invalid time prints as empty text, and text that can't be read becomes an invalid time.
 */
#include "Kasp/Timecode.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace Kasp {
namespace {

using qelmediatypes::FrameRate;
using qelmediatypes::TickTime;
using qelmediatypes::TimeDisplay;
using qelcore::utility::PlatformString;
using Wide = __int128;

constexpr std::int64_t kTicksPerMs = qelmediatypes::kTicksPerSecond / 1000;
// Bounds the hours field when parsing; the formatter has no such limit.
constexpr std::int64_t kMaxHours = 9999;
// Longer text is refused before it is read.
constexpr std::size_t kMaxTextLength = 32;

bool IsAudioFormat(TimeDisplay f) {
    return f == qelmediatypes::kTimeDisplay_AudioSamples || f == qelmediatypes::kTimeDisplay_AudioMilliseconds;
}

// The rate frames count at: the given one, else a default of the format's kind.
std::int64_t TicksPerFrame(TimeDisplay format, const FrameRate& rate) {
    // An invalid rate is replaced here, so the divisions by ticks per frame below don't depend on
    // the caller having set one.
    if (rate.IsValid()) return rate.GetTicksPerFrame();
    return IsAudioFormat(format) ? qelmediatypes::kFrameRate_Audio48000.GetTicksPerFrame()
                                 : qelmediatypes::kFrameRate_Video30.GetTicksPerFrame();
}

// Whole frames (or samples) a second as labels count them: 30 for 29.97.
std::int64_t Nominal(std::int64_t ticksPerFrame) {
    // Adding half a frame before dividing rounds to the nearest count, so 29.97 gives 30 where
    // plain division would give 29.
    const std::int64_t n = (qelmediatypes::kTicksPerSecond + ticksPerFrame / 2) / ticksPerFrame;
    // At least 1, because callers divide by the result.
    return n > 0 ? n : 1;
}

// Rounds toward minus infinity, while C++ division rounds toward zero: -7 / 2 is -3 there and -4
// here. The increments need this to land on the frame start at or before a negative time.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Pads with zeros to width; compact lowers the width to 1, so 7 gives "07" or "7". Longer numbers
// are not cut.
std::string Pad(std::int64_t v, int width, bool compact) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", compact ? 1 : width, static_cast<long long>(v));
    return buf;
}

// Copies unit by unit, which is correct for ASCII, and the formatters here produce nothing else.
PlatformString Widen(const std::string& s) { return PlatformString(s.begin(), s.end()); }

// "HH:MM:SS" + separator + sub-second field, hours left out when asked.
std::string Clock(std::int64_t seconds, const std::string& separator, std::int64_t sub, int subWidth,
                  const Timecode::Style& style) {
    // Hours are not wrapped at 24. For example, 3723 seconds give 1, 2 and 3.
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const bool compact = style.compactFirstField != 0;
    std::string out;
    // Hours that are not zero are shown even when the style hides them, so the text doesn't lose
    // them. Compacting touches just the first field shown.
    if (style.showHours != 0 || h != 0) {
        out = Pad(h, 2, compact) + ":" + Pad(m, 2, false);
    } else {
        out = Pad(m, 2, compact);
    }
    return out + ":" + Pad(s, 2, false) + separator + Pad(sub, subWidth, false);
}

// Digit fields of a clock text, most significant first; empty when malformed.
std::vector<std::int64_t> SplitFields(const std::u16string_view text, bool packDigits) {
    std::vector<std::int64_t> fields;
    std::size_t digits = 0;
    std::int64_t value = 0;
    bool separated = false;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            // Nine digits at most keep the value, and the products made from it, far from
            // overflow.
            if (++digits > 9) return {};
            value = value * 10 + (c - u'0');
        } else if (c == u':' || c == u';' || c == u'.' || c == u',') {
            // A separator needs digits before it, which refuses "::" and "1::2".
            if (digits == 0) return {};
            fields.push_back(value);
            value = 0;
            digits = 0;
            separated = true;
        } else {
            return {};
        }
    }
    // Catches a trailing separator.
    if (digits == 0) return {};
    if (!separated && packDigits && digits > 2) {
        // Digits typed without separators: pairs from the right.
        if (digits > 8) return {};
        std::vector<std::int64_t> pairs;
        // "10000" splits into 1, 0, 0, which the parser reads as one minute. The empty test makes
        // a text of zeros give one zero field instead of none, which would mean malformed.
        for (std::int64_t v = value; v > 0 || pairs.empty(); v /= 100) pairs.insert(pairs.begin(), v % 100);
        return pairs;
    }
    fields.push_back(value);
    if (fields.size() > 4) return {};
    return fields;
}

}  // namespace

Timecode::Timecode() : Timecode(qelmediatypes::kTimeDisplay_30Timecode, qelmediatypes::kFrameRate_Video30) {}

Timecode::Timecode(TimeDisplay format, const FrameRate& rate) : mFormat(format), mRate(rate) {}

// Changes how the time is shown and read; the stored ticks stay as they are.
void Timecode::SetFormat(TimeDisplay format, const FrameRate& rate) {
    mFormat = format;
    mRate = rate;
}

// Returns 0 for formats that don't count feet, and callers use that as the test for a feet format.
std::int32_t Timecode::FramesPerFoot(TimeDisplay format) {
    if (format == qelmediatypes::kTimeDisplay_FeetFrames16mm) return 40;
    if (format == qelmediatypes::kTimeDisplay_FeetFrames35mm) return 16;
    return 0;
}

// Relies on the enum keeping the timecode formats together between these two values.
bool Timecode::IsTimecodeFormat(TimeDisplay format) {
    return format >= qelmediatypes::kTimeDisplay_24Timecode && format <= qelmediatypes::kTimeDisplay_60Timecode;
}

// Needs both a drop format and a matching rate. A drop format at 25 frames a second therefore
// counts without gaps and keeps the ":" separator.
bool Timecode::IsDropFrame(TimeDisplay format, const FrameRate& rate) {
    return (format == qelmediatypes::kTimeDisplay_2997DropTimecode ||
            format == qelmediatypes::kTimeDisplay_5994DropTimecode) &&
           (rate == qelmediatypes::kFrameRate_VideoNTSC || rate == qelmediatypes::kFrameRate_Video5994);
}

// A text that fails to parse replaces the earlier time with the invalid one.
bool Timecode::SetTime(const PlatformString& text) {
    mTime = ParseTimecode(text, mFormat, mRate);
    return mTime != qelmediatypes::kTime_Invalid;
}

// Hours, minutes and seconds are real time, not label counts, and the sum is floored to a frame
// start. At 29.97, adding one second to zero gives 29.97 frames and so lands on frame 29.
void Timecode::IncrementHMSF(std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::int64_t frames) {
    if (mTime == qelmediatypes::kTime_Invalid) return;
    const std::int64_t tpf = TicksPerFrame(mFormat, mRate);
    TickTime t = mTime + TickTime(qelmediatypes::kTicksPerSecond) * hours * 3600 +
                 TickTime(qelmediatypes::kTicksPerSecond) * minutes * 60 +
                 TickTime(qelmediatypes::kTicksPerSecond) * seconds + TickTime(tpf) * frames;
    mTime = TickTime(FloorDiv(t.GetTicks(), tpf)) * tpf;
}

void Timecode::IncrementFeetFrames(std::int64_t feet, std::int64_t frames) {
    if (mTime == qelmediatypes::kTime_Invalid) return;
    const std::int64_t tpf = TicksPerFrame(mFormat, mRate);
    // Outside the feet formats a foot counts as one frame.
    const std::int64_t perFoot = FramesPerFoot(mFormat) > 0 ? FramesPerFoot(mFormat) : 1;
    const TickTime t = mTime + TickTime(tpf) * perFoot * feet + TickTime(tpf) * frames;
    mTime = TickTime(FloorDiv(t.GetTicks(), tpf)) * tpf;
}

PlatformString Timecode::GetString() const {
    if (mTime == qelmediatypes::kTime_Invalid) return {};
    const bool negative = mTime < qelmediatypes::kTime_Zero;
    const std::int64_t ticks = negative ? -mTime.GetTicks() : mTime.GetTicks();
    // The sign put before the digits by appending them: "-" + digits, which
    // inserts at the front, gives g++ 12 a false -Wrestrict once inlined.
    const auto withSign = [negative](const std::string& digits) {
        std::string text = negative ? "-" : "";
        text += digits;
        return Widen(text);
    };
    // In end-time style the last unit before the time is shown: 2 seconds at 30 frames is frame 60
    // and prints as frame 59, "00:00:01:29". Zero has no unit before it and prints as zero.
    const bool end = mStyle.endTime != 0 && ticks > 0;

    if (mFormat == qelmediatypes::kTimeDisplay_AudioMilliseconds) {
        const std::int64_t ms = end ? (ticks - 1) / kTicksPerMs : ticks / kTicksPerMs;
        return withSign(Clock(ms / 1000, ".", ms % 1000, 3, mStyle));
    }
    const std::int64_t tpf = TicksPerFrame(mFormat, mRate);
    std::int64_t n = end ? (ticks - 1) / tpf : ticks / tpf;
    const std::int64_t nominal = Nominal(tpf);

    if (mFormat == qelmediatypes::kTimeDisplay_Frames) return withSign(std::to_string(n));
    if (const std::int64_t perFoot = FramesPerFoot(mFormat)) {
        // 41 frames of 35mm are 2 * 16 + 9, so "0002+09".
        return withSign(Pad(n / perFoot, 4, mStyle.compactFirstField != 0) + "+" + Pad(n % perFoot, 2, false));
    }
    if (mFormat == qelmediatypes::kTimeDisplay_AudioSamples) {
        return withSign(Clock(n / nominal, ":", n % nominal, 5, mStyle));
    }
    if (!IsTimecodeFormat(mFormat)) return {};
    const char* separator = ":";
    if (IsDropFrame(mFormat, mRate)) {
        // Labels skip the first frame numbers of every minute but each tenth.
        const std::int64_t drop = nominal / 15;
        // At a nominal 30, drop is 2, a shortened minute holds 1798 frames and ten minutes hold
        // 17982, since the first minute of the ten keeps its full 1800.
        const std::int64_t perMinute = nominal * 60 - drop;
        const std::int64_t perTenMinutes = perMinute * 10 + drop;
        const std::int64_t tens = n / perTenMinutes, rest = n % perTenMinutes;
        // Adds back the skipped numbers so that plain division gives the label. Frame 1800 has
        // tens 0 and (1800 - 2) / 1798 = 1, becomes 1802 and prints as "00:01:00;02". Subtracting
        // drop accounts for the longer first minute.
        n += drop * 9 * tens + (rest > drop ? drop * ((rest - drop) / perMinute) : 0);
        separator = ";";
    }
    return withSign(Clock(n / nominal, separator, n % nominal, 2, mStyle));
}

// Accepts surrounding spaces and one sign, then reads by format. Failure is reported as
// kTime_Invalid.
TickTime ParseTimecode(const PlatformString& text, TimeDisplay format, const FrameRate& rate) {
    const TickTime invalid = qelmediatypes::kTime_Invalid;
    if (text.size() > kMaxTextLength) return invalid;
    std::u16string_view body(text);
    while (!body.empty() && body.front() == u' ') body.remove_prefix(1);
    while (!body.empty() && body.back() == u' ') body.remove_suffix(1);
    int sign = 1;
    if (!body.empty() && (body.front() == u'+' || body.front() == u'-')) {
        sign = body.front() == u'-' ? -1 : 1;
        body.remove_prefix(1);
    }
    if (body.empty()) return invalid;

    const std::int64_t tpf = TicksPerFrame(format, rate);
    const std::int64_t nominal = Nominal(tpf);
    // Up to 15 digits are multiplied by ticks per frame, so the product is formed in 128 bits and
    // checked against the limit before it is narrowed.
    Wide ticks = 0;

    if (format == qelmediatypes::kTimeDisplay_Frames || Timecode::FramesPerFoot(format) > 0) {
        const std::int64_t perFoot = Timecode::FramesPerFoot(format);
        // The leading sign is already gone, so a plus found here divides feet from frames. Without
        // one the whole number is feet, or frames in the frame format.
        const std::size_t plus = body.find(u'+');
        std::u16string_view first = body.substr(0, plus);
        std::u16string_view second = plus == std::u16string_view::npos ? std::u16string_view() : body.substr(plus + 1);
        if (perFoot == 0 && plus != std::u16string_view::npos) return invalid;
        if (plus != std::u16string_view::npos && (second.empty() || second.size() > 2)) return invalid;
        const auto number = [](std::u16string_view s, std::int64_t& out) {
            if (s.empty() || s.size() > 15) return false;
            out = 0;
            for (char16_t c : s) {
                if (c < u'0' || c > u'9') return false;
                out = out * 10 + (c - u'0');
            }
            return true;
        };
        std::int64_t a = 0, b = 0;
        if (!number(first, a) || (plus != std::u16string_view::npos && !number(second, b))) return invalid;
        // Frames don't carry into feet: "1+16" is refused in 35mm.
        if (perFoot > 0 && b >= perFoot) return invalid;
        ticks = (static_cast<Wide>(a) * (perFoot > 0 ? perFoot : 1) + b) * tpf;
    } else if (Timecode::IsTimecodeFormat(format) || format == qelmediatypes::kTimeDisplay_AudioSamples ||
               format == qelmediatypes::kTimeDisplay_AudioMilliseconds) {
        const bool timecode = Timecode::IsTimecodeFormat(format);
        // Digits without separators are paired for timecode alone; in the audio formats they form
        // one sub-second field.
        std::vector<std::int64_t> f = SplitFields(body, timecode);
        if (f.empty()) return invalid;
        while (f.size() < 4) f.insert(f.begin(), 0);
        // Short texts were filled with zeros on the left, so "1:00" is one second and no frames.
        const std::int64_t h = f[0], m = f[1], s = f[2];
        std::int64_t sub = f[3];
        const std::int64_t subUnits = format == qelmediatypes::kTimeDisplay_AudioMilliseconds ? 1000 : nominal;
        if (h > kMaxHours || m >= 60 || s >= 60 || sub >= subUnits) return invalid;
        const Wide seconds = (static_cast<Wide>(h) * 60 + m) * 60 + s;
        if (format == qelmediatypes::kTimeDisplay_AudioMilliseconds) {
            ticks = (seconds * 1000 + sub) * kTicksPerMs;
        } else if (timecode && Timecode::IsDropFrame(format, rate)) {
            const std::int64_t drop = nominal / 15;
            const std::int64_t minutes = h * 60 + m;
            // A label the count skips reads as the first frame after it.
            if (s == 0 && minutes % 10 != 0 && sub < drop) sub = drop;
            // Takes away the numbers skipped in the minutes that have passed, except each tenth.
            // "00:10:00;00" gives 18000 - 2 * (10 - 1) = 17982 frames.
            ticks = (seconds * nominal + sub - static_cast<Wide>(drop) * (minutes - minutes / 10)) * tpf;
        } else {
            ticks = (seconds * nominal + sub) * tpf;
        }
    } else {
        return invalid;
    }
    // The magnitude can't be negative, so an upper check is enough.
    if (ticks > static_cast<Wide>(qelmediatypes::kTime_Max.GetTicks())) return invalid;
    return TickTime(static_cast<std::int64_t>(ticks) * sign);
}

}  // namespace Kasp
