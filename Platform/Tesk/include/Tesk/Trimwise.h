#pragma once
// Edit points in Trimwise mode: the edges of the Trimwise sections, before
// or after the sequence's current time (its shared player's position; zero
// without one). The sections come from the analysis, which is outside the
// system: tests give each sequence's edges (Testing::SetTrimwiseEdges).
#include <vector>

#include "BE/ISequence.h"

namespace Tesk::Trimwise {

using qelmediatypes::TickTime;

// True and the first edge after (the last before) the current time; false,
// with time untouched, when there is none.
bool GetNextEditTime(const BE::Ref<BE::ISequence>& sequence, TickTime& time);
bool GetPreviousEditTime(const BE::Ref<BE::ISequence>& sequence, TickTime& time);

}  // namespace Tesk::Trimwise

namespace Tesk::Testing {
// The sequence's section edges (any order; replaces earlier ones).
void SetTrimwiseEdges(const BE::Ref<BE::ISequence>& sequence, std::vector<qelmediatypes::TickTime> edges);
void ResetTrimwiseEdges();
}  // namespace Tesk::Testing
