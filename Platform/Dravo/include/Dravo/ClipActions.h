#pragma once
// Settings of a clip that apply when it is placed in a sequence.
#include "BE/ModelTypes.h"

namespace Dravo::ClipActions {

// The video clip (a BE::IVideoClip) is scaled to the sequence's frame size,
// or not; at once, without an undo step. Nothing for an empty clip. The
// second flag is the caller's.
void SetScaleToFrameSize(const BE::Ref<>& videoClip, bool scale, bool flag);

}  // namespace Dravo::ClipActions
