// The basic guided edits walked from their cards to "You're Done!" on the
// private X server, with the real pointer and keyboard only: each step's
// control is found where the overlay's arrow points, and what the step did
// is read back from the timeline on the screen. Each step leaves a picture
// of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// The Basics category's cards, in the list's order.
constexpr int kTrimClipsCard = 1;
constexpr int kAddTransitionCard = 2;

class MoreWalk : public GuidedWalk {
protected:
    // The edit from its card in the first category, at its first step.
    void StartFromCard(const std::string& edit, const Tuvex::Rect& main, int card) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        ClickCard(*panel, card);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "welcome");
    }

    // How much of a row of clips the timeline fills: its clips' lengths on
    // the screen, edits left out.
    int FilledAlong(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = SettledScreen();
        int filled = 0;
        for (int x = main.x; x < main.x + main.width; ++x) filled += IsClipFill(line.Raw(x, y)) ? 1 : 0;
        return filled;
    }
};

// Trim and split clips from its card: the introduction by Next; the clip's
// left edge, where the arrow points, dragged right, and its right edge
// dragged left, each shortening 'Video 1'; the scissors step by Next (its
// section to delete is reached only by splitting twice, which the
// timeline's own tests cover); "You're Done!" and Next ends the edit.
TEST_F(MoreWalk, TrimClipsFromItsCardToItsEnd) {
    const std::string edit = "trim-clips";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kTrimClipsCard));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "trim-beginning", "Next did not move on to trimming the beginning"));

    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back();
    const int untrimmed = FilledAlong(main, video1);
    ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, 40, 0)) << "no arrow at the clip's left edge";
    const int trimmedLeft = FilledAlong(main, video1);
    EXPECT_LT(trimmedLeft, untrimmed - 20) << "dragging the left edge did not shorten 'Video 1'";
    Shot(edit, "trimmed-beginning");

    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "trim-end", "Next did not move on to trimming the end"));
    ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, -40, 0)) << "no arrow at the clip's right edge";
    EXPECT_LT(FilledAlong(main, video1), trimmedLeft - 20) << "dragging the right edge did not shorten 'Video 1'";
    Shot(edit, "trimmed-end");

    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "split", "Next did not move on to the split"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next at the split did not move on to the end"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Trim", "Trim"}));
    EXPECT_TRUE(ShowedSteps({"Trimming Unwanted Frames", "Trim from the Beginning", "Trim from the End",
                             "Trim from the Middle", "You're Done!"}));
}

// Add transitions from its card: the introduction's Transitions, where the
// arrow points, opens the transitions; one dragged from where the arrow
// points onto the second edit of 'Video 1' shows there; the adjustment
// panel's Done, where the arrow points, reaches "You're Done!", and Next
// ends the edit.
TEST_F(MoreWalk, AddTransitionFromItsCardToItsEnd) {
    // On the editor's own size of screen, each click held as a person holds it.
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "add-transition";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kAddTransitionCard));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "transition-list", "Transitions did not move on"));
    ASSERT_NO_FATAL_FAILURE(DropTransitionOnTheSecondEdit(edit, main));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "done", "the adjustment panel's Done did not move on"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Apply Transition"}));
    EXPECT_TRUE(ShowedSteps({"Creating Transitions between clips", "Working with the Transitions Panel",
                             "Tweaking the transition", "You're Done!"}));
}

}  // namespace
}  // namespace startup_desktop_test
