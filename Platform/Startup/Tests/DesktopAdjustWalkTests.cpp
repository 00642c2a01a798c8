// The brightness-and-colour guided edit walked through clip options' Adjust
// panel on the private X server, with the real pointer only: the clip where
// the arrow points, Adjust, Lighting, a brightness thumbnail, Color, a
// saturation thumbnail, each clicked where the overlay's arrow points. The
// sequence is then exported through the Share page and the movie decoded:
// the adjusted clip is darker than the others, which match each other.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/Testing/IndependentDecode.h"
#include "ClipOptionsWalk.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// The demo's clips on 'Video 1' (start and end in seconds), all of one
// footage of even brightness.
struct DemoClip {
    const char* name;
    double start, end;
};
constexpr DemoClip kDemoClips[] = {
    {"Beach", 0, 4}, {"Dunes", 4, 7}, {"Harbour", 7, 12}, {"Market", 12, 15}, {"Sunset", 15, 19},
};
// Where in each clip its frame is compared: clear of the transition between
// the first two clips and of every cut.
constexpr double kFootageSecond = 2.0;
constexpr int kMovieWidth = 320, kMovieHeight = 180;
// Where the timeline's tracks begin in the main window, past their headers;
// how far the layer's end is dragged (a little over two seconds).
constexpr int kTrackStart = 80;
constexpr int kStretch = 240;
constexpr int kTrackHeight = 42;

// What a frame's pixels average to, per channel.
struct MeanColour {
    double r = 0, g = 0, b = 0;
    double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

MeanColour MeanOf(const std::vector<std::uint8_t>& rgb) {
    MeanColour m;
    const std::size_t pixels = rgb.size() / 3;
    if (pixels == 0) return m;
    for (std::size_t i = 0; i < pixels; ++i) {
        m.r += rgb[3 * i];
        m.g += rgb[3 * i + 1];
        m.b += rgb[3 * i + 2];
    }
    m.r /= double(pixels);
    m.g /= double(pixels);
    m.b /= double(pixels);
    return m;
}

class AdjustWalk : public ClipOptionsWalk {
protected:
    // The brightness edit from its card, the fifth of Basics, at its first
    // step (shot as name).
    void StartFromItsCard(const std::string& edit, const Tuvex::Rect& main, const std::string& name) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        ClickCard(*panel, 4);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, name);
    }

    // 'Video 1' of a new project's empty timeline, a little past the start
    // of its track: the tracks stand down the timeline below the ruler as
    // bands of the rows' grey (46), the title track's first, then 'Video 2',
    // then 'Video 1'.
    std::optional<Tuvex::Point> EmptyVideo1(const Tuvex::Rect& main) {
        const Tuvex::PixelBuffer column = ReadScreen({main.x + main.width / 2, main.y, 1, main.height});
        const auto row = [&](int y) {
            const std::uint32_t p = column.Raw(0, y);
            return std::abs(int(p >> 16 & 0xFF) - 46) < 4 && std::abs(int(p >> 8 & 0xFF) - 46) < 4 &&
                   std::abs(int(p & 0xFF) - 46) < 4;
        };
        std::vector<std::pair<int, int>> bands;
        for (int y = main.height / 2, top = -1; y < main.height; ++y) {
            if (row(y) && top < 0) top = y;
            if (!row(y) && top >= 0) {
                if (y - top >= 30) bands.emplace_back(top, y);
                top = -1;
            }
        }
        if (bands.size() < 3) return std::nullopt;
        return Tuvex::Point(main.x + kTrackStart + 40, main.y + (bands[2].first + bands[2].second) / 2);
    }
    // The runs of clip fill along a row, breaks of a few pixels (the
    // playhead, two clips' edges) bridged: two copies of a clip one after
    // the other with a gap between are two runs.
    int ClipRuns(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, y, main.width, 1});
        int runs = 0, since = 1000;
        for (int x = 0; x < main.width; ++x) {
            if (!IsClipFill(line.Raw(x, 0))) {
                ++since;
                continue;
            }
            if (since > 6) ++runs;
            since = 0;
        }
        return runs;
    }

    // A point of 'Video 2' near its start: half a track above the top of the
    // first clip of 'Video 1' (the lowest row of blue clips the timeline
    // paints in the main window's lower half).
    std::optional<Tuvex::Point> Video2(const Tuvex::Rect& main) {
        const int x = main.x + kTrackStart + 10;
        const Tuvex::PixelBuffer column = ReadScreen({x, main.y, 1, main.height});
        for (int y = main.height / 2; y < main.height; ++y) {
            if (IsClipFill(column.Raw(0, y))) return Tuvex::Point(x, main.y + y - kTrackHeight / 2);
        }
        return std::nullopt;
    }

    // Each demo clip's frame, the same time after its start.
    std::vector<MeanColour> ClipFrames(const fs::path& movie) {
        const MovieFacts facts = ReadMovie(movie);
        std::vector<MeanColour> means;
        if (facts.frameSeconds <= 0) return means;
        for (const DemoClip& clip : kDemoClips) {
            const int index = int(std::lround((clip.start + kFootageSecond) / facts.frameSeconds));
            means.push_back(MeanOf(
                Dravo::Testing::DecodePicture(movie.string(), index, kMovieWidth, kMovieHeight, AV_PIX_FMT_RGB24)));
        }
        return means;
    }
};

// From its card: Next past the introduction, then every step by a click
// where the arrow points. The rows of thumbnails end at the panel's right
// edge, the main window's, so the arrow points at each from its left, at the
// lowest value (-50): the clip under the playhead, which the arrow pointed
// at, comes out darker than the others, which keep the footage's brightness.
// A step's frame goes with its step.
TEST_F(AdjustWalk, BrightnessAndColourThroughTheAdjustPanelToItsEnd) {
    // On the editor's own size of screen, each click held as a person holds
    // it: the press on the clip moves the edit on before its release comes.
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "adjust-colour";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromItsCard(edit, main, "introduction"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "select-clip", "Next did not move on to the clip's selection"));

    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "adjust-button", "the clip selected did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "lighting", "Adjust did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "brightness", "Lighting did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "color", "the brightness thumbnail did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "saturation", "Color did not move on"));
    // The last step tells clip options nothing: the thumbnail the step before
    // framed is framed no more.
    std::optional<Tuvex::Point> thumbnail;
    ASSERT_TRUE(PollUntil([&] { return (thumbnail = ArrowTarget(kPastTheTip)).has_value(); }));
    EXPECT_TRUE(FramedNear(*thumbnail)) << "the saturation thumbnail is not framed at its step";
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "done", "the saturation thumbnail did not move on"));
    EXPECT_TRUE(FrameGoesNear(*thumbnail)) << "the saturation thumbnail stays framed at the last step";

    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Adjust Brightness", "Adjust Saturation"}));

    const std::optional<fs::path> movie = ExportMovie(edit, main, "adjusted");
    ASSERT_TRUE(movie) << "the adjusted sequence was not exported";
    const std::vector<MeanColour> frames = ClipFrames(*movie);
    ASSERT_EQ(frames.size(), std::size(kDemoClips));
    // The clip adjusted is the darkest; the others match each other.
    std::size_t adjusted = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::printf("%s: luma %.1f\n", kDemoClips[i].name, frames[i].Luma());
        if (frames[i].Luma() < frames[adjusted].Luma()) adjusted = i;
    }
    double rest = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (i != adjusted) rest += frames[i].Luma() / double(frames.size() - 1);
    std::printf("%s adjusted: %+.1f from the others\n", kDemoClips[adjusted].name, frames[adjusted].Luma() - rest);
    EXPECT_EQ(std::string(kDemoClips[adjusted].name), "Beach") << "the clip the arrow pointed at";
    EXPECT_LT(frames[adjusted].Luma() - rest, -20) << kDemoClips[adjusted].name << " is not darker";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == adjusted) continue;
        EXPECT_NEAR(frames[i].Luma(), rest, 6) << kDemoClips[i].name << " changed too";
    }
    EXPECT_TRUE(ShowedSteps({"Brightness, Contrast and Color", "Open the Adjust Panel",
                             "Open Lighting Section", "Adjusting the Brightness/Contrast", "Adjusting Color",
                             "You're Done!"}));
}

// The brightness edit on a new project: the media step runs the add-media
// child. Add Media where the arrow points, closed by the desktop (back at
// the title bar's Add Media) and opened again; Files and Folders where the
// arrow points, a clip imported: it comes into Project Assets only, the
// timeline stays empty. Project Assets closed by the desktop at its step
// opens again there. Back at the Project Assets step shows the source step again, and Next
// (past it once already) returns. The clip dragged from Project Assets onto
// 'Video 1' ends the child: the introduction shows, over one copy of the
// clip. Next; Back at the clip's selection and Next again; Next (the clip
// dropped is selected); then the information window's close box and OK
// leave the edit, the project and its undo history as they were.
TEST_F(AdjustWalk, BrightnessOnANewProjectThroughAddMediaBackAndLeft) {
    const std::string edit = "adjust-new";
    const std::optional<fs::path> clip = WriteClip("new-clip", "beach.mp4", 320, 180);
    ASSERT_TRUE(clip) << "the clip could not be written";
    const Window window = StartNew(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromItsCard(edit, main, "add-media-button"));

    // Add Media opened where the arrow points and closed by the desktop (a
    // window manager's close box, Alt+F4): the edit is back at the title
    // bar's Add Media, which opens it again.
    {
        const Tuvex::PixelBuffer atButton = InfoPicture();
        ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "add-media-to-close", "Add Media did not move on"));
        Window panel = 0;
        ASSERT_TRUE(PollUntil([&] { return (panel = FindWindow("Add Media")) != 0; })) << "Add Media is not open";
        AskToClose(panel);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Add Media") == 0; }))
            << "the desktop's close request did not close Add Media";
        EXPECT_TRUE(PollUntil([&] {
            const Tuvex::PixelBuffer now = InfoPicture();
            return Matches(now, 0, 0, atButton, 0, 0, now.Width(), now.Height());
        })) << "after the desktop closed Add Media the edit is not back at its button";
        Shot(edit, "add-media-closed-by-the-desktop");
    }
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, clip->parent_path(), 1));
    EXPECT_TRUE(ClipRows(main).empty()) << "the import put the clip on the timeline";
    // Project Assets closed by the desktop at its step opens again there.
    {
        const Tuvex::PixelBuffer atAssets = InfoPicture();
        Window panel = 0;
        ASSERT_TRUE(PollUntil([&] { return (panel = FindWindow("Project Assets")) != 0; }))
            << "Project Assets is not open";
        AskToClose(panel);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Project Assets") != panel; }))
            << "the desktop's close request did not close Project Assets";
        EXPECT_TRUE(PollUntil([&] { return FindWindow("Project Assets") != 0; }))
            << "Project Assets did not open again at its step";
        const Tuvex::PixelBuffer now = InfoPicture();
        EXPECT_TRUE(Matches(now, 0, 0, atAssets, 0, 0, now.Width(), now.Height()))
            << "the edit left the Project Assets step";
        Shot(edit, "project-assets-closed-by-the-desktop");
    }
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "source-again", "Back did not go back to the source step"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "project-assets-again", "Next did not come back to Project Assets"));
    const std::optional<Tuvex::Point> video1 = EmptyVideo1(main);
    ASSERT_TRUE(video1) << "no 'Video 1' on the empty timeline";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, *video1, "introduction"));
    std::vector<int> rows = ClipRows(main);
    ASSERT_EQ(rows.size(), 1u) << "the clip is not on one track";
    EXPECT_EQ(ClipRuns(main, rows.front()), 1) << "the clip is on 'Video 1' more than once";
    EXPECT_TRUE(UndoHistoryIs({"Insert"}));

    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "select-clip", "Next did not move on to the clip's selection"));
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "introduction-again", "Back did not go back to the introduction"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "select-clip-again", "Next did not move on to the clip's selection again"));
    // The clip dropped is the one selected: Next is on.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "adjust-button", "Next with the clip selected did not move on"));
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert"}));
    rows = ClipRows(main);
    ASSERT_EQ(rows.size(), 1u) << "leaving the edit changed the timeline";
    EXPECT_EQ(ClipRuns(main, rows.front()), 1) << "leaving the edit changed the timeline";
    EXPECT_TRUE(ShowedSteps({"Get started", "Add media", "Get started", "Add media", "Files & Folders",
                             "Project Assets Bin", "Add media", "Project Assets Bin", "You're Done!",
                             "Brightness, Contrast and Color",
                             "Open the Adjust Panel"}));
}

// The adjustment-layer edit from its card: Project Assets where the arrow
// points; Panel Options > New Item > Adjustment Layer; the new layer (the
// list's last cell) dragged onto the start of 'Video 2'; its end dragged
// right from where the arrow points, then Next; the layer clicked, then Adjust,
// Temperature & Tint and a preset where the arrow points (from the presets'
// left, as they end at the main window's edge: the first, -50, cooler). The
// export shows the clips under the layer cooler than an export made after
// Ctrl+Z took the preset back (the layer itself draws nothing), and those
// after it as they were.
TEST_F(AdjustWalk, AnAdjustmentLayerFromProjectAssetsToItsEnd) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "adjustment-layer";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ClickCard(*panel, 5);  // Basics: the sixth card
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "project-assets");
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "new-item", "Project Assets did not move on", kIntoTheTitleBar));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Panel Options";
        const std::optional<Tuvex::Point> newItem = PickMenuRow(std::nullopt, 2);
        ASSERT_TRUE(newItem) << "Panel Options did not open its menu";
        Shot(edit, "new-item-menu");
        ASSERT_TRUE(PickMenuRow(newItem, 1)) << "New Item did not open its menu";
        ASSERT_TRUE(InfoChanges(before)) << "the new adjustment layer did not move on";
        Shot(edit, "drag-layer");
    }
    // The layer, the list's last cell, onto 'Video 2' near its start.
    std::optional<Tuvex::Point> track;
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the drag step";
        // The arrow points at the list from whichever side keeps it off the
        // information window: the list's width comes from its frame.
        const std::optional<Tuvex::Rect> list = FrameAround(*at);
        ASSERT_TRUE(list) << "the list where the arrow points is not framed";
        const int columns = std::max(1, list->width / kCellPitch.x);
        constexpr int kLayerCell = 6;  // after the demo's five clips and its music
        const Tuvex::Point cell{list->x + kFirstCell.x + (kLayerCell % columns) * kCellPitch.x,
                                list->y + kFirstCell.y + (kLayerCell / columns) * kCellPitch.y};
        track = Video2(main);
        ASSERT_TRUE(track) << "no clips of 'Video 1' in the timeline";
        DragFromTo(cell, *track);
        ASSERT_TRUE(InfoChanges(before)) << "the drop on 'Video 2' did not move on";
        Shot(edit, "stretch-layer");
    }
    // Stretched, the layer is done with Next.
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        const std::optional<Tuvex::Point> end = DragWhereTheArrowPoints(kPastTheTip + 4, kStretch, 0);
        ASSERT_TRUE(end) << "no arrow at the layer's end";
        EXPECT_TRUE(ChangesNear(screen, {end->x + kStretch / 2, end->y})) << "the layer did not stretch";
        Shot(edit, "stretched");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "adjust-button", "Next did not move on to Adjust"));
    Click(track->x + 20, track->y);  // the layer selected
    // Next where the step waits for Adjust opens it, as a click would; Back
    // goes to Adjust's step again, whose button then still moves on.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "temperature-and-tint", "Next at Adjust did not open it and move on"));
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "adjust-button-again", "Back did not return to Adjust"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "temperature-and-tint", "Adjust did not move on"));
    // At a step that frames a control the selector still takes presses:
    // Quick asks whether to leave, and Cancel keeps the edit at its step.
    ASSERT_NO_FATAL_FAILURE(QuickThenCancel(edit, main));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "presets", "Temperature & Tint did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "done", "the preset did not move on"));
    // The steps before passed the first on: the selector takes presses here.
    // The question closed by the desktop is its Cancel.
    ASSERT_NO_FATAL_FAILURE(QuickThenCancel(edit, main, LeftBy::kTheCloseBox));
    ASSERT_NO_FATAL_FAILURE(PlayAtTheLastStep(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Trim", "Adjust Temperature"}));

    const std::optional<fs::path> movie = ExportMovie(edit, main, "layered");
    ASSERT_TRUE(movie) << "the sequence with the layer was not exported";
    // The preset undone, the layer stays without an effect: the clips as they are.
    Focus(window);
    Press({XK_Control_L}, XK_z);
    Shot(edit, "undone");
    const std::optional<fs::path> plain = ExportMovie(edit, main, "plain");
    ASSERT_TRUE(plain) << "the sequence without the preset was not exported";
    const std::vector<MeanColour> before = ClipFrames(*plain), after = ClipFrames(*movie);
    ASSERT_EQ(before.size(), std::size(kDemoClips));
    ASSERT_EQ(after.size(), before.size());
    int cooler = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const double change = (after[i].r - after[i].b) - (before[i].r - before[i].b);
        std::printf("%s: red less blue %+.1f\n", kDemoClips[i].name, change);
        if (i == 0) {
            EXPECT_LT(change, -10) << "the first clip, under the layer, is not cooler";
        }
        if (i + 1 == before.size()) {
            EXPECT_NEAR(change, 0, 2) << "the last clip, after the layer, changed";
        }
        cooler += change < -10 ? 1 : 0;
    }
    EXPECT_LT(cooler, int(before.size())) << "every clip changed";
    // Adjust's step and the next shown twice, for the Back between them.
    EXPECT_TRUE(ShowedSteps({"Add Adjustment Layer", "Add an Adjustment Layer", "Add Adjustment Layer",
                             "Extend Adjustment layer", "Open Adjustment Panel", "Apply Adjustments",
                             "Open Adjustment Panel", "Apply Adjustments", "You are done!"}));
}

}  // namespace
}  // namespace startup_desktop_test
