/*
 * Creates heap frames and defines the ids their interfaces are asked for by. CreateVideoFrame
 * checks the request, reads the current test switches and hands them to the frame, which from then
 * on applies them in its own QueryInterface.
 */
#include "Frix/VideoFrame.h"

#include <cstring>
#include <new>

#include "FrameFaults.h"
#include "HeapVideoFrame.h"

namespace Pell {
const qelcore::utility::Guid& IVideoFrame::GetIID() {
    static const qelcore::utility::Guid id("{9C2E7D14-3B6A-4F0E-8A51-2D7C40B9E613}");
    return id;
}
}  // namespace Pell

namespace Frix {

const qelcore::utility::Guid& IVideoFrameMemoryAccess::GetIID() {
    static const qelcore::utility::Guid id("{58D1D4D6-E9FB-4FE0-A8BC-3A3C7634EB3B}");
    return id;
}
const qelcore::utility::Guid& IVideoFrame2DPixelMemoryAccess::GetIID() {
    static const qelcore::utility::Guid id("{282D21CF-D8DA-4E4F-82BE-6E9C176CA796}");
    return id;
}

// Four bytes a pixel without padding: 3 x 2 gives 12 row bytes and 24 in all. The empty
// parentheses after new zero the block, and an empty size still allocates one byte so the address
// is never null.
HeapVideoFrame::HeapVideoFrame(qelmediatypes::PixelFormat format, std::int32_t width, std::int32_t height,
                               const qelmediatypes::PixelAspectRatio& par, bool answersMemory, bool answers2D,
                               std::uint32_t reportedRowBytes)
    : mFormat(format),
      mWidth(width),
      mHeight(height),
      mPar(par),
      mRowBytes(static_cast<std::uint32_t>(width) * 4u),
      mSize(static_cast<std::size_t>(mRowBytes) * static_cast<std::size_t>(height)),
      mPixels(new std::uint8_t[mSize ? mSize : 1]()),
      mAnswersMemory(answersMemory),
      mAnswers2D(answers2D),
      mReportedRowBytes(reportedRowBytes) {}

qelcore::classref::ResultCode HeapVideoFrame::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    // Hidden interfaces are turned away before the base class sees the request, since it would
    // find them. A null out skips this branch because the branch writes through it.
    if (out && ((!mAnswersMemory && iid == IVideoFrameMemoryAccess::GetIID()) ||
                (!mAnswers2D && iid == IVideoFrame2DPixelMemoryAccess::GetIID()))) {
        *out = nullptr;
        return qelcore::classref::kResult_NoInterface;
    }
    return UnknownImpl::QueryInterface(iid, out);
}

int CreateVideoFrame(VideoFrameRef& out, qelmediatypes::PixelFormat format, std::int32_t width, std::int32_t height,
                     const qelmediatypes::PixelAspectRatio& par, bool, bool) {
    // Emptied first, so every failure below leaves the caller without a frame, even if one was
    // passed in.
    out.Reset();
    // Comes before the format check, so 0 x 0 succeeds with any format.
    if (width == 0 && height == 0) return kResult_Success;
    if (format != qelmediatypes::kPixelFormat_BGRA_4444_8u) return kResult_Unsupported;
    // The upper limit also keeps the size arithmetic in range: 16384 pixels make 65536 row bytes,
    // and the largest frame takes 1 GiB.
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return kResult_BadArgument;
    const Testing::FrameFaults faults = Testing::CurrentFrameFaults();
    try {
        out = VideoFrameRef(new HeapVideoFrame(format, width, height, par, !faults.dropMemoryAccess,
                                               !faults.drop2DAccess, faults.reportedRowBytes));
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes a result code instead of an exception for the caller.
        return kResult_OutOfMemory;
    }
    return kResult_Success;
}

}  // namespace Frix
