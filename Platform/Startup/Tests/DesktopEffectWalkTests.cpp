// The effect guided edits of the list's Video Adjustments walked from their
// cards on the private X server, with the real pointer and keyboard only:
// each step's control is found where the overlay's arrow points, effects
// are dragged from there onto the clip the timeline shows, and the edits
// that make a movie export it and read it back. Each step leaves a picture
// of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/SampleMedia.h"
#include "EffectWalk.h"
#include "FileChooser.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// Video Adjustments' cards, in the list's order.
constexpr int kColourPopCard = 1;
constexpr int kFillFrameCard = 4;

// A time inside each of the demo's clips on 'Video 1', in seconds, where
// the footage's white bar (it sweeps across the picture) stands away from
// its top left corner.
constexpr double kDemoClipTimes[] = {2.0, 6.0, 9.5, 13.5, 17.0};

// Colour pop from its card: the clip where the arrow points chosen on
// 'Video 1' (the edit moves on by itself), Effects where the arrow points,
// Crimson Mono dragged from where it points onto that clip (it keeps the
// reds alone); the HSL Tuner where the arrow points, then its Saturation
// tab; in the colours' sliders it frames, the reds lowered and the greens
// brought back, which moves on; "You're Done!" and Next ends the edit. The
// exported movie is grey where the effect applies (the footage's blue
// corner loses its colour) and keeps its colour in every other clip.
TEST_F(EffectWalk, ColourPopFromItsCardToItsEnd) {
    const std::string edit = "colour-pop";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kColourPopCard));

    // In Expert with video on the timeline the edit opens at the clip step.
    std::optional<Tuvex::Point> clip;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        clip = ClickWhereTheArrowPoints(kPastTheTip + 10);
        ASSERT_TRUE(clip) << "no arrow at the clip step";
        ASSERT_TRUE(InfoChanges(before)) << "choosing the clip did not move on";
        Shot(edit, "effects-button");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effects-list", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo(*clip)) << "no arrow at Crimson Mono";
        ASSERT_TRUE(InfoChanges(before)) << "Crimson Mono dropped on the clip did not move on";
        Shot(edit, "tuner");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "tweak-tuner", "the HSL Tuner did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        const std::optional<Tuvex::Point> tab = ClickWhereTheArrowPoints(kPastTheTip);
        ASSERT_TRUE(tab) << "no arrow at the tuner's Saturation tab";
        // The arrow moves on to the colours' sliders below the tabs, framed:
        // two columns of three rows (Reds, then Greens on the left).
        std::optional<Tuvex::Point> colours;
        ASSERT_TRUE(PollUntil([&] {
            colours = ArrowTarget(kPastTheTip);
            return colours && colours->y > tab->y + 8;
        })) << "the arrow did not move on to the colours' sliders";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*colours);
        ASSERT_TRUE(corner) << "the colours' sliders are not framed";
        Shot(edit, "tuner-colours");
        const Tuvex::PixelBuffer screen = SettledScreen();
        // Its top and left lines run from the corner as far as the frame goes.
        int right = corner->x, bottom = corner->y;
        while (right + 1 < screen.Width() && GuidedYellow(screen.Raw(right + 1, corner->y))) ++right;
        while (bottom + 1 < screen.Height() && GuidedYellow(screen.Raw(corner->x, bottom + 1))) ++bottom;
        const Tuvex::Rect box(corner->x, corner->y, right - corner->x, bottom - corner->y);
        ASSERT_GT(box.height, 30) << "the colours' frame is not whole";
        // A row's first slider: the first run of its track's grey near the
        // row's middle, in the frame's left half.
        const auto grey = [&](int x, int y) {
            const std::uint32_t p = screen.Raw(x, y);
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            return std::abs(r - 112) < 24 && std::abs(g - 112) < 24 && std::abs(b - 112) < 24;
        };
        const auto leftTrack = [&](int row) -> std::optional<Tuvex::Rect> {
            const int middle = box.y + (2 * row + 1) * box.height / 6;
            for (int y = middle - 3; y <= middle + 3; ++y) {
                int run = 0;
                for (int x = box.x + 2; x < box.x + box.width / 2; ++x) {
                    run = grey(x, y) ? run + 1 : 0;
                    if (run < 20) continue;
                    int end = x;
                    while (end + 1 < box.x + box.width && grey(end + 1, y)) ++end;
                    return Tuvex::Rect(x - run + 1, y, end - (x - run + 1), 1);
                }
            }
            return std::nullopt;
        };
        const auto reds = leftTrack(0), greens = leftTrack(1);
        ASSERT_TRUE(reds && greens) << "no slider tracks in the framed colours";
        // The reds from the middle (none lowered) to the left end; the greens
        // from the left end to past the middle (their colour a little more).
        DragFromTo({reds->x + reds->width / 2, reds->y}, {reds->x, reds->y});
        DragFromTo({greens->x, greens->y}, {greens->x + greens->width * 6 / 10, greens->y});
        ASSERT_TRUE(InfoChanges(before)) << "the greens popping out did not move on";
        Shot(edit, "done");
    }
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Apply Effect", "Change HSL Tuner", "Change HSL Tuner"}));

    const std::optional<fs::path> movie = ExportMovie(edit, main, "colour-pop");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    int grey = 0, coloured = 0;
    std::string spreads;
    for (const double at : kDemoClipTimes) {
        const std::optional<int> spread = ColourAtTopLeft(*movie, at);
        ASSERT_TRUE(spread) << "no frame at " << at << " s";
        spreads += " " + std::to_string(*spread);
        if (*spread < 30) ++grey;
        if (*spread > 80) ++coloured;
    }
    EXPECT_EQ(grey, 1) << "Crimson Mono should grey one clip's blue; spreads in the clips:" << spreads;
    EXPECT_EQ(coloured, 4) << "the clips without the effect should keep their colour; spreads:" << spreads;
    EXPECT_TRUE(ShowedSteps({"Select a Clip", "Open Effects", "Apply Crimson Mono Effect",
                             "Make your Color Pop.", "You're Done!"}));
}

// Fill frame from its card: Next past the introduction; the media step
// runs the add-media child: Add Media and Files and Folders where the arrow
// points, a portrait clip imported, then dragged from Project Assets where
// the arrow points onto 'Video 1' (the child's end passes by itself). The
// frame test takes the dropped clip (chosen, and not of the project's
// shape): the same clip dragged onto 'Video 2' over it; the clip on
// 'Video 1' where the arrow points chosen; Applied Effects where it points;
// the Scale slider where it points, then Next; Effects where it points;
// Gaussian Blur dragged from where it points onto the clip on 'Video 1';
// its Blurriness slider dragged where the arrow points; "You're Done" and
// Next ends the edit.
TEST_F(EffectWalk, FillFrameFromItsCardToItsEnd) {
    // On the editor's own size of screen, each click held as a person holds it.
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "fill-frame";
    const std::optional<fs::path> portrait = WriteClip("portrait", "portrait.mp4", 180, 320);
    ASSERT_TRUE(portrait) << "the portrait clip could not be written";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kFillFrameCard));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "add-media-button", "Next did not move on to the media step"));
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, portrait->parent_path(), 1));

    // The bin's last cell (the clip just imported, which the import left
    // there) onto 'Video 1' where it ends: the frame test takes it. The same clip onto 'Video 2', over the
    // imported clip's start (the edit after the demo's five clips).
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    const int video1 = rows.back();
    const std::vector<int> demoEdits = EditsAlong(main, video1);
    ASSERT_GE(demoEdits.size(), 4u) << "the timeline shows fewer than the demo's edits";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {RowEnd(main, video1) + 2, video1}, "drag-to-video-2"));
    const std::vector<int> edits = EditsAlong(main, video1);
    ASSERT_GE(edits.size(), 5u) << "the imported clip does not follow the demo's";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {edits[4] + 3, video1 - kTrackPitch}, "select-clip"));

    // The clip on 'Video 1' where the arrow points (the imported one, under
    // the playhead) chosen; Applied Effects; the Scale slider where the arrow
    // points, at its right end (the largest scale), then Next.
    std::optional<Tuvex::Point> clip;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        clip = ClickWhereTheArrowPoints(kPastTheTip + 10);
        ASSERT_TRUE(clip) << "no arrow at the clip on 'Video 1'";
        ASSERT_TRUE(InfoChanges(before)) << "choosing the clip on 'Video 1' did not move on";
        Shot(edit, "applied-effects");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "scale", "Applied Effects did not move on"));
    {
        std::optional<Tuvex::Point> slider;
        ASSERT_TRUE(PollUntil([&] { return (slider = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at Scale";
        const std::optional<std::pair<int, int>> track = SliderTrackThrough(*slider);
        ASSERT_TRUE(track) << "no slider's track where the arrow points";
        const Tuvex::PixelBuffer screen = SettledScreen();
        Click(track->second - kPastTheTip, slider->y);
        EXPECT_TRUE(AreaChanges(screen, {main.x, main.y, main.width, main.height / 2})) << "Scale changed nothing";
        Shot(edit, "scaled");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the blur"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effects-list", "Effects did not move on"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo(*clip)) << "no arrow at Gaussian Blur";
        ASSERT_TRUE(InfoChanges(before)) << "Gaussian Blur dropped on the clip did not move on";
        Shot(edit, "blurriness");
    }
    ASSERT_TRUE(DragSliderWhereTheArrowPointsTo(0.6)) << "no Blurriness slider where the arrow points";
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Change Motion", "Apply Effect", "Change Blurriness"}));
    Shot(edit, "blurred");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));

    // Exported: where the imported portrait clip plays, it shows in the
    // middle of the frame (x 110-210 of 320), and beside it, where its bars
    // were, its copy below at twice its size (x 59-261), blurred. (The
    // monitor at the playhead, the edit where both were dropped, shows the
    // copy alone: the drop 3 pixels right of the edit put the clip on
    // 'Video 2' a few frames after it.)
    const std::optional<fs::path> movie = ExportMovie(edit, main, "fill-frame");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    constexpr int kW = 320, kH = 180;
    std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
    ASSERT_TRUE(Dravo::Media::ReadFileFrameRGB(movie->string(), qelmediatypes::TickTime::FromSeconds(20.5), kW, kH,
                                               rgb.data(), kW * 3))
        << "no frame in the portrait clip";
    int brightest = 0;
    for (int y = kH / 4; y < kH * 3 / 4; y += 4) {
        const std::uint8_t* c = &rgb[(std::size_t(y) * kW + kW / 2) * 3];
        brightest = std::max({brightest, int(c[0]), int(c[1]), int(c[2])});
    }
    EXPECT_GT(brightest, 60) << "the portrait clip does not show in the middle of the frame";
    // The footage's red rises across its width: over x 120-200 by about 145
    // in the clip on 'Video 2', half that in its copy at twice its size.
    const auto red = [&](int x) { return int(rgb[(std::size_t(kH / 2) * kW + std::size_t(x)) * 3]); };
    EXPECT_GT(red(200) - red(120), 110) << "the clip on 'Video 2' does not show over its copy: red "
                                        << red(120) << " at x 120, " << red(200) << " at x 200";
    for (const int x : {80, 240}) {
        int beside = 0;
        for (int y = kH / 4; y < kH * 3 / 4; y += 4) {
            const std::uint8_t* c = &rgb[(std::size_t(y) * kW + std::size_t(x)) * 3];
            beside = std::max({beside, int(c[0]), int(c[1]), int(c[2])});
        }
        EXPECT_GT(beside, 40) << "the copy below does not show beside the portrait clip at x " << x;
    }
    EXPECT_TRUE(ShowedSteps({"Fill Frame", "Get started", "Add media", "Files & Folders",
                             "Add Media to Timeline", "You're Done!", "Add Media to timeline",
                             "Select Media in Timeline", "Apply Effect", "Increase Scale",
                             "Add Gaussian Blur Effect", "Adjust Effect", "You're Done"}));
}

}  // namespace
}  // namespace startup_desktop_test
