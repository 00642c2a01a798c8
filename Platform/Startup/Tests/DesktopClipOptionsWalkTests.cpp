// Guided edits walked through clip options on the private X server, with
// the real pointer and keyboard only: the panel opens where a step points
// into it, its buttons are clicked where the overlay's arrow points, and its
// tiles are dragged from there onto the clip or the edit the timeline shows.
// Each step leaves a picture of the screen in the test's output folder; the
// edits that make a movie export it and the file is read back.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopEditor.h"
#include "ClipOptionsWalk.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "DravoMedia/FileFrames.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// Getting started from its card, by Next to the transitions (the timeline
// steps before are walked by the guided-edit walks), then on through clip
// options: Transitions where the arrow points; Cross Dissolve dragged from
// where the arrow points onto the second edit of 'Video 1'; the Transition
// Adjustment panel's Done; Export & Share, the local computer, a name and a
// folder, Save; "You're Done!" and Next ends the edit. The saved movie holds
// the whole sequence. The transition shows on the edit; what it does to the
// pictures is the renderer's and not looked at here.
TEST_F(ClipOptionsWalk, GettingStartedThroughTransitionsToItsEnd) {
    const std::string edit = "clip-options-getting-started";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ClickCard(*panel, 0);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    for (const char* step : {"play", "playhead", "zoom", "clip-edges", "split", "transitions"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));

    // The step opened clip options; Transitions is where the arrow points.
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "transition-list", "Transitions did not move on"));

    ASSERT_NO_FATAL_FAILURE(DropTransitionOnTheSecondEdit(edit, main));

    // Done where the arrow points, then Export & Share where it points.
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "export-button", "Done did not move on"));
    // The share step reads as the one before (only the progress moves on):
    // the Share page opening is what shows.
    ASSERT_TRUE(ClickWhereTheArrowPoints(kIntoTheTitleBar)) << "no arrow at Export & Share";
    ASSERT_TRUE(PollUntil([&] { return FindWindow("Export & Share") != 0; })) << "the Share page did not open";
    Shot(edit, "share-page");
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "save-step", "the local computer did not move on"));

    // A name and a folder of the test's own, then Save where the arrow points.
    fs::path movie;
    ASSERT_NO_FATAL_FAILURE(SaveWhereTheArrowPoints(edit, "tour", movie));

    // "You're Done!": Next ends the edit.
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    // The demo's sequence lasts 19 s; the transition does not change that.
    ASSERT_TRUE(PollUntil([&] { return ReadMovie(movie).problem.empty() && ReadMovie(movie).seconds > 0; },
                          std::chrono::seconds(240)))
        << ReadMovie(movie).problem;
    const MovieFacts facts = ReadMovie(movie);
    EXPECT_TRUE(facts.hasVideo);
    EXPECT_NEAR(facts.seconds, 19.0, 0.2);
    EXPECT_TRUE(UndoHistoryIs({"Apply Transition"}));
    EXPECT_TRUE(ShowedSteps({"Guided Editing", "Playing Your Video", "Using the Timeline",
                             "Zooming the Timeline", "Trimming a Clip", "Splitting a Clip",
                             "Creating Transitions between clips", "Working with the Transitions Panel",
                             "Tweaking the transition", "Export your Movie", "Export to local computer",
                             "You're Done!"}));
}

// Effects mask from its card: the mask applied from the clip's menu where
// the arrow points, Next past the mask rectangle, then Effects where the
// arrow points and Extract dragged from where it points onto the clip of
// 'Video 1': the edit moves on to "You're Done!", and Next ends it.
TEST_F(ClipOptionsWalk, EffectsMaskThroughEffectsToItsEnd) {
    const std::string edit = "clip-options-effects-mask";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartEffectsMaskFromItsCard(edit, main));
    ASSERT_NO_FATAL_FAILURE(ApplyEffectsMaskWhereTheArrowPoints(edit));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the effects button"));

    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effects-list", "Effects did not move on"));
    {
        // 'Video 1' is the lowest row of clips; the mask's clip lies above it.
        const std::vector<int> rows = ClipRows(main);
        ASSERT_GE(rows.size(), 2u) << "the timeline shows no mask clip over the clip";
        const std::vector<int> edits = EditsAlong(main, rows.back());
        ASSERT_FALSE(edits.empty());
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({edits.front() - 20, rows.back()})) << "no arrow at the effects list";
        ASSERT_TRUE(InfoChanges(before)) << "the effect dropped on the clip did not move on";
        Shot(edit, "done");
    }

    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Apply Effects Mask", "Apply Effect"}));
    EXPECT_TRUE(ShowedSteps({"Add Effects Mask", "Adjust Mask Rectangle", "Open Effects", "Select and Apply Effect",
                             "You're Done!"}));
}

// Animate graphics from its card (the list's Video Adjustments, its third
// card): Next past the introduction; Graphics where the arrow points; Star
// Badge dragged from where it points onto the monitor's picture and placed
// there by the Picture in Picture menu; Applied Effects, Keyframe Controls
// and Toggle Animation where the arrow points; Back, which lands on the
// keyframe controls, and the arrows followed again; the Position X slider's
// right end (the start on the right), Next; the mini timeline where it
// points (the playhead on); Add Keyframe; the Position X slider's left part
// (the end on the left); Next to "You're Done!", Next ends the edit. The
// monitor shows the badge's deep blue field moved from one side to the
// other as the playhead goes back over the clip.
TEST_F(ClipOptionsWalk, AnimateGraphicsThroughGraphicsAndAppliedEffectsToItsEnd) {
    const std::string edit = "clip-options-animate-graphics";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickCategory(*panel, kVideoAdjustments)) << "Video Adjustments took no click";
    Shot(edit, "list");
    ClickCard(*panel, 2);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "graphics-button", "Next did not move on to the Graphics button"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "graphics-panel", "Graphics did not move on"));

    // The badge onto the monitor's picture (the upper half's middle), then
    // the monitor's menu: Picture in Picture.
    const Tuvex::Point picture{main.x + main.width / 2, main.y + main.height / 4};
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo(picture)) << "no arrow at the graphics";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "the monitor's drop menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "the graphic placed over the picture did not move on";
        Shot(edit, "badge-placed");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "keyframe-controls", "Applied Effects did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "toggle-animation", "Keyframe Controls did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "position", "Toggle Animation did not move on"));
    // Back goes over the animation step to the keyframe controls; the arrows
    // followed again leave the mini timeline shown and the badge animated.
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "back-to-keyframe-controls", "Back did not go back"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "toggle-animation-again", "Keyframe Controls did not move on again"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "position-again", "Toggle Animation did not move on again"));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Toggle Animation"})) << "following the arrows again changed the movie";

    // The arrow points at the slider (from its left: its right end is the
    // main window's edge): the start near its right end.
    std::optional<Tuvex::Point> slider;
    ASSERT_TRUE(PollUntil([&] { return (slider = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at Position X";
    const std::optional<std::pair<int, int>> track = SliderTrackThrough(*slider);
    ASSERT_TRUE(track) << "no slider's track where the arrow points";
    slider->x = track->second - kPastTheTip;
    Click(slider->x, slider->y);
    SettledScreen();
    Shot(edit, "start-right");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "mini-timeline", "Next did not move on to the mini timeline"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "add-keyframe", "the mini timeline did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "new-position", "Add Keyframe did not move on"));
    {
        // The same slider, well to the left of its right end: the end on the left.
        const Tuvex::PixelBuffer before = InfoPicture();
        Click(slider->x - 200, slider->y);
        ASSERT_TRUE(InfoChanges(before)) << "the new position did not move on";
        Shot(edit, "end-left");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Toggle Animation", "Change Motion", "Add Keyframe", "Change Motion"}));

    // Exported: the badge (a picture in picture, half the frame's size)
    // off to the right at its first keyframe (the clip's start), its deep
    // blue field in the left half more than in the right from its last on;
    // the video elsewhere (the footage has no such blue).
    const std::optional<fs::path> exported = ExportMovie(edit, main, "animated");
    ASSERT_TRUE(exported) << "no readable movie was exported";
    const fs::path& movie = *exported;
    ASSERT_TRUE(ReadMovie(movie).hasVideo);
    constexpr int kW = 320, kH = 180;
    // The badge's blue in the frame's left and right halves, in pixels.
    const auto badgeHalves = [&](double seconds) {
        std::pair<int, int> halves{0, 0};
        std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
        if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                            rgb.data(), kW * 3))
            return halves;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* c = &rgb[(std::size_t(y) * kW + std::size_t(x)) * 3];
                if (std::abs(c[0] - 20) < 16 && std::abs(c[1] - 40) < 16 && std::abs(c[2] - 110) < 16)
                    ++(2 * x < kW ? halves.first : halves.second);
            }
        return halves;
    };
    const auto start = badgeHalves(0.1), end = badgeHalves(3.5);
    EXPECT_LT(start.first, 50) << "the badge covers the left at the clip's start";
    EXPECT_GT(end.first, 300) << "the badge is not on the left after its last keyframe";
    EXPECT_LT(end.second, end.first) << "the badge is more on the right than on the left after its last keyframe";
    EXPECT_TRUE(ShowedSteps({"Animating a Graphic", "Adding a Graphic", "Animating the Graphic",
                             "Animation Controls", "Enabling Animation Parameters", "Animating the Graphic",
                             "Enabling Animation Parameters", "Animation Controls", "Enabling Animation Parameters",
                             "Animating the Graphic", "Adding Keyframes", "Previewing the Animation", "You're Done"}));
}

}  // namespace
}  // namespace startup_desktop_test
