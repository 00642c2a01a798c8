#pragma once
// The video row's waiting thumbnail requests. At most one request waits per
// (track item, frame time): a paint that finds one waiting asks nothing and
// shows the empty thumbnail. The cookie the generator carries is the
// request's id, a key into this table and never an address, so a completion
// that is stale, repeated or for another table matches nothing.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "BE/ITrackItem.h"
#include "Frix/VideoFrame.h"
#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tesk/ThumbnailGenerator.h"
#include "qelcore/utility/ImmutableString.h"

namespace StoryrailBay {

struct StoryrailThumbnailInfo {
    std::uint64_t requestId = 0;
    BE::Ref<BE::ITrackItem> trackItem;
    BE::TickTime frameTime;
    Rect cellRect;
    std::int64_t generatorToken = 0;
    // The source shows the platform's static picture while its frame waits.
    bool staticImage = false;
};

class StoryrailThumbnailRequests {
public:
    // What a request gave: a frame to draw now, or none (waiting or failed).
    struct Answer {
        Frix::VideoFrameRef frame;
        bool waiting = false;
    };

    // Asks the generator for the frame unless a request for it waits; an
    // error answer is not kept (the next paint asks again). A waiting
    // request of a source that uses the static picture answers that picture
    // (staticImage is asked only when the generator makes the request wait).
    template <typename StaticImage>
    Answer Request(Tesk::IThumbnailGenerator& generator, const qelcore::classref::InterfaceRef<>& source,
                   const BE::Ref<BE::ITrackItem>& trackItem, BE::TickTime frameTime, const Rect& cellRect,
                   const qelcore::utility::ImmutableString& station, StaticImage&& staticImage);
    // Retires the request the cookie names; false when none waits under it.
    bool Complete(const void* cookie);
    bool IsWaiting(const BE::Ref<BE::ITrackItem>& trackItem, BE::TickTime frameTime) const;
    std::size_t Count() const { return mById.size(); }
    bool Empty() const { return mById.empty(); }
    void Clear();
    std::uint64_t LastRequestId() const { return mLastRequestId; }

    // The platform's static picture (image 2); empty when it cannot load.
    static Frix::VideoFrameRef LoadStaticFrame();
    static void* CookieOf(std::uint64_t requestId) { return reinterpret_cast<void*>(std::uintptr_t(requestId)); }

private:
    Answer Ask(Tesk::IThumbnailGenerator& generator, const qelcore::classref::InterfaceRef<>& source,
               const BE::Ref<BE::ITrackItem>& trackItem, BE::TickTime frameTime, const Rect& cellRect,
               const qelcore::utility::ImmutableString& station, bool& wantsStatic);
    Answer Waiting(const StoryrailThumbnailInfo& info) const;
    void SetStatic(std::uint64_t requestId, Frix::VideoFrameRef frame);

    using Key = std::pair<const BE::ITrackItem*, std::int64_t>;
    std::unordered_map<std::uint64_t, StoryrailThumbnailInfo> mById;
    std::map<Key, std::uint64_t> mByKey;
    std::uint64_t mLastRequestId = 0;
    Frix::VideoFrameRef mStaticFrame;
};

template <typename StaticImage>
StoryrailThumbnailRequests::Answer StoryrailThumbnailRequests::Request(Tesk::IThumbnailGenerator& generator,
                                                                       const qelcore::classref::InterfaceRef<>& source,
                                                                       const BE::Ref<BE::ITrackItem>& trackItem,
                                                                       BE::TickTime frameTime, const Rect& cellRect,
                                                                       const qelcore::utility::ImmutableString& station,
                                                                       StaticImage&& staticImage) {
    bool wantsStatic = false;
    Answer answer = Ask(generator, source, trackItem, frameTime, cellRect, station, wantsStatic);
    if (wantsStatic && staticImage(source)) {
        if (!mStaticFrame) mStaticFrame = LoadStaticFrame();
        SetStatic(mLastRequestId, mStaticFrame);
        answer.frame = mStaticFrame;
    }
    return answer;
}

}  // namespace StoryrailBay
