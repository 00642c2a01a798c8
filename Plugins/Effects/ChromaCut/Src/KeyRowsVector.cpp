// The key and the smoothing over eight pixels at a time, branch-free: the
// greenness and the ramp are computed rather than looked up, so no lane waits
// on a table. The same source is built for the SSE2 baseline and for AVX2.
#include <cstring>

#include "KeyRows.h"

namespace ChromaCut {

namespace {

constexpr std::int32_t kKeyLanes = 8;
using KeyLanes = std::int32_t __attribute__((vector_size(32)));
using KeyWords = std::uint32_t __attribute__((vector_size(32)));
using KeyFloats = float __attribute__((vector_size(32)));
using KeyCells = std::uint8_t __attribute__((vector_size(8)));

#define CW_KEY_INLINE __attribute__((always_inline)) inline

template <typename V>
CW_KEY_INLINE V LoadLanes(const void* source) {
    V v;
    std::memcpy(&v, source, sizeof v);
    return v;
}

template <typename V>
CW_KEY_INLINE void StoreLanes(void* destination, const V& v) {
    std::memcpy(destination, &v, sizeof v);
}

// Picks a where mask is set (all ones), else b.
CW_KEY_INLINE KeyLanes Pick(const KeyLanes& mask, const KeyLanes& a, const KeyLanes& b) {
    return (a & mask) | (b & ~mask);
}

// floor(x / 255) for 0 <= x <= 65025.
CW_KEY_INLINE KeyLanes DivideBy255(const KeyLanes& x) { return (x + 1 + (x >> 8)) >> 8; }

CW_KEY_INLINE KeyWords HalveBytes(const KeyWords& w) { return (w >> 1) & 0x7F7F7F7Fu; }

// Removal strength k per lane: 255 at and beyond T, 0 at and beyond C, the
// truncated ramp between. The quotient is exact in single precision: a
// non-integer n/d is at least 1/255 from the next integer, far more than the
// rounding of a quotient below 256.
template <bool kThresholdAbove>
CW_KEY_INLINE KeyLanes Strength(const KeyLanes& i, const KeyArgs& args) {
    const std::int32_t low = kThresholdAbove ? args.cutoff : args.threshold;
    const std::int32_t span = kThresholdAbove ? args.threshold - args.cutoff : args.cutoff - args.threshold;
    const float divisor = static_cast<float>(span > 0 ? span : 1);
    const KeyFloats numerator = __builtin_convertvector((i - low) * 255, KeyFloats);
    const KeyLanes q = __builtin_convertvector(numerator / divisor, KeyLanes);
    const KeyLanes zero{};
    if constexpr (kThresholdAbove) {
        const KeyLanes full = i >= args.threshold;
        const KeyLanes none = i <= args.cutoff;
        return Pick(full, zero + 255, Pick(none, zero, q));
    } else {
        const KeyLanes full = i <= args.threshold;
        const KeyLanes none = i >= args.cutoff;
        return Pick(full, zero + 255, Pick(none, zero, 255 - q));
    }
}

template <KeyMode kMode, bool kThresholdAbove>
CW_KEY_INLINE void KeyRowLanes(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                               const KeyArgs& args) {
    std::int32_t x = 0;
    for (; x + kKeyLanes <= width; x += kKeyLanes) {
        const KeyWords p = LoadLanes<KeyWords>(in + std::size_t(x) * 4);
        const KeyLanes b = reinterpret_cast<KeyLanes>(p & 0xFFu);
        const KeyLanes g = reinterpret_cast<KeyLanes>((p >> 8) & 0xFFu);
        const KeyLanes r = reinterpret_cast<KeyLanes>((p >> 16) & 0xFFu);
        const KeyLanes a = reinterpret_cast<KeyLanes>(p >> 24);
        const KeyLanes i = (g * (255 - r)) >> 8;
        const KeyLanes k = Strength<kThresholdAbove>(i, args);
        const KeyLanes removed = k == 255;
        KeyLanes word;
        if constexpr (kMode == KeyMode::kMaskOnly) {
            const KeyLanes v = 255 - k;
            word = v | (v << 8) | (v << 16) | (DivideBy255(a * v) << 24);
        } else {
            const KeyLanes spill = Pick(g < r, g, r);
            const KeyLanes keepGreen = kMode == KeyMode::kPlain ? (removed | (a == 0)) : removed;
            const KeyLanes green = Pick(keepGreen, g, spill);
            word = b | (green << 8) | (r << 16) | (DivideBy255(a * (255 - k)) << 24);
        }
        StoreLanes(out + std::size_t(x) * 4, word);
        if (kMode == KeyMode::kWithMask || (kMode == KeyMode::kMaskOnly && cells))
            StoreLanes(cells + x, __builtin_convertvector(~removed & kMaskKept, KeyCells));
    }
    if (x < width)
        KeyRowReference(in + std::size_t(x) * 4, out + std::size_t(x) * 4, cells ? cells + x : nullptr, width - x,
                        args);
}

CW_KEY_INLINE void KeyRowAny(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                             const KeyArgs& args) {
    const bool above = args.threshold >= args.cutoff;
    switch (args.mode) {
        case KeyMode::kPlain:
            return above ? KeyRowLanes<KeyMode::kPlain, true>(in, out, cells, width, args)
                         : KeyRowLanes<KeyMode::kPlain, false>(in, out, cells, width, args);
        case KeyMode::kWithMask:
            return above ? KeyRowLanes<KeyMode::kWithMask, true>(in, out, cells, width, args)
                         : KeyRowLanes<KeyMode::kWithMask, false>(in, out, cells, width, args);
        case KeyMode::kMaskOnly:
            return above ? KeyRowLanes<KeyMode::kMaskOnly, true>(in, out, cells, width, args)
                         : KeyRowLanes<KeyMode::kMaskOnly, false>(in, out, cells, width, args);
    }
}

CW_KEY_INLINE KeyLanes CellLanes(const std::uint8_t* cells) {
    return __builtin_convertvector(LoadLanes<KeyCells>(cells), KeyLanes);
}

CW_KEY_INLINE void SmoothRowAny(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    std::int32_t x = 0;
    for (; x + kKeyLanes <= width; x += kKeyLanes) {
        const std::size_t i = std::size_t(x) + 1;
        const KeyLanes zero{};
        // Each set cell counts -1.
        const KeyLanes set = (CellLanes(rows.cellsAt + i) != zero) + (CellLanes(rows.cellsUp + i) != zero) +
                             (CellLanes(rows.cellsDown + i) != zero) + (CellLanes(rows.cellsAt + i - 1) != zero) +
                             (CellLanes(rows.cellsAt + i + 1) != zero);
        const KeyLanes smooth = (set != 0) & (set != -5);
        const KeyWords at = LoadLanes<KeyWords>(rows.at + i);
        const KeyWords vertical =
            HalveBytes(HalveBytes(LoadLanes<KeyWords>(rows.up + i)) + HalveBytes(LoadLanes<KeyWords>(rows.down + i)));
        const KeyWords horizontal = HalveBytes(HalveBytes(LoadLanes<KeyWords>(rows.at + i - 1)) +
                                               HalveBytes(LoadLanes<KeyWords>(rows.at + i + 1)));
        const KeyWords smoothed = HalveBytes(at) + HalveBytes(vertical + horizontal);
        // Untouched pixels get back the value they had when the pass began, which is theirs.
        StoreLanes(out + std::size_t(x) * 4,
                   Pick(smooth, reinterpret_cast<KeyLanes>(smoothed), reinterpret_cast<KeyLanes>(at)));
        StoreLanes(cells + x, __builtin_convertvector(Pick(smooth, zero + kMaskKept, CellLanes(rows.cellsAt + i)),
                                                      KeyCells));
    }
    if (x < width) {
        const SmoothRows rest{rows.up + x,      rows.at + x,      rows.down + x,
                              rows.cellsUp + x, rows.cellsAt + x, rows.cellsDown + x};
        SmoothRowReference(rest, out + std::size_t(x) * 4, cells + x, width - x);
    }
}

void KeyRowSSE2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                const KeyArgs& args) {
    KeyRowAny(in, out, cells, width, args);
}

void SmoothRowSSE2(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    SmoothRowAny(rows, out, cells, width);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void KeyRowAVX2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells,
                                                std::int32_t width, const KeyArgs& args) {
    KeyRowAny(in, out, cells, width, args);
}

__attribute__((target("avx2"))) void SmoothRowAVX2(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells,
                                                   std::int32_t width) {
    SmoothRowAny(rows, out, cells, width);
}
#endif

#undef CW_KEY_INLINE

}  // namespace

KeyKernels VectorKernelsSSE2() { return {KeyRowSSE2, SmoothRowSSE2}; }

#if defined(__x86_64__)
KeyKernels VectorKernelsAVX2() { return {KeyRowAVX2, SmoothRowAVX2}; }
#else
KeyKernels VectorKernelsAVX2() { return VectorKernelsSSE2(); }
#endif

}  // namespace ChromaCut
