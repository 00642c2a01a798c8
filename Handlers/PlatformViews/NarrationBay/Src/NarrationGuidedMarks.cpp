#include "NarrationBay/NarrationControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace NarrationBay {

namespace {
namespace Steps = GE::Steps::AddNarration;
using GE::GuidedReaction;

// Record finishes its step once the recording is on the narration track;
// Play once the review has started. Next starts the review, but only the
// user records.
constexpr GE::GuidedMark kNarrationMarks[] = {
    {Steps::kStartRecording, GuidedReaction::kPointUntilUsed, kControl_Record, GE::kArrowLeft},
    {Steps::kReviewRecording, GuidedReaction::kPointUntilUsed, kControl_Play, GE::kArrowLeft, GE::GuidedNext::kClick},
};

constexpr BaySupport::ToolSteps kNarrationToolSteps[] = {
    {{Steps::kStartRecording, Steps::kReviewRecording}, Steps::kHighlightNarrationButton, Steps::kDone},
};
}  // namespace

std::span<const GE::GuidedMark> NarrationGuidedMarks() { return kNarrationMarks; }
std::span<const BaySupport::ToolSteps> NarrationToolSteps() { return kNarrationToolSteps; }

}  // namespace NarrationBay
