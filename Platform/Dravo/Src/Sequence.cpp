/*
 * Carries out copy, cut, paste and clear on one sequence, and answers whether each is possible.
 * The clipboard is shared by all Sequence objects, so items copied from one can be pasted into
 * another. Commands that change the sequence check first, then have its ISequenceEditor create an
 * action and pass that to ExecuteAction with an action id and a localized name.
 */
#include "Dravo/Sequence.h"

#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/config/Localizer.h"

namespace Dravo {

using BE::Ref;

namespace {
// The editor's one clipboard (UI thread only).
Ref<BE::ITrackItemSelection>& Clipboard() {
    static Ref<BE::ITrackItemSelection> clipboard;
    return clipboard;
}

// A selection holding only transitions gives false, so it can be neither copied nor cut, although
// CanClearItems accepts it.
bool HasClips(const Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
    if (!group) return false;
    // The shared listing, walked in place: the menus ask this of every
    // selection, and a copy of a long one costs more than the answer.
    const auto listing = group->ShareAllItems();
    for (const auto& item : *listing)
        if (item->GetType() == BE::kTrackItemType_Clip) return true;
    return false;
}

using qelcore::config::Localize;
}  // namespace

Sequence::Sequence(Ref<BE::ISequence> sequence) : mSequence(std::move(sequence)) {}

void Sequence::ClearClipboard() { Clipboard().Reset(); }

// Without a selected clip the clipboard keeps its earlier content; otherwise that content is
// replaced.
bool Sequence::CopyItems() {
    if (!HasClips(mSequence)) return false;
    Ref<BE::ISequenceEditor> editor{mSequence};
    Clipboard() = editor->CopyItems(mSequence->GetCurrentSelection());
    return true;
}

bool Sequence::CanCopyItems() const { return HasClips(mSequence); }

bool Sequence::CutItems(const Ref<BE::IProject>&, bool ripple, bool) {
    // The copy must come first, since the removal takes the items out of the sequence. If the
    // removal then fails, the clipboard already holds the new copy.
    if (!CopyItems()) return false;
    Ref<BE::ISequenceEditor> editor{mSequence};
    auto action = editor->CreateRemoveItemsAction(mSequence->GetCurrentSelection(), ripple, BE::kMediaType_Any, false);
    return ExecuteAction(Ref<BE::IExecutor>{mSequence}, action, SequenceActions::kAction_Cut,
                         Localize("$$$/Dravo/CutActionName=Cut"));
}

bool Sequence::CanCutItems(bool, bool) const { return HasClips(mSequence); }

bool Sequence::PasteItems(qelmediatypes::TickTime time, bool, bool, bool zeroAlignment, const Ref<BE::IProject>&) {
    bool unused = false;
    if (!CanPasteItems(time, false, zeroAlignment, &unused, {})) return false;
    // The requested time is checked before it is aligned to a video frame; zeroAlignment keeps it
    // exactly as given. CanPasteItems has already ruled out a null sequence and an empty
    // clipboard.
    if (!zeroAlignment) time = time.AlignToFrame(mSequence->GetVideoFrameRate());
    Ref<BE::ISequenceEditor> editor{mSequence};
    auto action = editor->CreateInsertCopiesAction(Clipboard(), time, false);
    return ExecuteAction(Ref<BE::IExecutor>{mSequence}, action, SequenceActions::kAction_Paste,
                         Localize("$$$/Dravo/PasteActionName=Paste"));
}

// Each clipboard item needs an unlocked track of its own media type at its own track index in this
// sequence. A single missing or locked track refuses the whole paste, as does a time before zero.
// The remaining parameters have no effect.
bool Sequence::CanPasteItems(qelmediatypes::TickTime time, bool, bool, bool*, const Ref<BE::IProject>&) const {
    const auto& clipboard = Clipboard();
    if (!mSequence || !clipboard || clipboard->IsEmpty() || time < qelmediatypes::kTime_Zero) return false;
    Ref<BE::ITrackItemGroup> items{clipboard};
    for (const auto& item : items->GetAllItems()) {
        auto group = mSequence->GetTrackGroup(item->GetMediaType());
        Ref<BE::ITrack> track{group ? group->GetTrack(item->GetTrackIndex()) : Ref<BE::IClipTrack>()};
        if (!track || track->IsLocked()) return false;
    }
    return true;
}

// Hands out a clone instead of the clipboard's own selection, and an empty reference when there is
// nothing to paste.
Ref<BE::ITrackItemSelection> Sequence::GetClipboardTrackItemSelection() const {
    const auto& clipboard = Clipboard();
    return (clipboard && !clipboard->IsEmpty()) ? clipboard->Clone() : Ref<BE::ITrackItemSelection>();
}

bool Sequence::CanClearItems(bool, bool) const {
    if (!mSequence) return false;
    return !mSequence->GetCurrentSelection()->IsEmpty();
}

bool Sequence::ClearItems(const Ref<BE::IProject>&, bool, bool) {
    if (!CanClearItems(false, false)) return false;
    Ref<BE::ISequenceEditor> editor{mSequence};
    // Ripple is passed as false whatever the caller asked for, unlike in CutItems.
    auto action = editor->CreateRemoveItemsAction(mSequence->GetCurrentSelection(), false, BE::kMediaType_Any, false);
    return ExecuteAction(Ref<BE::IExecutor>{mSequence}, action, SequenceActions::kAction_Clear,
                         Localize("$$$/Dravo/ClearActionName=Clear"));
}

// Reports no snapping: snappedKinds is always 0 and snappedTime equals the returned time. That
// time is moved to a frame only when the sequence has a nonzero frame alignment; without a
// sequence it comes back as given.
qelmediatypes::TickTime Sequence::GetRazorSnapInfo(qelmediatypes::TickTime time, qelmediatypes::TickTime,
                                                   std::uint32_t, EdgeSnapInfoSet& snaps) const {
    if (mSequence && mSequence->GetFrameAlignment() != 0) time = time.AlignToFrame(mSequence->GetVideoFrameRate());
    snaps.snappedTime = time;
    snaps.snappedKinds = 0;
    return time;
}

}  // namespace Dravo
