#pragma once
// A picture drawn turned by quarter turns and scaled (nearest pixel), for
// the clips a user turns: the exports' frames, the monitor's and the
// thumbnails'. Any pixel layout of whole bytes; rows may be stored
// bottom-up (a negative stride from the top row).
#include <cstddef>
#include <cstdint>

namespace Dravo::Media {

struct PixelRows {
    std::uint8_t* top = nullptr;  // the first pixel of the top row
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::ptrdiff_t stride = 0;  // bytes from a row to the one below it
};

// A motion's rotation in clockwise degrees as the quarter turn drawn: 0, 90,
// 180 or 270 (any other angle draws unturned).
constexpr std::int32_t QuarterTurn(std::int32_t degrees) {
    const std::int32_t d = ((degrees % 360) + 360) % 360;
    return d % 90 == 0 ? d : 0;
}

// Draws source into target, turned clockwise by rotation degrees (0, 90,
// 180 or 270; others draw it unturned), scaled to target's size; both of
// pixelBytes bytes a pixel.
void DrawTurned(const PixelRows& source, std::int32_t rotation, const PixelRows& target, std::int32_t pixelBytes);

}  // namespace Dravo::Media
