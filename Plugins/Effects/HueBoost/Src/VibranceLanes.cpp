// Every float step of the plain algorithm is kept: steps it widens to double
// run on double lanes and are rounded back. The hue steps 2 - h, 4 - h, 6 - h,
// h + 1 and h - 6 are exact in double for any float h below 8, so their one
// rounding to float is the float operation itself.
#include "VibranceLanes.h"

#include <cstring>

#include "HueBoost.h"

namespace HueBoost {

namespace {

constexpr std::int32_t kHueLanes = 8;
using HueInts = std::int32_t __attribute__((vector_size(32)));
using HueWords = std::uint32_t __attribute__((vector_size(32)));
using HueFloats = float __attribute__((vector_size(32)));
using HueDoubles = double __attribute__((vector_size(64)));

#define CW_HUE_INLINE __attribute__((always_inline)) inline

CW_HUE_INLINE HueDoubles Wide(const HueFloats& v) { return __builtin_convertvector(v, HueDoubles); }
CW_HUE_INLINE HueFloats Narrow(const HueDoubles& v) { return __builtin_convertvector(v, HueFloats); }
CW_HUE_INLINE HueFloats Floats(const HueInts& v) { return __builtin_convertvector(v, HueFloats); }
CW_HUE_INLINE HueInts Truncated(const HueFloats& v) { return __builtin_convertvector(v, HueInts); }

CW_HUE_INLINE HueInts PickInts(const HueInts& mask, const HueInts& a, const HueInts& b) {
    return (a & mask) | (b & ~mask);
}
CW_HUE_INLINE HueFloats PickFloats(const HueInts& mask, const HueFloats& a, const HueFloats& b) {
    return reinterpret_cast<HueFloats>(PickInts(mask, reinterpret_cast<HueInts>(a), reinterpret_cast<HueInts>(b)));
}
// As std::min and std::clamp choose, ties and all.
CW_HUE_INLINE HueFloats LaneMin(const HueFloats& a, const HueFloats& b) { return PickFloats(b < a, b, a); }
CW_HUE_INLINE HueFloats UnitClamp(const HueFloats& v) {
    const HueFloats zero{}, one = zero + 1.0f;
    return PickFloats(v < zero, zero, PickFloats(one < v, one, v));
}
CW_HUE_INLINE HueInts IntMax(const HueInts& a, const HueInts& b) { return PickInts(a > b, a, b); }
CW_HUE_INLINE HueInts IntMin(const HueInts& a, const HueInts& b) { return PickInts(a < b, a, b); }

CW_HUE_INLINE bool AnyLane(const HueInts& mask) {
    bool any = false;
    for (std::int32_t l = 0; l < kHueLanes; ++l) any |= mask[l] != 0;
    return any;
}

// lo and hi, truncated, of lanes with MAX > MIN; the weight is used for x > 0.
template <bool kPositive>
CW_HUE_INLINE void LoHiLanes(const HueFloats& MAX, const HueFloats& MIN, const HueFloats& Dm, float x, HueInts& loI,
                             HueInts& hiI) {
    const HueDoubles max = Wide(MAX);
    const HueFloats V = Narrow(max / 255.0);
    const HueFloats S = Narrow(Wide(MAX - MIN) / 255.0) / V;
    const HueDoubles v = Wide(V), s = Wide(S);
    HueFloats Vp, Sp;
    if constexpr (kPositive) {
        const HueFloats mn = Narrow(Wide(MIN) / 255.0);
        const HueFloats Dp = Narrow(Wide(Dm) * (1.0 - Wide(S * S)));
        const HueFloats F = Narrow((Wide(Dp * x) + 1.0 - Wide(Dp)) * double(x));
        const HueFloats b = LaneMin(HueFloats{} + 1.0f, Narrow(4.0 * v));
        const HueFloats C = Narrow((2.0 - Wide(b)) * Wide(b));
        const HueFloats r = Narrow(s * (1.0 - s));
        const HueFloats t = Narrow((2.0 - Wide(r)) * Wide(r));
        const HueFloats CF = C * F;
        const HueFloats tCF = t * CF;
        Vp = Narrow((Wide(tCF) * 0.3 * (1.0 - v) + 1.0) * v);
        const HueFloats P = Dp * 0.4047619f;
        HueFloats K = (0.8333333f - P) * F;
        K = Narrow(Wide(K) * (1.0 - Wide(mn)));
        K = K * C;
        Sp = Narrow(s / (1.0 - Wide(K) * (1.0 - s)));
    } else {
        const float a = -x;
        const HueFloats b = LaneMin(HueFloats{} + 1.0f, Narrow(16.0 * v));
        const HueFloats w = Narrow((2.0 - Wide(b)) * Wide(b));
        const HueFloats r = Narrow((1.0 - s) * s);
        const HueFloats t = Narrow((2.0 - Wide(r)) * Wide(r));
        const HueFloats wa = w * a;
        const HueFloats twa = t * wa;
        Vp = Narrow((1.0 - Wide(twa) * (1.0 - v)) * v);
        const HueFloats aS = a * S;
        const HueFloats inner = Narrow((Wide(aS) * (0.5 * s + 0.5) * Wide(w) + (1.0 - double(a))) * s);
        Sp = Narrow(Wide(inner) * (1.0 - 0.25 * double(a)));
    }
    loI = Truncated((Vp - Sp * Vp) * 255.0f);
    hiI = Truncated(Vp * 255.0f);
}

// The hue weight of a positive amount.
CW_HUE_INLINE HueFloats WeightLanes(const HueFloats& h) {
    HueFloats u = h + 1.0f;
    u = PickFloats(u >= 6.0f, u - 6.0f, u);
    const HueFloats D1 = UnitClamp(Narrow(1.0 - Wide(1.0f - u)));
    const HueFloats E = UnitClamp(Narrow(1.0 - Wide((u - 1.5f) * 4.0f)));
    return LaneMin(D1, E);
}

template <bool kPositive>
CW_HUE_INLINE void FillTableLanes(float x, LoHiTable& table) {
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
                LoHiLanes<kPositive>(HueFloats{} + float(max), Floats(min), HueFloats{} + float(weight), x, lo, hi);
                std::uint16_t* row = entries + weight * 65536 + max * 256;
                for (std::int32_t l = 0; l < kHueLanes && first + l < max; ++l)
                    row[first + l] = static_cast<std::uint16_t>(lo[l] | hi[l] << 8);
            }
}

template <bool kPositive>
CW_HUE_INLINE void RowLanes(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x,
                            const LoHiTable& table) {
    const std::uint16_t* entries = table.Data();
    std::int32_t i = 0;
    for (; i + kHueLanes <= width; i += kHueLanes) {
        HueWords p;
        std::memcpy(&p, in + std::size_t(i) * 4, sizeof p);
        const HueInts b = reinterpret_cast<HueInts>(p & 0xFFu);
        const HueInts g = reinterpret_cast<HueInts>((p >> 8) & 0xFFu);
        const HueInts r = reinterpret_cast<HueInts>((p >> 16) & 0xFFu);
        const HueInts maxBG = IntMax(b, g), minBG = IntMin(b, g);
        const HueInts max = IntMax(maxBG, r), min = IntMin(minBG, r);
        const HueInts span = max - min;
        const HueInts zero{};
        // A grey pixel (span 0) has hue 0: 0 / 1.
        HueFloats h = Floats(b + g + r - max - min - min) / Floats(PickInts(span == zero, zero + 1, span));
        h = PickFloats(maxBG > IntMax(minBG, r), 2.0f - h, h);
        h = PickFloats(minBG > r, 4.0f - h, h);
        h = PickFloats(b > g, 6.0f - h, h);

        HueInts index = (max << 8) | min;
        HueInts ramp = zero;
        HueFloats weight{};
        if constexpr (kPositive) {
            weight = WeightLanes(h);
            const HueInts full = weight == 1.0f;
            index |= full & 65536;
            ramp = ~full & (weight != 0.0f);
        }
        HueInts lo{}, hi{};
        for (std::int32_t l = 0; l < kHueLanes; ++l) {
            const std::uint16_t entry = entries[index[l]];
            lo[l] = entry & 0xFF;
            hi[l] = entry >> 8;
        }
        if (kPositive && AnyLane(ramp)) {
            // Other lanes get a harmless colour, so no lane divides by zero.
            HueInts rampLo, rampHi;
            LoHiLanes<true>(Floats(PickInts(ramp, max, zero + 255)), Floats(PickInts(ramp, min, zero)), weight, x,
                            rampLo, rampHi);
            lo = PickInts(ramp, rampLo, lo);
            hi = PickInts(ramp, rampHi, hi);
        }

        h = PickFloats(h > 6.0f, h - 6.0f, h);
        h = PickFloats(h > 6.0f, h - 6.0f, h);
        const HueInts f3 = h > 3.0f;
        h = PickFloats(f3, 6.0f - h, h);
        const HueInts f2 = h > 2.0f;
        h = PickFloats(f2, 4.0f - h, h);
        const HueInts f1 = h > 1.0f;
        h = PickFloats(f1, 2.0f - h, h);
        const HueInts mid = Truncated(Floats(hi - lo) * h + Floats(lo));

        HueInts ob = lo, og = PickInts(f1, hi, mid), orr = PickInts(f1, mid, hi);
        const HueInts b2 = PickInts(f2, orr, ob), r2 = PickInts(f2, ob, orr);
        ob = PickInts(f3, og, b2);
        og = PickInts(f3, b2, og);
        const HueWords word = reinterpret_cast<HueWords>(ob | (og << 8) | (r2 << 16)) | (p & 0xFF000000u);
        std::memcpy(out + std::size_t(i) * 4, &word, sizeof word);
    }
    if (i < width) VibranceRow(in + std::size_t(i) * 4, out + std::size_t(i) * 4, width - i, x, nullptr);
}

CW_HUE_INLINE void FillTableAny(float x, LoHiTable& table) {
    if (x > 0)
        FillTableLanes<true>(x, table);
    else
        FillTableLanes<false>(x, table);
}

CW_HUE_INLINE void RowAny(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x,
                          const LoHiTable& table) {
    if (x > 0)
        RowLanes<true>(in, out, width, x, table);
    else
        RowLanes<false>(in, out, width, x, table);
}

void FillTableSSE2(float x, LoHiTable& table) { FillTableAny(x, table); }
void RowSSE2(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x, const LoHiTable& table) {
    RowAny(in, out, width, x, table);
}
constexpr VibranceKernels kKernelsSSE2{FillTableSSE2, RowSSE2};

#if defined(__x86_64__)
__attribute__((target("avx2"))) void FillTableAVX2(float x, LoHiTable& table) { FillTableAny(x, table); }
__attribute__((target("avx2"))) void RowAVX2(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x,
                                             const LoHiTable& table) {
    RowAny(in, out, width, x, table);
}
constexpr VibranceKernels kKernelsAVX2{FillTableAVX2, RowAVX2};
#else
constexpr VibranceKernels kKernelsAVX2 = kKernelsSSE2;
#endif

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
