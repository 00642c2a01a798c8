#pragma once
// The moment-trimming tool's controls, by the names guided edits and tests
// find them under, and the guided steps that point at it.
#include <span>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/GuidedMarks.h"

namespace MomentTrimBay {

inline constexpr char kControl_BestScenes[] = "best scenes";
inline constexpr char kControl_VideoStyle[] = "Video Style";
// How many of the scenes the analysis marks.
inline constexpr char kControl_SceneSlider[] = "Best Scenes Slider";
inline constexpr char kControl_MarkManually[] = "Mark Manually";
inline constexpr char kControl_Preview[] = "Preview";
inline constexpr char kControl_ExportMerged[] = "Export Merged";
inline constexpr char kControl_Cancel[] = "Cancel";

// The action camera edit's scene steps, each lighting the control it asks
// for (the marking step the scenes, then, once they are changed, the slider
// and Mark Manually its text names); Export Merged finishes its step when
// used.
std::span<const GE::GuidedMark> MomentTrimGuidedMarks();
// The guided steps inside the tool, for where its Cancel and Export Merged lead.
std::span<const BaySupport::ToolSteps> MomentTrimToolSteps();

}  // namespace MomentTrimBay
