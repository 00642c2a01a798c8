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
