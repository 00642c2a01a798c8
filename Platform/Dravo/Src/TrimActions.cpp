/*
 * Trims items, deletes them and closes gaps by building editor actions and running them through
 * ExecuteAction. Closing a gap first gathers the clips that may move and then shifts them all in
 * one action, so the tracks involved move together.
 */
#include "Dravo/TrimActions.h"

#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::SequenceActions {

using qelmediatypes::kTime_Max;

namespace {
using qelcore::config::Localize;

// An item with a negative track index counts as lying on no track and gives an empty ref, as a
// null item does.
Ref<BE::IClipTrack> TrackOf(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item) {
    if (!sequence || !item || item->GetTrackIndex() < 0) return {};
    auto group = sequence->GetTrackGroup(item->GetMediaType());
    return group ? group->GetTrack(item->GetTrackIndex()) : Ref<BE::IClipTrack>();
}

// The gap is read only after the track test. TrackOf gives no track for a null gap, which keeps a
// null from being dereferenced here. An end at kTime_Max marks open space after the last clip,
// which cannot be closed.
bool IsGapOf(const Ref<BE::IClipTrack>& track, const Ref<BE::ITrackItem>& gap) {
    if (!track || gap->GetType() != BE::kTrackItemType_Empty || !(gap->GetEnd() < kTime_Max)) return false;
    if (Ref<BE::ITrack>{track}->IsLocked()) return false;
    // Still a gap of that track: no clip lies in it and one follows it.
    return track->GetTrackItemsInRange(BE::kTrackItemType_Clip, gap->GetStart(), gap->GetEnd()).empty() &&
           track->GetEnd() > gap->GetEnd();
}
}  // namespace

// With a compound, the action is only added and true is returned at once; the trim happens when
// the caller runs the compound. The unnamed flags are ignored.
bool TrimItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, TickTime headDelta,
               TickTime tailDelta, bool, bool, bool, bool, bool, bool, const Ref<BE::ICompoundAction>& compound) {
    Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || !selection) return false;
    auto action = editor->CreateTrimItemsAction(selection, headDelta, tailDelta, BE::kMediaType_Any);
    if (compound) {
        compound->AddAction(action);
        return true;
    }
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_TrimItems,
                         Localize("$$$/Dravo/TrimItemsActionName=Trim"));
}

bool CanRippleDeleteEmptyItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& gap) {
    return IsGapOf(TrackOf(sequence, gap), gap);
}

bool RippleDeleteEmptyItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& gap) {
    auto own = TrackOf(sequence, gap);
    if (!IsGapOf(own, gap)) return false;
    const TickTime start = gap->GetStart();
    const TickTime end = gap->GetEnd();
    auto later = BE::TrackItemSelectionFactory::CreateSelection();
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        for (const auto& track : group->GetTracks()) {
            if (track != own) {
                if (Ref<BE::ITrack>{track}->IsLocked()) continue;
                // A track with a clip inside the gap's range stays put, since its later clips
                // could land on that clip if they moved.
                if (!track->GetTrackItemsInRange(BE::kTrackItemType_Clip, start, end).empty()) continue;
            }
            for (const auto& item : track->GetTrackItemsInRange(BE::kTrackItemType_Clip, end, kTime_Max))
                if (!(item->GetStart() < end)) later->Add(item);
        }
    }
    Ref<BE::ISequenceEditor> editor{sequence};
    // The offset is negative: for a gap from 2 s to 4 s it is -2 s, so a clip at 4 s starts at 2
    // s.
    auto action = editor->CreateShiftItemsAction(later, start - end, 0, 0);
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_RemoveItems,
                         Localize("$$$/Dravo/DravoRippleDeleteActionName=Delete and Close Gap"));
}

// Both kinds of delete run under kAction_RemoveItems; ripple changes the editor's action and the
// name shown for it. The unnamed flag and the project are not used.
bool RemoveItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, bool ripple,
                 bool alignToFrames, bool, const Ref<BE::IProject>&) {
    Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || !selection) return false;
    auto action = editor->CreateRemoveItemsAction(selection, ripple, BE::kMediaType_Any, alignToFrames);
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_RemoveItems,
                         ripple ? Localize("$$$/Dravo/DravoRippleDeleteActionName=Delete and Close Gap")
                                : Localize("$$$/Dravo/DravoDeleteActionName=Delete"));
}

}  // namespace Dravo::SequenceActions
