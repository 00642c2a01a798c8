#include "TransitionTrackItem.h"

#include <cmath>

#include "EditTransaction.h"
#include "Track.h"

namespace BE::Model {

TransitionTrackItem::TransitionTrackItem(MediaType type, Ref<ITransitionDefinition> definition)
    : mMediaType(type), mDefinition(std::move(definition)) {}

void TransitionTrackItem::SetState(EditTransaction& txn, const State& s) {
    txn.Touch(this);
    mState = s;
}

TickTime TransitionTrackItem::GetLeadIn() const {
    const double before = static_cast<double>(mState.duration.GetTicks()) * (1.0 - static_cast<double>(mState.alignment));
    return TickTime(static_cast<TickTime::TickCount>(std::llround(before)));
}

TickTime TransitionTrackItem::GetEdit() const {
    if (mState.left) return mState.left->GetEnd();
    if (mState.right) return mState.right->GetStart();
    return qelmediatypes::kTime_Zero;
}

std::int32_t TransitionTrackItem::GetTrackIndex() const { return mState.track ? mState.track->GetIndex() : -1; }

PlatformString TransitionTrackItem::GetName() const { return mDefinition ? mDefinition->GetName() : PlatformString(); }

}  // namespace BE::Model

namespace BE::TransitionFactory {
Ref<ITransitionDefinition> CreateDefinition(const PlatformString& name, const MediaType& type) {
    return Ref<ITransitionDefinition>(qelcore::classref::MakeRef<Model::TransitionDefinition>(name, type).get());
}
}  // namespace BE::TransitionFactory
