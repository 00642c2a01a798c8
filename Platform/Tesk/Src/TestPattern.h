#pragma once
// The picture the stand-in shows for a clip's frame.
#include <cstdint>

#include "Frix/VideoFrame.h"

namespace Tesk {

// Fills the frame with the colour (0xAARRGGBB) and writes the number in
// large seven-segment digits, white with a dark edge, centred.
void DrawTestPattern(const Frix::VideoFrameRef& frame, std::uint32_t color, std::int64_t number);

// Fills the frame with the colour alone.
void FillFrame(const Frix::VideoFrameRef& frame, std::uint32_t color);

}  // namespace Tesk
