#pragma once
// The vibrance effect: one amount, each pixel taken apart into hue, value and
// saturation, changed and rebuilt in its own hue sector.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "EffectsCommon/Frame.h"

namespace HueBoost {

enum ParamIndex : std::int32_t { kVibranceInput = 0, kVibranceAmount, kVibranceNumParams };

// The global block's pointer fields: the shared table (a SharedTable), then the
// string table.
enum GlobalField : std::size_t { kFieldSharedTable = 0, kFieldStringTable = 1, kGlobalFields = 2 };

extern const EffectsCommon::PluginTraits kFrame;

// lo and hi of each (MAX, MIN) pair already met in one render, for the hue
// weights 0 and 1; valid for one amount only.
class LoHiCache {
public:
    LoHiCache();
    std::uint32_t& Entry(bool fullWeight, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        const unsigned hi = std::max({b, g, r}), lo = std::min({b, g, r});
        return entries_[(fullWeight ? 65536u : 0u) + hi * 256u + lo];
    }

private:
    std::vector<std::uint32_t> entries_;
};

// One pixel (B, G, R, A) for amount x in -1..1, x != 0; the cache may be null.
void VibrancePixel(const std::uint8_t* in, std::uint8_t* out, float x, LoHiCache* cache);
// A row of width pixels.
void VibranceRow(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x, LoHiCache* cache);

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output);

}  // namespace HueBoost
