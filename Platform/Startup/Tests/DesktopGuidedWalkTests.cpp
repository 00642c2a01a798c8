// Guided edits walked as a user walks them, with the real pointer and
// keyboard on a private X server: the edit starts from its card in the
// guided-edit list, each step's control is clicked where the overlay's arrow
// points (the point found from the arrow window's place and shape on the
// screen), Next moves on, and leaving the edit asks first: No keeps it
// running, OK ends it. Each step leaves a picture
// of the screen in the test's output folder. One test per edit, so that each
// runs (and fails) on its own.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopEditor.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// Getting started on the demo project: from the first card of the list's
// first category to the last step this build's views serve. At the
// timeline's steps the playhead and the clip's edge are dragged where the
// arrow points, then Next; the walk stops at the transition step (the
// clip-options walks carry the edit on from there). On the way, leaving
// the edit at the zoom step is asked first: No keeps it going.
TEST_F(GuidedWalk, GettingStartedFromItsCard) {
    const std::string edit = "getting-started";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    Shot(edit, "list");
    ClickCard(*panel, 0);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "welcome");

    // The introduction: Next.
    for (const char* step : {"play"}) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to " << step;
        Shot(edit, step);
    }

    // Play, where the arrow points: the movie plays (the monitor's picture
    // moves).
    {
        std::optional<Tuvex::Point> target;
        ASSERT_TRUE(PollUntil([&] { return (target = ArrowTarget(kIntoTheBar)).has_value(); }))
            << "no arrow at the play step";
        const Tuvex::PixelBuffer before = ReadScreen();
        Click(target->x, target->y);
        EXPECT_TRUE(PollUntil([&] { return !Matches(ReadScreen(), 0, 0, before, 0, 0, ScreenW(), ScreenH()); }))
            << "the transport's button where the arrow points took no press";
        // Taken while it plays: waiting for a still screen here would wait
        // for the movie's end, and the second press would play it again.
        Shot(edit, "played", false);
        Click(target->x, target->y);
        EXPECT_TRUE(ComesToRest()) << "the second press on Play did not stop the movie";
    }

    // The playhead (a timeline step): its head, where the arrow points,
    // dragged to the right; then Next.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before));
        Shot(edit, "playhead");
        ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, 60, 0)) << "no arrow at the playhead step";
        Shot(edit, "playhead-moved");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "zoom", "Next did not move on to zoom"));

    // Zoom, where the arrow points: the slider dragged to the right zooms in
    // (the highlight goes out and the arrow hides).
    ASSERT_TRUE(DragWhereTheArrowPoints(kIntoTheSlider, 40, 0).has_value()) << "no arrow at the zoom step";
    EXPECT_TRUE(PollUntil([&] { return FindWindow(kArrow) == 0; })) << "the zoom slider took no press";
    Shot(edit, "zoomed");

    // Leaving asks first; No keeps the edit.
    {
        std::optional<Tuvex::Point> close = InfoClose();
        ASSERT_TRUE(close);
        Click(close->x, close->y);
        Window question = 0;
        ASSERT_TRUE(PollUntil([&] { return (question = FindWindow(kBox)) != 0; })) << "leaving did not ask";
        Shot(edit, "leave-question");
        Focus(question);
        Press({}, XK_Escape);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kBox) == 0; }));
        SettledScreen();
        EXPECT_NE(FindWindow(kInfo), 0u) << "No ended the guided edit";
        Shot(edit, "stayed");
    }

    // The clip's end edge, where the arrow points, dragged to the left trims
    // the clip; then Next.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to the clip edges";
        Shot(edit, "clip-edges");
        const Tuvex::PixelBuffer screen = ReadScreen();
        const std::optional<Tuvex::Point> at = DragWhereTheArrowPoints(kPastTheTip, -40, 0);
        ASSERT_TRUE(at) << "no arrow at the clip-edge step";
        EXPECT_TRUE(ChangesNear(screen, *at)) << "the clip's edge where the arrow points took no drag";
        Shot(edit, "trimmed");
    }
    // The split: Next. The scissors sit on the playhead, and where the
    // playhead stands after the play step depends on when the movie took the
    // second press, so the zoomed view may not show them: their click is
    // left to the timeline's own tests.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "split", "Next did not move on to the split"));
    // The transition step points into clip options: the clip-options walks
    // go on from there.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "transitions", "Next did not move on to the transitions"));

    // Leaving now, OK: the edit ends.
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

// Effects mask on the demo project, from its card (the last of the last
// category), in the Expert view already, so it opens at the mask step: the
// clip's menu where the arrow points applies the mask; the
// mask rectangle is the monitor's, which this build's monitor does not
// draw, so Next passes it; the effects step points into clip options,
// whose walks go on from there. Leaving there,
// OK: the edit ends.
TEST_F(GuidedWalk, EffectsMaskFromItsCard) {
    const std::string edit = "effects-mask";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    ASSERT_NO_FATAL_FAILURE(StartEffectsMaskFromItsCard(edit, main));
    ASSERT_NO_FATAL_FAILURE(ApplyEffectsMaskWhereTheArrowPoints(edit));

    // The mask rectangle (the monitor's, not drawn here): Next. The next
    // step's Effects button is in clip options, whose walks go on.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the effects button"));

    // Leaving now, OK: the edit ends.
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

}  // namespace
}  // namespace startup_desktop_test
