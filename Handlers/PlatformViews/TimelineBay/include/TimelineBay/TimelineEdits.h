#pragma once
// What the timeline does to the sequence: selection by click, Delete, the
// move of a drag, edge trims, the split at the playhead and the clip menu's
// edits, each one undo step through the editing layer.
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "Dravo/ClipSpeed.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace TimelineBay {

// A plain click selects the item (with its linked clips) alone; Control
// toggles it in the selection; Shift adds it. A click on nothing with no
// modifier clears the selection. The change is announced on the sequence's
// station.
void ClickSelect(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item,
                 Tuvex::KeyModifiers mods);

// Removes the selected items, closing the gaps they leave, as one undo step.
// False when nothing is selected or the edit was refused.
bool DeleteSelection(const BE::Ref<BE::ISequence>& sequence);

// Moves the selected items by the time shift (rounded to whole video frames)
// and by trackShift tracks of the media type the drag began on, as one undo
// step. False when nothing moved: no shift, nothing selected, or a clip
// would land before zero, on another clip or off the tracks.
bool MoveSelection(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime timeShift, bool video,
                   std::int32_t trackShift);

// Moves the start of the item (with its linked clips) by headDelta and its
// end by tailDelta, rounded to whole video frames, as one undo step "Trim".
// The item and its linked clips become the selection. False when nothing
// changed: no shift, or the trim was refused.
bool TrimItem(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item,
              qelmediatypes::TickTime headDelta, qelmediatypes::TickTime tailDelta);

// Splits every clip the time lies strictly inside (with its linked clips)
// as one undo step. False when no clip lies there.
bool SplitAt(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time);

// Removes the audio clips of the selection (the sound linked to its video),
// leaving their place empty, as one undo step; the video stays selected.
// False when the selection holds no audio.
bool DeleteSelectedAudio(const BE::Ref<BE::ISequence>& sequence);

// Puts an effects mask over the first selected video clip, as one undo step.
bool ApplyEffectsMaskToSelection(const BE::Ref<BE::ISequence>& sequence);

// Places the clips one after another from the time (whole video frames) on
// the track: their pictures on the video track of that index, their sound
// on the audio track of that index (a drop on an audio track puts the
// pictures on Video 1), as one undo step; what lies after them on those
// tracks moves on to make room. False when the sequence refuses
// (another clip in the way) or no clip was given.
bool PlaceClips(const BE::Ref<BE::ISequence>& sequence, const std::vector<BE::Ref<BE::IMasterClip>>& clips,
                qelmediatypes::TickTime time, bool video, std::int32_t trackIndex);

// What placing scores came to.
enum class ScorePlacement {
    kPlaced,
    kRefused,        // no score, or the sequence refuses (another clip in the way)
    kAssetsMissing,  // a score's assets are not on this computer
};

// Places the scores one after another from the time (whole video frames)
// on the audio track of that index, as one undo step: the scores the
// project does not hold yet join its assets in that step, so its undo takes
// them back too. They lie over what that track holds there (cut where they
// end); nothing else moves, so sound after them stays with its pictures.
// They never lie over the pictures' own sound (sound linked to a video
// clip): where that track holds some there, they go on the first audio
// track that holds none there.
// Nothing changes unless they are placed; a score placed alone has its
// settings offered (Tesk::DoConformDialogForScore).
ScorePlacement PlaceScores(const BE::Ref<BE::ISequence>& sequence, const std::vector<BE::Ref<BE::IMasterClip>>& scores,
                           qelmediatypes::TickTime time, std::int32_t audioTrack);

// Copies the selected clips to the editor's clipboard. False when nothing
// is selected.
bool CopySelection(const BE::Ref<BE::ISequence>& sequence);
// Whether the clipboard's clips can go in at the time.
bool CanPasteAt(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time);
// Inserts the clipboard's clips at the time (whole video frames) on the
// tracks they were copied from, what lies after moving on, as one undo step
// "Paste". False when the clipboard is empty or the sequence refuses.
bool PasteAt(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime time);

// Asks the dialog for a speed and applies it to the selected clips, as one
// undo step "Time Stretch". False when nothing changed.
bool StretchSelection(const BE::Ref<BE::ISequence>& sequence, Dravo::IClipSpeedDialog& dialog);

}  // namespace TimelineBay
