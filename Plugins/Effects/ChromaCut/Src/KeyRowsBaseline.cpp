// The key on the SSE2 baseline over eight pixels at a time: every value the
// key computes (greenness, strength, the products with alpha) fits 16 bits,
// so the channels are taken apart into 16-bit lanes, twice as many to a
// register as the 32-bit form, and the ramp's division is a multiply-high.
#include <emmintrin.h>

#include "KeyRows.h"

namespace ChromaCut {

namespace {

#define CW_BASELINE_INLINE __attribute__((always_inline)) inline

// The ramp's per-row constants.
struct BaselineRamp {
    __m128i lowPlusOne;  // n = min(max(i + 1 - lowPlusOne, 0), span)
    __m128i span;
    __m128i multiplier;
    __m128i shift;
};

BaselineRamp MakeBaselineRamp(const KeyArgs& args) {
    return {_mm_set1_epi16(static_cast<short>(RampStart(args) + 1)),
            _mm_set1_epi16(static_cast<short>(args.divider.span)),
            _mm_set1_epi16(static_cast<short>(args.divider.multiplier)), _mm_cvtsi32_si128(args.divider.shift)};
}

// The 16-bit lanes 0, 2, 4, 6 of two registers (each holding 0 to 255), packed into one.
CW_BASELINE_INLINE __m128i EvenHalves(__m128i a, __m128i b) {
    const __m128i low = _mm_set1_epi32(0xFFFF);
    return _mm_packs_epi32(_mm_and_si128(a, low), _mm_and_si128(b, low));
}
CW_BASELINE_INLINE __m128i OddHalves(__m128i a, __m128i b) {
    return _mm_packs_epi32(_mm_srli_epi32(a, 16), _mm_srli_epi32(b, 16));
}

// floor(x / 255) for 0 <= x <= 65025, in 16 bits: (x * 0x8081) >> 23.
CW_BASELINE_INLINE __m128i DivideHalvesBy255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Removal strength k of greenness i. n is capped at the span, so the
// quotient never passes 255.
template <bool kThresholdAbove>
CW_BASELINE_INLINE __m128i BaselineStrength(__m128i i, const BaselineRamp& ramp) {
    const __m128i n = _mm_min_epi16(_mm_subs_epu16(_mm_add_epi16(i, _mm_set1_epi16(1)), ramp.lowPlusOne), ramp.span);
    const __m128i q = _mm_srl_epi16(_mm_mulhi_epu16(_mm_slli_epi16(n, 8), ramp.multiplier), ramp.shift);
    if constexpr (kThresholdAbove)
        return q;
    else
        return _mm_sub_epi16(_mm_set1_epi16(255), q);
}

template <KeyMode kMode, bool kThresholdAbove>
void KeyRowHalves(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                  const KeyArgs& args) {
    const BaselineRamp ramp = MakeBaselineRamp(args);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    const __m128i byteMask = _mm_set1_epi16(0x00FF);
    std::int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        if (x % 16 == 0) PrefetchInput(in + std::size_t(x) * 4);
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + std::size_t(x) * 4));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + std::size_t(x) * 4 + 16));
        // Per pixel two halves: B | G << 8 and R | A << 8.
        const __m128i br0 = _mm_and_si128(p0, byteMask), br1 = _mm_and_si128(p1, byteMask);
        const __m128i ga0 = _mm_srli_epi16(p0, 8), ga1 = _mm_srli_epi16(p1, 8);
        const __m128i g = EvenHalves(ga0, ga1);
        const __m128i r = OddHalves(br0, br1);
        const __m128i a = OddHalves(ga0, ga1);
        const __m128i i = _mm_srli_epi16(_mm_mullo_epi16(g, _mm_sub_epi16(full, r)), 8);
        const __m128i k = BaselineStrength<kThresholdAbove>(i, ramp);
        const __m128i removed = _mm_cmpeq_epi16(k, full);
        if constexpr (kMode == KeyMode::kMaskOnly) {
            const __m128i v = _mm_sub_epi16(full, k);
            const __m128i alpha = DivideHalvesBy255(_mm_mullo_epi16(a, v));
            const __m128i low = _mm_or_si128(v, _mm_slli_epi16(v, 8));     // B, G
            const __m128i high = _mm_or_si128(v, _mm_slli_epi16(alpha, 8));  // R, A
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(x) * 4), _mm_unpacklo_epi16(low, high));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(x) * 4 + 16), _mm_unpackhi_epi16(low, high));
        } else {
            __m128i keepGreen = removed;
            if constexpr (kMode == KeyMode::kPlain) keepGreen = _mm_or_si128(keepGreen, _mm_cmpeq_epi16(a, zero));
            // The baseline's signed 16-bit minimum suits channels of 0 to 255.
            // Red raised past any green where green stays: the minimum then picks green.
            const __m128i green = _mm_min_epi16(g, _mm_or_si128(r, _mm_and_si128(keepGreen, _mm_set1_epi16(0x100))));
            const __m128i alpha = DivideHalvesBy255(_mm_mullo_epi16(a, _mm_sub_epi16(full, k)));
            // G and A back beside the input's B and R: G << 8 | A << 24 per pixel.
            const __m128i ga = _mm_slli_epi32(_mm_unpacklo_epi16(green, alpha), 8);
            const __m128i gaHigh = _mm_slli_epi32(_mm_unpackhi_epi16(green, alpha), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(x) * 4), _mm_or_si128(br0, ga));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(x) * 4 + 16), _mm_or_si128(br1, gaHigh));
        }
        if (kMode == KeyMode::kWithMask || (kMode == KeyMode::kMaskOnly && cells)) {
            const __m128i kept = _mm_andnot_si128(removed, _mm_set1_epi16(kMaskKept));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + x), _mm_packus_epi16(kept, zero));
        }
    }
    if (x < width)
        KeyRowReference(in + std::size_t(x) * 4, out + std::size_t(x) * 4, cells ? cells + x : nullptr, width - x,
                        args);
}

// H(a) + H(b), H halving a byte and rounding down: with their low bits
// cleared the two sum to an even number, whose rounded-up average is exact.
CW_BASELINE_INLINE __m128i HalvesSum(__m128i a, __m128i b) {
    const __m128i even = _mm_set1_epi8(static_cast<char>(0xFE));
    return _mm_avg_epu8(_mm_and_si128(a, even), _mm_and_si128(b, even));
}

CW_BASELINE_INLINE __m128i LoadPixels(const std::uint32_t* source) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
}

// Four pixels from entry i of the widened rows; smooth (all ones per lane)
// picks the average of the pixel and its neighbours, else the pixel as the
// pass found it.
CW_BASELINE_INLINE void SmoothFour(const SmoothRows& rows, std::size_t i, __m128i smooth, std::uint8_t* out) {
    const __m128i here = LoadPixels(rows.at + i);
    const __m128i around = HalvesSum(HalvesSum(LoadPixels(rows.up + i), LoadPixels(rows.down + i)),
                                     HalvesSum(LoadPixels(rows.at + i - 1), LoadPixels(rows.at + i + 1)));
    const __m128i smoothed = HalvesSum(here, around);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_and_si128(smooth, smoothed), _mm_andnot_si128(smooth, here)));
}

CW_BASELINE_INLINE __m128i LoadCells(const std::uint8_t* source) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
}

#undef CW_BASELINE_INLINE

}  // namespace

void SmoothRowBaseline(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    const __m128i none = _mm_setzero_si128();
    std::int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const std::size_t i = std::size_t(x) + 1;
        const __m128i at = LoadCells(rows.cellsAt + i);
        const __m128i up = LoadCells(rows.cellsUp + i), down = LoadCells(rows.cellsDown + i);
        const __m128i left = LoadCells(rows.cellsAt + i - 1), right = LoadCells(rows.cellsAt + i + 1);
        // Cells hold 0 or kMaskKept, so at an edge (one to four of the five
        // set) their union and their intersection differ: by kMaskKept.
        const __m128i edge = _mm_xor_si128(
            _mm_or_si128(_mm_or_si128(_mm_or_si128(at, up), _mm_or_si128(down, left)), right),
            _mm_and_si128(_mm_and_si128(_mm_and_si128(at, up), _mm_and_si128(down, left)), right));
        const __m128i smooth = _mm_cmpgt_epi8(edge, none);
        // Inside a kept or a removed area nothing changes.
        if (_mm_movemask_epi8(smooth) == 0) continue;
        const __m128i low = _mm_unpacklo_epi8(smooth, smooth), high = _mm_unpackhi_epi8(smooth, smooth);
        std::uint8_t* pixels = out + std::size_t(x) * 4;
        SmoothFour(rows, i, _mm_unpacklo_epi16(low, low), pixels);
        SmoothFour(rows, i + 4, _mm_unpackhi_epi16(low, low), pixels + 16);
        SmoothFour(rows, i + 8, _mm_unpacklo_epi16(high, high), pixels + 32);
        SmoothFour(rows, i + 12, _mm_unpackhi_epi16(high, high), pixels + 48);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + x), _mm_or_si128(at, edge));
    }
    if (x < width) {
        const SmoothRows rest{rows.up + x,      rows.at + x,      rows.down + x,
                              rows.cellsUp + x, rows.cellsAt + x, rows.cellsDown + x};
        SmoothRowVectorSSE2(rest, out + std::size_t(x) * 4, cells + x, width - x);
    }
}

void KeyRowBaseline(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                    const KeyArgs& args) {
    if (!args.divider.Found()) return KeyRowVectorSSE2(in, out, cells, width, args);
    ForKeyVariant(args, [&]<KeyMode kMode, bool kAbove>() { KeyRowHalves<kMode, kAbove>(in, out, cells, width, args); });
}

}  // namespace ChromaCut
