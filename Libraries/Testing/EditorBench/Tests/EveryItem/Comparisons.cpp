/*
 * Reduces pairs of frames and pairs of sounds to single numbers and judges from them whether an
 * export changed where it should. Once the frame counts agree, the verdict walks the frames, then
 * the sound in tenths of a second, holding each number against the header's thresholds. Faults
 * gather in one text instead of ending the walk, so a single failure names each place found.
 */
#include "Comparisons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "DravoMedia/FileFrames.h"
#include "Tuvex/PixelBuffer.h"

namespace EveryItem {

// Frames of unequal size, or empty ones, count as fully apart, so a picture that could not be read
// does not pass as the same.
double Distance(const Frame& a, const Frame& b) {
    if (a.size() != b.size() || a.empty()) return 255.0;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

double ChangedShare(const Frame& a, const Frame& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t changed = 0;
    // A difference of exactly kChangedByte does not count: 100 against 108 is unchanged, 100
    // against 109 is changed.
    for (std::size_t i = 0; i < a.size(); ++i) changed += std::abs(int(a[i]) - int(b[i])) > kChangedByte;
    return double(changed) / double(a.size());
}

double Brightness(const Frame& frame) {
    double sum = 0;
    for (const std::uint8_t v : frame) sum += v;
    return frame.empty() ? 0.0 : sum / double(frame.size());
}

Frame Halfway(const Frame& a, const Frame& b) {
    Frame out(std::min(a.size(), b.size()));
    // The added 1 rounds halves up: 10 and 13 give 24 / 2 = 12.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::uint8_t((int(a[i]) + int(b[i]) + 1) / 2);
    return out;
}

double ShareBetween(const Frame& frame, const Frame& a, const Frame& b, int tolerance) {
    if (frame.size() != a.size() || frame.size() != b.size() || frame.empty()) return 0.0;
    // Both bounds are inclusive: between 100 and 120 with a tolerance of 5, the bytes 95 to 125
    // count, whichever frame holds the smaller.
    std::size_t between = 0;
    for (std::size_t i = 0; i < frame.size(); ++i)
        between += int(frame[i]) >= std::min(a[i], b[i]) - tolerance && int(frame[i]) <= std::max(a[i], b[i]) + tolerance;
    return double(between) / double(frame.size());
}

Frame FootageAt(const std::string& path, double seconds) {
    Frame rgb(std::size_t(kWidth) * kHeight * 3);
    if (!Dravo::Media::ReadFileFrameRGB(path, qelmediatypes::TickTime::FromSeconds(seconds), kWidth, kHeight,
                                        rgb.data(), kWidth * 3))
        rgb.clear();
    return rgb;
}

double SoundDistance(const Exported& a, const Exported& b, double seconds) {
    // The index is counted from the start of a's window and used for b as well, so both exports
    // must start at the same time.
    const auto first = static_cast<std::size_t>(std::max(0.0, (seconds - a.window.from) * kSoundRate));
    const std::size_t count = kSoundRate / 10;
    double sum = 0;
    std::size_t n = 0;
    // The two channels lie interleaved, hence the doubled index; the shorter sound ends the sum,
    // and n counts just the values compared.
    for (std::size_t i = first * 2; i < (first + count) * 2 && i < a.sound.size() && i < b.sound.size(); ++i, ++n)
        sum += double(a.sound[i] - b.sound[i]) * double(a.sound[i] - b.sound[i]);
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

::testing::AssertionResult ShowsWhereItMust(const Exported& plain, const Exported& with, const Shows& where) {
    if (with.frames.size() != plain.frames.size() || with.frames.empty())
        return ::testing::AssertionFailure() << "the export has " << with.frames.size() << " frames, the plain one "
                                             << plain.frames.size();
    std::ostringstream faults;
    const double frame = 1.0 / kFrameRate;
    double most = 0.0, mostShare = 0.0;
    for (std::size_t k = 0; k < with.frames.size(); ++k) {
        const double at = with.FrameTime(k);
        const double apart = Distance(plain.frames[k], with.frames[k]);
        const double share = ChangedShare(plain.frames[k], with.frames[k]);
        if (where.picture.Holds(at)) {
            most = std::max(most, apart);
            mostShare = std::max(mostShare, share);
        } else if (!Span{where.picture.from - frame, where.picture.to + frame}.Holds(at) &&
                   (apart >= kSameFrames || share > kSameShare)) {
            faults << " the picture changed at " << at << " s (by " << apart << ", " << share * 100 << " % of it);";
        }
    }
    // One frame above either threshold is enough, so both maxima must fall short for a fault; a
    // span of no length asks for no change.
    if (where.picture.to > where.picture.from && most <= kShowsInFrames && mostShare <= kShowsInShare)
        faults << " the picture did not change from " << where.picture.from << " to " << where.picture.to
               << " s (at most by " << most << ", " << mostShare * 100 << " % of it);";
    double loudest = 0.0;
    // The small allowance keeps the last full tenth when repeated adding of 0.1 has drifted just
    // past the end.
    for (double at = with.window.from; at + 0.1 <= with.window.to + 1e-9; at += 0.1) {
        const double apart = SoundDistance(plain, with, at);
        // Each tenth is placed by its middle: the piece from 2.0 to 2.1 s is judged at 2.05 s.
        if (where.sound.Holds(at + 0.05)) loudest = std::max(loudest, apart);
        else if (!Span{where.sound.from - 0.1, where.sound.to + 0.1}.Holds(at + 0.05) && apart >= kSameSound)
            faults << " the sound changed at " << at << " s (by " << apart << ");";
    }
    if (where.sound.to > where.sound.from && loudest <= kShowsInSound)
        faults << " the sound did not change from " << where.sound.from << " to " << where.sound.to
               << " s (at most by " << loudest << ");";
    const std::string found = faults.str();
    if (found.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << found;
}

void KeepFrame(const Frame& frame, const std::string& name) {
    if (frame.size() != std::size_t(kWidth) * kHeight * 3) return;
    Tuvex::PixelBuffer out(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* c = &frame[(std::size_t(y) * kWidth + x) * 3];
            // The top byte is set full and the first colour byte goes highest below it: 1, 2, 3
            // become 0xFF010203.
            out.SetRaw(x, y, 0xFF000000u | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2]);
        }
    out.WritePNG(::testing::TempDir() + name);
}

}  // namespace EveryItem
