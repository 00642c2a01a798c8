#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Pixmill/Pixmill.h"

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

bool RowFits(int rowBytes, int bytesPerPixel, int width) {
    return bytesPerPixel == 4 && (long long)rowBytes >= (long long)width * 4;
}

// Blends with a translucent backdrop: alpha and colour weights scaled by
// 255 * 255.
void BlendOverTranslucent(const std::uint8_t* t, const std::uint8_t* b, std::uint8_t* d, std::uint32_t ta) {
    const std::uint32_t ba = b[3];
    const std::uint32_t bw = ba * (255 - ta);
    const std::uint32_t outA = ta * 255 + bw;
    if (outA == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        return;
    }
    for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((t[c] * ta * 255 + b[c] * bw + outA / 2) / outA);
    d[3] = std::uint8_t((outA + 127) / 255);
}

// Over an opaque backdrop (the usual case): red and blue blended side by side
// in one word, each lane at most 255 * 255, then divided by 255 exactly.
inline std::uint32_t BlendOverOpaque(std::uint32_t t, std::uint32_t b, std::uint32_t ta) {
    const std::uint32_t rest = 255 - ta;
    std::uint32_t rb = (t & 0x00FF00FFu) * ta + (b & 0x00FF00FFu) * rest;
    std::uint32_t g = ((t >> 8) & 0xFFu) * ta + ((b >> 8) & 0xFFu) * rest;
    rb += 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g += 0x80u;
    g = (g + (g >> 8)) >> 8;
    return rb | (g << 8) | 0xFF000000u;
}

}  // namespace

int Pixmill_Composite(const void* top, int topRowBytes, int topBytesPerPixel, const void* bottom, int bottomRowBytes,
                      int bottomBytesPerPixel, void* destination, int destinationRowBytes,
                      int destinationBytesPerPixel, int width, int height, float opacity, int mode, bool topHasAlpha) {
    if (mode != Pixmill::kCompositeSourceOver) return Pixmill::kErrUnsupportedMode;
    if (width < 0 || height < 0) return Pixmill::kErrBadArgument;
    if (width == 0 || height == 0) return Pixmill::kOK;
    if (!top || !bottom || !destination) return Pixmill::kErrBadArgument;
    if (!RowFits(topRowBytes, topBytesPerPixel, width) || !RowFits(bottomRowBytes, bottomBytesPerPixel, width) ||
        !RowFits(destinationRowBytes, destinationBytesPerPixel, width))
        return Pixmill::kErrBadArgument;
    if (std::isnan(opacity)) opacity = 0.0f;
    const std::uint32_t scale = std::uint32_t(std::lround(double(opacity < 0 ? 0 : opacity > 1 ? 1 : opacity) * 255.0));

    for (int y = 0; y < height; ++y) {
        const auto* t = static_cast<const std::uint8_t*>(top) + std::ptrdiff_t(y) * topRowBytes;
        const auto* b = static_cast<const std::uint8_t*>(bottom) + std::ptrdiff_t(y) * bottomRowBytes;
        auto* d = static_cast<std::uint8_t*>(destination) + std::ptrdiff_t(y) * destinationRowBytes;
        for (int x = 0; x < width; ++x, t += 4, b += 4, d += 4) {
            const std::uint32_t a = topHasAlpha ? t[3] : 255;
            const std::uint32_t ta = scale == 255 ? a : Div255(a * scale);
            if (b[3] == 255) {
                // Pixels as little-endian words: 0xAARRGGBB.
                std::uint32_t tw = 0, bw = 0;
                std::memcpy(&tw, t, 4);
                std::memcpy(&bw, b, 4);
                const std::uint32_t out = BlendOverOpaque(tw, bw, ta);
                std::memcpy(d, &out, 4);
            } else {
                BlendOverTranslucent(t, b, d, ta);
            }
        }
    }
    return Pixmill::kOK;
}
