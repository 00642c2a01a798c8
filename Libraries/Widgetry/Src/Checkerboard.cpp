#include "Widgetry/Checkerboard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Pixmill/Pixmill.h"

namespace Tuvex {

namespace {

std::uint32_t OpaquePixel(const Kasp::ParamColor<unsigned char>& c) {
    // Bytes blue, green, red, alpha in memory.
    return std::uint32_t(c.blue) | (std::uint32_t(c.green) << 8) | (std::uint32_t(c.red) << 16) | 0xFF000000u;
}

}  // namespace

Checkerboard::Checkerboard(int width, int height, int* status)
    : Checkerboard(width, height, status, kDefaultFirstColor, kDefaultSecondColor, kDefaultTileSize,
                   kDefaultTileSize) {}

Checkerboard::Checkerboard(int width, int height, int* status, const Kasp::ParamColor<unsigned char>& first,
                           const Kasp::ParamColor<unsigned char>& second, int tileWidth, int tileHeight)
    : OSBlittable32BitPixels(width, height, status) {
    Fill(first, second, tileWidth, tileHeight);
}

Checkerboard::~Checkerboard() = default;

// Two rows are computed (the first tile row's and the second's); every other
// row is a copy of one of them.
void Checkerboard::Fill(const Kasp::ParamColor<unsigned char>& first, const Kasp::ParamColor<unsigned char>& second,
                        int tileWidth, int tileHeight) {
    int w = 0, h = 0, rowBytes = 0;
    auto* base = static_cast<std::uint8_t*>(getPixels(&w, &h, &rowBytes));
    if (!base || w <= 0 || h <= 0) return;
    const std::uint32_t a = OpaquePixel(first), b = OpaquePixel(second);
    const int tw = tileWidth > 0 ? std::min(tileWidth, w) : w;
    const int th = tileHeight > 0 ? std::min(tileHeight, h) : h;
    const std::size_t bytes = std::size_t(w) * 4;
    auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(base + std::ptrdiff_t(y) * rowBytes); };

    std::uint32_t* rowA = row(0);
    for (int x = 0; x < w; x += tw) std::fill(rowA + x, rowA + std::min(x + tw, w), ((x / tw) % 2) ? b : a);
    for (int y = 1; y < th; ++y) std::memcpy(row(y), rowA, bytes);
    if (th >= h) return;

    // Row A shifted right by one tile, the gap filled with B.
    std::uint32_t* rowB = row(th);
    std::fill(rowB, rowB + tw, b);
    std::memcpy(rowB + tw, rowA, std::size_t(w - tw) * 4);
    for (int y = th + 1; y < h; ++y) std::memcpy(row(y), ((y / th) % 2) ? rowB : rowA, bytes);
}

bool Checkerboard::Composite(void* pixels, int width, int height, int rowBytes) {
    int w = 0, h = 0, ownRowBytes = 0;
    const void* own = getPixels(&w, &h, &ownRowBytes);
    // Reading beyond the pattern's rows would read past its pixels.
    if (!own || !pixels || width > w || height > h) return false;
    return Pixmill_Composite(pixels, rowBytes, 4, own, ownRowBytes, 4, pixels, rowBytes, 4, width, height, 1.0f,
                             Pixmill::kCompositeSourceOver, true) == Pixmill::kOK;
}

}  // namespace Tuvex
