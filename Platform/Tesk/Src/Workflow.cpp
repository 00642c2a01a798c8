#include "Tesk/Workflow.h"

#include "Dravo/Dravo.h"

namespace Tesk {

// Every workflow of this editor edits the project's active sequence.
BE::Ref<BE::ISequence> GetActiveSequenceForCurrentWorkflow() { return Dravo::GetActiveSequence(); }
BE::Ref<BE::IProject> GetProjectForCurrentWorkflow() { return Dravo::GetProject(); }

}  // namespace Tesk
