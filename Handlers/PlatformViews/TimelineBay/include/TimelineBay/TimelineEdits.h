#pragma once
// What the timeline does to the sequence: selection by click, Delete and the
// move of a drag, each edit one undo step through the editing layer.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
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

}  // namespace TimelineBay
