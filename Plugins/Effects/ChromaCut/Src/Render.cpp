// The key: greenness from green and red, a removal ramp between Cutoff and
// Threshold, green spill limited to red, optional edge smoothing.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "ChromaCut.h"

namespace ChromaCut {

namespace {

constexpr std::uint32_t kHostVnTe = EffectFourCC("VnTe");

struct Frame {
    const std::uint8_t* inTop;
    std::ptrdiff_t inRow;
    std::uint8_t* outTop;
    std::ptrdiff_t outRow;
    std::int32_t width;
    std::int32_t height;
};

inline std::uint8_t Greenness(const std::uint8_t* multiply, const std::uint8_t* pixel) {
    return multiply[pixel[1] * 256 + 255 - pixel[2]];
}

// One keyed pixel for removal strength k (0 keeps, 255 removes).
inline void KeyOne(const std::uint8_t* in, std::uint8_t* out, std::uint8_t k, std::uint8_t keep) {
    const std::uint8_t b = in[0], g = in[1], r = in[2], a = in[3];
    out[0] = b;
    out[2] = r;
    if (k == 255) {
        out[1] = g;
        out[3] = 0;
        return;
    }
    out[1] = std::min(g, r);
    out[3] = k == 0 ? a : static_cast<std::uint8_t>(keep * a / 255);
}

void KeyPixels(const Frame& f, const std::uint8_t* multiply, const KeyTable& table) {
    for (std::int32_t y = 0; y < f.height; ++y) {
        const std::uint8_t* in = f.inTop + y * f.inRow;
        std::uint8_t* out = f.outTop + y * f.outRow;
        for (std::int32_t x = 0; x < f.width; ++x, in += 4, out += 4) {
            if (in[3] == 0) {
                std::memcpy(out, in, 4);
                continue;
            }
            const std::uint8_t i = Greenness(multiply, in);
            KeyOne(in, out, table[2 * i], table[2 * i + 1]);
        }
    }
}

void KeyPixelsWithMask(const Frame& f, const std::uint8_t* multiply, const KeyTable& table, std::uint8_t* mask) {
    for (std::int32_t y = 0; y < f.height; ++y) {
        const std::uint8_t* in = f.inTop + y * f.inRow;
        std::uint8_t* out = f.outTop + y * f.outRow;
        std::uint8_t* cell = mask + std::size_t(y) * std::size_t(f.width);
        for (std::int32_t x = 0; x < f.width; ++x, in += 4, out += 4) {
            const std::uint8_t i = Greenness(multiply, in);
            const std::uint8_t k = table[2 * i];
            KeyOne(in, out, k, table[2 * i + 1]);
            cell[x] = k < 255 ? kMaskKept : 0;
        }
    }
}

void KeyMaskOnly(const Frame& f, const std::uint8_t* multiply, const KeyTable& table, std::uint8_t* mask) {
    for (std::int32_t y = 0; y < f.height; ++y) {
        const std::uint8_t* in = f.inTop + y * f.inRow;
        std::uint8_t* out = f.outTop + y * f.outRow;
        std::uint8_t* cell = mask ? mask + std::size_t(y) * std::size_t(f.width) : nullptr;
        for (std::int32_t x = 0; x < f.width; ++x, in += 4, out += 4) {
            const std::uint8_t i = Greenness(multiply, in);
            const std::uint8_t v = table[2 * i + 1];
            out[0] = out[1] = out[2] = v;
            out[3] = static_cast<std::uint8_t>(in[3] * v / 255);
            if (cell) cell[x] = table[2 * i] < 255 ? kMaskKept : 0;
        }
    }
}

inline std::uint32_t Half(std::uint32_t word) { return (word >> 1) & 0x7F7F7F7Fu; }

// Copies a row of width cells of size bytes into a buffer widened by one
// replicated cell on each side.
template <typename T>
void WidenRow(const T* source, std::int32_t width, T* widened) {
    std::memcpy(widened + 1, source, std::size_t(width) * sizeof(T));
    widened[0] = source[0];
    widened[width + 1] = source[width - 1];
}

void SmoothEdges(const Frame& f, std::uint8_t* mask) {
    const std::size_t wide = std::size_t(f.width) + 2;
    // Rows above, at and below the current one, as they were when the pass began.
    std::vector<std::uint32_t> pixels(3 * wide);
    std::vector<std::uint8_t> cells(3 * wide);
    auto pixelRow = [&](std::int32_t y) {
        return reinterpret_cast<const std::uint32_t*>(f.outTop + std::clamp(y, 0, f.height - 1) * f.outRow);
    };
    auto loadRow = [&](int slot, std::int32_t y) {
        const std::int32_t clamped = std::clamp(y, 0, f.height - 1);
        std::memcpy(&pixels[slot * wide + 1], pixelRow(clamped), std::size_t(f.width) * 4);
        pixels[slot * wide] = pixels[slot * wide + 1];
        pixels[slot * wide + wide - 1] = pixels[slot * wide + wide - 2];
        WidenRow(mask + std::size_t(clamped) * std::size_t(f.width), f.width, &cells[slot * wide]);
    };
    loadRow(0, -1);
    loadRow(1, 0);
    loadRow(2, 1);
    int up = 0, at = 1, down = 2;
    for (std::int32_t y = 0; y < f.height; ++y) {
        const std::uint32_t* pu = &pixels[up * wide];
        const std::uint32_t* pc = &pixels[at * wide];
        const std::uint32_t* pd = &pixels[down * wide];
        const std::uint8_t* cu = &cells[up * wide];
        const std::uint8_t* cc = &cells[at * wide];
        const std::uint8_t* cd = &cells[down * wide];
        std::uint8_t* outRow = f.outTop + y * f.outRow;
        std::uint8_t* maskRow = mask + std::size_t(y) * std::size_t(f.width);
        for (std::int32_t x = 0; x < f.width; ++x) {
            const std::size_t i = std::size_t(x) + 1;
            const int set = (cc[i] != 0) + (cu[i] != 0) + (cd[i] != 0) + (cc[i - 1] != 0) + (cc[i + 1] != 0);
            if (set == 0 || set == 5) continue;
            const std::uint32_t vertical = Half(Half(pu[i]) + Half(pd[i]));
            const std::uint32_t horizontal = Half(Half(pc[i - 1]) + Half(pc[i + 1]));
            const std::uint32_t smoothed = Half(pc[i]) + Half(vertical + horizontal);
            std::memcpy(outRow + std::size_t(x) * 4, &smoothed, 4);
            maskRow[x] = kMaskKept;
        }
        // Rotate the three rows and load the next one below.
        const int spare = up;
        up = at;
        at = down;
        down = spare;
        if (y + 1 < f.height) loadRow(down, y + 2);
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

    const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    if (in->utils->fill) in->utils->fill(in->effectRef, opaqueWhite, nullptr, output);

    const std::int32_t passes = std::clamp(params[kGreenScreenKeySmoothing]->u.popup.value - 1, 0, 2);
    const KeyTable keys = BuildKeyTable(PercentToLevel(params[kGreenScreenKeyThreshold]->u.fixedSlider.value),
                                        PercentToLevel(params[kGreenScreenKeyCutoff]->u.fixedSlider.value));
    const bool maskOnly = params[kGreenScreenKeyMaskOnly]->u.checkBox.value != 0;
    const Frame frame{static_cast<const std::uint8_t*>(input.data), input.rowBytes,
                      static_cast<std::uint8_t*>(output->data), output->rowBytes, input.width, input.height};

    std::vector<std::uint8_t> mask;
    if (passes > 0) mask.resize(std::size_t(frame.width) * std::size_t(frame.height));

    if (maskOnly)
        KeyMaskOnly(frame, multiply, keys, passes > 0 ? mask.data() : nullptr);
    else if (passes == 0)
        KeyPixels(frame, multiply, keys);
    else
        KeyPixelsWithMask(frame, multiply, keys, mask.data());
    for (std::int32_t pass = 1; pass <= passes; ++pass) {
        // Re-marking keeps the cells the first pass set, so High smooths one ring further.
        if (pass > 1) RemarkMask(mask.data(), mask.size(), kMaskKept);
        SmoothEdges(frame, mask.data());
    }
    return result;
}

}  // namespace ChromaCut
