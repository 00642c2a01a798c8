#pragma once
// The green-screen key: parameters, the lookup tables and the keying loops.
#include <array>
#include <cstdint>

#include "EffectsCommon/Frame.h"

namespace ChromaCut {

enum ParamIndex : std::int32_t {
    kGreenScreenKeyInput = 0,
    kGreenScreenKeyThreshold,
    kGreenScreenKeyCutoff,
    kGreenScreenKeySmoothing,
    kGreenScreenKeyMaskOnly,
    kGreenScreenKeyNumParams
};

// Global block fields: the multiplication table's handle, then the string table.
enum GlobalField : std::size_t { kFieldMultiplyTable = 0, kFieldStringTable = 1, kGlobalFields = 2 };

inline constexpr std::uint8_t kMaskKept = 31;
inline constexpr std::size_t kMultiplyTableSize = 65536;

extern const EffectsCommon::PluginTraits kFrame;

// Entry a*256 + b holds floor(a*b/256).
void FillMultiplyTable(std::uint8_t* table);

// Entry i: removal strength k(i), then 255 - k(i).
using KeyTable = std::array<std::uint8_t, 512>;
// T and C as table positions (0..255).
KeyTable BuildKeyTable(std::int32_t threshold, std::int32_t cutoff);
// The table position of a Threshold or Cutoff value (16.16 percent).
std::int32_t PercentToLevel(std::int32_t fixedPercent);

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output);

}  // namespace ChromaCut
