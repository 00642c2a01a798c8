#pragma once
// How a title looks: its background filled, its text centred in its colour.
// The thumbnails, the monitor and the exports all draw a title through here,
// so they agree on its font, size and place.
#include <cstdint>

#include "BE/IVideoClip.h"

namespace Tesk {

// Draws the title into a premultiplied ARGB picture (native-endian 32-bit
// pixels, rows top-down, stride bytes a row) of width x height, which the
// caller cleared; false when the size is not drawable.
bool DrawTitleArt(const BE::ITitleText& title, std::uint8_t* pixels, int width, int height, int stride);

}  // namespace Tesk
