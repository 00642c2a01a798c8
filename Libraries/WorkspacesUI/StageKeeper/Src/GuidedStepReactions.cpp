/*
 * Answers from one constant table whether the workspace manager has a given reaction at a
 * guided-edit step. ReactsAt looks for the step's row and tests the asked bit in it. A check at
 * compile time refuses a table with two rows for one step, so the first row found holds the whole
 * answer.
 */
#include "GuidedStepReactions.h"

#include <span>

#include "CoachMarks/GEStepIDs.h"

namespace WM::internal {

namespace {

namespace Steps = GE::Steps;

// One table row; several reactions at the same step are joined with | in the one reactions value.
struct StepReaction {
    Steps::StepID step;
    Reactions reactions;
};

constexpr StepReaction kStepReactions[] = {
    {Steps::VideoTitle::kHighlightAssetsButton, kDoneOnProjectAssets},
    {Steps::VideoTitle::kDragBlackVideo, kProjectAssetsReachable},
    {Steps::AdjustmentLayer::kHighlightProjectAssetsButton, kDoneOnProjectAssets},
    {Steps::AddSortedMedia::kHighlightProjectAssetsButton, kDoneOnProjectAssets},
    {Steps::BackgroundFade::kHighlightProjectAssetsButton, kDoneOnProjectAssets},
    {Steps::GlassPan::kHighlightProjectAssetsButton, kNextOnProjectAssets},
    {Steps::AddMedia::kHighlightAddMediaButton, kDoneOnAddMedia},
    {Steps::AddSortedMedia::kHighlightAddMediaButton, kDoneOnAddMedia},
    {Steps::AddMedia::kOpenAddMediaSrc, kTellCapturePanel},
    {Steps::AddSortedMedia::kOpenAddMediaSrc, kTellCapturePanel},
    {Steps::GettingStarted::kHighlightPublishPanel, kDoneOnPublish},
    {Steps::BounceBack::kExportToAnimated, kDoneOnPublish},
    {Steps::SocialPostable::kEnablePublishPanel, kDoneOnPublish},
    // The step points at the monitor from beside it.
    {Steps::AddPip::kHighlightMonitor, kInfoWindowStays},
};

// Compares each row with those after it, so every pair is checked once. It is constexpr so that
// the assertion below can stop the build.
constexpr bool EachStepOnce(std::span<const StepReaction> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].step == rows[j].step) return false;
    return true;
}
static_assert(EachStepOnce(kStepReactions), "a step has one row, with all that the manager does then");

}  // namespace

// A step without a row has no reaction. Asking for kNoReaction gives false at every step, since no
// bit is tested.
bool ReactsAt(std::uint32_t step, Reaction reaction) {
    for (const auto& row : kStepReactions)
        if (row.step == step) return (row.reactions & reaction) != 0;
    return false;
}

}  // namespace WM::internal
