/*
 * Draws 32-bit pixels with straight alpha onto a DC, and owns a block of such pixels. blitToDevice
 * gets its source through getPixels, clips the wanted rectangle to it and draws a premultiplied
 * copy. OSBlittable32BitPixels holds no pixels when its size is refused or zero or the allocation
 * fails, and blitting it then returns false.
 */
#include "Tuvex/Blittable32BitPixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Limits.h"
#include "Tuvex/DC.h"

namespace Tuvex {

bool Blittable32BitPixelsHelper::blitToDevice(DC& dc, int dx, int dy, int sx, int sy, int width, int height) {
    int w = 0, h = 0, rowBytes = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(getPixels(&w, &h, &rowBytes));
    if (!pixels || w <= 0 || h <= 0) return false;
    // Clip the source rectangle to the bitmap (in 64 bits: callers may pass
    // anything), moving the destination with it.
    const long long x0 = std::max<long long>(sx, 0), y0 = std::max<long long>(sy, 0);
    // With sx = -10, width = 50 and a bitmap 30 wide, x0 is 0 and x1 is 30; the destination later
    // moves right by 10.
    const long long x1 = std::min<long long>((long long)sx + std::max(width, 0), w);
    const long long y1 = std::min<long long>((long long)sy + std::max(height, 0), h);
    if (x1 <= x0 || y1 <= y0) return false;
    const int cw = int(x1 - x0), ch = int(y1 - y0);
    // The drawing layer takes premultiplied 0xAARRGGBB words.
    auto image = std::make_shared<PixelBuffer>(cw, ch);
    for (int y = 0; y < ch; ++y) {
        const std::uint8_t* s = pixels + (y0 + y) * (long long)rowBytes + x0 * 4;
        std::uint32_t* d = image->Data() + std::size_t(y) * std::size_t(cw);
        for (int x = 0; x < cw; ++x, s += 4) {
            const std::uint32_t a = s[3];
            // Adding 127 rounds to the nearest value: c = 3 with a = 128 gives 2, where plain
            // division would give 1.
            auto pre = [a](std::uint32_t c) { return a == 255 ? c : (c * a + 127) / 255; };
            // Source bytes run blue, green, red, alpha.
            d[x] = (a << 24) | (pre(s[2]) << 16) | (pre(s[1]) << 8) | pre(s[0]);
        }
    }
    // The sums are made in double, so extreme coordinates cannot overflow an int before they are
    // clamped.
    dc.DrawImage(Bitmap(std::move(image)), internal::ClampToInt(double(dx) + double(x0 - sx)),
                 internal::ClampToInt(double(dy) + double(y0 - sy)), cw, ch);
    return true;
}

void OSBlittable32BitPixels::FreeDeleter::operator()(std::uint8_t* p) const { std::free(p); }

OSBlittable32BitPixels::OSBlittable32BitPixels(int width, int height, int* status) {
    if (!internal::IsSurfaceSizeAllowed(width, height)) {
        if (status) *status = kStatusBadSize;
        return;
    }
    if (status) *status = kStatusOK;
    // A zero width or height is a valid size that needs no memory.
    if (width == 0 || height == 0) return;
    // calloc: large blocks come as fresh zero pages, so clearing costs nothing
    // until the pixels are written.
    auto* p = static_cast<std::uint8_t*>(std::calloc(std::size_t(width) * std::size_t(height), 4));
    if (!p) {
        // Failed allocation is reported with the same status as a refused size.
        if (status) *status = kStatusBadSize;
        return;
    }
    mPixels.reset(p);
    mWidth = width;
    mHeight = height;
    mRowBytes = width * 4;
}

OSBlittable32BitPixels::~OSBlittable32BitPixels() = default;

void* OSBlittable32BitPixels::getPixels(int* width, int* height, int* rowBytes) {
    if (width) *width = mWidth;
    if (height) *height = mHeight;
    if (rowBytes) *rowBytes = mRowBytes;
    return mPixels.get();
}

}  // namespace Tuvex
