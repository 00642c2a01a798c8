#pragma once
// Test support for the project model: the project text's builder
// (BE/ProjectTextBuilder.h, whose text Describe writes back), Describe (the
// canonical text of a sequence's tracks, items, transitions and links) and an
// invariant checker. Times that are not whole milliseconds print as #ticks.
#include <string>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/ProjectTextBuilder.h"

namespace BE::Testing {

inline TickTime Seconds(double seconds) { return TicksFromSeconds(seconds); }
std::string FormatTime(TickTime t);

std::string Describe(const Ref<ISequence>& sequence);
// Empty when the sequence is sound; else one line per broken rule.
std::vector<std::string> CheckInvariants(const Ref<ISequence>& sequence);

// The builder of the project text (BE/ProjectTextBuilder.h), under the
// name the tests know.
using ProjectBuilder = ::BE::ProjectTextBuilder;

}  // namespace BE::Testing
