#include <algorithm>
#include <cstdlib>
#include <memory>

#include "HueBoost.h"
#include "Pixmill/Pixmill.h"

namespace HueBoost {

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output) {
    if (!params[kVibranceInput] || !params[kVibranceAmount]) return kErrInternal;
    const EffectLayer& input = params[kVibranceInput]->u.layer;
    const float x = std::clamp(static_cast<float>(params[kVibranceAmount]->u.slider.value / 100.0), -1.0f, 1.0f);

    if (input.width <= 0 || input.height <= 0 || output->width <= 0 || output->height <= 0 ||
        input.width != output->width || input.height != output->height ||
        std::llabs(std::int64_t(input.rowBytes)) != std::llabs(std::int64_t(output->rowBytes)))
        return kErrBadCallback;
    // Equal magnitudes are not enough: a row must fit, and there must be pixels.
    if (!EffectsCommon::LayerUsable(&input, 4) || !EffectsCommon::LayerUsable(output, 4)) return kErrBadCallback;

    const void* suite = nullptr;
    if (const EffectErr e =
            EffectsCommon::AcquireSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr, &suite))
        return e;
    const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
    EffectPixelFormat inFormat = 0, outFormat = 0;
    if (formats->layerFormat) {
        formats->layerFormat(&input, &inFormat);
        formats->layerFormat(output, &outFormat);
    }
    EffectsCommon::ReleaseSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr);
    if (inFormat != EffectsCommon::kFormatBGRA || outFormat != EffectsCommon::kFormatBGRA) return kErrBadPixelFormat;

    const auto* source = static_cast<const std::uint8_t*>(input.data);
    auto* destination = static_cast<std::uint8_t*>(output->data);
    const std::size_t rowLength = std::size_t(input.width) * 4;
    std::unique_ptr<LoHiCache> cache;
    if (x != 0.0f) cache = std::make_unique<LoHiCache>();
    for (std::int32_t y = 0; y < input.height; ++y) {
        const std::uint8_t* inRow = source + std::ptrdiff_t(y) * input.rowBytes;
        std::uint8_t* outRow = destination + std::ptrdiff_t(y) * output->rowBytes;
        if (x == 0.0f)
            Pixmill_CopyMemory(outRow, inRow, rowLength);
        else
            VibranceRow(inRow, outRow, input.width, x, cache.get());
    }
    return kErrNone;
}

}  // namespace HueBoost
