/*
 * Carries out the timeline's edits on a sequence: selecting, deleting, moving, trimming, copying,
 * pasting, splitting, and placing clips and scores. Most of the functions check their input, take
 * the sequence's current selection or build one of their own, and hand it to Dravo's sequence
 * actions, which make the change. Times from a move, trim or drop are first rounded to whole video
 * frames. The current selection is shared state: ClickSelect sets it, the selection edits read it,
 * and the code that changes it here announces the change afterwards.
 */
#include "TimelineBay/TimelineEdits.h"

#include <vector>

#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/ISelection.h"
#include "BE/MediaFactory.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectsMaskActions.h"
#include "Dravo/Messages.h"
#include "Dravo/SelectionNotify.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "Tesk/Dialogs.h"
#include "BaySupport/ScoreTrack.h"
#include "Tesk/Scores.h"
#include "TimelineBay/TimelineLayout.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"

namespace TimelineBay {

namespace {
using qelmediatypes::TickTime;

// Called once a selection change is complete, so that listeners on the sequence's station see the
// final selection and not a half-built one.
void AnnounceSelection(const BE::Ref<BE::ISequence>& sequence) {
    // With auto-notify on, the selection's observer has said it already.
    if (Dravo::SequenceUtils::IsSelectionAutoNotifyOn()) return;
    const BE::Ref<BE::INotification> station{sequence};
    if (station)
        qelcore::messaging::BroadcastMessage(station->GetStationID(), Dravo::SequenceClipSelectionChangedMessage(sequence));
}

// The item with the clips linked to it.
void AddLinked(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection,
               const BE::Ref<BE::ITrackItem>& item, bool remove) {
    // Link groups are looked up for clips alone. Other items, and clips for which no group comes
    // back, are added or removed singly.
    const auto group = item->GetType() == BE::kTrackItemType_Clip ? sequence->GetLinkGroup(item, true)
                                                                   : BE::Ref<BE::ITrackItemGroup>();
    if (group && remove) selection->RemoveGroup(group);
    else if (group) selection->AddGroup(group);
    else if (remove) selection->Remove(item);
    else selection->Add(item);
}

// The time rounded to the nearest whole video frame of the sequence.
TickTime WholeFrames(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    // Without a valid frame length the time is returned as it came, which also keeps the division
    // below from dividing by zero.
    const std::int64_t frame = sequence->GetVideoFrameRate().GetTicksPerFrame();
    if (frame <= 0) return time;
    const std::int64_t ticks = time.GetTicks();
    // Integer division cuts towards zero, so half a frame is first added away from zero to round
    // both signs alike. With a frame of 1000, 1600 becomes 2000, -1600 becomes -2000 and -400
    // becomes 0.
    return TickTime((ticks >= 0 ? ticks + frame / 2 : ticks - frame / 2) / frame * frame);
}

// The list is returned by value, so a caller can clear or refill the selection and still hold the
// items it had.
std::vector<BE::Ref<BE::ITrackItem>> SelectedItems(const BE::Ref<BE::ITrackItemSelection>& selection) {
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    return group ? group->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{};
}
}  // namespace

// A null item stands for a click on empty space. Control toggles, Shift adds, and a plain click
// replaces the selection; with both keys down Control wins, as it is tested first.
void ClickSelect(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item, Tuvex::KeyModifiers mods) {
    if (!sequence) return;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection) return;
    const bool toggle = (mods & Tuvex::kKeyModControl) != 0;
    const bool extend = (mods & Tuvex::kKeyModShift) != 0;
    if (!item) {
        // Returning here also skips the announcement, since nothing has changed.
        if (toggle || extend || selection->IsEmpty()) return;
        selection->Clear();
    } else if (toggle) {
        // Whether the clicked item is selected decides for its whole link group, so linked clips
        // are added or removed together.
        AddLinked(sequence, selection, item, IsSelected(selection, item));
    } else if (extend) {
        AddLinked(sequence, selection, item, false);
    } else {
        selection->Clear();
        AddLinked(sequence, selection, item, false);
    }
    AnnounceSelection(sequence);
}

bool DeleteSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection || selection->IsEmpty()) return false;
    return Dravo::SequenceActions::RemoveItems(sequence, selection, true);
}

bool MoveSelection(const BE::Ref<BE::ISequence>& sequence, TickTime timeShift, bool video, std::int32_t trackShift) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection || selection->IsEmpty()) return false;
    // Rounding comes before the test for no movement, so a drag of less than half a frame on the
    // same track is no edit at all.
    timeShift = WholeFrames(sequence, timeShift);
    if (timeShift == qelmediatypes::kTime_Zero && trackShift == 0) return false;
    // The track shift goes to the kind of track being dragged and the other kind gets 0, so moving
    // a picture up a track leaves its sound on its own track. A result of 0 means success.
    const std::int32_t result = Dravo::SequenceActions::MoveItems(sequence, sequence, selection, timeShift,
                                                                  video ? trackShift : 0, video ? 0 : trackShift, false,
                                                                  false, false, false, false, false, false, {});
    return result == 0;
}

bool TrimItem(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item, TickTime headDelta,
              TickTime tailDelta) {
    if (!sequence || !item || item->GetType() != BE::kTrackItemType_Clip) return false;
    // Each delta is rounded by itself. If both come to zero the function leaves before
    // ClickSelect, and the user's selection stays as it was.
    headDelta = WholeFrames(sequence, headDelta);
    tailDelta = WholeFrames(sequence, tailDelta);
    if (headDelta == qelmediatypes::kTime_Zero && tailDelta == qelmediatypes::kTime_Zero) return false;
    // TrimItems works on a selection, so the item and its linked clips become the current one, and
    // they remain selected after the trim.
    ClickSelect(sequence, item, Tuvex::kKeyModNone);
    const auto selection = sequence->GetCurrentSelection();
    if (!selection) return false;
    // The edges are read before the trim and compared after it. The result therefore tells whether
    // the item really changed, and a trim that moves neither edge returns false.
    const TickTime start = item->GetStart(), end = item->GetEnd();
    Dravo::SequenceActions::TrimItems(sequence, selection, headDelta, tailDelta, false, false, false, false, false,
                                      false, {});
    return item->GetStart() != start || item->GetEnd() != end;
}

bool CopySelection(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    Dravo::Sequence clipboard(sequence);
    return clipboard.CanCopyItems() && clipboard.CopyItems();
}

bool CanPasteAt(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    if (!sequence) return false;
    // A frame alignment of 0 is passed on as a flag; PasteAt works it out the same way, so the
    // check and the paste agree.
    const bool zero = Dravo::SequenceActions::GetFrameAlignment(sequence) == 0;
    bool unused = false;
    return Dravo::Sequence(sequence).CanPasteItems(time, false, zero, &unused, Dravo::GetProject());
}

bool PasteAt(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    // The check is repeated here, so callers needn't ask CanPasteAt first; it also turns away a
    // null sequence.
    if (!CanPasteAt(sequence, time)) return false;
    const bool zero = Dravo::SequenceActions::GetFrameAlignment(sequence) == 0;
    return Dravo::Sequence(sequence).PasteItems(time, false, false, zero, Dravo::GetProject());
}

// Cuts the clips under the given time on all video and audio tracks, whatever is selected. The
// cuts are gathered into one compound action and executed together.
bool SplitAt(const BE::Ref<BE::ISequence>& sequence, TickTime time) {
    if (!sequence) return false;
    const bool zero = Dravo::SequenceActions::GetFrameAlignment(sequence) == 0;
    const auto compound = BE::NewCompoundAction();
    const auto split = BE::TrackItemSelectionFactory::CreateSelection();
    if (!compound || !split) return false;
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        const auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        for (std::int32_t index = 0; index < group->GetTrackCount(); ++index) {
            const auto track = group->GetTrack(index);
            const auto item = track ? track->GetTrackItem(BE::kTrackItemType_Clip, time) : BE::Ref<BE::ITrackItem>();
            if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
            // Both comparisons are strict because a cut on an edge would leave an empty piece. A
            // clip from 100 to 200 is cut at 150 but skipped at 100 and at 200.
            if (!(item->GetStart() < time && time < item->GetEnd())) continue;
            const BE::Ref<BE::IClipTrackItem> clip{item};
            const bool linked = clip && clip->IsLinked() && sequence->GetLinkGroup(item, true);
            // The linked flag is set when the clip says it is linked and the sequence also finds
            // its group.
            compound->AddAction(Dravo::SequenceActions::SplitClipAction(sequence, time, *type, index, zero, linked));
            split->Add(item);
        }
    }
    // No clip spans the time, so there is nothing to execute.
    if (compound->IsEmpty()) return false;
    return Dravo::SequenceActions::ExecuteSplitClipActions(sequence, compound, time, split);
}

bool DeleteSelectedAudio(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    if (!selection || selection->IsEmpty()) return false;
    // The sound goes into a selection of its own, so that RemoveItems gets the audio items without
    // the pictures selected beside them.
    const auto audio = BE::TrackItemSelectionFactory::CreateSelection();
    std::vector<BE::Ref<BE::ITrackItem>> kept;
    for (const auto& item : SelectedItems(selection)) {
        if (item->GetMediaType() == BE::kMediaType_Audio) audio->Add(item);
        else kept.push_back(item);
    }
    // With no sound selected the function ends before the current selection is touched.
    if (audio->IsEmpty()) return false;
    const bool removed = Dravo::SequenceActions::RemoveItems(sequence, audio, false);
    // The selection is rebuilt from the items that aren't sound, so it doesn't go on holding the
    // removed ones.
    selection->Clear();
    for (const auto& item : kept) selection->Add(item);
    AnnounceSelection(sequence);
    return removed;
}

bool ApplyEffectsMaskToSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return false;
    // The mask goes to the first video clip found in the selection; later ones are left alone, and
    // that one call's result is returned.
    for (const auto& item : SelectedItems(sequence->GetCurrentSelection()))
        if (item->GetType() == BE::kTrackItemType_Clip && item->GetMediaType() == BE::kMediaType_Video)
            return Dravo::EffectsMask::ApplyEffectsMask(sequence, item);
    return false;
}

bool PlaceClips(const BE::Ref<BE::ISequence>& sequence, const std::vector<BE::Ref<BE::IMasterClip>>& clips,
                TickTime time, bool video, std::int32_t trackIndex) {
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || clips.empty() || trackIndex < 0) return false;
    const auto rate = sequence->GetVideoFrameRate();
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    const auto selection =
        BE::TrackItemSelectionFactory::CreateSelection(clips, rate, BE::Ref<>(sources), true, true, sequence, false);
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    if (!selection || !items || items->GetItemCount() == 0) return false;
    const TickTime at = WholeFrames(sequence, time);
    // A drop on a video track uses its index for both kinds: video track 2 also means audio track
    // 2. A drop on audio track 2 puts any pictures on video track 0.
    const std::int32_t videoTrack = video ? trackIndex : 0;
    const std::int32_t audioTrack = trackIndex;
    bool overwriteCheck = true;
    // The editor is asked before anything is changed, with the same rounded time and tracks that
    // AddItems then receives.
    if (editor->CanAddItems(selection, at, videoTrack, audioTrack, BE::kMediaType_Any, &overwriteCheck) !=
        BE::kAddItems_OK)
        return false;
    // Only the receiving tracks make room.
    return Dravo::SequenceActions::AddItems(sequence, selection, at, videoTrack, audioTrack, true, true, true, true,
                                            false, {}, false, false, {}, false, false) == 0;
}

ScorePlacement PlaceScores(const BE::Ref<BE::ISequence>& sequence, const std::vector<BE::Ref<BE::IMasterClip>>& scores,
                           TickTime time, std::int32_t audioTrack) {
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || scores.empty() || audioTrack < 0) return ScorePlacement::kRefused;
    const auto compound = qelcore::classref::CreateClassInstanceRef<BE::ICompoundAction>(BE::kCompoundActionClassID);
    if (!compound) return ScorePlacement::kRefused;
    // The platform assembles a score's track items and the step that adds
    // it to the project; the insertion joins that step.
    std::int32_t status = 0;
    const auto selection = Tesk::GetScoreMasterClipVectorForDragDrop(scores, compound, status);
    // Tested before the check for an empty selection, so the caller can tell missing assets from a
    // plain refusal.
    if (status == Tesk::kScoreAssetsMissing) return ScorePlacement::kAssetsMissing;
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    if (!selection || !items || items->GetItemCount() == 0) return ScorePlacement::kRefused;
    const TickTime at = WholeFrames(sequence, time);
    // Never over the pictures' own sound: where the track asked for holds
    // it, the first track free of it there.
    TickTime span;
    // The durations are summed, so the track must be free for the scores laid end to end: items of
    // 10 s and 20 s need 30 s from the drop.
    for (const auto& item : items->GetAllItems()) span = span + item->GetDuration();
    const std::int32_t track = BaySupport::ScoreTrackFor(sequence, audioTrack, at, at + span);
    // A negative index means that no track was found for the span.
    if (track < 0) return ScorePlacement::kRefused;
    bool overwriteCheck = true;
    if (editor->CanAddItems(selection, at, 0, track, BE::kMediaType_Any, &overwriteCheck) != BE::kAddItems_OK)
        return ScorePlacement::kRefused;
    // An empty compound is passed as a null reference, so the insertion joins a step only when
    // there is one to join.
    const BE::Ref<BE::ICompoundAction> with = compound->IsEmpty() ? BE::Ref<BE::ICompoundAction>() : compound;
    // Laid over what the track holds there: sound after it stays with its pictures.
    if (Dravo::SequenceActions::OverwriteItems(sequence, selection, at, 0, track, with) != 0)
        return ScorePlacement::kRefused;
    // The score's settings are offered beside the drop, as the storyboard offers them.
    Tesk::DoConformDialogForScore(selection);
    return ScorePlacement::kPlaced;
}

bool StretchSelection(const BE::Ref<BE::ISequence>& sequence, Dravo::IClipSpeedDialog& dialog) {
    if (!sequence) return false;
    const auto selection = sequence->GetCurrentSelection();
    // An empty selection is turned away before the caller's dialog is handed on.
    if (!selection || selection->IsEmpty()) return false;
    return Dravo::DoClipSpeed(nullptr, Dravo::GetProject(), sequence, selection, true, dialog);
}

}  // namespace TimelineBay
