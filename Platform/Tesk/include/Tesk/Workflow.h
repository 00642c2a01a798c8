#pragma once
// The sequence the current editing workflow works on.
#include "BE/ISequence.h"

namespace Tesk {

// The active sequence of the current workflow; empty without one.
BE::Ref<BE::ISequence> GetActiveSequenceForCurrentWorkflow();

}  // namespace Tesk
