#pragma once
// Thumbnails of clips: a movie's frame or a still's picture decoded from its
// file; without a readable file a test pattern, the frame filled with a
// colour of the master clip and the frame number in large digits (stills
// always show frame 0).
#include <cstdint>

#include "BE/IMasterClip.h"
#include "Frix/VideoFrame.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/TickTime.h"

namespace Tesk {

// Answers of a request.
inline constexpr std::int32_t kThumbnail_Ready = 0;
inline constexpr std::int32_t kThumbnail_Pending = 102;
inline constexpr std::int32_t kThumbnail_NoSource = -1;    // no source, or no master clip behind it
inline constexpr std::int32_t kThumbnail_BadTime = -2;     // a null or invalid time
inline constexpr std::int32_t kThumbnail_Failed = -3;      // the generator failed (settable in tests)

class IThumbnailGenerator : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The source is a master clip, an object answering BE::IChildClip, or a
    // clip track item, whose picture shows turned as its motion turns it.
    // kThumbnail_Ready: outFrame holds the thumbnail. kThumbnail_Pending: a
    // ThumbnailGenerationCompleted with the frame and requestCookie is posted
    // to completionStation later; a repeated request for a frame already
    // made is then ready; a request repeated under the same cookie and
    // station waits once. Anything else is an error and outFrame is empty.
    virtual std::int32_t RequestThumbnail(const qelcore::classref::InterfaceRef<>& source,
                                          const qelmediatypes::TickTime* frameTime,
                                          const qelcore::utility::ImmutableString& completionStation,
                                          void* requestCookie, Frix::VideoFrameRef& outFrame,
                                          std::int64_t& outToken) = 0;
    // Forgets the thumbnails made and the pending requests (the layout
    // changed): no completion is posted for a request made before.
    virtual void Reset() = 0;
};

// The process's generator; empty when made absent in tests.
qelcore::classref::InterfaceRef<IThumbnailGenerator> GetThumbnailGenerator();

class ThumbnailGenerationCompleted : public qelcore::messaging::MessageImpl<ThumbnailGenerationCompleted> {
public:
    ThumbnailGenerationCompleted(Frix::VideoFrameRef frame, void* requestCookie)
        : mFrame(std::move(frame)), mCookie(requestCookie) {}
    const Frix::VideoFrameRef& GetFrame() const { return mFrame; }
    void* GetRequestCookie() const { return mCookie; }

private:
    Frix::VideoFrameRef mFrame;
    void* mCookie;
};

// The still of a master clip at a time, drawn at the given size: the same
// pattern as its thumbnails. Empty for a null master clip or a bad size.
Frix::VideoFrameRef RenderStill(const qelcore::classref::InterfaceRef<BE::IMasterClip>& masterClip,
                                qelmediatypes::TickTime time, std::int32_t width, std::int32_t height);

}  // namespace Tesk
