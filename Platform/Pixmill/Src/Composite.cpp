/*
 * Blends a top image over a bottom one into a destination, with four bytes a pixel, alpha last and
 * colours not premultiplied. Pixmill_Composite checks its arguments before writing, then works row
 * by row. At full opacity with the top's alpha in use, a row starts in the SSE2 loop where
 * available, goes on a word at a time, and moves to the general loop at the first backdrop pixel
 * that is not opaque. Other rows use the general loop throughout. The paths round alike over an
 * opaque backdrop, so the handover points do not show in the result.
 */
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Pixmill/Pixmill.h"

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    // Adding x >> 8 makes up for dividing by 256 rather than 255: 25600 becomes 25728, plus 100 is
    // 25828, and the shift gives 100 (25600 / 255 = 100.4).
    x += 128;
    return (x + (x >> 8)) >> 8;
}

bool RowFits(int rowBytes, int bytesPerPixel, int width) {
    // Multiplied in 64 bits so that a large width cannot overflow. A negative stride fails too, as
    // the width is positive by the time this is called.
    return bytesPerPixel == 4 && (long long)rowBytes >= (long long)width * 4;
}

// Blends with a translucent backdrop: alpha and colour weights scaled by
// 255 * 255.
void BlendOverTranslucent(const std::uint8_t* t, const std::uint8_t* b, std::uint8_t* d, std::uint32_t ta) {
    const std::uint32_t ba = b[3];
    const std::uint32_t bw = ba * (255 - ta);
    const std::uint32_t outA = ta * 255 + bw;
    // Happens only when both pixels are fully clear; there is no weight to divide by.
    if (outA == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        return;
    }
    // With both alphas 128, bw is 16256 and outA 48896, so a top colour of 255 over 0 gives 170.
    // The numerator stays below 2^24 and fits 32 bits.
    for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((t[c] * ta * 255 + b[c] * bw + outA / 2) / outA);
    d[3] = std::uint8_t((outA + 127) / 255);
}

// Over an opaque backdrop (the usual case): red and blue blended side by side
// in one word, each lane at most 255 * 255, then divided by 255 exactly.
inline std::uint32_t BlendOverOpaque(std::uint32_t t, std::uint32_t b, std::uint32_t ta) {
    const std::uint32_t rest = 255 - ta;
    std::uint32_t rb = (t & 0x00FF00FFu) * ta + (b & 0x00FF00FFu) * rest;
    std::uint32_t g = ((t >> 8) & 0xFFu) * ta + ((b >> 8) & 0xFFu) * rest;
    // The two weights add up to 255, so a lane holds at most 65025 and the rounding terms still
    // fit in 16 bits; blue cannot carry into red.
    rb += 0x00800080u;
    // The inner mask drops the low byte of red, which the shift moves into the blue lane.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g += 0x80u;
    g = (g + (g >> 8)) >> 8;
    return rb | (g << 8) | 0xFF000000u;
}

// Four pixels at a time while the backdrop stays opaque; returns how many
// pixels it did (the rest go the scalar way). The same arithmetic as
// BlendOverOpaque, in 16-bit lanes.
int BlendRowOverOpaqueSIMD(const std::uint8_t* t, const std::uint8_t* b, std::uint8_t* d, int width) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i ones = _mm_set1_epi8(char(0xFF)), alpha = _mm_set1_epi32(int(0xFF000000u));
    auto blend = [&](__m128i top, __m128i back) {
        // Spreads lane 3, the top's alpha, over all four lanes of its pixel as the weight.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(top, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, a), _mm_mullo_epi16(back, _mm_sub_epi16(full, a)));
        v = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= width; x += 4) {
        const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * x));
        // Bits 3, 7, 11 and 15 of the mask belong to the four alpha bytes. If one is below 255,
        // the whole group is left to the scalar loops.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(back, ones)) & 0x8888) != 0x8888) break;
        const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * x));
        const __m128i lo = blend(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(back, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(back, zero));
        // The alpha lanes were blended like colours and hold no useful value; the OR forces them
        // to 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    return x;
}

}  // namespace

int Pixmill_Composite(const void* top, int topRowBytes, int topBytesPerPixel, const void* bottom, int bottomRowBytes,
                      int bottomBytesPerPixel, void* destination, int destinationRowBytes,
                      int destinationBytesPerPixel, int width, int height, float opacity, int mode, bool topHasAlpha) {
    if (mode != Pixmill::kCompositeSourceOver) return Pixmill::kErrUnsupportedMode;
    if (width < 0 || height < 0) return Pixmill::kErrBadArgument;
    // Tested before pointers and strides, so an empty image succeeds even with null buffers.
    if (width == 0 || height == 0) return Pixmill::kOK;
    if (!top || !bottom || !destination) return Pixmill::kErrBadArgument;
    if (!RowFits(topRowBytes, topBytesPerPixel, width) || !RowFits(bottomRowBytes, bottomBytesPerPixel, width) ||
        !RowFits(destinationRowBytes, destinationBytesPerPixel, width))
        return Pixmill::kErrBadArgument;
    // NaN would pass through both comparisons of the clamp below and reach lround.
    if (std::isnan(opacity)) opacity = 0.0f;
    // Opacity becomes 0 to 255; 0.5 gives 127.5, which lround takes to 128.
    const std::uint32_t scale = std::uint32_t(std::lround(double(opacity < 0 ? 0 : opacity > 1 ? 1 : opacity) * 255.0));

    for (int y = 0; y < height; ++y) {
        const auto* t = static_cast<const std::uint8_t*>(top) + std::ptrdiff_t(y) * topRowBytes;
        const auto* b = static_cast<const std::uint8_t*>(bottom) + std::ptrdiff_t(y) * bottomRowBytes;
        auto* d = static_cast<std::uint8_t*>(destination) + std::ptrdiff_t(y) * destinationRowBytes;
        // The usual case first: the top's own alpha at full opacity over an
        // opaque backdrop, a word at a time.
        int x = 0;
        if (topHasAlpha && scale == 255) {
            x = BlendRowOverOpaqueSIMD(t, b, d, width);
            for (; x < width; ++x) {
                std::uint32_t tw = 0, bw = 0;
                std::memcpy(&bw, b + 4 * x, 4);
                if ((bw >> 24) != 255) break;
                std::memcpy(&tw, t + 4 * x, 4);
                const std::uint32_t out = BlendOverOpaque(tw, bw, tw >> 24);
                std::memcpy(d + 4 * x, &out, 4);
            }
            // x carries over, so the general loop resumes at the first pixel not yet done and
            // finishes the row, even if later backdrop pixels are opaque.
            t += 4 * x, b += 4 * x, d += 4 * x;
        }
        for (; x < width; ++x, t += 4, b += 4, d += 4) {
            const std::uint32_t a = topHasAlpha ? t[3] : 255;
            const std::uint32_t ta = scale == 255 ? a : Div255(a * scale);
            if (b[3] == 255) {
                // Pixels as little-endian words: 0xAARRGGBB.
                std::uint32_t tw = 0, bw = 0;
                std::memcpy(&tw, t, 4);
                std::memcpy(&bw, b, 4);
                // Both words are read before the result is stored, so the destination may be the
                // top or bottom buffer itself.
                const std::uint32_t out = BlendOverOpaque(tw, bw, ta);
                std::memcpy(d, &out, 4);
            } else {
                BlendOverTranslucent(t, b, d, ta);
            }
        }
    }
    return Pixmill::kOK;
}
