/*
 * Builds and runs timeline edits, and finds the tracks, edit points and items they work on. Most
 * edits take one path: the sequence's ISequenceEditor creates an action, and ExecuteAction runs it
 * on the sequence's IExecutor with an action id and a localized name. Splits take two steps, with
 * SplitClipAction only creating an action and ExecuteSplitClipActions running the caller's
 * compound. AddTracks and the track locks skip this path and act on the sequence or track
 * directly.
 */
#include "Dravo/SequenceActions.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BE/IProject.h"
#include "Dravo/Dravo.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/EffectActions.h"
#include "Dravo/TransitionActions.h"
#include "qelcore/config/Localizer.h"

namespace Dravo::SequenceActions {

using qelmediatypes::kTime_Invalid;
using qelmediatypes::kTime_Zero;

namespace {
using qelcore::config::Localize;

// The editor default for a transition whose duration the caller left open.
TickTime EffectiveDuration(TickTime duration) {
    // Zero and negative durations both become one second; a positive one passes through unchanged.
    return duration > kTime_Zero ? duration : qelmediatypes::kTime_OneSecond;
}
}  // namespace

std::uint32_t GetFrameAlignment(const Ref<BE::ISequence>& sequence) { return sequence->GetFrameAlignment(); }

// Only creates the action; nothing changes until it is executed. The time is moved to a video
// frame unless zeroAlignment is set. The sequence must not be null.
Ref<BE::IAction> SplitClipAction(const Ref<BE::ISequence>& sequence, TickTime time, const BE::MediaType& type,
                                 std::int32_t trackIndex, bool zeroAlignment, bool linked) {
    Ref<BE::ISequenceEditor> editor{sequence};
    if (!zeroAlignment) time = time.AlignToFrame(sequence->GetVideoFrameRate());
    return editor->CreateSplitAction(time, type, trackIndex, linked);
}

bool ExecuteSplitClipActions(const Ref<BE::ISequence>& sequence, const Ref<BE::ICompoundAction>& compound,
                             TickTime /*time*/, const Ref<BE::ITrackItemSelection>& selection) {
    Ref<BE::IExecutor> executor{sequence};
    const bool ok = ExecuteAction(executor, Ref<BE::IAction>{compound}, kAction_SplitClip,
                                  Localize("$$$/Dravo/SplitClipActionName=Split Clip"));
    // The caller's selection is copied in only after the split has succeeded, so a failed split
    // does not replace the current one. A null selection skips this step.
    if (ok && selection) sequence->GetCurrentSelection()->CopyFrom(selection);
    return ok;
}

// Asks the editor without changing anything and returns its answer code as it is. A duration of 0
// is queried as one second. The transition module plays no part in the answer.
std::int32_t QueryApplyTransition(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrack>& track,
                                  const Ref<Varn::ITransitionModule>& /*transition*/, TickTime editTime,
                                  TickTime duration, float alignment, bool, bool, Ref<BE::ITrackItemGroup>*) {
    Ref<BE::ISequenceEditor> editor{sequence};
    return editor->QueryApplyTransition(Ref<BE::IClipTrack>{track}, editTime, EffectiveDuration(duration), alignment);
}

bool ApplyTransition(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrack>& track,
                     const Ref<Varn::ITransitionModule>& transition, TickTime editTime, TickTime duration,
                     float alignment, bool flag1, bool flag2, bool) {
    auto action = CreateApplyTransitionAction(sequence, track, transition, editTime, duration, alignment, flag1, flag2);
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_ApplyTransition,
                         Localize("$$$/Dravo/ApplyTransitionActionName=Apply Transition"));
}

bool RemoveTransition(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& transition) {
    // Other item types are refused here, so a clip passed by mistake is never handed to the
    // editor's transition removal.
    if (!transition || transition->GetType() != BE::kTrackItemType_Transition) return false;
    Ref<BE::ISequenceEditor> editor{sequence};
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, editor->CreateRemoveTransitionAction(transition),
                         kAction_RemoveTransition, Localize("$$$/Dravo/RemoveTransitionActionName=Remove Transition"));
}

bool ReplaceTitle(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& title,
                  const Ref<BE::IMasterClip>& replacement) {
    Ref<BE::ISequenceEditor> editor{sequence};
    // All three are checked before an action is created, so a refused call changes nothing.
    if (!editor || !title || !replacement) return false;
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, editor->CreateReplaceTitleAction(title, replacement),
                         kAction_ReplaceTitle, Localize("$$$/Dravo/ApplyTitleStyleActionName=Apply Title Style"));
}

// Returns the clip start or end closest to the time, or kTime_Invalid for a null track or one
// without clips. With clips at 0 to 10 and 20 to 30, time 14 gives distances 14, 4, 6 and 16, so
// the result is 10. At time 15 both 10 and 20 are 5 away; the strict comparison keeps 10, the one
// met first.
TickTime FindNearestEdit(const Ref<BE::IClipTrack>& track, TickTime time) {
    TickTime best = kTime_Invalid;
    if (!track) return best;
    // Subtracts the smaller time from the larger, so the distance is never negative.
    const auto distance = [](TickTime a, TickTime b) { return a > b ? a - b : b - a; };
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
        // Gaps are in the listing too, but their edges are not counted as edits of their own.
        if (item->GetType() != BE::kTrackItemType_Clip) continue;
        for (TickTime edge : {item->GetStart(), item->GetEnd()})
            if (best == kTime_Invalid || distance(edge, time) < distance(best, time)) best = edge;
    }
    return best;
}

// The ripple flag goes to the editor and also picks the action name, so the name matches what was
// done.
bool RemoveItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, bool ripple) {
    Ref<BE::ISequenceEditor> editor{sequence};
    auto action = editor->CreateRemoveItemsAction(selection, ripple, BE::kMediaType_Any, false);
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_RemoveItems,
                         ripple ? Localize("$$$/Dravo/DravoRippleDeleteActionName=Delete and Close Gap")
                                : Localize("$$$/Dravo/DravoDeleteActionName=Delete"));
}

// Adds to the selection without clearing it first. kinds is a bit mask: 1 takes clips, 2 takes
// transitions and 3 takes both. The result counts the calls to Add, so an item that was already
// selected is counted as well. A null sequence or selection gives 0.
std::int32_t SelectAllItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection,
                            TickTime start, TickTime end, std::int32_t kinds, bool withAudio, bool skipLocked) {
    if (!sequence || !selection) return 0;
    std::int32_t added = 0;
    const auto add = [&](const std::vector<Ref<BE::ITrackItem>>& items) {
        for (const auto& item : items) {
            selection->Add(item);
            ++added;
        }
    };
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        // Without withAudio only the video tracks are searched.
        if (*type == BE::kMediaType_Audio && !withAudio) continue;
        auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        for (const auto& track : group->GetTracks()) {
            if (skipLocked && Ref<BE::ITrack>{track}->IsLocked()) continue;
            if (kinds & 1) add(track->GetTrackItemsInRange(BE::kTrackItemType_Clip, start, end));
            if (kinds & 2) add(track->GetTrackItemsInRange(BE::kTrackItemType_Transition, start, end));
        }
    }
    return added;
}

// A count of zero or less adds nothing for that media type, so one call can add just video or just
// audio tracks. Each type has its own insert index; the channel type and the last three parameters
// are ignored.
void AddTracks(const Ref<BE::ISequence>& sequence, std::int32_t videoCount, std::int32_t videoIndex,
               std::int32_t audioCount, std::int32_t /*audioChannelType*/, std::int32_t audioIndex, std::int32_t,
               std::int32_t, std::int32_t) {
    if (videoCount > 0) sequence->AddTracks(BE::kMediaType_Video, videoCount, videoIndex, BE::TrackKind::kNormal);
    if (audioCount > 0) sequence->AddTracks(BE::kMediaType_Audio, audioCount, audioIndex, BE::TrackKind::kNormal);
}

// Returns the first audio track that IsBackgroundTrack accepts. A null sequence gives an empty
// reference, which LockBackgroundTrack relies on when no sequence is active.
Ref<BE::IClipTrack> GetBackgroundTrack(const Ref<BE::ISequence>& sequence) {
    if (!sequence) return {};
    auto group = sequence->GetTrackGroup(BE::kMediaType_Audio);
    if (!group) return {};
    for (const auto& track : group->GetTracks())
        if (IsBackgroundTrack(track)) return track;
    return {};
}

bool IsBackgroundTrack(const Ref<BE::IClipTrack>& track) {
    Ref<BE::ITrack> t{track};
    return t && t->GetKind() == BE::TrackKind::kSoundtrack;
}

void LockAdjustmentLayer(bool, const Ref<BE::ITrackItem>&, const Ref<BE::ISequence>&) {
    // Adjustment layers are never split by the model's splits, so there is
    // nothing to hold.
}

namespace {
// Common body of AddItems and OverwriteItems, which differ in ripple. Returns 0 on success,
// BE::kAddItems_NoTrack when there is no editor, the editor's own nonzero code when it refuses the
// items, and 5 when the action fails to execute.
std::int32_t PutItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, TickTime time,
                      std::int32_t videoTrack, std::int32_t audioTrack, bool ripple, bool targetTracksOnly,
                      const Ref<BE::ICompoundAction>& compound) {
    Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) return BE::kAddItems_NoTrack;
    // A nonzero answer is a refusal. This must run before AddIntrinsicFilters, so that a refused
    // selection does not get filters added.
    if (const auto answer = editor->CanAddItems(selection, time, videoTrack, audioTrack, BE::kMediaType_Any, nullptr))
        return answer;
    // New clips go in with the components every clip carries.
    AddIntrinsicFilters(sequence, selection);
    auto insert = editor->CreateInsertItemsAction(selection, time, videoTrack, audioTrack, ripple, true,
                                                  targetTracksOnly, BE::kMediaType_Any, false);
    Ref<BE::IAction> action = insert;
    // With a compound, the insert joins it and the whole compound is executed here, so the
    // caller's other actions run under the same action name.
    if (compound) {
        compound->AddAction(insert);
        action = Ref<BE::IAction>{compound};
    }
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_AddItems,
                         Localize("$$$/Dravo/DravoInsertActionName=Insert"))
               ? 0
               : 5;
}
}  // namespace

// Inserts with ripple on. Of the flags only targetTracksOnly is passed along; the unnamed
// parameters have no effect.
std::int32_t AddItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, TickTime time,
                      std::int32_t videoTrack, std::int32_t audioTrack, bool, bool, bool targetTracksOnly, bool, bool,
                      const std::vector<std::pair<TickTime, TickTime>>&, bool, bool,
                      const Ref<BE::ICompoundAction>& compound, bool, bool) {
    return PutItems(sequence, selection, time, videoTrack, audioTrack, true, targetTracksOnly, compound);
}

// Inserts with ripple off and always limits the edit to the target tracks.
std::int32_t OverwriteItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection,
                            TickTime time, std::int32_t videoTrack, std::int32_t audioTrack,
                            const Ref<BE::ICompoundAction>& compound) {
    return PutItems(sequence, selection, time, videoTrack, audioTrack, false, true, compound);
}

// Shifts items by a time offset and by separate video and audio track offsets. Returns 0 on
// success and 1 when the editor or selection is missing or execution fails.
std::int32_t MoveItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ISequence>&,
                       const Ref<BE::ITrackItemSelection>& selection, TickTime timeShift, std::int32_t videoTrackShift,
                       std::int32_t audioTrackShift, bool, bool, bool, bool, bool, bool, bool,
                       const Ref<BE::ICompoundAction>& compound) {
    Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor || !selection) return 1;
    auto action = editor->CreateShiftItemsAction(selection, timeShift, videoTrackShift, audioTrackShift);
    // Unlike PutItems, this only adds the move to the compound. Here 0 means it was queued;
    // nothing has moved until the caller executes the compound.
    if (compound) {
        compound->AddAction(action);
        return 0;
    }
    return ExecuteAction(Ref<BE::IExecutor>{sequence}, action, kAction_MoveItems,
                         Localize("$$$/Dravo/DravoRippleMoveInsertActionPrefix=Extract & Insert Selection"))
               ? 0
               : 1;
}

// Returns the first audio track of the narration kind, or an empty reference when there is no
// sequence, audio group or such track.
Ref<BE::IClipTrack> GetNarrationTrack(const Ref<BE::ISequence>& sequence) {
    if (!sequence) return {};
    auto group = sequence->GetTrackGroup(BE::kMediaType_Audio);
    if (!group) return {};
    for (const auto& track : group->GetTracks())
        if (Ref<BE::ITrack>{track}->GetKind() == BE::TrackKind::kNarration) return track;
    return {};
}

// Works on the active sequence. The call is logged first, so it is recorded even when there is no
// background track to lock.
void LockBackgroundTrack(bool lock) {
    Testing::RecordCall(std::string("SequenceActions::LockBackgroundTrack(") + (lock ? "true)" : "false)"));
    if (Ref<BE::ITrack> track{GetBackgroundTrack(GetActiveSequence())}) track->SetLocked(lock);
}

// Does for the narration track what LockBackgroundTrack does for the soundtrack; without such a
// track it only logs.
void LockNarrationTrack(bool lock) {
    Testing::RecordCall(std::string("SequenceActions::LockNarrationTrack(") + (lock ? "true)" : "false)"));
    if (Ref<BE::ITrack> track{GetNarrationTrack(GetActiveSequence())}) track->SetLocked(lock);
}

}  // namespace Dravo::SequenceActions
