#pragma once
// Fades of the selected clips: keyframes of the opacity (video) or the
// volume level (audio) that run from silent or black to the clip's level
// over its first second (fade in) or back over its last (fade out), at
// most half the clip each.
#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"

namespace Tesk {

inline constexpr BE::ActionKind kAction_Fade = 45;

// Whether every selected clip of the chosen media types (at least one)
// has that fade.
bool IsAlreadyFaded(const BE::Ref<BE::ISequence>& sequence, bool fadeIn, bool audio, bool video);
// Gives the selected clips of the chosen media types the fade (with
// replace, an existing one is made again for the clip's present length).
// Given a compound it only appends its edits there; otherwise they run as
// one undo step "Fade In" or "Fade Out". False when there was nothing to do.
bool ApplyFade(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection, bool fadeIn,
               bool audio, bool video, bool replace, const BE::Ref<BE::ICompoundAction>& compound);
// Both fades on the sequence's selection (or, with remove, both taken
// off) as one undo step.
bool ApplyFadeInOut(const BE::Ref<BE::ISequence>& sequence, bool audio, bool video, bool remove);
// Takes both fades off the selected clips. Given a compound it only
// appends its edits there; otherwise they run as one undo step.
bool RemoveFadeInFadeOut(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItemSelection>& selection,
                         const BE::Ref<BE::ICompoundAction>& compound);

}  // namespace Tesk
