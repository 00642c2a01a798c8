/*
 * Numbers the ways of writing out a time and the levels of render quality.
 */
#pragma once
// How a time is shown (timecode formats).
#include <cstdint>

namespace qelmediatypes {

// Values are spelled out, so adding an enumerator does not renumber the others.
enum TimeDisplay : std::int32_t {
    kTimeDisplay_Invalid = 0,
    kTimeDisplay_24Timecode = 100,
    kTimeDisplay_25Timecode = 101,
    // Drop timecode skips frame numbers, not frames, to keep the label near clock time.
    kTimeDisplay_2997DropTimecode = 102,
    kTimeDisplay_2997NonDropTimecode = 103,
    kTimeDisplay_30Timecode = 104,
    kTimeDisplay_50Timecode = 105,
    kTimeDisplay_5994DropTimecode = 106,
    kTimeDisplay_5994NonDropTimecode = 107,
    kTimeDisplay_60Timecode = 108,
    kTimeDisplay_Frames = 109,
    kTimeDisplay_FeetFrames16mm = 111,  // 40 frames a foot
    kTimeDisplay_FeetFrames35mm = 112,  // 16 frames a foot
    kTimeDisplay_AudioSamples = 200,
    kTimeDisplay_AudioMilliseconds = 201,
};

enum class RenderQuality : std::int32_t { kDraft = 0, kLow = 1, kHigh = 2, kMax = 3, kMaxQuality = 4 };

}  // namespace qelmediatypes
