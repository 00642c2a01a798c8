#include "ScreenRows.h"

#include <algorithm>
#include <cstring>

namespace Tuvex::internal {

namespace {
// x * a / 255, rounded as the drawing library rounds.
std::uint32_t MultiplyUnit(std::uint32_t x, std::uint32_t a) {
    const std::uint32_t t = x * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Premultiplied source over destination, each channel saturated.
std::uint32_t Over(std::uint32_t source, std::uint32_t destination) {
    const std::uint32_t inverse = 255 - (source >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sum = ((source >> shift) & 0xFF) + MultiplyUnit((destination >> shift) & 0xFF, inverse);
        out |= std::min<std::uint32_t>(sum, 255) << shift;
    }
    return out;
}

// True when every pixel is opaque: then the span is copied as it is.
bool AllOpaque(const std::uint32_t* pixels, int count) {
    std::uint32_t all = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) all &= pixels[i];
    return (all >> 24) == 0xFF;
}
}  // namespace

ScreenRows::ScreenRows(int width, const Color& ground, std::vector<Layer> layers)
    : mWidth(std::max(0, width)),
      mGround(std::uint32_t(ground.alpha) << 24 | std::uint32_t(ground.red) << 16 | std::uint32_t(ground.green) << 8 |
              ground.blue),
      mLayers(std::move(layers)) {}

void ScreenRows::Compose(int y, std::uint32_t* row) const {
    // The ground goes only where no opaque span of the lowest window covers
    // it: that span is copied over it whole.
    bool grounded = false;
    for (const Layer& layer : mLayers) {
        const PixelBuffer& pixels = *layer.pixels;
        const int sourceY = y - layer.top;
        if (sourceY < 0 || sourceY >= pixels.Height()) continue;
        const int from = std::max(0, layer.left), to = std::min(mWidth, layer.left + pixels.Width());
        if (from >= to) continue;
        const std::uint32_t* source = pixels.Data() + std::size_t(sourceY) * std::size_t(pixels.Width()) + (from - layer.left);
        std::uint32_t* destination = row + from;
        const int count = to - from;
        const bool opaque = AllOpaque(source, count);
        if (!grounded) {
            if (opaque) {
                std::fill_n(row, from, mGround);
                std::fill(row + to, row + mWidth, mGround);
            } else {
                std::fill_n(row, mWidth, mGround);
            }
            grounded = true;
        }
        if (opaque) {
            std::memcpy(destination, source, std::size_t(count) * sizeof(std::uint32_t));
            continue;
        }
        for (int i = 0; i < count; ++i)
            destination[i] = (source[i] >> 24) == 0xFF ? source[i] : Over(source[i], destination[i]);
    }
    if (!grounded) std::fill_n(row, mWidth, mGround);
}

}  // namespace Tuvex::internal
