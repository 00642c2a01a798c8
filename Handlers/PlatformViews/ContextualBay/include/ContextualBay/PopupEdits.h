#pragma once
// The edits the pop-ups make on the one item they were opened for, each one
// undo step of the editor's own kinds: fades, rotation, time stretch, a
// clip's length (the later clips follow), a sound's level, a caption taken
// out. A pop-up outlives nothing it edits: an item no longer in the
// sequence is left alone.
#include <functional>

#include "BE/IAction.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/TickTime.h"

namespace Tuvex {
class Commander;
}

namespace ContextualBay {

using BE::Ref;
using qelmediatypes::TickTime;

// The master clip a clip item shows (empty for other items).
Ref<BE::IMasterClip> MasterClipOf(const Ref<BE::ITrackItem>& item);
// The item still lies in one of the sequence's tracks.
bool IsPlaced(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item);

// Puts the fade on the clip (and what is linked to it): "Fade In" or "Fade
// Out"; false when it has it already.
bool FadeItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, bool fadeIn);
// Takes both fades off; false when it had none.
bool RemoveFades(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item);
// "Rotate 90° Left" or "Right".
bool RotateItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, bool left);
// The time-stretch dialog for the clip: "Time Stretch".
bool StretchItem(Tuvex::Commander* commander, const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item);

// Gives the clip (and what is linked to it) another length from its start,
// the clips after it on every unlocked track moving along so nothing
// overlaps or opens a gap: "Duration". Its fades go (they were made for the
// old length); false, with nothing changed, when the media is too short or
// the length under a frame.
// Before it runs, alsoDo may add edits of its own to the step (the
// storyboard brings a still's caption along).
bool SetItemDuration(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, TickTime duration,
                     const std::function<void(const Ref<BE::ICompoundAction>&)>& alsoDo = {});
// Whether the clip has that fade, or either.
bool HasFade(const Ref<BE::ITrackItem>& item, bool fadeIn);
bool HasFades(const Ref<BE::ITrackItem>& item);

// A sound clip's level (1 as it was recorded): its volume, at its loudest
// where fades shape it.
float ItemLevel(const Ref<BE::ITrackItem>& item);
// Sets it, fades kept in shape, as one step of the name given.
bool SetItemLevel(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item, float level,
                  const qelcore::utility::PlatformString& undoName);

// Takes the item out without closing the room it took: "Delete".
bool RemoveItem(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item);

// A length as the pop-ups write it ("2.5 s").
qelcore::utility::PlatformString SecondsText(TickTime duration);
// A selection of the item and what is linked to it.
Ref<BE::ITrackItemSelection> SelectionWithLinks(const Ref<BE::ISequence>& sequence, const Ref<BE::ITrackItem>& item);

}  // namespace ContextualBay
