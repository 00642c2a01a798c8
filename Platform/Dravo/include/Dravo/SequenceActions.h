#pragma once
// Sequence operations of the editing layer: splits, transitions, removal,
// selection filling and tracks.
#include <utility>
#include <vector>

#include "BE/IAction.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Dravo/SequenceTimes.h"

namespace Dravo::SequenceActions {

using BE::Ref;
using qelmediatypes::TickTime;

inline constexpr BE::ActionKind kAction_RemoveItems = 1;
inline constexpr BE::ActionKind kAction_MoveItems = 2;
inline constexpr BE::ActionKind kAction_SplitClip = 3;
inline constexpr BE::ActionKind kAction_ApplyTransition = 4;
inline constexpr BE::ActionKind kAction_RemoveTransition = 5;
inline constexpr BE::ActionKind kAction_ApplyTrackItemFilterPreset = 6;
inline constexpr BE::ActionKind kAction_Rotate = 7;
inline constexpr BE::ActionKind kAction_Paste = 8;
inline constexpr BE::ActionKind kAction_Cut = 9;
inline constexpr BE::ActionKind kAction_Clear = 10;
inline constexpr BE::ActionKind kAction_AddItems = 11;
inline constexpr BE::ActionKind kAction_ReplaceTitle = 15;

// 0 when edits may fall between frames; the callers pass "zero alignment"
// (true when this is 0) where an operation asks for an alignment flag.
std::uint32_t GetFrameAlignment(const Ref<BE::ISequence>& sequence);

// Splits the clip on the track at the time (aligned down to a video frame
// unless zeroAlignment), with its linked clips when linked.
Ref<BE::IAction> SplitClipAction(const Ref<BE::ISequence>& sequence, TickTime time, const BE::MediaType& type,
                                 std::int32_t trackIndex, bool zeroAlignment, bool linked);
// Executes the collected splits as one undo step, then makes the given
// selection the sequence's selection.
bool ExecuteSplitClipActions(const Ref<BE::ISequence>& sequence, const Ref<BE::ICompoundAction>& compound,
                             TickTime time, const Ref<BE::ITrackItemSelection>& selection);

// 0 when the transition may be applied at the edit (a zero duration takes
// the default of one second). The flags are the caller's; group is not written.
std::int32_t QueryApplyTransition(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrack>& track,
                                  const Ref<Varn::ITransitionModule>& transition, TickTime editTime,
                                  TickTime duration, float alignment, bool flag1, bool flag2,
                                  Ref<BE::ITrackItemGroup>* group);
// Applies it as one undo step; false when refused.
bool ApplyTransition(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrack>& track,
                     const Ref<Varn::ITransitionModule>& transition, TickTime editTime, TickTime duration,
                     float alignment, bool flag1, bool flag2, bool flag3);
// Removes the transition as one undo step.
bool RemoveTransition(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& transition);
// The title clip shows the replacement title (a style applied) as one undo
// step; false when refused (no title, a locked track, not of the sequence).
bool ReplaceTitle(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& title,
                  const Ref<BE::IMasterClip>& replacement);
// The clip boundary on the track nearest to the time; kTime_Invalid on an empty track.
TickTime FindNearestEdit(const Ref<BE::IClipTrack>& track, TickTime time);

// Removes the selected items as one undo step, closing the gaps with ripple.
bool RemoveItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, bool ripple);

// Adds to the selection every clip of the sequence that overlaps [start, end).
// kinds 1 takes clips; with skipLocked clips on locked tracks are left out;
// withAudio false leaves audio tracks out. The sequence's own selection is
// untouched unless it is the one passed. Answers how many items it found
// and added (callers may ignore it).
std::int32_t SelectAllItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection,
                    TickTime start, TickTime end, std::int32_t kinds, bool withAudio, bool skipLocked);

// Not undoable: video tracks to add and where, then audio tracks with their
// channel type and place, then submix tracks likewise (ignored here).
void AddTracks(const Ref<BE::ISequence>& sequence, std::int32_t videoCount, std::int32_t videoIndex,
               std::int32_t audioCount, std::int32_t audioChannelType, std::int32_t audioIndex,
               std::int32_t submixCount, std::int32_t submixChannelType, std::int32_t submixIndex);

// The soundtrack (background music) track; empty when the sequence has none.
Ref<BE::IClipTrack> GetBackgroundTrack(const Ref<BE::ISequence>& sequence);
bool IsBackgroundTrack(const Ref<BE::IClipTrack>& track);
// Inserts the items at time with their first video (audio) item on that
// track index, as one undo step "Insert"; with targetTracksOnly only the
// receiving tracks move. Given a compound, the insertion is appended to it
// and the compound runs as that one step. 0 when done; the sequence
// editor's CanAddItems answer (or 5 when the edit was refused) otherwise.
// The other flags and the time ranges are the caller's.
std::int32_t AddItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection, TickTime time,
                      std::int32_t videoTrack, std::int32_t audioTrack, bool flag1, bool flag2, bool targetTracksOnly,
                      bool flag4, bool autoFix, const std::vector<std::pair<TickTime, TickTime>>& ranges, bool flag5,
                      bool flag6, const Ref<BE::ICompoundAction>& compound, bool flag7, bool flag8);
// Puts the items in at time as AddItems does, as the same undo step
// "Insert", but moves nothing: they overwrite what lies under them on their
// tracks. 0 when done, as AddItems answers otherwise.
std::int32_t OverwriteItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItemSelection>& selection,
                            TickTime time, std::int32_t videoTrack, std::int32_t audioTrack,
                            const Ref<BE::ICompoundAction>& compound);
// Moves only the given items by timeShift (and the track shifts) as one undo
// step "Extract & Insert Selection", or appends the move to the compound
// when one is given (the caller runs it). 0 when done or when nothing
// moves; 1, with nothing changed, when an item would land on a clip that
// does not move or on a locked or missing track.
std::int32_t MoveItems(const Ref<BE::ISequence>& sequence, const Ref<BE::ISequence>& target,
                       const Ref<BE::ITrackItemSelection>& selection, TickTime timeShift, std::int32_t videoTrackShift,
                       std::int32_t audioTrackShift, bool flag1, bool flag2, bool flag3, bool flag4, bool flag5,
                       bool flag6, bool flag7, const Ref<BE::ICompoundAction>& compound);

// The narration track; empty when the sequence has none.
Ref<BE::IClipTrack> GetNarrationTrack(const Ref<BE::ISequence>& sequence);
// Lock (unlock) the active sequence's background and narration tracks; not undoable.
void LockBackgroundTrack(bool lock);
void LockNarrationTrack(bool lock);

// Keeps adjustment layers out of a split across all tracks.
void LockAdjustmentLayer(bool lock, const Ref<BE::ITrackItem>& item, const Ref<BE::ISequence>& sequence);

}  // namespace Dravo::SequenceActions
