// The key: greenness from green and red, a removal ramp between Cutoff and
// Threshold, green spill limited to red, optional edge smoothing.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "ChromaCut.h"
#include "EffectsCommon/Slicing.h"
#include "KeyRows.h"

namespace ChromaCut {

namespace {

constexpr std::uint32_t kHostVnTe = EffectFourCC("VnTe");

// The rows one call keys and smooths: its band of the output plus, with
// smoothing, as many rows on each side as there are passes, since each pass
// reaches one row further. Band rows are keyed straight into the output; the
// others into rows of the call's own, which are dropped at the end.
class KeyWindow {
public:
    KeyWindow(const EffectLayer& input, EffectLayer& output, EffectsCommon::RowBand band, std::int32_t passes)
        : width_(input.width),
          first_(std::max(0, band.top - passes)),
          last_(std::min(input.height, band.bottom + passes)) {
        const std::size_t count = std::size_t(last_ - first_);
        // Every pixel and cell is written by the key before it is read: no clearing.
        halo_ = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(band.top - first_ + last_ - band.bottom) *
                                                                 std::size_t(width_));
        for (std::int32_t y = first_, spare = 0; y < last_; ++y) {
            inRows_.push_back(static_cast<const std::uint8_t*>(input.data) + std::ptrdiff_t(y) * input.rowBytes);
            if (y >= band.top && y < band.bottom)
                outRows_.push_back(static_cast<std::uint8_t*>(output.data) + std::ptrdiff_t(y) * output.rowBytes);
            else
                outRows_.push_back(reinterpret_cast<std::uint8_t*>(&halo_[std::size_t(spare++) * std::size_t(width_)]));
        }
        if (passes > 0) {
            maskSize_ = count * std::size_t(width_);
            mask_ = std::make_unique_for_overwrite<std::uint8_t[]>(maskSize_);
        }
    }

    std::int32_t Rows() const { return last_ - first_; }
    std::int32_t Width() const { return width_; }
    const std::uint8_t* In(std::int32_t row) const { return inRows_[std::size_t(row)]; }
    std::uint8_t* Out(std::int32_t row) const { return outRows_[std::size_t(row)]; }
    std::uint8_t* Cells(std::int32_t row) {
        return mask_ ? mask_.get() + std::size_t(row) * std::size_t(width_) : nullptr;
    }
    std::uint8_t* Mask() { return mask_.get(); }
    std::size_t MaskSize() const { return maskSize_; }

private:
    std::int32_t width_;
    std::int32_t first_;
    std::int32_t last_;
    std::unique_ptr<std::uint32_t[]> halo_;
    std::vector<const std::uint8_t*> inRows_;
    std::vector<std::uint8_t*> outRows_;
    std::unique_ptr<std::uint8_t[]> mask_;
    std::size_t maskSize_ = 0;
};

// One smoothing pass over the window. Where the window ends inside the frame
// the outer rows come out wrong, one row further in per pass, which is why the
// window reaches that far past the band.
void SmoothEdges(KeyWindow& window, SmoothRowFunc smoothRow) {
    const std::int32_t width = window.Width(), rows = window.Rows();
    if (width <= 0 || rows <= 0) return;
    const std::size_t wide = std::size_t(width) + 2;
    // Rows above, at and below the current one, as they were when the pass began.
    std::vector<std::uint32_t> pixels(3 * wide);
    std::vector<std::uint8_t> cells(3 * wide);
    auto loadRow = [&](int slot, std::int32_t y) {
        const std::int32_t clamped = std::clamp(y, 0, rows - 1);
        std::uint32_t* p = &pixels[std::size_t(slot) * wide];
        std::memcpy(p + 1, window.Out(clamped), std::size_t(width) * 4);
        p[0] = p[1];
        p[wide - 1] = p[wide - 2];
        std::uint8_t* c = &cells[std::size_t(slot) * wide];
        std::memcpy(c + 1, window.Cells(clamped), std::size_t(width));
        c[0] = c[1];
        c[wide - 1] = c[wide - 2];
    };
    loadRow(0, -1);
    loadRow(1, 0);
    loadRow(2, 1);
    int up = 0, at = 1, down = 2;
    for (std::int32_t y = 0; y < rows; ++y) {
        const SmoothRows around{&pixels[std::size_t(up) * wide],  &pixels[std::size_t(at) * wide],
                                &pixels[std::size_t(down) * wide], &cells[std::size_t(up) * wide],
                                &cells[std::size_t(at) * wide],    &cells[std::size_t(down) * wide]};
        smoothRow(around, window.Out(y), window.Cells(y), width);
        // Rotate the three rows and load the next one below.
        const int spare = up;
        up = at;
        at = down;
        down = spare;
        if (y + 1 < rows) loadRow(down, y + 2);
    }
}

void RemarkMask(std::uint8_t* mask, std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) mask[i] = mask[i] == value ? kMaskKept : 0;
}

}  // namespace

void FillMultiplyTable(std::uint8_t* table) {
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b = 0; b < 256; ++b) table[a * 256 + b] = static_cast<std::uint8_t>(a * b / 256);
}

std::int32_t PercentToLevel(std::int32_t fixedPercent) {
    // Saved projects, keyframes and automation can carry any value: keep it a percentage.
    const std::int32_t percent = std::clamp<std::int32_t>(static_cast<std::int16_t>(fixedPercent >> 16), 0, 100);
    return static_cast<std::int16_t>(255 * percent / 100);
}

KeyTable BuildKeyTable(std::int32_t threshold, std::int32_t cutoff) {
    KeyTable table{};
    const std::int32_t t = threshold, c = cutoff;
    if (t >= c) {
        for (std::int32_t i = 0; i <= c; ++i) table[2 * i] = 0;
        for (std::int32_t i = t; i <= 255; ++i) table[2 * i] = 255;
        for (std::int32_t i = c + 1; i < t; ++i) table[2 * i] = static_cast<std::uint8_t>((i - c) * 255 / (t - c));
    } else {
        for (std::int32_t i = 0; i <= t; ++i) table[2 * i] = 255;
        for (std::int32_t i = c; i <= 255; ++i) table[2 * i] = 0;
        for (std::int32_t i = t + 1; i < c; ++i)
            table[2 * i] = static_cast<std::uint8_t>(255 - (i - t) * 255 / (c - t));
    }
    for (std::size_t i = 0; i < 256; ++i) table[2 * i + 1] = static_cast<std::uint8_t>(255 - table[2 * i]);
    return table;
}

EffectErr Render(EffectInData* in, EffectOutData* out, EffectParamDef** params, EffectLayer* output) {
    for (std::int32_t i = 0; i < kGreenScreenKeyNumParams; ++i)
        if (!params[i]) return kErrInternal;
    const EffectLayer& input = params[kGreenScreenKeyInput]->u.layer;
    // The loops walk the output with the input's size: anything else would
    // write outside the output.
    if (!EffectsCommon::LayerUsable(&input, 4) || !EffectsCommon::LayerUsable(output, 4) ||
        output->width != input.width || output->height != input.height)
        return kErrBadCallback;
    void** fields = EffectsCommon::GlobalFields(in);
    const auto table = fields ? static_cast<EffectHandle>(fields[kFieldMultiplyTable]) : nullptr;
    if (!table || !*table) return kErrInternal;
    const auto* multiply = static_cast<const std::uint8_t*>(*table);

    EffectErr result = kErrNone;
    if (in->hostID == kHostVnTe) {
        const void* suite = nullptr;
        result = EffectsCommon::AcquireSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr, &suite);
        if (result == kErrNone) {
            EffectPixelFormat format = 0;
            const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
            if (formats->layerFormat) formats->layerFormat(output, &format);
            result = EffectsCommon::ReleaseSuite(in, out, kPixelFormatSuiteName, kPixelFormatSuiteVersion, nullptr);
            if (format != EffectsCommon::kFormatBGRA) return kErrBadPixelFormat;
        }
    }

    const EffectsCommon::RowBand band = EffectsCommon::RenderRows(in, input.height);
    if (band.top >= band.bottom) return result;
    const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    if (in->utils->fill) {
        // A band call fills only its own rows: the others belong to other threads.
        const EffectRect rows{0, band.top, output->width, band.bottom};
        const bool whole = band.top == 0 && band.bottom == input.height;
        in->utils->fill(in->effectRef, opaqueWhite, whole ? nullptr : &rows, output);
    }

    const std::int32_t passes = std::clamp(params[kGreenScreenKeySmoothing]->u.popup.value - 1, 0, 2);
    const std::int32_t threshold = PercentToLevel(params[kGreenScreenKeyThreshold]->u.fixedSlider.value);
    const std::int32_t cutoff = PercentToLevel(params[kGreenScreenKeyCutoff]->u.fixedSlider.value);
    const KeyTable keys = BuildKeyTable(threshold, cutoff);
    const bool maskOnly = params[kGreenScreenKeyMaskOnly]->u.checkBox.value != 0;
    const KeyMode mode = maskOnly ? KeyMode::kMaskOnly : passes == 0 ? KeyMode::kPlain : KeyMode::kWithMask;
    const KeyArgs args{multiply, &keys, threshold, cutoff, mode};
    const KeyKernels kernels = KernelsFor(EffectsCommon::ChosenInstructionSet());

    try {
        KeyWindow window(input, *output, band, passes);
        for (std::int32_t y = 0; y < window.Rows(); ++y)
            kernels.key(window.In(y), window.Out(y), window.Cells(y), window.Width(), args);
        for (std::int32_t pass = 1; pass <= passes; ++pass) {
            // Re-marking keeps the cells the first pass set, so High smooths one ring further.
            if (pass > 1) RemarkMask(window.Mask(), window.MaskSize(), kMaskKept);
            SmoothEdges(window, kernels.smooth);
        }
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    }
    return result;
}

}  // namespace ChromaCut
