#include "ChildClip.h"

#include <cmath>

#include "Actions.h"
#include "EditTransaction.h"
#include "ClipTrackItem.h"
#include "Sequence.h"
#include "Track.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

std::vector<TickTime> TimeRemapping::GetKeyframes(TickTime from, TickTime to) const {
    std::vector<TickTime> out;
    for (const auto& k : mKeyframes)
        if (k >= from && k <= to) out.push_back(k);
    return out;
}

Ref<ComponentChain> ComponentChain::Copy() const {
    auto c = MakeRef<ComponentChain>();
    c->mState = mState;
    c->mEffects = mEffects;
    c->mStabilizer = mStabilizer;
    return c;
}

void ComponentChain::SetRotation(EditTransaction& txn, std::int32_t degrees) {
    State after = mState;
    after.rotation = ((degrees % 360) + 360) % 360;
    const State before = mState;
    mState = after;
    txn.RecordState(this, before, after);
}

Ref<IAction> ComponentChain::CreateRotateAction(bool left) {
    Ref<ClipTrackItem> clip(mOwner);
    return MakeAction([clip, left] {
        if (!clip || !clip->GetTrack() || !clip->GetTrack()->GetSequence()) return false;
        return clip->GetTrack()->GetSequence()->Rotate(clip.get(), left);
    });
}

ChildClip::ChildClip(Ref<IMasterClip> master, PlatformString name, TickTime mediaIn)
    : mMaster(std::move(master)), mName(std::move(name)), mMediaIn(mediaIn), mRemapping(MakeRef<TimeRemapping>()) {}

TickTime ChildClip::GetMediaOutPoint() const {
    if (!mOwner) return mMediaIn;
    const double used = static_cast<double>(mOwner->GetDuration().GetTicks()) * std::fabs(mSpeed);
    return mMediaIn + TickTime(static_cast<TickTime::TickCount>(used));
}

Ref<ChildClip> ChildClip::CopyFrom(TickTime offset) const {
    const double media = static_cast<double>(offset.GetTicks()) * std::fabs(mSpeed);
    auto c = MakeRef<ChildClip>(mMaster, mName, mMediaIn + TickTime(static_cast<TickTime::TickCount>(media)));
    c->mSpeed = mSpeed;
    c->mReversed = mReversed;
    c->mRemapping->SetKeyframes(mRemapping->GetKeyframes(qelmediatypes::kTime_Min, qelmediatypes::kTime_Max));
    return c;
}

}  // namespace BE::Model
