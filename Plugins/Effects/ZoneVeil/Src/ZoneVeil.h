#pragma once
// The effect mask: four corner points kept an axis-aligned rectangle, the
// frame copied inside it and made transparent outside, and the outline drawn
// and dragged in the host's composition window.
#include <array>
#include <cstdint>
#include <vector>

#include "EffectHost/EffectEvents.h"
#include "EffectsCommon/Frame.h"
#include "EffectsCommon/Slicing.h"

namespace ZoneVeil {

enum ParamIndex : std::int32_t {
    kEffectMaskingInput = 0,
    kEffectMaskingTopLeft,
    kEffectMaskingTopRight,
    kEffectMaskingBottomRight,
    kEffectMaskingBottomLeft,
    kEffectMaskingNumParams
};

// Continuation word 0: what a drag moves.
enum DragHandle : std::int64_t {
    kDragNone = 0,
    kDragQuad = 1,
    kDragTopLeft = 2,
    kDragTopRight = 3,
    kDragBottomLeft = 4,
    kDragBottomRight = 5
};

extern const EffectsCommon::PluginTraits kFrame;

struct MaskFormat {
    EffectPixelFormat code;
    std::size_t pixelSize;
};
extern const std::array<MaskFormat, 11> kAcceptedMaskFormats;
const MaskFormat* IsAcceptedFormat(EffectPixelFormat format);

// (v + 32768) >> 16 without overflow, held as a signed 16-bit value.
std::int16_t RoundFixed(std::int32_t v);

struct Corners {
    std::int32_t x[4], y[4];  // Top Left, Top Right, Bottom Right, Bottom Left
};

// One bit per pixel, rows top to bottom, padded to 16 bits; empty on failure.
struct Mask {
    std::vector<std::uint8_t> bits;
    std::int32_t stride = 0;
};
bool RasterizeQuad(const Corners& corners, std::int32_t width, std::int32_t height, Mask& mask);
// Writes the band's rows of the input inside the mask (whose first row is
// the band's top) and the transparent pixel outside, runs copied whole.
void ApplyMask(const EffectLayer& input, EffectLayer& output, const Mask& mask, std::size_t pixelSize,
               const std::uint8_t* transparent, EffectsCommon::RowBand band);

void KeepRectangle(EffectParamDef** params, std::int32_t index);
void HandleEvent(EffectInData* in, EffectParamDef** params, EffectEventExtra* extra);

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output);

}  // namespace ZoneVeil
