// The key and the smoothing with AVX2: the baseline's 16-bit lanes twice as
// wide, sixteen pixels a step, and the smoothing over thirty-two cells.
//
// AVX2 packs and unpacks within each 128-bit half, so the sixteen pixels'
// channels sit in the order 0-3, 8-11 | 4-7, 12-15 between the taking apart
// and the putting back; only the cells, written as bytes, need reordering.
#include <immintrin.h>

#include "KeyRows.h"

namespace ChromaCut {

#if defined(__x86_64__)

namespace {

#define CW_WIDE __attribute__((target("avx2")))
#define CW_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline

struct WideRamp {
    __m256i lowPlusOne;  // n = min(max(i + 1 - lowPlusOne, 0), span)
    __m256i span;
    __m256i multiplier;
    __m128i shift;
};

CW_WIDE_INLINE WideRamp MakeWideRamp(const KeyArgs& args) {
    return {_mm256_set1_epi16(static_cast<short>(RampStart(args) + 1)),
            _mm256_set1_epi16(static_cast<short>(args.divider.span)),
            _mm256_set1_epi16(static_cast<short>(args.divider.multiplier)), _mm_cvtsi32_si128(args.divider.shift)};
}

CW_WIDE_INLINE __m256i EvenHalves(__m256i a, __m256i b) {
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    return _mm256_packs_epi32(_mm256_and_si256(a, low), _mm256_and_si256(b, low));
}
CW_WIDE_INLINE __m256i OddHalves(__m256i a, __m256i b) {
    return _mm256_packs_epi32(_mm256_srli_epi32(a, 16), _mm256_srli_epi32(b, 16));
}

// floor(x / 255) for 0 <= x <= 65025: (x * 0x8081) >> 23.
CW_WIDE_INLINE __m256i DivideBy255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// n is capped at the span, so the quotient never passes 255.
template <bool kThresholdAbove>
CW_WIDE_INLINE __m256i WideStrength(__m256i i, const WideRamp& ramp) {
    const __m256i n =
        _mm256_min_epi16(_mm256_subs_epu16(_mm256_add_epi16(i, _mm256_set1_epi16(1)), ramp.lowPlusOne), ramp.span);
    const __m256i q = _mm256_srl_epi16(_mm256_mulhi_epu16(_mm256_slli_epi16(n, 8), ramp.multiplier), ramp.shift);
    if constexpr (kThresholdAbove)
        return q;
    else
        return _mm256_sub_epi16(_mm256_set1_epi16(255), q);
}

template <KeyMode kMode, bool kThresholdAbove>
CW_WIDE void KeyRowWideHalves(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                              const KeyArgs& args) {
    const WideRamp ramp = MakeWideRamp(args);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i byteMask = _mm256_set1_epi16(0x00FF);
    std::int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        PrefetchInput(in + std::size_t(x) * 4);
        const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + std::size_t(x) * 4));
        const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + std::size_t(x) * 4 + 32));
        const __m256i br0 = _mm256_and_si256(p0, byteMask), br1 = _mm256_and_si256(p1, byteMask);
        const __m256i ga0 = _mm256_srli_epi16(p0, 8), ga1 = _mm256_srli_epi16(p1, 8);
        const __m256i g = EvenHalves(ga0, ga1);
        const __m256i r = OddHalves(br0, br1);
        const __m256i a = OddHalves(ga0, ga1);
        const __m256i i = _mm256_srli_epi16(_mm256_mullo_epi16(g, _mm256_sub_epi16(full, r)), 8);
        const __m256i k = WideStrength<kThresholdAbove>(i, ramp);
        const __m256i removed = _mm256_cmpeq_epi16(k, full);
        std::uint8_t* pixels = out + std::size_t(x) * 4;
        if constexpr (kMode == KeyMode::kMaskOnly) {
            const __m256i v = _mm256_sub_epi16(full, k);
            const __m256i alpha = DivideBy255(_mm256_mullo_epi16(a, v));
            const __m256i low = _mm256_or_si256(v, _mm256_slli_epi16(v, 8));
            const __m256i high = _mm256_or_si256(v, _mm256_slli_epi16(alpha, 8));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_unpacklo_epi16(low, high));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 32), _mm256_unpackhi_epi16(low, high));
        } else {
            __m256i keepGreen = removed;
            if constexpr (kMode == KeyMode::kPlain)
                keepGreen = _mm256_or_si256(keepGreen, _mm256_cmpeq_epi16(a, _mm256_setzero_si256()));
            const __m256i green = _mm256_blendv_epi8(_mm256_min_epi16(g, r), g, keepGreen);
            const __m256i alpha = DivideBy255(_mm256_mullo_epi16(a, _mm256_sub_epi16(full, k)));
            const __m256i ga = _mm256_slli_epi32(_mm256_unpacklo_epi16(green, alpha), 8);
            const __m256i gaHigh = _mm256_slli_epi32(_mm256_unpackhi_epi16(green, alpha), 8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_or_si256(br0, ga));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 32), _mm256_or_si256(br1, gaHigh));
        }
        if (kMode == KeyMode::kWithMask || (kMode == KeyMode::kMaskOnly && cells)) {
            // Quarters 0, 2, 1, 3 put the pixels back in order before the bytes are packed.
            const __m256i kept = _mm256_permute4x64_epi64(_mm256_andnot_si256(removed, _mm256_set1_epi16(kMaskKept)),
                                                          _MM_SHUFFLE(3, 1, 2, 0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + x),
                             _mm_packus_epi16(_mm256_castsi256_si128(kept), _mm256_extracti128_si256(kept, 1)));
        }
    }
    if (x < width)
        KeyRowBaseline(in + std::size_t(x) * 4, out + std::size_t(x) * 4, cells ? cells + x : nullptr, width - x, args);
}

CW_WIDE void KeyRowWide(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                        const KeyArgs& args) {
    if (!args.divider.Found()) return KeyRowVectorAVX2(in, out, cells, width, args);
    // The variants carry AVX2's target themselves, so the choice may be made outside it.
    ForKeyVariant(args,
                  [&]<KeyMode kMode, bool kAbove>() { KeyRowWideHalves<kMode, kAbove>(in, out, cells, width, args); });
}

// H(a) + H(b), H halving a byte and rounding down: with their low bits
// cleared the two sum to an even number, whose rounded-up average is exact.
CW_WIDE_INLINE __m256i HalvesSum(__m256i a, __m256i b) {
    const __m256i even = _mm256_set1_epi8(static_cast<char>(0xFE));
    return _mm256_avg_epu8(_mm256_and_si256(a, even), _mm256_and_si256(b, even));
}

CW_WIDE_INLINE __m256i LoadWide(const void* source) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(source));
}

// Eight pixels from entry i of the widened rows; smooth picks, per pixel,
// the average over the pixel and its neighbours or the pixel as it was.
CW_WIDE_INLINE void SmoothEight(const SmoothRows& rows, std::size_t i, __m256i smooth, std::uint8_t* out) {
    const __m256i here = LoadWide(rows.at + i);
    const __m256i around = HalvesSum(HalvesSum(LoadWide(rows.up + i), LoadWide(rows.down + i)),
                                     HalvesSum(LoadWide(rows.at + i - 1), LoadWide(rows.at + i + 1)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(here, HalvesSum(here, around), smooth));
}

CW_WIDE void SmoothRowWide(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    const __m256i none = _mm256_setzero_si256();
    std::int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const std::size_t i = std::size_t(x) + 1;
        const __m256i at = LoadWide(rows.cellsAt + i);
        const __m256i up = LoadWide(rows.cellsUp + i), down = LoadWide(rows.cellsDown + i);
        const __m256i left = LoadWide(rows.cellsAt + i - 1), right = LoadWide(rows.cellsAt + i + 1);
        // Cells hold 0 or kMaskKept, so at an edge (one to four of the five
        // set) their union and their intersection differ: by kMaskKept.
        const __m256i edge = _mm256_xor_si256(
            _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(at, up), _mm256_or_si256(down, left)), right),
            _mm256_and_si256(_mm256_and_si256(_mm256_and_si256(at, up), _mm256_and_si256(down, left)), right));
        const __m256i smooth = _mm256_cmpgt_epi8(edge, none);
        const std::uint32_t edges = static_cast<std::uint32_t>(_mm256_movemask_epi8(smooth));
        if (edges == 0) continue;
        const __m128i low = _mm256_castsi256_si128(smooth), high = _mm256_extracti128_si256(smooth, 1);
        const __m128i masks[4] = {low, _mm_srli_si128(low, 8), high, _mm_srli_si128(high, 8)};
        std::uint8_t* pixels = out + std::size_t(x) * 4;
        // Eight calm pixels keep what they have: the output still holds it.
        for (int part = 0; part < 4; ++part)
            if ((edges >> (8 * part)) & 0xFFu)
                SmoothEight(rows, i + std::size_t(8 * part), _mm256_cvtepi8_epi32(masks[part]), pixels + 32 * part);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells + x), _mm256_or_si256(at, edge));
    }
    if (x < width) {
        const SmoothRows rest{rows.up + x,      rows.at + x,      rows.down + x,
                              rows.cellsUp + x, rows.cellsAt + x, rows.cellsDown + x};
        SmoothRowBaseline(rest, out + std::size_t(x) * 4, cells + x, width - x);
    }
}

#undef CW_WIDE_INLINE
#undef CW_WIDE

}  // namespace

KeyKernels VectorKernelsAVX2() { return {KeyRowWide, SmoothRowWide}; }

#else

KeyKernels VectorKernelsAVX2() { return VectorKernelsSSE2(); }

#endif

}  // namespace ChromaCut
