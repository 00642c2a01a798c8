#include "Tesk/Workflow.h"

#include "Dravo/Dravo.h"

namespace Tesk {

// Every workflow of this editor edits the project's active sequence.
BE::Ref<BE::ISequence> GetActiveSequenceForCurrentWorkflow() { return Dravo::GetActiveSequence(); }

}  // namespace Tesk
