#pragma once
// The project and sequence the current workflow (the workspace in front)
// works on: the editing layer's active ones.
#include "BE/IProject.h"
#include "BE/ISequence.h"

namespace Tesk {

// Empty when no sequence (project) is active.
BE::Ref<BE::ISequence> GetActiveSequenceForCurrentWorkflow();
BE::Ref<BE::IProject> GetProjectForCurrentWorkflow();

}  // namespace Tesk
