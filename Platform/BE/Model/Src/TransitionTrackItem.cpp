/*
 * Keeps a transition in step with the track lists that find it by its anchor clips. SetState
 * records the old and new states and hands over to ApplyState, which takes the transition out of
 * the old lists, swaps the state and enters it in the new ones. Its times are worked out from the
 * anchors when asked for, so they follow the clips.
 */
#include "TransitionTrackItem.h"

#include <cmath>

#include "EditTransaction.h"
#include "Track.h"

namespace BE::Model {

TransitionTrackItem::TransitionTrackItem(MediaType type, Ref<Varn::ITransitionModule> module)
    : mMediaType(type), mModule(std::move(module)) {}

void TransitionTrackItem::SetState(EditTransaction& txn, const State& s) {
    // The record holds the item, so it lives on once the track lets it go.
    txn.RecordState(this, mState, s);
    ApplyState(s);
}

void TransitionTrackItem::ApplyState(const State& s) {
    const Ref<TransitionTrackItem> keepAlive(this);  // the track may hold the last reference
    NoteLayoutChange();
    Track* oldTrack = mState.track;
    const bool reanchored = oldTrack == s.track && (mState.left != s.left || mState.right != s.right);
    if (oldTrack != s.track && oldTrack) oldTrack->UnlinkTransition(this);
    // The track looks transitions up by clip, so this has to run while mState still names the old
    // anchors; the new ones are indexed after the swap.
    if (reanchored && oldTrack) oldTrack->UnindexTransition(this);
    mState = s;
    if (s.track) mLastTrack = s.track;
    if (oldTrack != s.track && s.track) s.track->LinkTransition(Ref<TransitionTrackItem>(this));
    if (reanchored && s.track) s.track->IndexTransition(this);
    if (s.track) s.track->SuspectTransition(this);
    if (oldTrack) oldTrack->Touched();
    if (s.track && s.track != oldTrack) s.track->Touched();
}

// Carries over just the fields that differ between before and after, leaving target's others
// alone, and tells whether target changed.
bool TransitionTrackItem::Compose(State& target, const State& before, const State& after) {
    const State was = target;
    if (before.track != after.track) target.track = after.track;
    if (before.left != after.left) target.left = after.left;
    if (before.right != after.right) target.right = after.right;
    if (before.duration != after.duration) target.duration = after.duration;
    if (before.alignment != after.alignment) target.alignment = after.alignment;
    return was.track != target.track || was.left != target.left || was.right != target.right ||
           was.duration != target.duration || was.alignment != target.alignment;
}

TickTime TransitionTrackItem::GetLeadIn() const {
    // For 100 ticks at alignment 0.25, 75 lie before the edit.
    const double before = static_cast<double>(mState.duration.GetTicks()) * (1.0 - static_cast<double>(mState.alignment));
    return TickTime(static_cast<TickTime::TickCount>(std::llround(before)));
}

TickTime TransitionTrackItem::GetEdit() const {
    if (mState.left) return mState.left->GetEnd();
    if (mState.right) return mState.right->GetStart();
    return qelmediatypes::kTime_Zero;
}

std::int32_t TransitionTrackItem::GetTrackIndex() const { return mState.track ? mState.track->GetIndex() : -1; }

PlatformString TransitionTrackItem::GetName() const { return mModule ? mModule->GetDisplayName() : PlatformString(); }

}  // namespace BE::Model
