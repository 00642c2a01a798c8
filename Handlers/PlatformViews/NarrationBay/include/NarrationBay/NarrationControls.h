#pragma once
// The narration panel's controls, by the names guided edits and tests find
// them under, and the guided steps that point at it.
#include <span>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/GuidedMarks.h"

namespace NarrationBay {

// Record keeps its name while it reads Stop.
inline constexpr char kControl_Record[] = "Record";
inline constexpr char kControl_Play[] = "Play";
inline constexpr char kControl_Status[] = "NarrationStatus";

// The narration edit's recording and review steps, each lighting the
// control it asks for and finished when that control has been used.
std::span<const GE::GuidedMark> NarrationGuidedMarks();
// Those steps, which work in the panel: the desktop closing it there takes
// the edit back to Tools' Narration, which opens it again.
std::span<const BaySupport::ToolSteps> NarrationToolSteps();

}  // namespace NarrationBay
