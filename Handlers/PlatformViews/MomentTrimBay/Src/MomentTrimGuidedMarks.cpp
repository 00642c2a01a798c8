#include "MomentTrimBay/MomentTrimControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace MomentTrimBay {

namespace {
namespace Cam = GE::Steps::ActionCam;
using GE::GuidedReaction;

// Marking and previewing go on by the guide's Next; while marking, each
// change moves the arrow on to the next way of changing the marks; Export Merged moves the
// edit on itself once the merged clip is in place; Next at its step works
// like a click on it.
constexpr GE::GuidedMark kMomentTrimMarks[] = {
    {Cam::kMarkZodazEvors, GuidedReaction::kPoint, kControl_BestScenes, GE::kArrowLeft},
    {Cam::kMarkZodazEvors, GuidedReaction::kPoint, kControl_SceneSlider, GE::kArrowLeft},
    {Cam::kMarkZodazEvors, GuidedReaction::kPoint, kControl_MarkManually, GE::kArrowLeft},
    {Cam::kPreviewZodazEvors, GuidedReaction::kPoint, kControl_Preview, GE::kArrowLeft},
    {Cam::kHighlightDoneButton, GuidedReaction::kPointUntilUsed, kControl_ExportMerged, GE::kArrowLeft,
     GE::GuidedNext::kClick},
};

// Cancelled, the action camera edit goes back to the Tools panel's
// Trimwise; the merged scenes exported, on to the effects.
constexpr BaySupport::ToolSteps kMomentTrimToolSteps[] = {
    {{Cam::kMarkZodazEvors, Cam::kHighlightDoneButton}, Cam::kHighlightFMButton, Cam::kHighlightEffectsButton},
};
}  // namespace

std::span<const GE::GuidedMark> MomentTrimGuidedMarks() { return kMomentTrimMarks; }
std::span<const BaySupport::ToolSteps> MomentTrimToolSteps() { return kMomentTrimToolSteps; }

}  // namespace MomentTrimBay
