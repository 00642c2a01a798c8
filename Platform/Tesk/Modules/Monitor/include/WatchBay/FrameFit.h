#pragma once
// Where a frame goes in an area: as large as fits, centred, its shape as
// shown kept (frame width times the pixel aspect, over its height).
#include "Tuvex/Types.h"
#include "qelmediatypes/PixelTypes.h"

namespace WatchBay {

// Empty (zero size, at the area's centre) when the area or the frame has no
// size or the pixel aspect is not positive.
Tuvex::Rect FitFrame(const Tuvex::Rect& area, int frameWidth, int frameHeight,
                     const qelmediatypes::PixelAspectRatio& pixelAspect);

}  // namespace WatchBay
