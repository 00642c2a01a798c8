#pragma once
// The one-clip selection step that several guided edits share: they wait
// until the user selects exactly one fitting clip on the timeline, listening
// to the sequence's selection messages. What differs between the edits is a
// set of rules; what a refusal shows, the guard against advancing while the
// step checks itself, and whether the playhead follows stay with each edit.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/messaging/Message.h"

namespace GEW::ClipSelection {

struct Rules {
    // A clip selected together with its effects mask counts as the clip
    // under the mask.
    bool acceptEffectsMasked = true;
    // The clip must be a plain video clip (no title, still, motion title,
    // Trimwise result, no speed change); otherwise only titles and motion
    // titles are refused.
    bool plainVideoOnly = false;
    // The message sequence's selection must hold exactly one video item.
    bool oneVideoItem = true;
};

enum class Verdict {
    // One fitting clip is selected (Next on, forced).
    kAccepted,
    // Something unfitting was selected and has been cleared (Next off, forced).
    kRefused,
    // Nothing to decide on: nothing selected, no message sequence (Next off,
    // forced; nothing cleared).
    kNothing,
};

struct Decision {
    Verdict verdict = Verdict::kNothing;
    // The accepted clip (the one under the mask for a masked selection).
    BE::Ref<BE::ITrackItem> clip;
};

// Decides on a selection change of messageSequence against the active
// sequence, sets the information window's Next (forced) and clears an
// unfitting selection of the message sequence when the active sequence has
// something selected. Raises nothing: without an active sequence it reports
// the broken contract and decides nothing.
Decision Decide(const BE::Ref<BE::ISequence>& messageSequence, const Rules& rules);

// The clip a selection of one clip, or of a clip with its effects mask,
// names; empty for anything else.
BE::Ref<BE::ITrackItem> SingleClipOf(const BE::Ref<BE::ISequence>& sequence, bool acceptEffectsMasked);

// Moves the playhead to the clip's start when it stands outside the clip (a
// playhead at the clip's end counts as inside). Without a player it stays.
void MovePlayheadInto(const BE::Ref<BE::ITrackItem>& clip);

// The station a sequence announces its selection changes on; joining and
// leaving it. A listener joined twice is on it once.
bool JoinSelectionStation(const BE::Ref<BE::ISequence>& sequence, qelcore::messaging::Listener& listener);
void LeaveSelectionStation(const BE::Ref<BE::ISequence>& sequence, qelcore::messaging::Listener& listener);

// The sequence a selection message names, when the message is one.
const BE::Ref<BE::ISequence>* SelectionMessageSequence(const qelcore::messaging::Message& message);

}  // namespace GEW::ClipSelection
