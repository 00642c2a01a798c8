// Every float step of the plain algorithm is kept: steps it widens to double
// run on double lanes and are rounded back. The hue steps 2 - h, 4 - h, 6 - h,
// h + 1 and h - 6 are exact in double for any float h below 8, so their one
// rounding to float is the float operation itself.
#include "VibranceLanes.h"

#include <algorithm>
#include <cstring>

#include "HueBoost.h"

namespace HueBoost {

namespace {

// The lane types of one register width: 16 bytes for SSE2, 32 for AVX2.
// (Spelled out per width: a vector size that depends on a template parameter
// is dropped from an alias.)
template <int kBytes>
struct HueRegister;
#define CW_HUE_REGISTER(bytes)                                            \
    template <>                                                           \
    struct HueRegister<bytes> {                                           \
        static constexpr std::int32_t kLanes = (bytes) / 4;               \
        typedef std::int32_t Ints __attribute__((vector_size(bytes)));    \
        typedef std::uint32_t Words __attribute__((vector_size(bytes)));  \
        typedef float Floats __attribute__((vector_size(bytes)));         \
        typedef double Doubles __attribute__((vector_size(2 * (bytes)))); \
        typedef std::int16_t Halves __attribute__((vector_size(bytes)));  \
    }
CW_HUE_REGISTER(16);
CW_HUE_REGISTER(32);
#undef CW_HUE_REGISTER

#define CW_HUE_INLINE __attribute__((always_inline)) inline

// Every helper takes the register's types through R.
#define CW_HUE_TYPES                                          \
    using HueInts [[maybe_unused]] = typename R::Ints;        \
    using HueWords [[maybe_unused]] = typename R::Words;      \
    using HueFloats [[maybe_unused]] = typename R::Floats;    \
    using HueDoubles [[maybe_unused]] = typename R::Doubles;  \
    [[maybe_unused]] constexpr std::int32_t kHueLanes = R::kLanes

template <typename R>
CW_HUE_INLINE typename R::Doubles Wide(const typename R::Floats& v) {
    return __builtin_convertvector(v, typename R::Doubles);
}
template <typename R>
CW_HUE_INLINE typename R::Floats Narrow(const typename R::Doubles& v) {
    return __builtin_convertvector(v, typename R::Floats);
}
template <typename R>
CW_HUE_INLINE typename R::Floats Floats(const typename R::Ints& v) {
    return __builtin_convertvector(v, typename R::Floats);
}
template <typename R>
CW_HUE_INLINE typename R::Ints Truncated(const typename R::Floats& v) {
    return __builtin_convertvector(v, typename R::Ints);
}

template <typename HueInts>
CW_HUE_INLINE HueInts PickInts(const HueInts& mask, const HueInts& a, const HueInts& b) {
    return (a & mask) | (b & ~mask);
}
template <typename HueInts, typename HueFloats>
CW_HUE_INLINE HueFloats PickFloats(const HueInts& mask, const HueFloats& a, const HueFloats& b) {
    return reinterpret_cast<HueFloats>(PickInts(mask, reinterpret_cast<HueInts>(a), reinterpret_cast<HueInts>(b)));
}
// As std::min and std::clamp choose, ties and all.
template <typename HueFloats>
CW_HUE_INLINE HueFloats LaneMin(const HueFloats& a, const HueFloats& b) {
    return PickFloats(b < a, b, a);
}
template <typename HueFloats>
CW_HUE_INLINE HueFloats UnitClamp(const HueFloats& v) {
    const HueFloats zero{}, one = zero + 1.0f;
    return PickFloats(v < zero, zero, PickFloats(one < v, one, v));
}
template <typename HueInts>
CW_HUE_INLINE HueInts IntMax(const HueInts& a, const HueInts& b) {
    return PickInts(a > b, a, b);
}
template <typename HueInts>
CW_HUE_INLINE HueInts IntMin(const HueInts& a, const HueInts& b) {
    return PickInts(a < b, a, b);
}

// Larger and smaller of lanes that each hold 0 to 255, taken on 16-bit halves
// (the upper ones 0), which the baseline has instructions for.
template <typename R>
CW_HUE_INLINE typename R::Ints ChannelMax(const typename R::Ints& a, const typename R::Ints& b) {
    using Halves = typename R::Halves;
    const Halves x = reinterpret_cast<Halves>(a), y = reinterpret_cast<Halves>(b);
    return reinterpret_cast<typename R::Ints>(x > y ? x : y);
}
template <typename R>
CW_HUE_INLINE typename R::Ints ChannelMin(const typename R::Ints& a, const typename R::Ints& b) {
    using Halves = typename R::Halves;
    const Halves x = reinterpret_cast<Halves>(a), y = reinterpret_cast<Halves>(b);
    return reinterpret_cast<typename R::Ints>(x < y ? x : y);
}

template <typename R>
CW_HUE_INLINE bool AnyLane(const typename R::Ints& mask) {
    std::uint64_t parts[sizeof mask / 8];
    std::memcpy(parts, &mask, sizeof mask);
    std::uint64_t any = 0;
    for (const std::uint64_t part : parts) any |= part;
    return any != 0;
}

// lo and hi, truncated, of lanes with MAX > MIN; the weight is used for x > 0.
template <bool kPositive, typename R>
CW_HUE_INLINE void LoHiLanes(const typename R::Floats& MAX, const typename R::Floats& MIN,
                             const typename R::Floats& Dm, float x, typename R::Ints& loI, typename R::Ints& hiI) {
    CW_HUE_TYPES;
    // v / 255 for a whole v from 0 to 255 rounds alike in double then float as
    // in float alone: its bits repeat the byte v, so the double never lands on
    // a float's halfway point. The float division is one register, not two.
    const HueFloats V = MAX / 255.0f;
    const HueFloats S = ((MAX - MIN) / 255.0f) / V;
    const HueDoubles v = Wide<R>(V), s = Wide<R>(S);
    HueFloats Vp, Sp;
    if constexpr (kPositive) {
        const HueFloats mn = MIN / 255.0f;
        const HueFloats Dp = Narrow<R>(Wide<R>(Dm) * (1.0 - Wide<R>(S * S)));
        const HueFloats F = Narrow<R>((Wide<R>(Dp * x) + 1.0 - Wide<R>(Dp)) * double(x));
        const HueFloats b = LaneMin(HueFloats{} + 1.0f, Narrow<R>(4.0 * v));
        const HueFloats C = Narrow<R>((2.0 - Wide<R>(b)) * Wide<R>(b));
        const HueFloats r = Narrow<R>(s * (1.0 - s));
        const HueFloats t = Narrow<R>((2.0 - Wide<R>(r)) * Wide<R>(r));
        const HueFloats CF = C * F;
        const HueFloats tCF = t * CF;
        Vp = Narrow<R>((Wide<R>(tCF) * 0.3 * (1.0 - v) + 1.0) * v);
        const HueFloats P = Dp * 0.4047619f;
        HueFloats K = (0.8333333f - P) * F;
        K = Narrow<R>(Wide<R>(K) * (1.0 - Wide<R>(mn)));
        K = K * C;
        Sp = Narrow<R>(s / (1.0 - Wide<R>(K) * (1.0 - s)));
    } else {
        const float a = -x;
        const HueFloats b = LaneMin(HueFloats{} + 1.0f, Narrow<R>(16.0 * v));
        const HueFloats w = Narrow<R>((2.0 - Wide<R>(b)) * Wide<R>(b));
        const HueFloats r = Narrow<R>((1.0 - s) * s);
        const HueFloats t = Narrow<R>((2.0 - Wide<R>(r)) * Wide<R>(r));
        const HueFloats wa = w * a;
        const HueFloats twa = t * wa;
        Vp = Narrow<R>((1.0 - Wide<R>(twa) * (1.0 - v)) * v);
        const HueFloats aS = a * S;
        const HueFloats inner = Narrow<R>((Wide<R>(aS) * (0.5 * s + 0.5) * Wide<R>(w) + (1.0 - double(a))) * s);
        Sp = Narrow<R>(Wide<R>(inner) * (1.0 - 0.25 * double(a)));
    }
    loI = Truncated<R>((Vp - Sp * Vp) * 255.0f);
    hiI = Truncated<R>(Vp * 255.0f);
}

// The hue weight of a positive amount.
template <typename R>
CW_HUE_INLINE typename R::Floats WeightLanes(const typename R::Floats& h) {
    CW_HUE_TYPES;
    HueFloats u = h + 1.0f;
    u = PickFloats(u >= 6.0f, u - 6.0f, u);
    // The plain loop takes 1 - v in double and rounds it; over the hue of
    // every one of the 2^24 colours that equals the float subtraction, so the
    // lanes stay in floats.
    const HueFloats D1 = UnitClamp(1.0f - (1.0f - u));
    const HueFloats E = UnitClamp(1.0f - (u - 1.5f) * 4.0f);
    return LaneMin(D1, E);
}

template <bool kPositive, typename R>
CW_HUE_INLINE void FillTableLanes(float x, LoHiTable& table) {
    CW_HUE_TYPES;
    std::uint16_t* entries = table.Data();
    for (std::int32_t grey = 0; grey < 256; ++grey) {
        const auto same = static_cast<std::uint16_t>(grey | grey << 8);
        entries[grey * 257] = same;
        entries[65536 + grey * 257] = same;
    }
    HueInts lane{};
    for (std::int32_t l = 0; l < kHueLanes; ++l) lane[l] = l;
    for (std::int32_t max = 1; max < 256; ++max)
        for (std::int32_t weight = 0; weight < (kPositive ? 2 : 1); ++weight)
            for (std::int32_t first = 0; first < max; first += kHueLanes) {
                // Lanes past MAX - 1 repeat it and are not stored.
                const HueInts min = IntMin(lane + first, HueInts{} + (max - 1));
                HueInts lo, hi;
                LoHiLanes<kPositive, R>(HueFloats{} + float(max), Floats<R>(min), HueFloats{} + float(weight), x, lo, hi);
                std::uint16_t* row = entries + weight * 65536 + max * 256;
                for (std::int32_t l = 0; l < kHueLanes && first + l < max; ++l)
                    row[first + l] = static_cast<std::uint16_t>(lo[l] | hi[l] << 8);
            }
}

// What a register of pixels gives before lo and hi are known.
template <typename R>
struct HueBlock {
    typename R::Words p;
    typename R::Ints max, min;
    typename R::Ints index;  // into the (MAX, MIN) table
    typename R::Ints ramp;   // lanes whose weight is neither 0 nor 1
    typename R::Floats h;    // the hue before folding
    typename R::Floats weight;
};

template <bool kPositive, typename R>
CW_HUE_INLINE HueBlock<R> Analyse(const typename R::Words& p) {
    CW_HUE_TYPES;
    HueBlock<R> block;
    block.p = p;
    const HueInts b = reinterpret_cast<HueInts>(p & 0xFFu);
    const HueInts g = reinterpret_cast<HueInts>((p >> 8) & 0xFFu);
    const HueInts r = reinterpret_cast<HueInts>((p >> 16) & 0xFFu);
    const HueInts maxBG = ChannelMax<R>(b, g), minBG = ChannelMin<R>(b, g);
    const HueInts max = ChannelMax<R>(maxBG, r), min = ChannelMin<R>(minBG, r);
    const HueInts span = max - min;
    const HueInts zero{};
    // A grey pixel (span 0) has hue 0: 0 / 1.
    HueFloats h = Floats<R>(b + g + r - max - min - min) / Floats<R>(ChannelMax<R>(span, zero + 1));
    h = PickFloats(maxBG > ChannelMax<R>(minBG, r), 2.0f - h, h);
    h = PickFloats(minBG > r, 4.0f - h, h);
    h = PickFloats(b > g, 6.0f - h, h);
    block.max = max;
    block.min = min;
    block.h = h;
    block.index = (max << 8) | min;
    block.ramp = zero;
    block.weight = HueFloats{};
    if constexpr (kPositive) {
        block.weight = WeightLanes<R>(h);
        const HueInts full = block.weight == 1.0f;
        block.index |= full & 65536;
        block.ramp = ~full & (block.weight != 0.0f);
    }
    return block;
}

// lo and hi of the ramp lanes: looked up by colour, the misses computed together.
template <typename R>
CW_HUE_INLINE void ResolveRamps(const HueBlock<R>& block, float x, RampCache& ramps, typename R::Ints& lo,
                                typename R::Ints& hi) {
    CW_HUE_TYPES;
    const HueInts zero{};
    const HueWords& p = block.p;
    const bool cached = ramps.Enabled();
    HueInts missed = cached ? zero : block.ramp;
    bool anyMissed = !cached;
    std::uint32_t hits = 0;
    for (std::int32_t l = 0; cached && l < kHueLanes; ++l) {
        if (!block.ramp[l]) continue;
        const std::uint64_t entry = *ramps.Slot(p[l]);
        if (RampCache::Holds(entry, ramps.Tag(p[l]))) {
            const std::uint32_t value = RampCache::Value(entry);
            lo[l] = std::int32_t(value & 0xFF);
            hi[l] = std::int32_t(value >> 8);
            ++hits;
        } else {
            missed[l] = -1;
            anyMissed = true;
        }
    }
    if (!anyMissed) {
        if (cached) ramps.Count(hits, 0);
        return;
    }
    // Other lanes get a harmless colour, so no lane divides by zero.
    HueInts rampLo, rampHi;
    LoHiLanes<true, R>(Floats<R>(PickInts(missed, block.max, zero + 255)), Floats<R>(PickInts(missed, block.min, zero)),
                       block.weight, x, rampLo, rampHi);
    lo = PickInts(missed, rampLo, lo);
    hi = PickInts(missed, rampHi, hi);
    std::uint32_t misses = 0;
    for (std::int32_t l = 0; cached && l < kHueLanes; ++l) {
        if (!missed[l]) continue;
        ++misses;
        *ramps.Slot(p[l]) = RampCache::Entry(ramps.Tag(p[l]), std::uint32_t(rampLo[l] | rampHi[l] << 8));
    }
    if (cached) ramps.Count(hits, misses);
}

// The output pixels from the hue and lo and hi.
template <typename R>
CW_HUE_INLINE typename R::Words Finish(const HueBlock<R>& block, const typename R::Ints& lo,
                                       const typename R::Ints& hi) {
    CW_HUE_TYPES;
    // The plain loop first brings a hue above 6 back twice; no colour has one
    // (checked over all 2^24), so the lanes start folding at once.
    HueFloats h = block.h;
    const HueInts f3 = h > 3.0f;
    h = PickFloats(f3, 6.0f - h, h);
    const HueInts f2 = h > 2.0f;
    h = PickFloats(f2, 4.0f - h, h);
    const HueInts f1 = h > 1.0f;
    h = PickFloats(f1, 2.0f - h, h);
    const HueInts mid = Truncated<R>(Floats<R>(hi - lo) * h + Floats<R>(lo));

    HueInts ob = lo, og = PickInts(f1, hi, mid), orr = PickInts(f1, mid, hi);
    const HueInts b2 = PickInts(f2, orr, ob), r2 = PickInts(f2, ob, orr);
    ob = PickInts(f3, og, b2);
    og = PickInts(f3, b2, og);
    return reinterpret_cast<HueWords>(ob | (og << 8) | (r2 << 16)) | (block.p & 0xFF000000u);
}

// Pixels on a ramp, set aside while their row goes through the table and
// then done a full register at a time: done in place, a register with one
// ramp pixel would pay the double-precision steps for all its lanes.
template <typename R>
class RampQueue {
public:
    static constexpr std::int32_t kCapacity = 256;

    bool NearlyFull() const { return count_ > kCapacity - R::kLanes; }

    // The ramp lanes of a register starting at pixel first (input words kept,
    // so an output written over the input does not matter).
    CW_HUE_INLINE void Add(const HueBlock<R>& block, std::int32_t first) {
        for (std::int32_t l = 0; l < R::kLanes; ++l) {
            words_[count_] = block.p[l];
            positions_[count_] = first + l;
            count_ += block.ramp[l] & 1;
        }
    }

    CW_HUE_INLINE void Flush(std::uint8_t* out, float x, VibranceCaches& caches, bool keepPixels) {
        CW_HUE_TYPES;
        for (std::int32_t first = 0; first < count_; first += kHueLanes) {
            HueWords p;
            // A short last register repeats its last pixel.
            for (std::int32_t l = 0; l < kHueLanes; ++l) p[l] = words_[std::min(first + l, count_ - 1)];
            const HueBlock<R> block = Analyse<true, R>(p);
            HueInts lo{}, hi{};
            ResolveRamps<R>(block, x, caches.ramps, lo, hi);
            const HueWords word = Finish<R>(block, lo, hi);
            for (std::int32_t l = 0; l < kHueLanes && first + l < count_; ++l) {
                const std::uint32_t pixel = word[l];
                std::memcpy(out + std::size_t(positions_[first + l]) * 4, &pixel, 4);
                if (keepPixels) caches.pixels.Keep(p[l], pixel);
            }
        }
        count_ = 0;
    }

private:
    std::uint32_t words_[kCapacity];
    std::int32_t positions_[kCapacity];
    std::int32_t count_ = 0;
};

template <bool kPositive, typename R>
CW_HUE_INLINE void RowLanes(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x,
                            const LoHiTable& table, VibranceCaches& caches) {
    CW_HUE_TYPES;
    const std::uint16_t* entries = table.Data();
    PixelCache& pixels = caches.pixels;
    const bool keepPixels = pixels.Enabled();
    std::uint64_t* const pixelSlots = pixels.Slots();
    const std::uint32_t marker = pixels.Marker();
    std::uint32_t misses = 0;  // the rest of the whole registers hit
    RampQueue<R> queue;
    std::int32_t i = 0;
    for (; i + kHueLanes <= width; i += kHueLanes) {
        HueWords p;
        std::memcpy(&p, in + std::size_t(i) * 4, sizeof p);
        if (keepPixels) {
            // A register whose words were all met before is done. Each lane
            // is written as it is looked up, from its own input word; where
            // one misses, the register is computed and written again.
            std::uint32_t missed = 0;
            for (std::int32_t l = 0; l < kHueLanes; ++l) {
                std::uint32_t word;
                std::memcpy(&word, in + std::size_t(i + l) * 4, 4);
                std::uint32_t known;
                missed |= PixelCache::Probe(pixelSlots, marker, word, known);
                std::memcpy(out + std::size_t(i + l) * 4, &known, 4);
            }
            if (missed == 0) continue;
            misses += kHueLanes;
        }
        const HueBlock<R> block = Analyse<kPositive, R>(p);
        // The entries gathered into one register and split there: lane by
        // lane into two would cost twice the moves between registers.
        HueInts gathered;
        for (std::int32_t l = 0; l < kHueLanes; ++l) gathered[l] = entries[block.index[l]];
        // Ramp lanes come out wrong here and are written again by the queue.
        const HueWords word = Finish<R>(block, gathered & 0xFF, gathered >> 8);
        std::memcpy(out + std::size_t(i) * 4, &word, sizeof word);
        if (keepPixels)
            for (std::int32_t l = 0; l < kHueLanes; ++l)
                if (!block.ramp[l]) PixelCache::Put(pixelSlots, marker, p[l], word[l]);
        if constexpr (kPositive) {
            if (AnyLane<R>(block.ramp)) {
                queue.Add(block, i);
                if (queue.NearlyFull()) queue.Flush(out, x, caches, keepPixels);
            }
        }
    }
    if constexpr (kPositive) queue.Flush(out, x, caches, keepPixels);
    if (keepPixels) pixels.Count(std::uint32_t(i) - misses, misses);
    if (i < width) VibranceRow(in + std::size_t(i) * 4, out + std::size_t(i) * 4, width - i, x, nullptr);
}

template <typename R>
CW_HUE_INLINE void FillTableAny(float x, LoHiTable& table) {
    if (x > 0)
        FillTableLanes<true, R>(x, table);
    else
        FillTableLanes<false, R>(x, table);
}

template <typename R>
CW_HUE_INLINE void RowAny(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x,
                          const LoHiTable& table, VibranceCaches& caches) {
    if (x > 0)
        RowLanes<true, R>(in, out, width, x, table, caches);
    else
        RowLanes<false, R>(in, out, width, x, table, caches);
}

void FillTableSSE2(float x, LoHiTable& table) { FillTableAny<HueRegister<16>>(x, table); }
void RowSSE2(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x, const LoHiTable& table,
             VibranceCaches& caches) {
    RowAny<HueRegister<16>>(in, out, width, x, table, caches);
}
constexpr VibranceKernels kKernelsSSE2{FillTableSSE2, RowSSE2};

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FillTableAVX2(float x, LoHiTable& table) {
    FillTableAny<HueRegister<32>>(x, table);
}
__attribute__((target("avx2"))) void RowAVX2(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x,
                                             const LoHiTable& table, VibranceCaches& caches) {
    RowAny<HueRegister<32>>(in, out, width, x, table, caches);
}
constexpr VibranceKernels kKernelsAVX2{FillTableAVX2, RowAVX2};
#else
constexpr VibranceKernels kKernelsAVX2 = kKernelsSSE2;
#endif

#undef CW_HUE_TYPES
#undef CW_HUE_INLINE

}  // namespace

const VibranceKernels* VibranceKernelsFor(EffectsCommon::InstructionSet set) {
    switch (set) {
        case EffectsCommon::InstructionSet::kScalar: return nullptr;
        case EffectsCommon::InstructionSet::kSSE2: return &kKernelsSSE2;
        case EffectsCommon::InstructionSet::kAVX2: return &kKernelsAVX2;
    }
    return nullptr;
}

}  // namespace HueBoost
