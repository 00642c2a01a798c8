#pragma once
// Rotation of clips by 90 degrees.
#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/ISequence.h"

namespace Dravo::ComponentChainActions {

BE::Ref<BE::IAction> RotateAction(const BE::Ref<BE::IComponentChain>& chain, bool left);
// Executes the collected rotations as one undo step.
bool ExecuteRotateActions(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ICompoundAction>& compound,
                          bool left);
// Turns every selected video clip of the sequence (stills included) by 90
// degrees as one undo step; false, with nothing changed, when the selection
// holds no such clip.
bool RotateSelectedClips(const BE::Ref<BE::ISequence>& sequence, bool left);
// Whether the selection holds a clip that RotateSelectedClips turns.
bool CanRotateSelectedClips(const BE::Ref<BE::ISequence>& sequence);

}  // namespace Dravo::ComponentChainActions
