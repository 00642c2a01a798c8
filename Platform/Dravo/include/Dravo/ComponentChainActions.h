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

}  // namespace Dravo::ComponentChainActions
