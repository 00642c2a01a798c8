// The key and the smoothing over four or eight pixels at a time, branch-free: the
// greenness and the ramp are computed rather than looked up, so no lane waits
// on a table. The same source is built for the SSE2 baseline and for AVX2.
#include <cstring>

#include <emmintrin.h>

#include "KeyRows.h"

namespace ChromaCut {

namespace {

// The lane types of one register width: 16 bytes for SSE2, 32 for AVX2.
// (Spelled out per width: a vector size that depends on a template parameter
// is dropped from an alias.)
template <int kBytes>
struct KeyRegister;
#define CW_KEY_REGISTER(bytes)                                                  \
    template <>                                                                 \
    struct KeyRegister<bytes> {                                                 \
        static constexpr std::int32_t kLanes = (bytes) / 4;                     \
        typedef std::int32_t Lanes __attribute__((vector_size(bytes)));         \
        typedef std::uint32_t Words __attribute__((vector_size(bytes)));        \
        typedef float Floats __attribute__((vector_size(bytes)));               \
        typedef std::uint8_t Cells __attribute__((vector_size((bytes) / 4)));   \
        typedef std::int8_t CellMasks __attribute__((vector_size((bytes) / 4))); \
        typedef std::uint8_t Bytes __attribute__((vector_size(bytes)));         \
        typedef std::uint16_t Halves __attribute__((vector_size(bytes)));       \
    }
CW_KEY_REGISTER(16);
CW_KEY_REGISTER(32);
#undef CW_KEY_REGISTER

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
template <typename KeyLanes>
CW_KEY_INLINE KeyLanes Pick(const KeyLanes& mask, const KeyLanes& a, const KeyLanes& b) {
    return (a & mask) | (b & ~mask);
}

// The product of lanes that each hold 0 to 255: in 16-bit halves, whose upper
// ones are 0, so the baseline multiplies in one instruction as AVX2 does.
template <typename R>
CW_KEY_INLINE typename R::Lanes ByteProduct(const typename R::Lanes& a, const typename R::Lanes& b) {
    using Halves = typename R::Halves;
    return reinterpret_cast<typename R::Lanes>(reinterpret_cast<Halves>(a) * reinterpret_cast<Halves>(b));
}

// floor(x / 255) for 0 <= x <= 65025.
template <typename KeyLanes>
CW_KEY_INLINE KeyLanes DivideBy255(const KeyLanes& x) { return (x + 1 + (x >> 8)) >> 8; }

template <typename KeyWords>
CW_KEY_INLINE KeyWords HalveBytes(const KeyWords& w) { return (w >> 1) & 0x7F7F7F7Fu; }

// The low byte of every lane (each 0 to 255), packed.
template <typename R>
CW_KEY_INLINE typename R::Cells LowBytes(const typename R::Lanes& v) {
    if constexpr (R::kLanes == 4) {
        // The baseline has no byte shuffle; two saturating packs do it.
        const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(v), _mm_setzero_si128());
        const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(words, _mm_setzero_si128()));
        typename R::Cells cells;
        std::memcpy(&cells, &packed, sizeof cells);
        return cells;
    } else {
        using Bytes = typename R::Bytes;
#if defined(__clang__)
        // Clang spells GCC's variable shuffle as a shuffle by constant indices.
        static_assert(R::kLanes == 8);
        const Bytes bytes = reinterpret_cast<Bytes>(v);
        const auto packed = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 16, 20, 24, 28);
#else
        Bytes order{};
        for (std::int32_t l = 0; l < R::kLanes; ++l) order[l] = static_cast<std::uint8_t>(4 * l);
        const Bytes packed = __builtin_shuffle(reinterpret_cast<Bytes>(v), order);
#endif
        typename R::Cells cells;
        std::memcpy(&cells, &packed, sizeof cells);
        return cells;
    }
}

// The ramp's constants, broadcast once per row: read through the arguments
// inside the loop they would be loaded again after every store, since the
// byte stores may alias them.
template <bool kThresholdAbove, typename R>
struct StrengthRamp {
    typename R::Lanes low;
    typename R::Lanes threshold;
    typename R::Lanes cutoff;
    typename R::Floats divisor;

    explicit StrengthRamp(const KeyArgs& args) {
        const std::int32_t lowLevel = kThresholdAbove ? args.cutoff : args.threshold;
        const std::int32_t span = kThresholdAbove ? args.threshold - args.cutoff : args.cutoff - args.threshold;
        low = typename R::Lanes{} + lowLevel;
        threshold = typename R::Lanes{} + args.threshold;
        cutoff = typename R::Lanes{} + args.cutoff;
        divisor = typename R::Floats{} + static_cast<float>(span > 0 ? span : 1);
    }
};

// Removal strength k per lane: 255 at and beyond T, 0 at and beyond C, the
// truncated ramp between. The quotient is exact in single precision: a
// non-integer n/d is at least 1/255 from the next integer, far more than the
// rounding of a quotient below 256.
template <bool kThresholdAbove, typename R>
CW_KEY_INLINE typename R::Lanes Strength(const typename R::Lanes& i, const StrengthRamp<kThresholdAbove, R>& ramp) {
    using KeyLanes = typename R::Lanes;
    using KeyFloats = typename R::Floats;
    const KeyLanes n = i - ramp.low;
    // n * 255 without a 32-bit multiply, which the baseline lacks.
    const KeyFloats numerator = __builtin_convertvector((n << 8) - n, KeyFloats);
    const KeyLanes q = __builtin_convertvector(numerator / ramp.divisor, KeyLanes);
    const KeyLanes zero{};
    if constexpr (kThresholdAbove) {
        const KeyLanes full = i >= ramp.threshold;
        const KeyLanes none = i <= ramp.cutoff;
        return Pick(full, zero + 255, Pick(none, zero, q));
    } else {
        const KeyLanes full = i <= ramp.threshold;
        const KeyLanes none = i >= ramp.cutoff;
        return Pick(full, zero + 255, Pick(none, zero, 255 - q));
    }
}

template <KeyMode kMode, bool kThresholdAbove, typename R>
CW_KEY_INLINE void KeyRowLanes(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                               const KeyArgs& args) {
    using KeyLanes = typename R::Lanes;
    using KeyWords = typename R::Words;
    constexpr std::int32_t kKeyLanes = R::kLanes;
    const StrengthRamp<kThresholdAbove, R> ramp(args);
    std::int32_t x = 0;
    for (; x + kKeyLanes <= width; x += kKeyLanes) {
        const KeyWords p = LoadLanes<KeyWords>(in + std::size_t(x) * 4);
        const KeyLanes b = reinterpret_cast<KeyLanes>(p & 0xFFu);
        const KeyLanes g = reinterpret_cast<KeyLanes>((p >> 8) & 0xFFu);
        const KeyLanes r = reinterpret_cast<KeyLanes>((p >> 16) & 0xFFu);
        const KeyLanes a = reinterpret_cast<KeyLanes>(p >> 24);
        const KeyLanes i = ByteProduct<R>(g, 255 - r) >> 8;
        const KeyLanes k = Strength<kThresholdAbove, R>(i, ramp);
        const KeyLanes removed = k == 255;
        KeyLanes word;
        if constexpr (kMode == KeyMode::kMaskOnly) {
            const KeyLanes v = 255 - k;
            word = v | (v << 8) | (v << 16) | (DivideBy255(ByteProduct<R>(a, v)) << 24);
        } else {
            const KeyLanes spill = Pick(g < r, g, r);
            const KeyLanes keepGreen = kMode == KeyMode::kPlain ? (removed | (a == 0)) : removed;
            const KeyLanes green = Pick(keepGreen, g, spill);
            word = b | (green << 8) | (r << 16) | (DivideBy255(ByteProduct<R>(a, 255 - k)) << 24);
        }
        StoreLanes(out + std::size_t(x) * 4, word);
        if (kMode == KeyMode::kWithMask || (kMode == KeyMode::kMaskOnly && cells))
            StoreLanes(cells + x, LowBytes<R>(~removed & kMaskKept));
    }
    if (x < width)
        KeyRowReference(in + std::size_t(x) * 4, out + std::size_t(x) * 4, cells ? cells + x : nullptr, width - x,
                        args);
}

template <typename R>
CW_KEY_INLINE void KeyRowAny(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                             const KeyArgs& args) {
    const bool above = args.threshold >= args.cutoff;
    switch (args.mode) {
        case KeyMode::kPlain:
            return above ? KeyRowLanes<KeyMode::kPlain, true, R>(in, out, cells, width, args)
                         : KeyRowLanes<KeyMode::kPlain, false, R>(in, out, cells, width, args);
        case KeyMode::kWithMask:
            return above ? KeyRowLanes<KeyMode::kWithMask, true, R>(in, out, cells, width, args)
                         : KeyRowLanes<KeyMode::kWithMask, false, R>(in, out, cells, width, args);
        case KeyMode::kMaskOnly:
            return above ? KeyRowLanes<KeyMode::kMaskOnly, true, R>(in, out, cells, width, args)
                         : KeyRowLanes<KeyMode::kMaskOnly, false, R>(in, out, cells, width, args);
    }
}


// A byte mask (0 or -1 per lane) widened to the lanes.
template <typename R>
CW_KEY_INLINE typename R::Lanes WidenMask(const typename R::CellMasks& mask) {
    if constexpr (R::kLanes == 4) {
        std::int32_t bits;
        std::memcpy(&bits, &mask, sizeof bits);
        const __m128i bytes = _mm_cvtsi32_si128(bits);
        const __m128i words = _mm_unpacklo_epi8(bytes, bytes);
        return reinterpret_cast<typename R::Lanes>(_mm_unpacklo_epi16(words, words));
    }
    return __builtin_convertvector(mask, typename R::Lanes);
}

// The cells of a block of pixels and of their four neighbours are all 0 or all kept.
template <typename KeyCells>
CW_KEY_INLINE bool SameCells(const SmoothRows& rows, std::size_t i) {
    const KeyCells at = LoadLanes<KeyCells>(rows.cellsAt + i);
    const KeyCells first = at[0] + KeyCells{};
    const KeyCells differs = (LoadLanes<KeyCells>(rows.cellsUp + i) ^ first) |
                             (LoadLanes<KeyCells>(rows.cellsDown + i) ^ first) |
                             (LoadLanes<KeyCells>(rows.cellsAt + i - 1) ^ first) |
                             (LoadLanes<KeyCells>(rows.cellsAt + i + 1) ^ first) | (at ^ first);
    std::uint64_t parts[(sizeof differs + 7) / 8] = {};
    std::memcpy(parts, &differs, sizeof differs);
    std::uint64_t any = 0;
    for (const std::uint64_t part : parts) any |= part;
    return any == 0;
}

template <typename R>
CW_KEY_INLINE void SmoothRowAny(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    using KeyLanes = typename R::Lanes;
    using KeyWords = typename R::Words;
    using KeyCells = typename R::Cells;
    constexpr std::int32_t kKeyLanes = R::kLanes;
    // A calm stretch is first tried a register of cells at a time.
    constexpr std::int32_t kCalmSpan = sizeof(typename R::Bytes);
    // Blocks smoothed before the next check. On noise a check decided block
    // by block is a branch the processor guesses wrong half the time, which
    // costs more than smoothing the block.
    constexpr std::int32_t kCheckAfter = 8;
    std::int32_t x = 0;
    std::int32_t checkIn = 0;
    for (; x + kKeyLanes <= width; x += kKeyLanes) {
        const std::size_t i = std::size_t(x) + 1;
        // Inside a kept or a removed area (all five cells of every lane alike)
        // nothing changes. Where a block nearby was not such, the check is
        // mostly wasted (noise, fine detail), so it waits for a calmer stretch.
        if (checkIn > 0) {
            --checkIn;
        } else {
            if (x + kCalmSpan <= width && SameCells<typename R::Bytes>(rows, i)) {
                x += kCalmSpan - kKeyLanes;
                continue;
            }
            if (SameCells<KeyCells>(rows, i)) continue;
        }
        using CellMasks = typename R::CellMasks;
        const KeyCells none{};
        const KeyCells at = LoadLanes<KeyCells>(rows.cellsAt + i);
        // Each set cell counts -1; the count stays in bytes, only the verdict is widened.
        const CellMasks set = (at != none) + (LoadLanes<KeyCells>(rows.cellsUp + i) != none) +
                              (LoadLanes<KeyCells>(rows.cellsDown + i) != none) +
                              (LoadLanes<KeyCells>(rows.cellsAt + i - 1) != none) +
                              (LoadLanes<KeyCells>(rows.cellsAt + i + 1) != none);
        const CellMasks smoothCells = (set != 0) & (set != -5);
        std::uint64_t smoothBits = 0;
        std::memcpy(&smoothBits, &smoothCells, sizeof smoothCells);
        if (smoothBits != 0) checkIn = kCheckAfter;
        const KeyLanes smooth = WidenMask<R>(smoothCells);
        const KeyWords here = LoadLanes<KeyWords>(rows.at + i);
        const KeyWords vertical =
            HalveBytes(HalveBytes(LoadLanes<KeyWords>(rows.up + i)) + HalveBytes(LoadLanes<KeyWords>(rows.down + i)));
        const KeyWords horizontal = HalveBytes(HalveBytes(LoadLanes<KeyWords>(rows.at + i - 1)) +
                                               HalveBytes(LoadLanes<KeyWords>(rows.at + i + 1)));
        const KeyWords smoothed = HalveBytes(here) + HalveBytes(vertical + horizontal);
        // Untouched pixels get back the value they had when the pass began, which is theirs.
        StoreLanes(out + std::size_t(x) * 4,
                   Pick(smooth, reinterpret_cast<KeyLanes>(smoothed), reinterpret_cast<KeyLanes>(here)));
        const KeyCells kept = reinterpret_cast<KeyCells>(smoothCells);
        StoreLanes(cells + x, (kept & kMaskKept) | (at & ~kept));
    }
    if (x < width) {
        const SmoothRows rest{rows.up + x,      rows.at + x,      rows.down + x,
                              rows.cellsUp + x, rows.cellsAt + x, rows.cellsDown + x};
        SmoothRowReference(rest, out + std::size_t(x) * 4, cells + x, width - x);
    }
}

#undef CW_KEY_INLINE

}  // namespace

void KeyRowVectorSSE2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                      const KeyArgs& args) {
    KeyRowAny<KeyRegister<16>>(in, out, cells, width, args);
}

void SmoothRowVectorSSE2(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    SmoothRowAny<KeyRegister<16>>(rows, out, cells, width);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void KeyRowVectorAVX2(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells,
                                                      std::int32_t width, const KeyArgs& args) {
    KeyRowAny<KeyRegister<32>>(in, out, cells, width, args);
}
#endif

KeyKernels VectorKernelsSSE2() { return {KeyRowBaseline, SmoothRowBaseline}; }

}  // namespace ChromaCut
