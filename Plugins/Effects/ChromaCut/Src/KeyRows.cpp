// The plain per-pixel loops: two table lookups per pixel, as the key is
// defined. They stay as the reference the vector forms are measured against.
#include "KeyRows.h"

#include <algorithm>
#include <cstring>

namespace ChromaCut {

namespace {

// The row is green and the column 255 - red, so strong red lowers the result. The vector forms
// compute the same value as g * (255 - r) >> 8: g = 200, r = 50 gives 41000 >> 8 = 160.
inline std::uint8_t TableGreenness(const std::uint8_t* multiply, const std::uint8_t* pixel) {
    return multiply[pixel[1] * 256 + 255 - pixel[2]];
}

// One keyed pixel for removal strength k (0 keeps, 255 removes).
inline void KeyOnePixel(const std::uint8_t* in, std::uint8_t* out, std::uint8_t k, std::uint8_t keep) {
    const std::uint8_t b = in[0], g = in[1], r = in[2], a = in[3];
    out[0] = b;
    out[2] = r;
    // A fully removed pixel keeps its green and loses only its alpha; any other k, 0 included,
    // caps green at red.
    if (k == 255) {
        out[1] = g;
        out[3] = 0;
        return;
    }
    out[1] = std::min(g, r);
    // The division truncates: keep = 128 and a = 200 give 25600 / 255 = 100.
    out[3] = k == 0 ? a : static_cast<std::uint8_t>(keep * a / 255);
}

// The mask drops the bit that each byte's shift pushes into the top of the byte below.
inline std::uint32_t HalfBytes(std::uint32_t word) { return (word >> 1) & 0x7F7F7F7Fu; }

}  // namespace

void KeyRowReference(const std::uint8_t* in, std::uint8_t* out, std::uint8_t* cells, std::int32_t width,
                     const KeyArgs& args) {
    const KeyTable& table = *args.table;
    for (std::int32_t x = 0; x < width; ++x, in += 4, out += 4) {
        const std::uint8_t i = TableGreenness(args.multiply, in);
        // The table holds pairs: the strength k at 2 * i, and at 2 * i + 1 the factor for alpha,
        // for which the vector forms use 255 - k.
        const std::uint8_t k = table[2 * i];
        switch (args.mode) {
            case KeyMode::kPlain:
                // Transparent pixels are copied whole, or their green would be capped at red;
                // kWithMask has no such exception.
                if (in[3] == 0)
                    std::memcpy(out, in, 4);
                else
                    KeyOnePixel(in, out, k, table[2 * i + 1]);
                break;
            case KeyMode::kWithMask:
                KeyOnePixel(in, out, k, table[2 * i + 1]);
                // There is no null check here, unlike kMaskOnly: this mode needs cells.
                cells[x] = k < 255 ? kMaskKept : 0;
                break;
            case KeyMode::kMaskOnly: {
                const std::uint8_t v = table[2 * i + 1];
                out[0] = out[1] = out[2] = v;
                out[3] = static_cast<std::uint8_t>(in[3] * v / 255);
                if (cells) cells[x] = k < 255 ? kMaskKept : 0;
                break;
            }
        }
    }
}

void SmoothRowReference(const SmoothRows& rows, std::uint8_t* out, std::uint8_t* cells, std::int32_t width) {
    for (std::int32_t x = 0; x < width; ++x) {
        const std::size_t i = std::size_t(x) + 1;
        const int set = (rows.cellsAt[i] != 0) + (rows.cellsUp[i] != 0) + (rows.cellsDown[i] != 0) +
                        (rows.cellsAt[i - 1] != 0) + (rows.cellsAt[i + 1] != 0);
        // Where all five cells agree nothing is written, so out and cells must already hold the
        // row's values.
        if (set == 0 || set == 5) continue;
        const std::uint32_t vertical = HalfBytes(HalfBytes(rows.up[i]) + HalfBytes(rows.down[i]));
        const std::uint32_t horizontal = HalfBytes(HalfBytes(rows.at[i - 1]) + HalfBytes(rows.at[i + 1]));
        // The pixel weighs a half and each neighbour an eighth. Halving before adding keeps each
        // byte sum at 254 or less, so nothing carries into the next channel; the rounding turns an
        // even 255 into 254.
        const std::uint32_t smoothed = HalfBytes(rows.at[i]) + HalfBytes(vertical + horizontal);
        std::memcpy(out + std::size_t(x) * 4, &smoothed, 4);
        // A removed cell beside a kept one becomes kept, so a further pass would reach one pixel
        // further out.
        cells[x] = kMaskKept;
    }
}

KeyKernels KernelsFor(EffectsCommon::InstructionSet set) {
    switch (set) {
        case EffectsCommon::InstructionSet::kScalar: return {KeyRowReference, SmoothRowReference};
        case EffectsCommon::InstructionSet::kSSE2: return VectorKernelsSSE2();
        case EffectsCommon::InstructionSet::kAVX2: return VectorKernelsAVX2();
    }
    return {KeyRowReference, SmoothRowReference};
}

}  // namespace ChromaCut
