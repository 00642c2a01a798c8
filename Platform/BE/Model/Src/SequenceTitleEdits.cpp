// Restyling a title, or a score composed anew: the clip item keeps its
// place, times and effects and shows (plays) another master clip of its
// kind. One record per clip, undone by putting the old master clip back.
#include <memory>
#include <utility>

#include "Actions.h"
#include "ClipTrackItem.h"
#include "EditTransaction.h"
#include "Sequence.h"
#include "Track.h"

namespace BE::Model {

namespace {

// A null master is of no kind, so a missing one fails the check instead of being read.
bool IsTitle(const Ref<IMasterClip>& master) { return master && master->GetContentType() == ContentType::kTitle; }
bool IsScore(const Ref<IMasterClip>& master) { return master && master->GetFlags().soundScore; }

// Holds the child clip and both master clips by reference, so an undo can still put back a master
// that nothing else uses.
class MasterChange final : public Change {
public:
    MasterChange(Ref<ChildClip> clip, Ref<IMasterClip> before, Ref<IMasterClip> after)
        : mClip(std::move(clip)), mBefore(std::move(before)), mAfter(std::move(after)) {}
    void Undo() override { mClip->SetMasterClip(mBefore); }
    void Redo() override { mClip->SetMasterClip(mAfter); }
    // The record is keyed by the child clip's master slot, the same key Compose looks up.
    const void* Object() const override { return mClip->MasterSlot(); }
    bool Compose(const ChangeIndex& write) override {
        const auto it = write.find(Object());
        if (it == write.end()) return false;
        const auto& last = static_cast<const MasterChange&>(*it->second.second).mAfter;
        mBefore = last;
        mAfter = last;
        return false;
    }

private:
    Ref<ChildClip> mClip;
    Ref<IMasterClip> mBefore;
    Ref<IMasterClip> mAfter;
};

}  // namespace

bool Sequence::ReplaceTitle(ClipTrackItem* clip, const Ref<IMasterClip>& replacement) {
    return ReplaceMaster(clip, replacement, &IsTitle);
}

bool Sequence::ReplaceScore(ClipTrackItem* clip, const Ref<IMasterClip>& replacement) {
    return ReplaceMaster(clip, replacement, &IsScore);
}

// Titles and scores share this path. The predicate must accept both the present master and the new
// one, so ReplaceTitle refuses a clip that shows no title, whatever the replacement is. It needs
// an open transaction, and false means that nothing was changed.
bool Sequence::ReplaceMaster(ClipTrackItem* clip, const Ref<IMasterClip>& replacement,
                             bool (*kind)(const Ref<IMasterClip>&)) {
    EditTransaction& txn = RequireTransaction();
    if (!clip || !clip->GetTrack() || clip->GetTrack()->GetSequence() != this || clip->GetTrack()->IsLocked())
        return false;
    const Ref<ChildClip>& child = clip->GetChildClipImpl();
    if (!child || !kind(child->GetMasterClip()) || !kind(replacement)) return false;
    // Copied before the slot is overwritten, since the record needs the old master for its undo.
    Ref<IMasterClip> before = child->GetMasterClip();
    // A master that is already shown counts as success, but leaves no record and asks for no
    // redraw.
    if (before == replacement) return true;
    txn.Record(std::make_unique<MasterChange>(child, before, replacement));
    child->SetMasterClip(replacement);
    // The pictures (or the sound) changed: the views and the monitor redraw.
    clip->GetTrack()->Touched();
    return true;
}

// The item is resolved to a clip now, while its track, lock and kind are checked when the action
// runs, after any earlier edits. An item that is no clip leaves a null reference, and the action
// then returns false.
Ref<IAction> Sequence::CreateReplaceTitleAction(const Ref<ITrackItem>& title, const Ref<IMasterClip>& replacement) {
    Ref<Sequence> self(this);
    Ref<ClipTrackItem> clip(AsClip(title.get()));
    return MakeAction([self, clip, replacement] { return self->ReplaceTitle(clip.get(), replacement); });
}

Ref<IAction> Sequence::CreateReplaceScoreAction(const Ref<ITrackItem>& score, const Ref<IMasterClip>& replacement) {
    Ref<Sequence> self(this);
    Ref<ClipTrackItem> clip(AsClip(score.get()));
    return MakeAction([self, clip, replacement] { return self->ReplaceScore(clip.get(), replacement); });
}

}  // namespace BE::Model
