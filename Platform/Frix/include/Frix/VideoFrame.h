#pragma once
// Frames over heap memory and the copy that scales between them.
#include <cstdint>

#include "Pell/IVideoFrame.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Frix {

using VideoFrameRef = qelcore::classref::InterfaceRef<Pell::IVideoFrame>;

inline constexpr int kResult_Success = 0;
inline constexpr int kResult_BadArgument = -1;
inline constexpr int kResult_OutOfMemory = -2;
inline constexpr int kResult_Unsupported = -3;

// Largest side of a frame made here; larger requests are refused.
inline constexpr std::int32_t kMaxFrameSide = 16384;

// A cleared (transparent black) frame. 0 x 0 leaves out empty and answers
// success; a negative or oversized side or an unknown format leaves it empty
// and answers kResult_BadArgument. The two flags are accepted, not used.
int CreateVideoFrame(VideoFrameRef& out, qelmediatypes::PixelFormat format, std::int32_t width,
                     std::int32_t height, const qelmediatypes::PixelAspectRatio& par, bool flag1, bool flag2);

namespace VideoFrameManipulators {
// Copies srcRect of src into dstRect of dst, scaling: shrinking averages the
// covered area, enlarging interpolates bilinearly. Field mode 0 or 1 takes
// only the even or odd source rows (one field) and stretches them over the
// full height; 2 takes the whole frame. Rectangles reaching outside their
// frames are refused (kResult_BadArgument), as are frames without pixels.
int CopyRect(const VideoFrameRef& src, const qelcore::geom::Rect& srcRect, const VideoFrameRef& dst,
             const qelcore::geom::Rect& dstRect, qelmediatypes::RenderQuality quality, int fieldMode);
}  // namespace VideoFrameManipulators

}  // namespace Frix
