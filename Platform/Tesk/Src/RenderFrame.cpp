// The render-frame object of the stand-in: stills show their decoded
// picture, titles their text drawn with pango on transparent, everything
// else the thumbnail test pattern.
#include "Varn/RenderFrame.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include <cairo.h>

#include "BE/IVideoClip.h"
#include "Frix/VideoFrameMemory.h"
#include "MediaFrames.h"
#include "Tesk/Testing/RenderFrames.h"
#include "Tesk/TitleArt.h"
#include "Tesk/ThumbnailGenerator.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {
namespace {

using qelcore::classref::InterfaceRef;
using qelcore::utility::ImmutableString;
using FrameRef = InterfaceRef<Pell::IVideoFrame>;

// A null base means the frame's memory can't be reached; RenderTitle tests for it before it
// writes.
struct Pixels {
    std::uint8_t* base = nullptr;
    std::uint32_t rowBytes = 0;
};

Pixels PixelsOf(const Frix::VideoFrameRef& frame) {
    auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(frame.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(frame.get());
    if (!memory || !rows) return {};
    return {memory->GetBaseAddress(), rows->GetRowBytes()};
}

// Makes an 8-bit BGRA frame with square pixels, or returns an empty reference when creation fails.
Frix::VideoFrameRef NewFrame(std::int32_t width, std::int32_t height) {
    Frix::VideoFrameRef frame;
    if (Frix::CreateVideoFrame(frame, qelmediatypes::kPixelFormat_BGRA_4444_8u, width, height,
                               qelmediatypes::kPixelAspectRatio_Square, false, false) != Frix::kResult_Success)
        return {};
    return frame;
}

// Draws the title into a temporary buffer, then converts it pixel by pixel into a new frame. A
// failure to make the frame, reach its memory or draw the art gives an empty reference.
Frix::VideoFrameRef RenderTitle(const BE::Ref<BE::ITitleText>& title, std::int32_t width, std::int32_t height) {
    auto out = NewFrame(width, height);
    const Pixels px = PixelsOf(out);
    if (!out || !px.base) return {};
    // cairo decides the row size, so the buffer size, the drawing call and the row reads below
    // must all use this same stride.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // Zero-filled, so pixels the art doesn't touch stay fully transparent.
    std::vector<std::uint8_t> art(static_cast<std::size_t>(stride) * height, 0);
    if (!DrawTitleArt(*title, art.data(), width, height, stride)) return {};
    // The art is premultiplied and top-down; frames are straight and bottom-up.
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* s = reinterpret_cast<const std::uint32_t*>(art.data() + static_cast<std::ptrdiff_t>(y) * stride);
        // Flips the rows: at height 100, art row 0 goes to frame row 99 and art row 99 to frame
        // row 0.
        std::uint8_t* d = px.base + static_cast<std::ptrdiff_t>(height - 1 - y) * px.rowBytes;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t p = s[x];
            const std::uint32_t a = p >> 24;
            // Undoes the premultiplication, rounding to nearest: at alpha 128 a stored 64 becomes
            // (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0 and so avoids a division by zero, and
            // the cap keeps a channel larger than its alpha from wrapping in the cast to a byte.
            auto un = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            // cairo's ARGB32 pixel is one 32-bit word with alpha on top, so shifts read it the
            // same way on any byte order; the frame wants separate bytes in the order B, G, R, A.
            d[4 * x + 0] = un(p & 0xFF);
            d[4 * x + 1] = un((p >> 8) & 0xFF);
            d[4 * x + 2] = un((p >> 16) & 0xFF);
            d[4 * x + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

// Picks the way to draw by content type. Immediate answers and postponed ones both come through
// here, so they give the same picture for the same request.
Frix::VideoFrameRef RenderClip(const BE::Ref<BE::IMasterClip>& clip, qelmediatypes::TickTime time, std::int32_t width,
                               std::int32_t height) {
    // Checks the size before anything is allocated. An output size that was never set is 0 by 0
    // and ends here too.
    if (!clip || width <= 0 || height <= 0 || width > Frix::kMaxFrameSide || height > Frix::kMaxFrameSide) return {};
    auto media = clip->GetMedia(0);
    // A still without media isn't refused; it falls through to RenderStill at the end.
    if (clip->GetContentType() == BE::ContentType::kStill && media)
        return detail::PictureFrame(media->GetPath(), width, height);
    // A title whose source gives no ITitleText also falls through to RenderStill. Once the text is
    // found, though, a failed drawing returns empty with no second try.
    if (clip->GetContentType() == BE::ContentType::kTitle && media)
        if (BE::Ref<BE::ITitleText> title{media->GetSource()}) return RenderTitle(title, width, height);
    return RenderStill(clip, time, width, height);
}

// Sent with the error message both when RenderClip makes no picture and when the preset answer is
// kError.
constexpr std::int32_t kError_NothingToRender = -1;

// Carries all that RenderClip and the reply need, so a postponed request keeps the output size it
// was made with, even if SetOutput is called before it completes. The owner pointer is only
// compared in Stop, never followed.
struct Request {
    ImmutableString station;
    const void* owner;
    std::int32_t id;
    BE::Ref<BE::IMasterClip> clip;
    qelmediatypes::TickTime time;
    std::int32_t width;
    std::int32_t height;
};

// One instance serves all RenderFrame objects and the Testing functions; its fields are read and
// written under the mutex.
struct Registry {
    std::mutex mutex;
    Testing::RenderFrameAnswer answer = Testing::RenderFrameAnswer::kNow;
    std::deque<Request> pending;
    // Counts each RequestFrame call whatever the answer; Stop doesn't lower it, and
    // ResetRenderFrames sets it back to 0.
    std::size_t requests = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Hands out frames on request, either at once through the output parameter or later by a message
// to the object's own station. The preset answer in the registry decides which, or makes the
// request fail or report as cancelled.
class RenderFrame final : public qelcore::classref::UnknownImpl<Varn::IRenderFrame> {
public:
    RenderFrame() : mStation(qelcore::messaging::RegisterUniqueStation()) {}
    ~RenderFrame() override {
        // Withdraws the queued requests before the station is disposed of, so
        // CompletePendingRenderFrames doesn't find them later and post to a station that is gone.
        Stop();
        qelcore::messaging::DisposeStation(mStation);
    }

    ImmutableString GetStationID() const override { return mStation; }
    // Applies to requests made from now on; the aspect ratio is ignored.
    void SetOutput(const qelcore::geom::Rect& target, const qelmediatypes::PixelAspectRatio&) override {
        mWidth = target.width;
        mHeight = target.height;
    }
    void RequestFrame(qelmediatypes::TickTime time, const InterfaceRef<>&, const InterfaceRef<>& source,
                      const std::vector<qelmediatypes::PixelFormat>&, bool, std::int32_t, const InterfaceRef<>&,
                      FrameRef& frame, std::int32_t& requestID, bool) override {
        // IDs count up from 1 in each object, so two objects can use the same ID and a reply is
        // identified by station and ID together.
        requestID = ++mLastID;
        BE::Ref<BE::IRenderSource> render{source};
        // A source that isn't an IBrenderSource leaves the clip null, which RenderClip later turns
        // into an empty result.
        Request request{mStation, this,   requestID, render ? render->GetMasterClip() : BE::Ref<BE::IMasterClip>(),
                        time,     mWidth, mHeight};
        auto& registry = TheRegistry();
        // A unique_lock, because the branches that render or post must let go of it early.
        std::unique_lock lock(registry.mutex);
        ++registry.requests;
        switch (registry.answer) {
            case Testing::RenderFrameAnswer::kNow: {
                // The mutex isn't recursive, so holding it while rendering or posting would
                // deadlock if that work came back to the registry, and would make other objects
                // wait for the drawing.
                lock.unlock();
                if (auto made = RenderClip(request.clip, time, mWidth, mHeight))
                    frame = FrameRef(made);
                else
                    qelcore::messaging::PostMessageToUIThread(
                        mStation, Varn::RenderFrameErrorMessage(requestID, kError_NothingToRender));
                break;
            }
            // The frame parameter stays untouched; the reply comes when
            // CompletePendingRenderFrames runs. The lock is still held for the push.
            case Testing::RenderFrameAnswer::kLater: registry.pending.push_back(std::move(request)); break;
            case Testing::RenderFrameAnswer::kCancel:
                lock.unlock();
                qelcore::messaging::PostMessageToUIThread(mStation, Varn::RenderFrameCancelledMessage(requestID));
                break;
            case Testing::RenderFrameAnswer::kError:
                lock.unlock();
                qelcore::messaging::PostMessageToUIThread(
                    mStation, Varn::RenderFrameErrorMessage(requestID, kError_NothingToRender));
                break;
        }
    }
    // Drops this object's waiting requests without posting a cancelled message; those of other
    // objects keep their place.
    void Stop() override {
        auto& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        std::erase_if(registry.pending, [this](const Request& r) { return r.owner == this; });
    }

private:
    ImmutableString mStation;
    std::int32_t mLastID = 0;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
};

// Initialising this constant registers the class as the library loads, so the factory can make a
// new RenderFrame from the class ID.
const bool kRenderFrameRegistered = qelcore::classref::ClassFactory::RegisterClassW(
    qelcore::utility::Guid(Varn::kRenderFrameClassIDText), "Varn::kRenderFrameClassID", "Tesk::RenderFrame",
    [] { return InterfaceRef<>(qelcore::classref::MakeRef<RenderFrame>()); });

}  // namespace

namespace Testing {

// Affects later requests only; those already queued stay there until completed, stopped or reset.
void SetRenderFrameAnswer(RenderFrameAnswer answer) {
    std::lock_guard lock(TheRegistry().mutex);
    TheRegistry().answer = answer;
}

// Answers the queued requests in the order they were made and returns how many there were, failed
// ones included.
std::size_t CompletePendingRenderFrames() {
    std::deque<Request> taken;
    {
        std::lock_guard lock(TheRegistry().mutex);
        // Takes the whole queue under the lock and renders without it. A request that arrives
        // meanwhile goes into the emptied queue and waits for the next call.
        taken.swap(TheRegistry().pending);
    }
    for (const auto& r : taken) {
        auto made = RenderClip(r.clip, r.time, r.width, r.height);
        if (made)
            qelcore::messaging::PostMessageToUIThread(r.station,
                                                      Varn::RenderFrameCompletionMessage(r.id, FrameRef(made)));
        else
            qelcore::messaging::PostMessageToUIThread(r.station,
                                                      Varn::RenderFrameErrorMessage(r.id, kError_NothingToRender));
    }
    return taken.size();
}

std::size_t PendingRenderFrameCount() {
    std::lock_guard lock(TheRegistry().mutex);
    return TheRegistry().pending.size();
}

void ResetRenderFrames() {
    std::lock_guard lock(TheRegistry().mutex);
    TheRegistry().answer = RenderFrameAnswer::kNow;
    // Waiting requests vanish here with no message to their stations.
    TheRegistry().pending.clear();
    TheRegistry().requests = 0;
}

std::size_t RenderFrameRequestCount() {
    std::lock_guard lock(TheRegistry().mutex);
    return TheRegistry().requests;
}

}  // namespace Testing
}  // namespace Tesk
