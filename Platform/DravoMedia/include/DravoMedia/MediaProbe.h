#pragma once
// What a video or audio file holds, read with the media libraries: the
// streams' shape, rate and length. Files the libraries cannot open, whose
// first picture does not decode, or whose header claims more than the
// limits below are refused, so nothing downstream sizes memory by them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qelmediatypes/PixelTypes.h"
#include "qelmediatypes/TickTime.h"

namespace Dravo::Media {

// Pictures larger than this are refused (the same bound as decoded stills).
inline constexpr std::int32_t kMaxVideoSide = 16384;
inline constexpr std::int64_t kMaxVideoPixels = 64ll * 1024 * 1024;
// The largest block the media libraries may allocate at once: the largest
// picture taken, as 8-bit RGBA with its decoder's padding. A header that
// sizes a table past it (a count no file of its length holds) is refused
// with the rest of the file rather than reserved.
inline constexpr std::size_t kMaxLibraryBlockBytes = static_cast<std::size_t>(kMaxVideoPixels) * 4 + (8u << 20);
// Longer media is taken as a damaged header (48 hours).
inline constexpr std::int64_t kMaxMediaSeconds = 48ll * 3600;

struct MediaInfo {
    bool hasVideo = false;
    bool hasAudio = false;
    qelmediatypes::TickTime duration = qelmediatypes::kTime_Zero;
    // The picture as shown: rotation applied, in stored pixels.
    std::int32_t width = 0;
    std::int32_t height = 0;
    qelmediatypes::PixelAspectRatio pixelAspect = qelmediatypes::kPixelAspectRatio_Square;
    // Clockwise degrees the stored picture is turned when shown: 0, 90, 180 or 270.
    std::int32_t rotation = 0;
    // Frames per second as a fraction; 0/1 without video.
    std::int32_t frameRateNumerator = 0;
    std::int32_t frameRateDenominator = 1;
    std::int32_t audioChannels = 0;
    std::int32_t audioSampleRate = 0;

    double FrameRate() const {
        return frameRateDenominator > 0 ? static_cast<double>(frameRateNumerator) / frameRateDenominator : 0.0;
    }
};

// True with info filled when the file is media this engine plays; false
// with the reason in error otherwise. With decodeFirstFrame the first
// picture (or sound) is decoded as a check.
bool ProbeFile(const std::string& path, MediaInfo& info, std::string* error = nullptr, bool decodeFirstFrame = true);
// The same over bytes in memory (the fuzz harness's entry).
bool ProbeBytes(const std::uint8_t* data, std::size_t size, MediaInfo& info, std::string* error = nullptr,
                bool decodeFirstFrame = true);

}  // namespace Dravo::Media
