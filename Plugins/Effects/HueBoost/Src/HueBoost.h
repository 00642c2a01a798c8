#pragma once
// The vibrance effect: one amount, each pixel taken apart into hue, value and
// saturation, changed and rebuilt in its own hue sector.
#include <cstdint>

#include "EffectsCommon/Frame.h"

namespace HueBoost {

enum ParamIndex : std::int32_t { kVibranceInput = 0, kVibranceAmount, kVibranceNumParams };

extern const EffectsCommon::FrameSpec kFrame;

// One pixel (B, G, R, A) for amount x in -1..1, x != 0.
void VibrancePixel(const std::uint8_t* in, std::uint8_t* out, float x);
// A row of width pixels.
void VibranceRow(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x);

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output);

}  // namespace HueBoost
