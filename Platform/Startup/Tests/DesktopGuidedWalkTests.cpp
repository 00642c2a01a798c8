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
#include "TimelineOnScreen.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// Getting started on the demo project: from the first card of the list's
// first category to the last step this build's views serve. At the
// timeline's steps the playhead and the clip's edge are dragged where the
// arrow points, then Next; the walk stops at the transition step (the
// clip-options walks carry the edit on from there). At the zoom step the
// ruler's labels name whole seconds, and the zoom slider's "-" and "+" ends
// step the timeline along one scale. On the way, leaving the edit at the
// zoom step is asked first: No keeps it going.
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
        // The screen's rest is timed from when the editor has read the
        // press: a busy one reads it seconds late, and plays on until then.
        EditorCaughtUp();
        EXPECT_TRUE(ComesToRest()) << "the second press on Play did not stop the movie";
    }

    // The header's zoom slider clicked on its "-" and "+" ends beside where the
    // arrow pointed, read on the timeline: each click is one step (the playhead,
    // a fixed time, moves by a step's factor from time zero), the scale runs ten
    // steps from the widest zoom to the closest and back the same way, and at
    // the widest the ruler's labels still name whole seconds.
    const auto walkTheZoomSlidersEnds = [&](const TimelineOnScreen& timeline, Tuvex::Point slider) {
        const std::optional<std::pair<Tuvex::Point, Tuvex::Point>> ends = FindZoomSliderEnds(ReadScreen(), slider);
        ASSERT_TRUE(ends) << "the zoom slider's ends were not found beside where the arrow pointed";
        const auto [minus, plus] = *ends;
        // A click on the end, and the playhead's distance from time zero once the
        // timeline's area has changed and come to rest; nothing when it did not
        // change. Only that area is read.
        constexpr std::chrono::seconds kNoChange{3};
        const Tuvex::Rect area = timeline.Area();
        const auto settled = [&] {
            Tuvex::PixelBuffer now = ReadScreen(area);
            PollUntil([&] {
                Tuvex::PixelBuffer again = ReadScreen(area);
                const bool same = Matches(again, 0, 0, now, 0, 0, area.width, area.height);
                now = std::move(again);
                return same;
            });
            return now;
        };
        const auto click = [&](Tuvex::Point end, std::chrono::seconds patience) -> std::optional<std::optional<int>> {
            const Tuvex::PixelBuffer before = ReadScreen(area);
            Click(end.x, end.y);
            if (!PollUntil([&] { return !Matches(ReadScreen(area), 0, 0, before, 0, 0, area.width, area.height); },
                           patience))
                return std::nullopt;
            return timeline.PlayheadDistance(settled());
        };
        // Whether a step from one distance to the next is one step in, or out.
        const auto oneStep = [](std::optional<int> from, std::optional<int> to, bool in) {
            if (!from || !to || *from < 20) return true;  // too near time zero (or out of view) to tell
            const double factor = double(*to) / double(*from);
            return in ? factor > 1.05 && factor < 4.0 : factor > 0.25 && factor < 0.95;
        };

        // Out to the widest zoom, one step a click.
        std::optional<int> at = timeline.PlayheadDistance(settled());
        int steps = 0;
        while (steps < 12) {
            const auto now = click(minus, steps == 0 ? kPatience : kNoChange);
            if (!now) break;
            EXPECT_TRUE(oneStep(at, *now, false)) << "- went from " << at.value_or(-1) << " to " << now->value_or(-1);
            at = *now;
            ++steps;
        }
        EXPECT_GE(steps, 5) << "- reached the widest zoom in " << steps << " clicks";
        Shot(edit, "zoom-widest");
        EXPECT_TRUE(timeline.LabelsEndAlike(settled()))
            << "at the widest zoom the labels do not all name whole seconds";

        // In to the closest, ten steps; an eleventh click changes nothing.
        std::vector<std::optional<int>> in{at};
        for (int i = 0; i < 10; ++i) {
            const auto now = click(plus, kPatience);
            ASSERT_TRUE(now) << "+ " << i + 1 << " changed nothing";
            EXPECT_TRUE(oneStep(in.back(), *now, true))
                << "+ " << i + 1 << " went from " << in.back().value_or(-1) << " to " << now->value_or(-1);
            in.push_back(*now);
        }
        EXPECT_FALSE(click(plus, kNoChange)) << "+ went on past ten steps";
        Shot(edit, "zoom-closest");
        // Back out half the way: the same steps as on the way in.
        for (int i = 9; i >= 5; --i) {
            const auto now = click(minus, kPatience);
            ASSERT_TRUE(now) << "- from the closest changed nothing";
            EXPECT_EQ(*now, in[std::size_t(i)]) << "- did not come back along the steps of +";
        }
    };

    // The playhead (a timeline step): its head, where the arrow points,
    // dragged to the right; then Next.
    std::optional<Tuvex::Point> head;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before));
        Shot(edit, "playhead");
        head = DragWhereTheArrowPoints(kPastTheTip, 60, 0);
        ASSERT_TRUE(head) << "no arrow at the playhead step";
        Shot(edit, "playhead-moved");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "zoom", "Next did not move on to zoom"));

    // The ruler where the playhead's head was, at the zoom the timeline
    // chose: each label names whole seconds.
    const std::optional<TimelineOnScreen> timeline =
        TimelineOnScreen::Find(SettledScreen(), *head, main.x, main.x + main.width);
    ASSERT_TRUE(timeline) << "the timeline's ruler was not found where the playhead's head was";
    // Read until the overlay has come to rest beside it: labels that stay
    // wrong are the fault, not an arrow passing over the ruler.
    EXPECT_TRUE(PollUntil([&] { return timeline->LabelsEndAlike(ReadScreen(timeline->Area())); }))
        << "the ruler's labels do not all name whole seconds";

    // Zoom, where the arrow points: the slider dragged to the right zooms in
    // (the highlight goes out and the arrow hides).
    const std::optional<Tuvex::Point> slider = DragWhereTheArrowPoints(kIntoTheSlider, 40, 0);
    ASSERT_TRUE(slider.has_value()) << "no arrow at the zoom step";
    EXPECT_TRUE(PollUntil([&] { return FindWindow(kArrow) == 0; })) << "the zoom slider took no press";
    Shot(edit, "zoomed");
    ASSERT_NO_FATAL_FAILURE(walkTheZoomSlidersEnds(*timeline, *slider));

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
