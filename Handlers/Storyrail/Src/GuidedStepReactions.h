#pragma once
// The storyboard's reactions to guided-edit steps, as one table: each step
// the storyboard reacts to, once, with everything it does then. The files
// that react ask the table; the steps are named here and nowhere else in the
// storyboard's views.
#include <cstdint>
#include <optional>

#include "CoachMarks/GEStepIDs.h"

namespace StoryrailBay::internal {

// What the arrow points at on the video row.
enum class ArrowTarget { kNone, kRightEdge, kLeftEdge, kHide };
// What the video row's pulse frames.
enum class HighlightFrame { kNone, kUnselectedClips, kRightEdge, kLeftEdge, kSpan };
// What a double-click on an item may open while a guided edit runs: at a
// step without a row it is ignored.
enum class DoubleClickOpens { kIgnored, kNothing, kTitles };

using Reactions = std::uint32_t;
enum Reaction : Reactions {
    kNoReaction = 0,
    // The current-time marker pulses.
    kPulseCurrentTime = 1u << 0,
    // Moving the current time takes the step's highlight and arrow away.
    kMoveEndsHighlight = 1u << 1,
    // The item marker under the current time grows to be pointed at.
    kGrowItemMarker = 1u << 2,
    // A split is the guided edit's to make.
    kGuidedSplit = 1u << 3,
    // Nothing may be dropped on the storyboard.
    kRefuseDrops = 1u << 4,
    // Drops from outside land on the video row only.
    kOutsideDropsOnVideoOnly = 1u << 5,
    // The step waits for a transition, a score or a motion title dropped here.
    kAwaitTransitionDrop = 1u << 6,
    kAwaitScoreDrop = 1u << 7,
    kAwaitMotionTitleDrop = 1u << 8,
    // A double-click on a motion title first finishes the title being edited.
    kFinishMotionTitleOnEdit = 1u << 9,
    // Deleting from the storyboard finishes the step.
    kDoneOnDelete = 1u << 10,
};

struct StepReaction {
    GE::Steps::StepID step = 0;
    Reactions reactions = kNoReaction;
    ArrowTarget arrow = ArrowTarget::kNone;
    HighlightFrame frame = HighlightFrame::kNone;
    DoubleClickOpens doubleClick = DoubleClickOpens::kIgnored;
};

// The step's row; an empty row (no reaction) for a step the storyboard does
// nothing at, and for no step (no guided edit runs).
const StepReaction& ReactionAt(std::optional<std::uint32_t> step);

inline bool ReactsAt(std::optional<std::uint32_t> step, Reaction reaction) {
    return (ReactionAt(step).reactions & reaction) != 0;
}

}  // namespace StoryrailBay::internal
