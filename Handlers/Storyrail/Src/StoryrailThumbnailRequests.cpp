/*
 * Keeps track of thumbnails asked of a generator and not yet delivered. Two maps work together:
 * mByKey finds a request by track item and frame time, so that a repeated Ask does not send a
 * second one, and mById finds it by the number carried in the cookie, by which Complete removes it
 * from both.
 */
#include "StoryrailBay/StoryrailThumbnailRequests.h"

#include "DravoMedia/StaticImageFactory.h"

namespace StoryrailBay {

namespace {
constexpr std::int32_t kStaticImageNumber = 2;
}

Frix::VideoFrameRef StoryrailThumbnailRequests::LoadStaticFrame() {
    return Dravo::StaticImageFactory::LoadVarnStaticImageAtNaturalSize(kStaticImageNumber);
}

StoryrailThumbnailRequests::Answer StoryrailThumbnailRequests::Waiting(const StoryrailThumbnailInfo& info) const {
    Answer answer;
    answer.waiting = true;
    // Only a request marked by SetStatic shows the static frame while it waits.
    if (info.staticImage) answer.frame = mStaticFrame;
    return answer;
}

StoryrailThumbnailRequests::Answer StoryrailThumbnailRequests::Ask(Tesk::IThumbnailGenerator& generator,
                                                                   const qelcore::classref::InterfaceRef<>& source,
                                                                   const BE::Ref<BE::ITrackItem>& trackItem,
                                                                   BE::TickTime frameTime, const Rect& cellRect,
                                                                   const qelcore::utility::ImmutableString& station,
                                                                   bool& wantsStatic) {
    wantsStatic = false;
    const Key key(trackItem.get(), frameTime.GetTicks());
    // A request still under way is answered from the table, with wantsStatic left false. A key
    // whose info is gone is dropped and asked anew.
    if (const auto found = mByKey.find(key); found != mByKey.end()) {
        const auto info = mById.find(found->second);
        if (info != mById.end()) return Waiting(info->second);
        mByKey.erase(found);
    }
    StoryrailThumbnailInfo info{0, trackItem, frameTime, cellRect, 0, false};
    // The number is used up only if the request ends up waiting. After 7, an immediate frame
    // leaves the counter at 7, and the next request tries 8 again.
    const std::uint64_t id = mLastRequestId + 1;
    Answer answer;
    const std::int32_t result =
        generator.RequestThumbnail(source, &info.frameTime, station, CookieOf(id), answer.frame, info.generatorToken);
    if (result == Tesk::kThumbnail_Ready && answer.frame) return answer;
    // A ready answer without a frame waits like a pending one: the generator
    // may still post it. An error waits for nothing and is asked again.
    if (result != Tesk::kThumbnail_Ready && result != Tesk::kThumbnail_Pending) {
        answer.frame.Reset();
        return answer;
    }
    answer.frame.Reset();
    answer.waiting = true;
    wantsStatic = result == Tesk::kThumbnail_Pending;
    mLastRequestId = id;
    info.requestId = id;
    mById.emplace(id, std::move(info));
    mByKey.emplace(key, id);
    return answer;
}

void StoryrailThumbnailRequests::SetStatic(std::uint64_t requestId, Frix::VideoFrameRef frame) {
    const auto found = mById.find(requestId);
    if (found != mById.end() && frame) found->second.staticImage = true;
}

bool StoryrailThumbnailRequests::Complete(const void* cookie) {
    const auto id = std::uint64_t(reinterpret_cast<std::uintptr_t>(cookie));
    const auto found = mById.find(id);
    if (found == mById.end()) return false;
    // The key is rebuilt from the stored info, so this must come before that info is erased.
    mByKey.erase(Key(found->second.trackItem.get(), found->second.frameTime.GetTicks()));
    mById.erase(found);
    return true;
}

bool StoryrailThumbnailRequests::IsWaiting(const BE::Ref<BE::ITrackItem>& trackItem, BE::TickTime frameTime) const {
    return mByKey.count(Key(trackItem.get(), frameTime.GetTicks())) != 0;
}

// The request counter is kept, so a late answer to a cleared request matches no newer one and
// Complete returns false.
void StoryrailThumbnailRequests::Clear() {
    mById.clear();
    mByKey.clear();
}

}  // namespace StoryrailBay
