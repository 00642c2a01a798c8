// The render: the corners rasterised into a one-bit mask with the platform's
// GDI, then the input copied where the mask is set.
#include <algorithm>
#include <cstring>
#include <new>

#include "EffectsCommon/Slicing.h"
#include "Win/Gdi.h"
#include "ZoneVeil.h"

namespace ZoneVeil {

const std::array<MaskFormat, 11> kAcceptedMaskFormats{{
    {EffectFormatCode("VUya"), 16},
    {EffectFormatCode("vUYa"), 16},
    {EffectFormatCode("BGra"), 16},
    {EffectFormatCode("ARgb"), 16},
    {EffectFormatCode("Vuya"), 8},
    {EffectFormatCode("Bgra"), 8},
    {EffectFormatCode("Argb"), 8},
    {EffectFormatCode("vuya"), 4},
    {EffectFormatCode("VUYA"), 4},
    {EffectFormatCode("argb"), 4},
    {EffectFormatCode("bgra"), 4},
}};

const MaskFormat* IsAcceptedFormat(EffectPixelFormat format) {
    for (const MaskFormat& f : kAcceptedMaskFormats)
        if (f.code == format) return &f;
    return nullptr;
}

std::int16_t RoundFixed(std::int32_t v) {
    return static_cast<std::int16_t>((std::int64_t(v) + 32768) >> 16);
}

namespace {

// The output's format through the pixel-format suite, "argb" without one.
EffectPixelFormat GetPixelFormat(EffectInData* in, const EffectLayer* layer) {
    EffectPixelFormat format = EffectFormatCode("argb");
    if (!in->basicSuite || !in->basicSuite->acquireSuite) return format;
    const void* suite = nullptr;
    in->basicSuite->acquireSuite(kPixelFormatSuiteName, kPixelFormatSuiteVersion, &suite);
    if (!suite) return format;
    const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
    EffectPixelFormat read = 0;
    if (formats->layerFormat && formats->layerFormat(layer, &read) == kErrNone) format = read;
    if (in->basicSuite->releaseSuite) in->basicSuite->releaseSuite(kPixelFormatSuiteName, kPixelFormatSuiteVersion);
    return format;
}

// The format's transparent pixel: colour (0, 0, 0, 0) through the suite.
void TransparentPixel(EffectInData* in, EffectPixelFormat format, std::uint8_t* pixel) {
    std::memset(pixel, 0, 16);
    if (!in->basicSuite || !in->basicSuite->acquireSuite) return;
    const void* suite = nullptr;
    in->basicSuite->acquireSuite(kPixelFormatSuiteName, kPixelFormatSuiteVersion, &suite);
    if (!suite) return;
    const auto* formats = static_cast<const EffectPixelFormatSuite*>(suite);
    const EffectColorF none{0, 0, 0, 0};
    if (formats->colorToPixel) formats->colorToPixel(format, &none, pixel);
    if (in->basicSuite->releaseSuite) in->basicSuite->releaseSuite(kPixelFormatSuiteName, kPixelFormatSuiteVersion);
}

}  // namespace

bool RasterizeQuad(const Corners& corners, std::int32_t width, std::int32_t height, Mask& mask) {
    const POINT points[4] = {{corners.x[0], corners.y[0]},
                             {corners.x[1], corners.y[1]},
                             {corners.x[2], corners.y[2]},
                             {corners.x[3], corners.y[3]}};
    HRGN region = CreatePolygonRgn(points, 4, ALTERNATE);
    if (!region) return false;
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    if (!bitmap) {
        DeleteObject(region);
        return false;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        DeleteObject(region);
        return false;
    }
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    FillRgn(dc, region, GetStockObject(WHITE_BRUSH));
    mask.stride = 2 * ((width - 1) / 16) + 2;
    bool ok = true;
    try {
        mask.bits.assign(std::size_t(mask.stride) * std::size_t(height), 0);
        const LONG size = static_cast<LONG>(mask.bits.size());
        ok = GetBitmapBits(bitmap, size, mask.bits.data()) == size;
    } catch (const std::bad_alloc&) {
        ok = false;  // no memory for the mask: treated like a context not created
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(region);
    if (!ok) mask.bits.clear();
    return ok;
}

namespace {

bool MaskBit(const std::uint8_t* bits, std::int32_t x) { return (bits[x >> 3] & (0x80 >> (x & 7))) != 0; }

// The first pixel after x whose bit is not `set` (or width): bit by bit to a
// byte boundary, then 64 pixels at a time, then bytes, then bits.
std::int32_t RunEnd(const std::uint8_t* bits, std::int32_t x, std::int32_t width, bool set) {
    std::int32_t end = x + 1;
    for (; end < width && (end & 7) != 0; ++end)
        if (MaskBit(bits, end) != set) return end;
    const std::uint64_t fullWord = set ? ~std::uint64_t(0) : 0;
    for (; end + 64 <= width; end += 64) {
        std::uint64_t word;
        std::memcpy(&word, bits + (end >> 3), sizeof word);
        if (word != fullWord) break;
    }
    const std::uint8_t fullByte = set ? 0xFF : 0x00;
    while (end + 8 <= width && bits[end >> 3] == fullByte) end += 8;
    while (end < width && MaskBit(bits, end) == set) ++end;
    return end;
}

// Fills a row with the transparent pixel by doubling what is filled: a
// dozen copies rather than one a pixel.
void FillTransparentRow(std::vector<std::uint8_t>& row, const std::uint8_t* transparent, std::size_t pixelSize) {
    std::memcpy(row.data(), transparent, pixelSize);
    for (std::size_t filled = pixelSize; filled < row.size(); filled *= 2)
        std::memcpy(row.data() + filled, row.data(), std::min(filled, row.size() - filled));
}

}  // namespace

void ApplyMask(const EffectLayer& input, EffectLayer& output, const Mask& mask, std::size_t pixelSize,
               const std::uint8_t* transparent, EffectsCommon::RowBand band) {
    // One row of transparent pixels, so outside runs are copied whole too,
    // had before anything is written and filled when the first outside run
    // is met (a mask set everywhere needs none).
    std::vector<std::uint8_t> clear(std::size_t(input.width) * pixelSize);
    bool cleared = false;
    for (std::int32_t y = band.top; y < band.bottom; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(input.data) + std::ptrdiff_t(y) * input.rowBytes;
        auto* out = static_cast<std::uint8_t*>(output.data) + std::ptrdiff_t(y) * output.rowBytes;
        const std::uint8_t* bits = mask.bits.data() + std::size_t(y - band.top) * std::size_t(mask.stride);
        std::int32_t x = 0;
        while (x < input.width) {
            const bool set = MaskBit(bits, x);
            const std::int32_t end = RunEnd(bits, x, input.width, set);
            if (!set && !cleared) {
                FillTransparentRow(clear, transparent, pixelSize);
                cleared = true;
            }
            const std::size_t offset = std::size_t(x) * pixelSize;
            std::memcpy(out + offset, (set ? in : clear.data()) + offset, std::size_t(end - x) * pixelSize);
            x = end;
        }
    }
}

EffectErr Render(EffectInData* in, EffectOutData*, EffectParamDef** params, EffectLayer* output) {
    for (std::int32_t i = 0; i < kEffectMaskingNumParams; ++i)
        if (!params[i]) return kErrInternal;
    const MaskFormat* format = IsAcceptedFormat(GetPixelFormat(in, output));
    if (!format) return kErrBadPixelFormat;

    const EffectLayer& input = params[kEffectMaskingInput]->u.layer;
    // The output is written with the input's size: it must hold that much.
    if (!EffectsCommon::LayerUsable(&input, format->pixelSize) ||
        !EffectsCommon::LayerUsable(output, format->pixelSize) || output->width < input.width ||
        output->height < input.height)
        return kErrBadCallback;

    Corners corners{};
    for (int i = 0; i < 4; ++i) {
        const EffectPointDef& p = params[kEffectMaskingTopLeft + i]->u.point;
        corners.x[i] = RoundFixed(p.x);
        corners.y[i] = RoundFixed(p.y);
    }
    // A call for a band of the frame masks and writes only its rows: the quad
    // moved up by the band's top, over a bitmap of the band's height, covers
    // the same pixels.
    const EffectsCommon::RowBand band = EffectsCommon::RenderRows(in, input.height);
    if (band.top >= band.bottom) return kErrNone;
    for (auto& y : corners.y) y -= band.top;
    Mask mask;
    if (!RasterizeQuad(corners, input.width, band.bottom - band.top, mask)) return kErrNone;

    std::uint8_t transparent[16];
    TransparentPixel(in, format->code, transparent);
    try {
        ApplyMask(input, *output, mask, format->pixelSize, transparent, band);
    } catch (const std::bad_alloc&) {
        return kErrNone;  // no row of transparent pixels: like no mask, nothing written
    }
    return kErrNone;
}

}  // namespace ZoneVeil
