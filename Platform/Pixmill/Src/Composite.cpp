#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Pixmill/Pixmill.h"

namespace {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

bool RowFits(int rowBytes, int bytesPerPixel, int width) {
    return bytesPerPixel == 4 && (long long)rowBytes >= (long long)width * 4;
}

void BlendPixel(const std::uint8_t* t, const std::uint8_t* b, std::uint8_t* d, std::uint32_t ta) {
    const std::uint32_t ba = b[3];
    if (ta == 255) {
        d[0] = t[0], d[1] = t[1], d[2] = t[2], d[3] = 255;
    } else if (ta == 0) {
        d[0] = b[0], d[1] = b[1], d[2] = b[2], d[3] = std::uint8_t(ba);
    } else if (ba == 255) {
        // The usual case (an opaque backdrop): no division.
        const std::uint32_t rest = 255 - ta;
        for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(Div255(t[c] * ta + b[c] * rest));
        d[3] = 255;
    } else {
        // Both translucent: alpha and colour weights scaled by 255 * 255.
        const std::uint32_t bw = ba * (255 - ta);
        const std::uint32_t outA = ta * 255 + bw;  // > 0, since ta > 0
        for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((t[c] * ta * 255 + b[c] * bw + outA / 2) / outA);
        d[3] = std::uint8_t((outA + 127) / 255);
    }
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
            BlendPixel(t, b, d, scale == 255 ? a : Div255(a * scale));
        }
    }
    return Pixmill::kOK;
}
