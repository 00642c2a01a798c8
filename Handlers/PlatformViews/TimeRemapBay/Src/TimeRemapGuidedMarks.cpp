#include "TimeRemapBay/TimeRemapControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace TimeRemapBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

constexpr ZoneSpeed kSpeeds[] = {
    {kControl_Slow, 0.5}, {"1/4x", 0.25}, {kControl_HalfSpeed, 0.5}, {"1x", 1.0}, {"2x", 2.0}, {"4x", 4.0},
};

// Next adds the zone where the step asks for Add TimeZone; where it asks for
// a place, a length or a speed the step waits for the user's. At the last
// step Next works as Done: it applies the zone and ends the guided edit
// with the tool (the edit itself never completes).
constexpr GE::GuidedMark kTimeRemapMarks[] = {
    {Steps::SloMo::kCreateTZButton, GuidedReaction::kPointUntilUsed, kControl_Playhead, GE::kArrowDown},
    {Steps::SloMo::kCreateTZ2Button, GuidedReaction::kPointUntilUsed, kControl_AddTimeZone, GE::kArrowDown,
     GE::GuidedNext::kClick},
    {Steps::SloMo::kEditTZ, GuidedReaction::kPointUntilUsed, kControl_Zone, GE::kArrowDown},
    // From below: above the speeds stand Ease In and Ease Out, which the
    // step's text offers too.
    {Steps::SloMo::kChangeTZSpeed, GuidedReaction::kPointUntilUsed, kControl_HalfSpeed, GE::kArrowUp},
    {Steps::SloMo::kDone, GuidedReaction::kPoint, kControl_Done, GE::kArrowDown, GE::GuidedNext::kClick},
};

// Cancelled, the slow-motion edit goes back to the Tools panel's Time
// Remapping; applied, it ends, since the tool's steps are its last.
constexpr BaySupport::ToolSteps kTimeRemapToolSteps[] = {
    {{Steps::SloMo::kCreateTZButton, Steps::SloMo::kDone}, Steps::SloMo::kHighlightTRButton, 0},
};
}  // namespace

std::span<const ZoneSpeed> TimeRemapSpeeds() { return kSpeeds; }
std::span<const GE::GuidedMark> TimeRemapGuidedMarks() { return kTimeRemapMarks; }
std::span<const BaySupport::ToolSteps> TimeRemapToolSteps() { return kTimeRemapToolSteps; }

}  // namespace TimeRemapBay
