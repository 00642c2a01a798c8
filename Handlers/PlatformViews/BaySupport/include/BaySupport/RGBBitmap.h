#pragma once
// An opaque RGB picture (3 bytes a pixel, rows top-down, as the media
// engine's renders and decoded stills come) as a bitmap to draw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/PixelBuffer.h"

namespace BaySupport {

// Empty when the bytes do not hold width x height pixels.
inline Tuvex::Bitmap BitmapFromRGB(int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * std::size_t(height) * 3) return {};
    auto pixels = std::make_shared<Tuvex::PixelBuffer>(width, height);
    const std::uint8_t* in = rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, in += 3)
            pixels->SetRaw(x, y, 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2]);
    return Tuvex::Bitmap(std::move(pixels));
}

}  // namespace BaySupport
