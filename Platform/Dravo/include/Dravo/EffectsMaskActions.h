#pragma once
// Putting an effects mask on a clip: the editor's "Effects Mask > Apply".
#include "BE/IAction.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace Dravo::EffectsMask {

inline constexpr BE::ActionKind kAction_ApplyEffectsMask = 48;

// Places a mask clip (a master clip of the effects-mask kind) over the
// video clip's span on the next video track and groups the two, as one undo
// step; selecting both then answers IsEffectsMaskedSelection. Refused
// (false, nothing changed) for an item that is not a video clip of the
// sequence, when there is no next video track, it is locked, or something
// already lies on it within the clip's span.
bool ApplyEffectsMask(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& clip);

}  // namespace Dravo::EffectsMask
