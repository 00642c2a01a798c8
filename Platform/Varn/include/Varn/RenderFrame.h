#pragma once
// The render-frame object: renders one frame of a clip at a time into BGRA
// pixels of the output size. Made by class id kRenderFrameClassID; each
// request gets an id (counting up from 1 per object) and is answered at once
// (the frame is stored into the caller's field) or later by one of the
// messages below on the object's station.
#include <cstdint>
#include <vector>

#include "Pell/IVideoFrame.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/TickTime.h"

namespace Varn {

extern const qelcore::utility::Guid kRenderFrameClassID;
// Its text, for registrations made while libraries load (before another
// library's globals may be relied on).
inline constexpr const char* kRenderFrameClassIDText = "{7A41E9D2-0C6B-4F83-B95E-2D18C7F3A604}";

class IRenderFrame : public qelcore::classref::Unknown {
public:
    // {C2608A2C-265D-494A-9106-AA8E794703BD}
    static const qelcore::utility::Guid& GetIID();
    virtual qelcore::utility::ImmutableString GetStationID() const = 0;
    // The size of the frames made from now on (its origin is ignored).
    virtual void SetOutput(const qelcore::geom::Rect& target, const qelmediatypes::PixelAspectRatio& par) = 0;
    // Renders the source's clip (an object answering BE::IRenderSource) at
    // time. requestID receives the request's id; frame receives the frame
    // when it is ready at once and is left alone otherwise. The component,
    // flags, quality and context are the caller's.
    virtual void RequestFrame(qelmediatypes::TickTime time, const qelcore::classref::InterfaceRef<>& component,
                              const qelcore::classref::InterfaceRef<>& source,
                              const std::vector<qelmediatypes::PixelFormat>& formats, bool flag1,
                              std::int32_t quality, const qelcore::classref::InterfaceRef<>& context,
                              qelcore::classref::InterfaceRef<Pell::IVideoFrame>& frame, std::int32_t& requestID,
                              bool flag2) = 0;
    // Drops the requests not yet answered; nothing more is posted for them.
    virtual void Stop() = 0;
};

class RenderFrameCompletionMessage : public qelcore::messaging::MessageImpl<RenderFrameCompletionMessage> {
public:
    RenderFrameCompletionMessage(std::int32_t requestID, qelcore::classref::InterfaceRef<Pell::IVideoFrame> frame)
        : mRequestID(requestID), mFrame(std::move(frame)) {}
    std::int32_t GetRequestID() const { return mRequestID; }
    const qelcore::classref::InterfaceRef<Pell::IVideoFrame>& GetFrame() const { return mFrame; }

private:
    std::int32_t mRequestID;
    qelcore::classref::InterfaceRef<Pell::IVideoFrame> mFrame;
};

class RenderFrameCancelledMessage : public qelcore::messaging::MessageImpl<RenderFrameCancelledMessage> {
public:
    explicit RenderFrameCancelledMessage(std::int32_t requestID) : mRequestID(requestID) {}
    std::int32_t GetRequestID() const { return mRequestID; }

private:
    std::int32_t mRequestID;
};

class RenderFrameErrorMessage : public qelcore::messaging::MessageImpl<RenderFrameErrorMessage> {
public:
    RenderFrameErrorMessage(std::int32_t requestID, std::int32_t error) : mRequestID(requestID), mError(error) {}
    std::int32_t GetRequestID() const { return mRequestID; }
    std::int32_t GetError() const { return mError; }

private:
    std::int32_t mRequestID;
    std::int32_t mError;
};

}  // namespace Varn
