// The key: greenness from green and red, a removal ramp between Cutoff and
// Threshold, green spill limited to red, optional edge smoothing.
#include <algorithm>
#include <cstdlib>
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
        if (passes > 0)
            mask_ = std::make_unique_for_overwrite<std::uint8_t[]>(std::min<std::size_t>(count, kMaskRows) *
                                                                   std::size_t(width_));
    }

    std::int32_t Rows() const { return last_ - first_; }
    std::int32_t Width() const { return width_; }
    const std::uint8_t* In(std::int32_t row) const { return inRows_[std::size_t(row)]; }
    std::uint8_t* Out(std::int32_t row) const { return outRows_[std::size_t(row)]; }
    std::uint8_t* Cells(std::int32_t row) {
        return mask_ ? mask_.get() + std::size_t(row) % kMaskRows * std::size_t(width_) : nullptr;
    }

private:
    // A row's cells are written by the key and then by each pass, which runs
    // a row behind the step before it: the last pass is done with a row two
    // rows after the key wrote it, so the rows in use fit a short ring that
    // stays in cache.
    static constexpr std::size_t kMaskRows = 4;

    std::int32_t width_;
    std::int32_t first_;
    std::int32_t last_;
    std::unique_ptr<std::uint32_t[]> halo_;
    std::vector<const std::uint8_t*> inRows_;
    std::vector<std::uint8_t*> outRows_;
    std::unique_ptr<std::uint8_t[]> mask_;
};

// One smoothing pass, fed a row at a time as the row becomes final in the
// step before it (the key, or the pass before), so a row is keyed and smoothed
// while it is still in cache. Where the window ends inside the frame the outer
// rows come out wrong, one row further in per pass, which is why the window
// reaches that far past the band.
class SmoothPass {
public:
    SmoothPass(KeyWindow& window, SmoothRowFunc smoothRow, SmoothPass* next)
        : window_(window),
          smoothRow_(smoothRow),
          next_(next),
          wide_(std::size_t(window.Width()) + 2),
          pixels_(3 * wide_),
          cells_(3 * wide_) {}

    // Row y of this pass's input is final: it is kept as it is now, and the
    // row above it, whose neighbours are all known, is smoothed.
    void RowReady(std::int32_t y) {
        Keep(y);
        if (y >= 1) Smooth(y - 1);
    }
    // Every row was ready: the last one is smoothed, then the next pass ends.
    void Finish() {
        if (window_.Rows() > 0) Smooth(window_.Rows() - 1);
        if (next_) next_->Finish();
    }

private:
    std::uint32_t* PixelSlot(std::int32_t y) { return &pixels_[std::size_t(y % 3) * wide_]; }
    std::uint8_t* CellSlot(std::int32_t y) { return &cells_[std::size_t(y % 3) * wide_]; }

    // The row as it was before this pass, widened by one replicated entry on each side.
    void Keep(std::int32_t y) {
        const std::size_t width = std::size_t(window_.Width());
        std::uint32_t* p = PixelSlot(y);
        std::memcpy(p + 1, window_.Out(y), width * 4);
        p[0] = p[1];
        p[width + 1] = p[width];
        std::uint8_t* c = CellSlot(y);
        std::memcpy(c + 1, window_.Cells(y), width);
        c[0] = c[1];
        c[width + 1] = c[width];
    }

    void Smooth(std::int32_t y) {
        const std::int32_t up = std::max(y - 1, 0), down = std::min(y + 1, window_.Rows() - 1);
        const SmoothRows around{PixelSlot(up), PixelSlot(y), PixelSlot(down),
                                CellSlot(up),  CellSlot(y),  CellSlot(down)};
        smoothRow_(around, window_.Out(y), window_.Cells(y), window_.Width());
        if (next_) next_->RowReady(y);
    }

    KeyWindow& window_;
    SmoothRowFunc smoothRow_;
    SmoothPass* next_;
    std::size_t wide_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint8_t> cells_;
};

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

    const std::int32_t passes = std::clamp(params[kGreenScreenKeySmoothing]->u.popup.value, 1, 3) - 1;
    const std::int32_t threshold = PercentToLevel(params[kGreenScreenKeyThreshold]->u.fixedSlider.value);
    const std::int32_t cutoff = PercentToLevel(params[kGreenScreenKeyCutoff]->u.fixedSlider.value);
    const KeyTable keys = BuildKeyTable(threshold, cutoff);
    const bool maskOnly = params[kGreenScreenKeyMaskOnly]->u.checkBox.value != 0;
    const KeyMode mode = maskOnly ? KeyMode::kMaskOnly : passes == 0 ? KeyMode::kPlain : KeyMode::kWithMask;
    const KeyArgs args{multiply, &keys, threshold, cutoff, mode, FindRampDivider(std::abs(threshold - cutoff))};
    const KeyKernels kernels = KernelsFor(EffectsCommon::ChosenInstructionSet());

    try {
        KeyWindow window(input, *output, band, passes);
        // High runs a second pass over the cells the first one left. Its
        // re-marking with kMaskKept (kept cells stay kept, all others clear)
        // changes nothing, as cells only ever hold 0 or kMaskKept, so it is
        // not run.
        SmoothPass second(window, kernels.smooth, nullptr);
        SmoothPass first(window, kernels.smooth, passes > 1 ? &second : nullptr);
        for (std::int32_t y = 0; y < window.Rows(); ++y) {
            kernels.key(window.In(y), window.Out(y), window.Cells(y), window.Width(), args);
            if (passes > 0) first.RowReady(y);
        }
        if (passes > 0) first.Finish();
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    }
    return result;
}

}  // namespace ChromaCut
