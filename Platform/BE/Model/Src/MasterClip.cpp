/*
 * Copies the facts a master clip needs out of a media description, and answers media type queries
 * from those copied flags rather than by asking the media. The helpers at the end take a null clip
 * as well and turn it into an empty reference or zero.
 */
#include "MasterClip.h"

#include "qelcore/messaging/Messaging.h"

namespace BE::Model {

MasterClip::MasterClip(const MediaDescription& d, Ref<IMedia> media, Ref<ISequence> nested)
    : mName(d.name),
      mContent(d.content),
      mHasVideo(d.hasVideo),
      mHasAudio(d.hasAudio),
      mDuration(d.duration),
      mMedia(std::move(media)),
      mNested(std::move(nested)) {
    // The destructor disposes of this station, so the two calls must stay paired.
    mProperties.SetWarningStation(qelcore::messaging::RegisterUniqueStation());
}

MasterClip::~MasterClip() { qelcore::messaging::DisposeStation(mProperties.GetWarningStation()); }

bool MasterClip::HasMediaType(const MediaType& type) const {
    if (type == kMediaType_Video) return mHasVideo;
    if (type == kMediaType_Audio) return mHasAudio;
    // Any is met by either flag. A type that is none of the three gets false.
    if (type == kMediaType_Any) return mHasVideo || mHasAudio;
    return false;
}

Ref<IProjectItem> MasterClip::GetProjectItem() const { return Ref<IProjectItem>(mProjectItem); }

namespace {
}  // namespace

}  // namespace BE::Model

namespace BE::MasterClipUtils {

Ref<IMedia> GetMedia(const Ref<IMasterClip>& masterClip, std::int32_t stream) {
    return masterClip ? masterClip->GetMedia(stream) : Ref<IMedia>();
}

Ref<ISequence> GetSequence(const Ref<IMasterClip>& masterClip) {
    return masterClip ? masterClip->GetSequence() : Ref<ISequence>();
}

std::int32_t GetContentType(const Ref<IMasterClip>& masterClip) {
    return masterClip ? static_cast<std::int32_t>(masterClip->GetContentType()) : 0;
}

}  // namespace BE::MasterClipUtils
