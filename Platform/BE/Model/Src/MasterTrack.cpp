/*
 * Gives a track group a master track only when its media type is audio.
 */
#include "MasterTrack.h"

#include "Track.h"

namespace BE::Model {

TrackGroup::TrackGroup(MediaType type, qelmediatypes::FrameRate rate)
    : mMediaType(type), mRate(rate), mMaster(type == kMediaType_Audio ? qelcore::classref::MakeRef<MasterTrack>()
                                                                       : Ref<MasterTrack>()) {}

TrackGroup::~TrackGroup() = default;

qelcore::classref::ResultCode TrackGroup::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    // A group without a master refuses the audio interface, nulling the out pointer when there is
    // one. Other queries go on to the base.
    if (iid == IAudioTrackGroup::GetIID() && !mMaster) {
        if (out) *out = nullptr;
        return qelcore::classref::kResult_NoInterface;
    }
    return UnknownImpl::QueryInterface(iid, out);
}

Ref<IComponentOwner> TrackGroup::GetMasterTrack() const { return Ref<IComponentOwner>(mMaster.get()); }

}  // namespace BE::Model
