#pragma once
// The storyboard's edits and queries on a sequence: stateless functions that
// read the sequence's own selection and run each user command as one undo
// step through the editing layer.
#include <cstdint>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "StoryrailBay/StoryrailEditOccurringInfo.h"

namespace StoryrailBay::StoryrailBackend {

using BE::Ref;
using qelcore::utility::PlatformString;
using qelmediatypes::TickTime;
using SequenceRef = Ref<BE::ISequence>;

// Clipboard. An empty sequence: the commands do nothing and answer true, the
// checks answer false.
bool CopyItems(SequenceRef sequence);
bool CanCopyItems(SequenceRef sequence);
bool CutItems(SequenceRef sequence);
bool CanCutItems(SequenceRef sequence);
bool PasteItems(SequenceRef sequence, TickTime time);
bool CanPasteItems(SequenceRef sequence, TickTime time);
// The clipboard's span; false (outputs untouched) when it is empty.
bool GetClipboardSelection(SequenceRef sequence, TickTime& start, TickTime& end);

// Delete and close the gap ("Delete and Close Gap"); false for an empty selection.
bool RippleDeleteSelection(SequenceRef sequence);
// Removes the selected audio items, keeping the other selected items selected.
void ClearSelectedAudioItems(SequenceRef sequence);
bool SelectionHasAudioItems(SequenceRef sequence);
// Splits at the razor time for `time`: the selected clips under it, else every
// clip under it on every track. False when nothing was split (splitTime untouched).
bool SplitAtCurrentTime(SequenceRef sequence, TickTime time, TickTime& splitTime);

// Transitions and clip commands.
bool ApplyDefaultTransition(SequenceRef sequence);
bool CanApplyDefaultTransition(SequenceRef sequence);
bool RotateSelection(SequenceRef sequence, bool left);
bool CanRotateSelection(SequenceRef sequence);
bool ApplyAutoFix(SequenceRef sequence);
bool CanApplyAutoFix(SequenceRef sequence);
bool BreakApartMTItems(SequenceRef sequence);
bool SelectionHasMTItems(SequenceRef sequence);
// Opens the single selected clip's source file in the application that edits it.
bool EditOriginal(SequenceRef sequence);
bool CanEditOriginal(SequenceRef sequence);
void RemoveAllDVDMarkers(SequenceRef sequence);
// Whether the sequence has at least one disc marker (the 'CDMA' status).
bool HasDVDMarkers(SequenceRef sequence);
// The exported name of HasDVDMarkers: a yes or no, not a count.
inline bool GetDVDMarkerCount(SequenceRef sequence) { return HasDVDMarkers(sequence); }
bool CanApplyFades(SequenceRef sequence, bool audioOnlyQualifies, bool videoOnlyQualifies);
bool CanApplyEffectsMaskCommand(SequenceRef sequence);
bool SelectionHasOnlyTransitions(SequenceRef sequence);
// The transition touching the edit at editTime (within a frame); with
// afterOnly only the head transition of the clip that begins there.
Ref<BE::ITrackItem> FindTransitionAtEdit(const Ref<BE::IClipTrack>& track, TickTime editTime, bool afterOnly);
// 2 for alignment 0.0, 0 for 1.0, 1 otherwise.
std::int32_t GetTransitionAlignmentKind(const Ref<BE::ITrackItem>& transition);

// Selection operations and notifications. modKeys: the key bits (the low byte)
// of Tuvex::KeyModifiers: 0x02 Shift, 0x04 Ctrl, 0x10 Alt.
void AddToSelectionInBackend(SequenceRef sequence, const Ref<BE::ITrackItem>& item, const std::uint8_t* modKeys);
bool SelectGroupSkippingLockedTracks(const Ref<BE::ITrackItemGroup>& group, SequenceRef sequence,
                                     const Ref<BE::ITrackItemSelection>& selection);
void SyncOtherVideoTracksWithSelection(SequenceRef sequence, std::int32_t trackIndex,
                                       Ref<BE::ITrackItemSelection>& selection, bool skipBackgroundAudio);
void CollectTrackItemsUnderSelection(SequenceRef sequence, std::int32_t trackIndex,
                                     Ref<BE::ITrackItemSelection>& selection);
bool IsSingleClipSelection(SequenceRef sequence);
void NotifySelectionChanged(SequenceRef sequence);
void FillEditOccurringInfo(SequenceRef sequence, std::int32_t kind, const BE::MediaType& mediaType, std::int64_t value,
                           qelcore::classref::Unknown* reference, StoryrailEditOccurringInfo& info);
void BroadcastMoveEditOccurring(SequenceRef sequence, const StoryrailEditOccurringInfo& info, bool flag1, bool flag2);

// Item texts.
void BuildItemToolTipText(SequenceRef sequence, const Ref<BE::ITrackItem>& item, PlatformString& text);
void GetSpeedToolTipText(const Ref<BE::IChildClip>& childClip, PlatformString& text);
void GetHoldToolTipText(const Ref<BE::IChildClip>& childClip, PlatformString& text);
void GetGainToolTipText(const Ref<BE::IChildClip>& childClip, PlatformString& text);
void GetTimecodesToolTipText(SequenceRef sequence, const Ref<BE::ITrackItem>& item, PlatformString& text);
void FormatItemTimeText(SequenceRef sequence, const Ref<BE::ITrackItem>& item, PlatformString& text);
// The pieces of the texts, for callers that have the numbers already.
PlatformString FormatSpeedText(double speed, bool reversed);
PlatformString FormatGainText(float gain);

// Item tests.
bool IsStillItem(const Ref<BE::ITrackItem>& item);
bool HasMediaInterface(const Ref<BE::ITrackItem>& item);
bool IsClipTrimmed(const Ref<BE::ITrackItem>& item);
void ClassifyItemEffects(const Ref<BE::ITrackItem>& item, const std::vector<PlatformString>& effectNames,
                         bool& hasOther, bool& hasListed);
// 0 none has video, 1 all have, 2 mixed, 3 empty list.
std::int32_t ClassifyProjectItemsByVideo(const std::vector<Ref<BE::IMasterClip>>& clips);
// 0 all audio, 1 none audio, 2 mixed, 3 empty list.
std::int32_t AreAudioFileNames(const std::vector<PlatformString>& paths);

}  // namespace StoryrailBay::StoryrailBackend
