/*
 * Places a clip on a track and keeps the track in step when the placement changes. Edits go
 * through SetState, which records the old and new state in the transaction and then calls
 * ApplyState to relink the item and tell the affected tracks. The item's link, group and
 * transition queries are answered by its track and sequence, so they give nothing while it is on
 * no track.
 */
#include "ClipTrackItem.h"

#include "Actions.h"
#include "EditTransaction.h"
#include "Project.h"
#include "Sequence.h"
#include "Track.h"

namespace BE::Model {

// Both the clip and the chain must be non-null. They hold a plain pointer back to this item, which
// the destructor clears because other references may keep them alive longer.
ClipTrackItem::ClipTrackItem(MediaType type, Ref<ChildClip> clip, Ref<ComponentChain> chain)
    : mMediaType(type), mChildClip(std::move(clip)), mChain(std::move(chain)) {
    mChildClip->SetOwner(this);
    mChain->SetOwner(this);
}

ClipTrackItem::~ClipTrackItem() {
    mChildClip->SetOwner(nullptr);
    mChain->SetOwner(nullptr);
}

void ClipTrackItem::SetState(EditTransaction& txn, const State& s) {
    // The record holds the item, so it lives on once the track lets it go.
    txn.RecordState(this, mState, s);
    ApplyState(s);
}

void ClipTrackItem::ApplyState(const State& s) {
    const Ref<ClipTrackItem> keepAlive(this);  // the track may hold the last reference
    NoteLayoutChange();
    // Only a new track or start needs relinking. Moving the end from 100 to 80 leaves the item
    // linked where it is, but its transitions still need checking.
    const bool placed = s.track != mState.track || s.start != mState.start;
    const bool moved = placed || s.end != mState.end;
    // Unlinking comes before the new state is stored and linking after it, so the track sees the
    // old position when it lets go and the new one when it takes the item in.
    if (placed && mState.track) mState.track->Unlink(this);
    Track* oldTrack = mState.track;
    mState = s;
    if (placed && s.track) s.track->Link(Ref<ClipTrackItem>(this));
    if (moved && oldTrack) oldTrack->SuspectTransitionsOf(this);
    if (moved && s.track && s.track != oldTrack) s.track->SuspectTransitionsOf(this);
    if (oldTrack) oldTrack->Touched();
    if (s.track && s.track != oldTrack) s.track->Touched();
}

// Carries over only the fields that differ between before and after, so other changes in target
// survive: a start going from 10 to 20 leaves target's link alone. The result says whether
// target's track or times changed; link and group do not count.
bool ClipTrackItem::Compose(State& target, const State& before, const State& after) {
    const State was = target;
    if (before.track != after.track) target.track = after.track;
    if (before.start != after.start) target.start = after.start;
    if (before.end != after.end) target.end = after.end;
    if (before.link != after.link) target.link = after.link;
    if (before.group != after.group) target.group = after.group;
    return was.track != target.track || was.start != target.start || was.end != target.end;
}

std::int32_t ClipTrackItem::GetTrackIndex() const { return mState.track ? mState.track->GetIndex() : mHomeTrackIndex; }

// A link id alone is not enough: once the other members are gone, the count is 1 and the clip is
// no longer linked.
bool ClipTrackItem::IsLinked() const {
    if (!mState.track || mState.link == 0 || !mState.track->GetSequence()) return false;
    return mState.track->GetSequence()->CountLinked(mState.link, false) > 1;
}

bool ClipTrackItem::IsGrouped() const {
    if (!mState.track || mState.group == 0 || !mState.track->GetSequence()) return false;
    return mState.track->GetSequence()->CountLinked(mState.group, true) > 1;
}

Ref<ITransitionTrackItem> ClipTrackItem::GetHeadTransition() const {
    return mState.track ? Ref<ITransitionTrackItem>(mState.track->FindTransitionAnchored(this, false))
                        : Ref<ITransitionTrackItem>();
}

Ref<ITransitionTrackItem> ClipTrackItem::GetTailTransition() const {
    return mState.track ? Ref<ITransitionTrackItem>(mState.track->FindTransitionAnchored(this, true))
                        : Ref<ITransitionTrackItem>();
}

// Track and transaction are looked up when the action runs, not when it is made. A null transition
// just removes the present one.
Ref<IAction> ClipTrackItem::CreateTailTransitionAction(const Ref<ITransitionTrackItem>& transition) {
    Ref<ClipTrackItem> self(this);
    Ref<TransitionTrackItem> wanted(dynamic_cast<TransitionTrackItem*>(transition.get()));
    return MakeAction([self, wanted]() {
        Track* track = self->GetTrack();
        if (!track || !track->GetSequence()) return false;
        EditTransaction& txn = track->GetSequence()->RequireTransaction();
        if (auto* old = track->FindTransitionAnchored(self.get(), true); old && old != wanted.get())
            track->RemoveTransition(txn, old);
        // A transition on another track is not taken over. The state is copied, changed and set
        // again, so the new anchor is recorded for undo.
        if (wanted && wanted->GetState().track == track) {
            auto s = wanted->GetState();
            s.left = self;
            wanted->SetState(txn, s);
        }
        track->DropBrokenTransitions(txn);
        return true;
    });
}

}  // namespace BE::Model
