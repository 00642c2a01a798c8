#include "GuidedStepReactions.h"

#include <span>

namespace StoryrailBay::internal {

namespace {

namespace Steps = GE::Steps;
namespace Tour = Steps::GettingStarted;
namespace Trim = Steps::TrimClips;
namespace Pip = Steps::AddPip;
namespace Freeze = Steps::MTFreezeFrame;
namespace Social = Steps::SocialPostable;
namespace Title = Steps::AddTitle;

constexpr Reactions kCurrentTimeStep = kPulseCurrentTime | kMoveEndsHighlight;
constexpr Reactions kSplitIconStep = kMoveEndsHighlight | kGrowItemMarker | kGuidedSplit;

constexpr StepReaction kStepReactions[] = {
    // The current time and the split icon.
    {Tour::kHighlightCTI, kCurrentTimeStep},
    {Pip::kHighlightCTI, kCurrentTimeStep | kGuidedSplit},
    {Freeze::kHighlightCTI, kCurrentTimeStep},
    {Social::kHighlightCTI, kCurrentTimeStep},
    {Tour::kHighlightSplitIcon, kSplitIconStep},
    {Trim::kHighlightSplitIcon, kSplitIconStep},
    {Freeze::kHighlightSplitIcon, kSplitIconStep},
    // A clip's edges, and the span trimmed from its middle.
    {Tour::kHighlightClipEdges, kNoReaction, ArrowTarget::kRightEdge, HighlightFrame::kRightEdge},
    {Trim::kTrimFromEnd, kNoReaction, ArrowTarget::kRightEdge, HighlightFrame::kRightEdge},
    {Social::kTrimClipRight, kNoReaction, ArrowTarget::kRightEdge, HighlightFrame::kRightEdge},
    {Trim::kTrimFromBeginning, kNoReaction, ArrowTarget::kLeftEdge, HighlightFrame::kLeftEdge},
    {Social::kTrimClipLeft, kNoReaction, ArrowTarget::kLeftEdge, HighlightFrame::kLeftEdge},
    {Trim::kTrimFromMiddle, kDoneOnDelete, ArrowTarget::kHide, HighlightFrame::kSpan},
    // A clip to select: the ones not selected pulse.
    {Steps::AdjustColorContrast::kSelectClip, kNoReaction, ArrowTarget::kNone, HighlightFrame::kUnselectedClips},
    {Steps::ColorPop::kSelectClip, kNoReaction, ArrowTarget::kNone, HighlightFrame::kUnselectedClips},
    {Steps::SloMo::kSelectClip, kNoReaction, ArrowTarget::kNone, HighlightFrame::kUnselectedClips},
    {Steps::ActionCam::kSelectClip, kNoReaction, ArrowTarget::kNone, HighlightFrame::kUnselectedClips},
    // Drops the step waits for, and drops it refuses. A transition's drop
    // completes only a step that asks for one between two clips and has no
    // Next of its own: the luma-key edit's drop step ends with its Next once
    // an image is chosen, and its next step with Apply in the transition's
    // panel.
    {Steps::AddTransition::kOpenTransitionPanel, kAwaitTransitionDrop},
    {Tour::kOpenTransitionPanel, kAwaitTransitionDrop},
    {Steps::AddScore::kOpenAudioPanel, kAwaitScoreDrop},
    {Steps::Timelapse::kOpenMusicPanel, kAwaitScoreDrop},
    {Freeze::kOpenTitlePanel, kAwaitMotionTitleDrop | kOutsideDropsOnVideoOnly},
    {Pip::kHighlightMonitor, kRefuseDrops | kGuidedSplit},
    {Social::kOpenTitlePanel, kRefuseDrops},
    // What a double-click may open.
    {Steps::AddTransition::kDragDropTransition, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone,
     DoubleClickOpens::kNothing},
    {Tour::kDragDropTransition, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone, DoubleClickOpens::kNothing},
    {Steps::AddScore::kAdjustIntensity, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone,
     DoubleClickOpens::kNothing},
    {Title::kDragDropTitle, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone, DoubleClickOpens::kTitles},
    {Title::kApplyTitleStyle, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone, DoubleClickOpens::kTitles},
    {Title::kApplyTitleTextProperties, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone,
     DoubleClickOpens::kTitles},
    {Title::kApplyTitleAnimation, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone, DoubleClickOpens::kTitles},
    {Title::kDone, kNoReaction, ArrowTarget::kNone, HighlightFrame::kNone, DoubleClickOpens::kTitles},
    {Freeze::kDragDropTitle, kFinishMotionTitleOnEdit, ArrowTarget::kNone, HighlightFrame::kNone,
     DoubleClickOpens::kTitles},
    {Social::kDragDropTitle, kFinishMotionTitleOnEdit, ArrowTarget::kNone, HighlightFrame::kNone,
     DoubleClickOpens::kTitles},
};

// Every step of the picture-in-picture edit but its welcome: a split is the
// guided edit's to make all through it.
constexpr Steps::StepSpan kGuidedSplitSpan{Pip::kIntroduction, Pip::kDone};

constexpr bool EachStepOnce(std::span<const StepReaction> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].step == rows[j].step) return false;
    return true;
}
static_assert(EachStepOnce(kStepReactions), "a step has one row, with all that the storyboard does then");

constexpr bool RowsInSpanSplit(std::span<const StepReaction> rows, Steps::StepSpan span) {
    for (const auto& row : rows)
        if (Steps::IsStepOf(span, row.step) && !(row.reactions & kGuidedSplit)) return false;
    return true;
}
static_assert(RowsInSpanSplit(kStepReactions, kGuidedSplitSpan), "a row of the span keeps its guided split");

constexpr StepReaction kNoRow{};
constexpr StepReaction kGuidedSplitRow{0, kGuidedSplit};

}  // namespace

const StepReaction& ReactionAt(std::optional<std::uint32_t> step) {
    if (!step) return kNoRow;
    for (const auto& row : kStepReactions)
        if (row.step == *step) return row;
    return Steps::IsStepOf(kGuidedSplitSpan, *step) ? kGuidedSplitRow : kNoRow;
}

}  // namespace StoryrailBay::internal
