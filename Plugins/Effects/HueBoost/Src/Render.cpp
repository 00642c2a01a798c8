/*
 * Checks the layers, their sizes and their pixel formats, then writes the band of output rows this
 * call was given. An amount of zero copies the rows. Otherwise vector kernels run with a (MAX,
 * MIN) table and colour caches, or, where the chosen instruction set has no kernels, the per-pixel
 * path runs with a cache of its own. Table and caches come from the SharedTable in the global
 * block when there is one, and the caches go back to it once the rows are done.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "EffectsCommon/Slicing.h"
#include "HueBoost.h"
#include "SharedTable.h"
#include "VibranceLanes.h"
#include "Pixmill/Pixmill.h"

namespace HueBoost {

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output) {
    if (!params[kVibranceInput] || !params[kVibranceAmount]) return kErrInternal;
    const EffectLayer& input = params[kVibranceInput]->u.layer;
    // A slider value of 50 gives 0.5; values beyond -100..100 are held to the -1..1 the pixel code
    // takes.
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
    // A format left at 0 fails the comparison below, so a suite without layerFormat ends in
    // kErrBadPixelFormat.
    EffectPixelFormat inFormat = 0, outFormat = 0;
    if (formats->layerFormat) {
        formats->layerFormat(&input, &inFormat);
        formats->layerFormat(output, &outFormat);
    }
    // Released before the formats are judged, so no later return leaves the suite acquired.
    EffectsCommon::ReleaseSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr);
    if (inFormat != EffectsCommon::kFormatBGRA || outFormat != EffectsCommon::kFormatBGRA) return kErrBadPixelFormat;

    const auto* source = static_cast<const std::uint8_t*>(input.data);
    auto* destination = static_cast<std::uint8_t*>(output->data);
    const std::size_t rowLength = std::size_t(input.width) * 4;
    const EffectsCommon::RowBand band = EffectsCommon::RenderRows(in, input.height);
    // Widened before multiplying: row 40000 of 60000 bytes each starts at 2.4 billion, past the
    // 32-bit range. Negative row bytes step backwards from data.
    auto inRow = [&](std::int32_t y) { return source + std::ptrdiff_t(y) * input.rowBytes; };
    auto outRow = [&](std::int32_t y) { return destination + std::ptrdiff_t(y) * output->rowBytes; };
    if (x == 0.0f) {
        for (std::int32_t y = band.top; y < band.bottom; ++y) Pixmill_CopyMemory(outRow(y), inRow(y), rowLength);
        return kErrNone;
    }
    try {
        if (const VibranceKernels* kernels = VibranceKernelsFor(EffectsCommon::ChosenInstructionSet())) {
            // Holding a reference keeps the table alive for all rows, even if a concurrent call
            // with another amount replaces the shared one meanwhile.
            std::shared_ptr<const LoHiTable> table;
            SharedTable* shared = nullptr;
            if (void** fields = EffectsCommon::GlobalFields(in); fields && fields[kFieldSharedTable])
                shared = static_cast<SharedTable*>(fields[kFieldSharedTable]);
            std::unique_ptr<VibranceCaches> caches;
            BandPlace place;
            if (shared) {
                table = shared->For(x, *kernels);
                place = BandPlace{input.data, output->data, in->currentTime, x, std::this_thread::get_id(),
                                  band.top, band.bottom};
                caches = shared->TakeCaches(place);
            } else {
                auto own = std::make_shared<LoHiTable>();
                kernels->fillTable(x, *own);
                table = std::move(own);
                caches = std::make_unique<VibranceCaches>();
                caches->Begin();
            }
            for (std::int32_t y = band.top; y < band.bottom; ++y)
                kernels->row(inRow(y), outRow(y), input.width, x, *table, *caches);
            // Only after the last row, since another call may take these caches as soon as they
            // are back.
            if (shared) shared->GiveBack(place, std::move(caches));
        } else {
            LoHiCache cache;
            for (std::int32_t y = band.top; y < band.bottom; ++y) VibranceRow(inRow(y), outRow(y), input.width, x, &cache);
        }
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    }
    return kErrNone;
}

}  // namespace HueBoost
