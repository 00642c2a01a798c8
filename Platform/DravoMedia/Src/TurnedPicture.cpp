/*
 * Resizes a picture by nearest sample while turning it clockwise in quarter turns. The walk goes
 * over the target, so each of its pixels is written once whatever the two sizes are, and the
 * rotation decides which source pixel it takes. Source and target must not share memory, since
 * pixels are written while others are still to be read.
 */
#include "DravoMedia/TurnedPicture.h"

#include <cstring>

namespace Dravo::Media {

namespace {

// Which of n source samples the i-th of count target samples takes: the
// nearest to its centre.
std::int32_t Sample(std::int32_t i, std::int32_t count, std::int32_t n) {
    // Taking 2 samples from 4 picks 1 and 3: (0 * 2 + 1) * 4 / 4 and (1 * 2 + 1) * 4 / 4. For i
    // below count the result stays below n.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 2 + 1) * n / (2LL * count));
}

}  // namespace

void DrawTurned(const PixelRows& source, std::int32_t rotation, const PixelRows& target, std::int32_t pixelBytes) {
    if (!source.top || !target.top || source.width <= 0 || source.height <= 0 || target.width <= 0 ||
        target.height <= 0 || pixelBytes <= 0)
        return;
    const std::int32_t sw = source.width, sh = source.height, tw = target.width, th = target.height;
    for (std::int32_t y = 0; y < th; ++y) {
        std::uint8_t* out = target.top + y * target.stride;
        for (std::int32_t x = 0; x < tw; ++x, out += pixelBytes) {
            std::int32_t sx = 0, sy = 0;
            switch (rotation) {
                case 90:
                    // The axes swap: going down the target moves right in the source, going right
                    // moves up. The target's top left thus comes from the source's bottom left.
                    sx = Sample(y, th, sw);
                    sy = sh - 1 - Sample(x, tw, sh);
                    break;
                case 180:
                    sx = sw - 1 - Sample(x, tw, sw);
                    sy = sh - 1 - Sample(y, th, sh);
                    break;
                case 270:
                    sx = sw - 1 - Sample(y, th, sw);
                    sy = Sample(x, tw, sh);
                    break;
                default:
                    sx = Sample(x, tw, sw);
                    sy = Sample(y, th, sh);
                    break;
            }
            std::memcpy(out, source.top + sy * source.stride + static_cast<std::ptrdiff_t>(sx) * pixelBytes,
                        static_cast<std::size_t>(pixelBytes));
        }
    }
}

}  // namespace Dravo::Media
