#pragma once
// Pictures of movie and still clips decoded from their files, for the
// thumbnail generator and the render-frame object; the test pattern stands
// in when a clip has no readable file.
#include <cstdint>

#include "BE/IMasterClip.h"
#include "Frix/VideoFrame.h"
#include "qelmediatypes/TickTime.h"

namespace Tesk::detail {

// The frame of the clip's media at the media time, width x height (a still's
// picture scaled to it); empty when the clip is neither a movie nor a still
// or its file does not decode. A movie clip whose
// file was read before and has gone is marked offline (and online again
// when it is back). A tolerance above zero takes a frame shown at most that
// much before the time (thumbnails); the render-frame object reads exact
// frames.
Frix::VideoFrameRef MediaFrame(const BE::Ref<BE::IMasterClip>& master, qelmediatypes::TickTime time, std::int32_t width,
                               std::int32_t height, qelmediatypes::TickTime tolerance = qelmediatypes::kTime_Zero);

// A PNG or JPEG file's picture scaled to width x height; empty when it does
// not decode.
Frix::VideoFrameRef PictureFrame(const BE::PlatformString& path, std::int32_t width, std::int32_t height);

// The frame turned clockwise by rotation degrees (90, 180 or 270) inside a
// frame of its own size, fitted with its shape kept, black around it; the
// frame itself for no turn.
Frix::VideoFrameRef TurnedFrame(const Frix::VideoFrameRef& frame, std::int32_t rotation);

// The width of a picture of the clip at a height, its shape as shown (pixel
// aspect included); the fallback shape without a video stream.
std::int32_t ShownWidth(const BE::Ref<BE::IMasterClip>& master, std::int32_t height, std::int32_t fallbackWidth,
                        std::int32_t fallbackHeight);

}  // namespace Tesk::detail
