#pragma once
// Video frames on the screen: a frame (any region of it) converted to BGRA
// at the display's pixel density and drawn scaled into a rectangle, and a
// view's off-screen overlay turned into pixels that show the video under
// them inverted.
#include <cstdint>

#include "Frix/VideoFrame.h"
#include "Tuvex/DC.h"
#include "qelmediatypes/PixelTypes.h"

namespace Tuvex::VideoFrameBlit {

using VideoFrameRef = qelcore::classref::InterfaceRef<Pell::IVideoFrame>;

// Draws sourceRect of the frame into destRect. The frame made for the draw
// is left in convertedFrame. Throws NullInterfaceException for an empty
// frame or one without its memory interfaces. True when drawn, and when
// there is nothing to draw (no drawing object, a destination under one
// pixel); false for a source rectangle outside the frame, unusable frame
// memory or a destination too large to convert. The surface's transform is
// what it was before.
bool BlitFrame(VideoFrameRef frame, const Rect& sourceRect, DC& dc, const Rect& destRect,
               VideoFrameRef& convertedFrame, qelmediatypes::FieldType fieldType, bool unused, float opacity);
bool BlitFrame(VideoFrameRef frame, const Rect& sourceRect, DC& dc, const Rect& destRect,
               qelmediatypes::FieldType fieldType, bool unused, float opacity);

// The overlay buffer (bufferRect's size, rows rowBytes apart, top first) is
// rewritten in place: black pixels (any alpha) become transparent, coloured
// ones opaque white outside videoRect and the inverted video inside it (a
// plain overlay is drawn unchanged), then drawn at destRect's origin, clipped
// to clipRect (all zero: destRect). False, buffer untouched, for an unusable
// buffer, an empty destination or no drawing object.
bool BlitOffscreen(std::uint32_t* pixels, std::uint32_t rowBytes, const Rect& bufferRect, DC& dc,
                   const Rect& destRect, const Rect& clipRect, bool plainOverlay, VideoFrameRef videoFrame,
                   const Rect& videoRect);

// The video scaled to zoomedSize lies at videoDisplayRect (buffer
// coordinates); overlay pixels over it show it inverted, transparent ones
// show it plainly. Drawn at bufferRect's origin. False, buffer untouched,
// for an unusable buffer, an empty display rectangle or zoomed size, or no
// drawing object.
bool CompositeOffscreenUIontoZoomedVideo(std::uint32_t* pixels, std::uint32_t rowBytes, const Rect& bufferRect,
                                         VideoFrameRef videoFrame, const Rect& zoomedSize, DC& dc,
                                         const Rect& videoDisplayRect);

}  // namespace Tuvex::VideoFrameBlit
