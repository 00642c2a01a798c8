// The guided edits of the clip tools walked from their cards on the private
// X server, with the real pointer and keyboard only, to their ends: slow and
// fast motion and action camera through clip options' Tools and their tool,
// and bounce back; the undo history read back and the exported result
// decoded. Each step leaves a picture of the screen in the test's output
// folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/SampleMedia.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// The Fun Edits cards (the list's last category), in the list's order, and
// the Video Adjustments card of the action camera (the second category).
constexpr int kSlowMotionCard = 1;
constexpr int kBounceBackCard = 2;
constexpr int kActionCamCard = 3;

// The timeline clip menu's rows: Delete, Delete Audio, Split Clip, a
// separator, Clip (Effects Mask, Time Stretch), a separator, Copy, Paste.
constexpr int kDeleteAudioRow = 1;
constexpr int kClipRow = 3, kClipSeparators = 1;
constexpr int kTimeStretchRow = 1;
constexpr int kCopyRow = 4, kCopySeparators = 2;

// Where a clip tool's buttons are, from its floating window's place, as the
// tools lay them out (their lengths grow with the view scale, as the window
// does): the last row of buttons ends with Cancel and then Done (Export
// Merged), above the status line.
struct ToolPanel {
    Tuvex::Rect r;
    int preferredWidth;  // the panel's width at scale 1
    int doneWidth;       // Done's (Export Merged's) width at scale 1
    int S(int length) const { return static_cast<int>(length * (double(r.width) / preferredWidth)); }
    Tuvex::Point Cancel() const {
        return {r.x + r.width - S(10) - S(doneWidth) - S(10) - S(doneWidth) / 2, r.y + r.height - S(10 + 26 + 10 + 13)};
    }
};
ToolPanel TimeRemapPanel(const Tuvex::Rect& window) { return {window, 640, 96}; }
ToolPanel TrimwisePanel(const Tuvex::Rect& window) { return {window, 560, 120}; }


class ToolWalk : public GuidedWalk {
protected:
    // The guided-edit list at its category (0 the first, -1 the last), and
    // the edit started from its card there.
    void StartFromCard(const std::string& edit, const Tuvex::Rect& main, int category, int card) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        if (category < 0) {
            ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
        } else if (category == 1) {
            // The category buttons are centred in the band: the second one
            // begins about 150 pixels after the first's left end.
            const Tuvex::PixelBuffer band = ReadScreen({panel->x, panel->y + kListBand / 2, panel->width, 1});
            const std::uint32_t ground = band.Raw(1, 0);
            int first = 1;
            while (first + 1 < panel->width && band.Raw(first, 0) == ground) ++first;
            ASSERT_LT(first + 150, panel->width) << "the list shows no category buttons";
            const Tuvex::PixelBuffer before = ReadScreen(*panel);
            Click(panel->x + first + 150, panel->y + kListBand / 2);
            ASSERT_TRUE(PollUntil([&] {
                return !Matches(ReadScreen(*panel), 0, 0, before, 0, 0, panel->width, panel->height);
            })) << "the second category took no click";
        }
        Shot(edit, "list");
        ClickCard(*panel, card);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "introduction");
    }

    // The clip where the arrow points, right-clicked, and a row of its menu
    // (or of the Clip sub-menu): the edit moves on.
    void PickFromTheClipMenu(const std::string& edit, const std::string& name, int rows, int separators,
                             std::optional<int> clipRow = std::nullopt) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow before " << name;
        std::optional<Tuvex::Point> picked = PickMenuRow(std::nullopt, rows, separators);
        ASSERT_TRUE(picked) << "the clip's menu did not open before " << name;
        if (clipRow) {
            ASSERT_TRUE(PickMenuRow(*picked, *clipRow)) << "the Clip sub-menu did not open";
        }
        ASSERT_TRUE(InfoChanges(before)) << "the clip menu's row did not move on to " << name;
        Shot(edit, name);
    }

    // Clip > Time Stretch where the arrow points: the dialog, once it is up.
    Window OpenTimeStretch() {
        if (!ClickWhereTheArrowPoints(kPastTheTip, 3)) return 0;
        const std::optional<Tuvex::Point> clip = PickMenuRow(std::nullopt, kClipRow, kClipSeparators);
        if (!clip || !PickMenuRow(*clip, kTimeStretchRow)) return 0;
        Window dialog = 0;
        PollUntil([&] { return (dialog = FindWindow("Time Stretch")) != 0; });
        return dialog;
    }

    // From the card through the introduction, the clip where the arrow
    // points selected and Tools where the arrow points, to the tool choice.
    void WalkToTheToolChoice(const std::string& edit, const Tuvex::Rect& main, int category, int card) {
        ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, category, card));
        ASSERT_NO_FATAL_FAILURE(QuickThenCancel(edit, main));
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, "select-clip", "Next did not move on to choosing a clip"));
        ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "tools-button", "the clip where the arrow points did not move on"));
        // Next where the step waits for Tools opens them, as a click would.
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, "tool-choice", "Next at Tools did not open them and move on"));
    }
    Tuvex::Rect StartTheDemo(const std::string& edit) {
        const Window window = StartDemo(edit);
        EXPECT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
        return window ? Placement(window) : Tuvex::Rect{};
    }

    // The demo's clips are silent, and the edit asks to delete the chosen
    // clip's sound: a four-second clip with a tone, dropped as a file
    // manager drops it over the left of the storyboard's first cell, goes
    // in first, under the playhead.
    void DropAClipWithSoundFirst(const Tuvex::Rect& main) {
        const std::filesystem::path media = mDir / "media";
        std::filesystem::create_directories(media);
        const std::filesystem::path clip = media / "moment.mp4";
        Dravo::Media::SampleClipOptions options;
        options.width = 320;
        options.height = 180;
        options.frames = kMomentFrames;
        options.toneAmplitude = 0.2;
        std::string why;
        ASSERT_TRUE(Dravo::Media::WriteSampleClip(clip.string(), options, &why)) << why;
        ASSERT_TRUE(PollUntil([&] { return ComesToRest(); })) << "the demo did not come to rest";
        const Tuvex::PixelBuffer before = SettledScreen();
        const std::vector<StoryboardCell> cells = FindStoryboardCells(before, main);
        ASSERT_FALSE(cells.empty()) << "the storyboard shows no cells";
        // The first cell's left quarter.
        const Tuvex::Point firstCell{cells[0].cell.x + 40, cells[0].Middle().y};
        ASSERT_TRUE(DropFiles(firstCell.x, firstCell.y, {clip}));
        ASSERT_TRUE(AreaChanges(before, {firstCell.x - 10, firstCell.y - 40, 180, 80}))
            << "the dropped clip did not show in the storyboard's first cell";
    }
    static constexpr int kMomentFrames = 120;

    // Where the sample footage's white bar stands in the movie's frame at
    // that time, as a share of the width: the middle of the columns white
    // down the picture's middle; none without such columns, or when the bar
    // is split over the picture's two edges.
    static std::optional<double> WhiteBarAt(const std::filesystem::path& movie, double seconds) {
        constexpr int kW = 160, kH = 90;
        std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
        if (!Dravo::Media::ReadFileFrameRGB(movie.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                            rgb.data(), kW * 3))
            return std::nullopt;
        int first = -1, last = -1;
        for (int x = 0; x < kW; ++x) {
            bool white = true;
            for (int y = kH / 3; y < 2 * kH / 3 && white; ++y) {
                const std::uint8_t* c = &rgb[(std::size_t(y) * kW + std::size_t(x)) * 3];
                white = c[0] > 210 && c[1] > 210 && c[2] > 210;
            }
            if (!white) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0 || last - first > kW / 4) return std::nullopt;
        return (first + last) / 2.0 / kW;
    }

    // How often the white bar moves right, and left, from one of the movie's
    // frames to the next (by less than a quarter of the width: a bar
    // wrapping round to the other edge, or a cut, is no move).
    struct BarMoves {
        int right = 0;
        int left = 0;
    };
    static BarMoves WhiteBarMoves(const std::filesystem::path& movie, const MovieFacts& facts) {
        BarMoves moves;
        if (!(facts.frameSeconds > 0)) return moves;
        std::optional<double> before;
        for (double at = facts.frameSeconds / 2; at < facts.seconds; at += facts.frameSeconds) {
            const std::optional<double> now = WhiteBarAt(movie, at);
            if (now && before) {
                const double step = *now - *before;
                if (step > 0.005 && step < 0.25) ++moves.right;
                if (step < -0.005 && step > -0.25) ++moves.left;
            }
            before = now;
        }
        return moves;
    }

    // How long the first clip of 'Video 1' (the lowest row of clips) shows
    // on the screen: its first run of clip fill along the row's middle.
    int FirstClipWidth(const Tuvex::Rect& main) {
        const std::vector<int> rows = ClipRows(main);
        if (rows.empty()) return 0;
        const Tuvex::PixelBuffer line = ReadScreen({main.x, rows.back(), main.width, 1});
        int x = 0;
        while (x < main.width && !IsClipFill(line.Raw(x, 0))) ++x;
        const int start = x;
        while (x < main.width && IsClipFill(line.Raw(x, 0))) ++x;
        return x - start;
    }

    // The time-stretch dialog's Reverse Speed box (its left end, where the
    // tick shows), as the dialog lays it out.
    static Tuvex::Rect ReverseSpeedBox(const Tuvex::Rect& dialog) { return {dialog.x + 20, dialog.y + 80, 20, 20}; }

    // The time zone in the time-remapping tool around a point inside it: its
    // sides (the zone's colour, opaque at its handles, over the clip's band)
    // and the clip band's width along the same row.
    struct Zone {
        int left = 0, right = 0, y = 0, clipWidth = 0;
    };
    std::optional<Zone> ZoneAround(Tuvex::Point inside) {
        const int y = inside.y + kIntoTheZone;
        const Tuvex::PixelBuffer row = ReadScreen({0, y, ScreenW(), 1});
        const auto near = [](std::uint32_t p, int r, int g, int b) {
            return std::abs(int((p >> 16) & 0xFF) - r) < 24 && std::abs(int((p >> 8) & 0xFF) - g) < 24 &&
                   std::abs(int(p & 0xFF) - b) < 24;
        };
        const auto handle = [&](int x) { return near(row.Raw(x, 0), 240, 160, 40); };
        const auto band = [&](int x) { return near(row.Raw(x, 0), 70, 110, 170); };
        Zone zone;
        zone.y = y;
        int x = inside.x;
        while (x + 1 < ScreenW() && !handle(x)) ++x;
        while (x + 1 < ScreenW() && handle(x)) ++x;
        zone.right = x;
        x = inside.x;
        while (x > 0 && !handle(x)) --x;
        while (x > 0 && handle(x)) --x;
        zone.left = x + 1;
        // The band's ends, past the lit frame and the playhead's line where
        // they cross it.
        const auto bandEnd = [&](int from, int step) {
            int end = from, gap = 0;
            for (int x = from; x >= 0 && x < ScreenW() && gap <= kAcrossTheBand; x += step) {
                if (band(x) || handle(x)) {
                    end = x;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            return end;
        };
        zone.clipWidth = bandEnd(zone.right, 1) - bandEnd(zone.left, -1) + 1;
        if (zone.right - zone.left < 4 || zone.clipWidth <= zone.right - zone.left) return std::nullopt;
        return zone;
    }
    static constexpr int kIntoTheZone = 20;
    // How many pixels across the clip's band may be of neither the band nor
    // the zone: the lit frame's and the playhead's lines.
    static constexpr int kAcrossTheBand = 6;
    static constexpr int kPlayheadDrag = 90, kHandleDrag = 60;
    // The demo's length, and the clip the slow-motion walk chooses.
    static constexpr double kDemoSeconds = 19.0;
    static constexpr double kChosenClipSeconds = 4.0;

    // The moment-trimming tool's scenes along the row through a point at the
    // strip's right end: how many, and how many marked (the marked ones in
    // the zone colour, the others grey).
    struct Scenes {
        int count = 0, marked = 0;
    };
    std::optional<Scenes> ScenesLeftOf(Tuvex::Point at) {
        const Tuvex::PixelBuffer row = ReadScreen({0, at.y, at.x + 1, 1});
        const auto near = [&](int x, int r, int g, int b) {
            const std::uint32_t p = row.Raw(x, 0);
            return std::abs(int((p >> 16) & 0xFF) - r) < 12 && std::abs(int((p >> 8) & 0xFF) - g) < 12 &&
                   std::abs(int(p & 0xFF) - b) < 12;
        };
        Scenes scenes;
        int gap = 0;
        bool inScene = false;
        for (int x = at.x; x >= 0 && gap < 40; --x) {
            const bool best = near(x, 240, 160, 40), other = near(x, 90, 90, 100);
            if ((best || other) && !inScene) {
                ++scenes.count;
                if (best) ++scenes.marked;
            }
            inScene = best || other;
            gap = inScene || scenes.count == 0 ? 0 : gap + 1;
        }
        if (scenes.count == 0) return std::nullopt;
        return scenes;
    }

    // The middle of the first clip of 'Video 1' on the screen.
    std::optional<Tuvex::Point> FirstClipMiddle(const Tuvex::Rect& main) {
        const std::vector<int> rows = ClipRows(main);
        if (rows.empty()) return std::nullopt;
        const Tuvex::PixelBuffer line = ReadScreen({main.x, rows.back(), main.width, 1});
        int x = 0;
        while (x < main.width && !IsClipFill(line.Raw(x, 0))) ++x;
        const int start = x;
        while (x < main.width && IsClipFill(line.Raw(x, 0))) ++x;
        if (x == start) return std::nullopt;
        return Tuvex::Point(main.x + (start + x) / 2, rows.back());
    }

    // The timeline's area on the screen: the main window's lower half.
    static Tuvex::Rect TimelineArea(const Tuvex::Rect& main) {
        return {main.x, main.y + main.height / 2, main.width, main.height / 2};
    }
};

// Slow and fast motion from its card: the introduction, the clip where the
// arrow points, Tools and Time Remapping where it points; Cancel in the tool
// takes the edit back to Time Remapping, framed where the arrow points,
// which opens the tool again; in the tool the playhead dragged from where
// the arrow points, Add TimeZone where it points, the zone's end handle
// dragged (the arrow points at the zone), 2x (beside the 1/2x the arrow
// points at); at "You're Done!" Play, free beside the tool, plays the movie
// and Next ends the edit with the tool's Done. The zone is one undo step,
// and the exported movie is shorter by half the zone's length (it plays at
// twice the speed).
TEST_F(ToolWalk, SlowMotionFromItsCardToItsEnd) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "slow-motion";
    const Tuvex::Rect main = StartTheDemo(edit);
    ASSERT_GT(main.width, 0);
    ASSERT_NO_FATAL_FAILURE(WalkToTheToolChoice(edit, main, -1, kSlowMotionCard));
    const std::vector<std::string> demo = LastUndoHistory().done;
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "playhead", "Time Remapping where the arrow points did not move on"));
    int speedStep = 0;  // from one speed button to the next
    {
        Window tool = 0;
        ASSERT_TRUE(PollUntil([&] { return (tool = FindWindow("Time Remapping")) != 0; })) << "the tool is not open";
        const ToolPanel panel = TimeRemapPanel(Placement(tool));
        speedStep = panel.S(48 + 4);
        const Tuvex::Point cancel = panel.Cancel();
        const Tuvex::PixelBuffer before = InfoPicture();
        Click(cancel.x, cancel.y);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Remapping") == 0; })) << "Cancel did not close the tool";
        ASSERT_TRUE(InfoChanges(before)) << "Cancel in the tool left the edit at its step";
        Shot(edit, "tool-cancelled");
        ASSERT_NO_FATAL_FAILURE(
            ClickArrowTo(edit, "playhead-again", "Time Remapping where the arrow points after Cancel did not move on"));
    }
    // Next where the step waits for the playhead to move: the playhead stays
    // framed and dragging it still moves on. (Back is off at every step.)
    ASSERT_TRUE(ClickNext());
    Shot(edit, "playhead-after-next");
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, kPlayheadDrag, 0)) << "no arrow at the tool's playhead";
        ASSERT_TRUE(InfoChanges(before)) << "dragging the playhead did not move on";
        Shot(edit, "add-zone");
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "zone-handles", "Add TimeZone where the arrow points did not move on"));
    std::optional<Zone> zone;
    {
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at the zone";
        zone = ZoneAround(*at);
        ASSERT_TRUE(zone) << "no zone where the arrow points";
        const Tuvex::PixelBuffer before = InfoPicture();
        const int handle = zone->right - 2;
        DragFromTo({handle, zone->y}, {handle + kHandleDrag, zone->y});
        ASSERT_TRUE(InfoChanges(before)) << "dragging the zone's end handle did not move on";
        Shot(edit, "half-speed");
        zone = ZoneAround(*at);
        ASSERT_TRUE(zone) << "the zone went after its handle was dragged";
    }
    {
        // The arrow points at 1/2x; fast motion is two buttons on.
        std::optional<Tuvex::Point> half;
        ASSERT_TRUE(PollUntil([&] { return (half = ArrowTarget(kPastTheTip)).has_value(); })) << "no arrow at 1/2x";
        const Tuvex::PixelBuffer before = InfoPicture();
        Click(half->x + 2 * speedStep, half->y);
        ASSERT_TRUE(InfoChanges(before)) << "2x did not finish the speed step";
        Shot(edit, "done");
    }
    ASSERT_NO_FATAL_FAILURE(PlayAtTheLastStep(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_EQ(FindWindow("Time Remapping"), 0u) << "the tool stayed open after the edit ended";
    EXPECT_TRUE(ShowedSteps({"Creating a Slow or Fast Motion Effect", "Select a Clip", "Launch Time Remapping Tool",
                             "Add a TimeZone", "Launch Time Remapping Tool", "Add a TimeZone", "Adjust your TimeZone",
                             "Modify the Play Speed", "You're Done!"}));
    std::vector<std::string> done = demo;
    done.push_back("Time Remapping");
    EXPECT_TRUE(UndoHistoryIs(done));

    // The zone's share of the clip, as the strip drew it, at twice the
    // speed: the movie is half that shorter than the demo.
    const double zoneSeconds = kChosenClipSeconds * (zone->right - zone->left) / zone->clipWidth;
    const std::optional<std::filesystem::path> movie = ExportMovie(edit, main, "slow-motion");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    const MovieFacts facts = ReadMovie(*movie);
    EXPECT_NEAR(facts.seconds, kDemoSeconds - zoneSeconds / 2, 0.15)
        << "the zone of " << zoneSeconds << " s at twice the speed should shorten the " << kDemoSeconds << " s movie";
}

// Action camera from its card: the introduction, the clip where the arrow
// points, Tools and Trimwise where it points; in the tool the best scenes
// (marked by the tool) and Preview by Next; Cancel at Export Merged takes
// the edit back to Trimwise, framed where the arrow points, and the tool's
// steps are done again; Export Merged where the arrow points; Effects where it points, Lens Distortion dragged from where it
// points onto the clip, its Curvature slider, where the arrow points,
// dragged left to -40, then Next; Adjust, Color and a colour
// thumbnail where the arrow points; "You're Done!" and Next ends the edit.
TEST_F(ToolWalk, ActionCamFromItsCardToItsEnd) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string edit = "action-cam";
    const Tuvex::Rect main = StartTheDemo(edit);
    ASSERT_GT(main.width, 0);
    ASSERT_NO_FATAL_FAILURE(WalkToTheToolChoice(edit, main, 1, kActionCamCard));
    // Back to the Tools step, whose button where the arrow points still moves on.
    ASSERT_NO_FATAL_FAILURE(BackTo(edit, "tools-button-again", "Back did not return to the Tools step"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "tool-choice-again", "Tools where the arrow points did not move on"));
    const std::vector<std::string> demo = LastUndoHistory().done;
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "best-scenes", "Trimwise where the arrow points did not move on"));
    // The scenes as the tool marked them, where the arrow points.
    std::optional<Scenes> scenes;
    {
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the best scenes";
        scenes = ScenesLeftOf(*at);
        ASSERT_TRUE(scenes) << "no scenes where the arrow points";
        ASSERT_GT(scenes->marked, 0);
        ASSERT_LT(scenes->marked, scenes->count);
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "preview", "Next did not move on to Preview"));
    ASSERT_TRUE(PollUntil([&] { return ArrowTarget(kPastTheTip).has_value(); })) << "no arrow at Preview";
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "export-merged", "Next did not move on to Export Merged"));
    // Cancel in the tool: it closes, and the edit is back at Trimwise in the
    // Tools panel, framed where the arrow points, which opens the tool at its
    // first step again; its steps are done again by Next.
    {
        Window tool = 0;
        ASSERT_TRUE(PollUntil([&] { return (tool = FindWindow("Trimwise")) != 0; })) << "the tool is not open";
        const Tuvex::Point cancel = TrimwisePanel(Placement(tool)).Cancel();
        Click(cancel.x, cancel.y);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Trimwise") == 0; })) << "Cancel did not close the tool";
        ASSERT_TRUE(PollUntil([&] { return ArrowTarget(kPastTheTip).has_value(); })) << "no arrow after Cancel";
        Shot(edit, "tool-cancelled");
        ASSERT_NO_FATAL_FAILURE(
            ClickArrowTo(edit, "best-scenes-again", "Trimwise where the arrow points after Cancel did not move on"));
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, "preview-again", "Next did not move on to Preview after Cancel"));
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, "export-merged-again", "Next did not move on to Export Merged"));
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "effects-button", "Export Merged where the arrow points did not move on"));
    std::vector<std::string> done = demo;
    done.push_back("Trim");
    EXPECT_TRUE(UndoHistoryIs(done));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "lens-distortion", "Effects where the arrow points did not move on"));
    {
        const std::optional<Tuvex::Point> clip = FirstClipMiddle(main);
        ASSERT_TRUE(clip) << "no clip on 'Video 1'";
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo(*clip)) << "no arrow at Lens Distortion";
        ASSERT_TRUE(InfoChanges(before)) << "Lens Distortion dropped on the clip did not move on";
        Shot(edit, "curvature");
    }
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        ASSERT_TRUE(DragSliderWhereTheArrowPointsTo(0.3)) << "no Curvature slider where the arrow points";
        done.insert(done.end(), {"Apply Effect", "Change Curvature"});
        EXPECT_TRUE(UndoHistoryIs(done));
        // The monitor, left of clip options (whose slider moved).
        EXPECT_TRUE(AreaChanges(screen, {main.x, main.y + 40, main.width * 2 / 3, main.height / 3}))
            << "the monitor did not show the curvature";
        Shot(edit, "curved");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "adjust", "Next did not move on to Adjust"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "color", "Adjust where the arrow points did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "color-presets", "Color where the arrow points did not move on"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "done", "a colour preset where the arrow points did not move on"));
    ASSERT_NO_FATAL_FAILURE(PlayAtTheLastStep(edit, main));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    // Cancel took the edit back a step at a time to the tool's button.
    EXPECT_TRUE(ShowedSteps({"Fix an action cam clip", "Select a clip", "Find the best scenes in the clip",
                             "Modify selected scenes", "Preview the best scenes", "Export clips to the Timeline",
                             "Preview the best scenes", "Modify selected scenes", "Find the best scenes in the clip",
                             "Modify selected scenes", "Preview the best scenes", "Export clips to the Timeline",
                             "Remove lens distortion", "Adjust color", "You're Done!"}));
    done.push_back("Adjust Saturation");
    EXPECT_TRUE(UndoHistoryIs(done));

    // The chosen clip keeps only its marked scenes: the movie is shorter by
    // the others.
    const double kept = kChosenClipSeconds * scenes->marked / scenes->count;
    const std::optional<std::filesystem::path> movie = ExportMovie(edit, main, "action-cam");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    const MovieFacts facts = ReadMovie(*movie);
    EXPECT_NEAR(facts.seconds, kDemoSeconds - kChosenClipSeconds + kept, 0.15)
        << scenes->marked << " of " << scenes->count << " scenes of the " << kChosenClipSeconds << " s clip kept";
}

// Bounce back from its card: the clip where the arrow points chosen; its
// sound deleted from its menu; its edges trimmed where the arrow points;
// Clip > Time Stretch opened and cancelled, by Escape and then by the
// desktop's close request (the sequence on the screen and the undo history
// as they were, the edit back at its step each time), then opened again and
// 200 % given; the clip copied from its menu and pasted with
// Control+V; Time Stretch on the copy with Reverse Speed ticked by a click;
// Export & Share, Animated GIF and Save where the arrow points; "You're
// done". The undo history is read after each edit, and the GIF is decoded.
TEST_F(ToolWalk, BounceBackFromItsCardToItsEnd) {
    const std::string edit = "bounce-back";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(DropAClipWithSoundFirst(main));
    Shot(edit, "clip-with-sound");
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, -1, kBounceBackCard));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "choose-clip", "Next did not move on to choosing a clip"));
    const std::vector<std::string> demo = LastUndoHistory().done;

    // The dropped clip is still selected: the step only lights Next, as it
    // does for a fitting clip chosen before it shows. The clip where the
    // arrow points, then Next.
    ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at choosing a clip";
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "delete-audio", "Next with the clip chosen did not move on"));
    ASSERT_NO_FATAL_FAILURE(PickFromTheClipMenu(edit, "trim-left", kDeleteAudioRow, 0));
    std::vector<std::string> done = demo;
    done.push_back("Delete");
    EXPECT_TRUE(UndoHistoryIs(done));

    ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, 40, 0)) << "no arrow at the clip's left edge";
    done.push_back("Trim");
    EXPECT_TRUE(UndoHistoryIs(done));
    Shot(edit, "trimmed-left");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "trim-right", "Next did not move on to trimming the end"));
    ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, -40, 0)) << "no arrow at the clip's right edge";
    done.push_back("Trim");
    EXPECT_TRUE(UndoHistoryIs(done));
    Shot(edit, "trimmed-right");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "fit", "Next did not move on to fitting the timeline"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "time-stretch", "Next did not move on to Time Stretch"));

    const int trimmed = FirstClipWidth(main);
    ASSERT_GT(trimmed, 20) << "the trimmed clip does not show";

    // Cancel in the dialog: nothing changed, and the edit is back at its step.
    {
        const Tuvex::PixelBuffer atStretch = InfoPicture();
        const Tuvex::PixelBuffer screen = SettledScreen();
        const std::string history = LastUndoHistory().line;
        const Window dialog = OpenTimeStretch();
        ASSERT_NE(dialog, 0u) << "the time-stretch dialog did not open";
        Shot(edit, "stretch-to-cancel");
        Focus(dialog);
        Press({}, XK_Escape);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; })) << "Escape did not close the dialog";
        const Tuvex::PixelBuffer after = SettledScreen();
        const Tuvex::Rect timeline = TimelineArea(main);
        EXPECT_TRUE(SameArea(after, timeline, screen, timeline)) << "the timeline changed after Cancel";
        EXPECT_EQ(LastUndoHistory().line, history) << "the undo history changed after Cancel";
        EXPECT_TRUE(PollUntil([&] {
            const Tuvex::PixelBuffer now = InfoPicture();
            return Matches(now, 0, 0, atStretch, 0, 0, now.Width(), now.Height());
        })) << "after Cancel the edit is not back at its Time Stretch step";
        Shot(edit, "stretch-cancelled");

        // Opened again and closed by the desktop (a window manager's close
        // box, Alt+F4): that too is its Cancel.
        const Window again = OpenTimeStretch();
        ASSERT_NE(again, 0u) << "the time-stretch dialog did not open again";
        ASSERT_TRUE(InfoChanges(atStretch)) << "opening Time Stretch again did not move on";
        AskToClose(again);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; }))
            << "the desktop's close request did not close the dialog";
        EXPECT_TRUE(SameArea(SettledScreen(), timeline, screen, timeline))
            << "the timeline changed after the desktop closed the dialog";
        EXPECT_EQ(LastUndoHistory().line, history) << "the undo history changed after the desktop closed the dialog";
        EXPECT_TRUE(PollUntil([&] {
            const Tuvex::PixelBuffer now = InfoPicture();
            return Matches(now, 0, 0, atStretch, 0, 0, now.Width(), now.Height());
        })) << "after the desktop closed the dialog the edit is not back at its Time Stretch step";
        Shot(edit, "stretch-closed-by-the-desktop");
    }

    // Opened again: the edit moves on to the speed; 200 and Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        const Window dialog = OpenTimeStretch();
        ASSERT_NE(dialog, 0u) << "the time-stretch dialog did not open again";
        ASSERT_TRUE(InfoChanges(before)) << "opening Time Stretch did not move on";
        const Tuvex::PixelBuffer atSpeed = InfoPicture();
        Focus(dialog);
        Type("200");
        Shot(edit, "speed-typed");
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; })) << "Enter did not close the dialog";
        ASSERT_TRUE(InfoChanges(atSpeed)) << "the new speed did not move on";
        done.push_back("Time Stretch");
        EXPECT_TRUE(UndoHistoryIs(done));
        // Twice the speed: the clip lasts half as long.
        EXPECT_NEAR(FirstClipWidth(main), trimmed / 2.0, 3.0) << "200 % did not halve the clip (" << trimmed << " px)";
        Shot(edit, "copy");
    }

    ASSERT_NO_FATAL_FAILURE(PickFromTheClipMenu(edit, "paste", kCopyRow, kCopySeparators));
    EXPECT_TRUE(UndoHistoryIs(done)) << "copying is not an edit";
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the paste step";
        Press({XK_Control_L}, XK_v);
        ASSERT_TRUE(InfoChanges(before)) << "Control+V did not move on";
        done.push_back("Paste");
        EXPECT_TRUE(UndoHistoryIs(done));
        Shot(edit, "second-stretch");
    }

    // Time Stretch on the clip where the arrow points; Reverse Speed ticked
    // by a click (the box shows its tick), Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        const Window dialog = OpenTimeStretch();
        ASSERT_NE(dialog, 0u) << "the second time-stretch dialog did not open";
        ASSERT_TRUE(InfoChanges(before)) << "opening the second Time Stretch did not move on";
        const Tuvex::PixelBuffer atReverse = InfoPicture();
        Shot(edit, "reverse");
        Focus(dialog);
        Type("200");
        const Tuvex::Rect box = ReverseSpeedBox(Placement(dialog));
        const Tuvex::PixelBuffer unticked = ReadScreen();
        Click(box.x + box.height / 2, box.y + box.height / 2);
        ASSERT_TRUE(AreaChanges(unticked, box)) << "Reverse Speed took no click";
        Shot(edit, "reverse-ticked");
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; })) << "Enter did not close the dialog";
        ASSERT_TRUE(InfoChanges(atReverse)) << "the second speed did not move on";
        done.push_back("Time Stretch");
        EXPECT_TRUE(UndoHistoryIs(done));
        Shot(edit, "export");
    }

    // Export & Share in the title bar and Animated GIF where the arrow
    // points; the file's name and a folder of the test's own typed; Save
    // where the arrow points. The GIF plays the moment forwards, then back.
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "animated-gif", "Export & Share did not move on", kIntoTheTitleBar));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "save", "Animated GIF did not move on"));
    const Window share = FindWindow("Export & Share");
    ASSERT_NE(share, 0u) << "the Share page is not open";
    const SharePage page{Placement(share)};
    const std::filesystem::path exports = mDir / "exports";
    std::filesystem::create_directories(exports);
    Retype(page.NameField().x, page.NameField().y, "bounce");
    Retype(page.FolderField().x, page.FolderField().y, exports.string());
    Shot(edit, "share-filled");
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "done", "Save did not move on"));
    const std::filesystem::path gif = exports / "bounce.gif";
    ASSERT_TRUE(PollUntil([&] { return std::filesystem::is_regular_file(gif) && ReadMovie(gif).seconds > 0; },
                          std::chrono::seconds(240)))
        << "no readable " << gif;
    const MovieFacts facts = ReadMovie(gif);
    EXPECT_TRUE(facts.hasVideo) << facts.problem;
    RecordProperty("gif_seconds", std::to_string(facts.seconds));
    // The footage's white bar moves right as it plays: the reversed copy
    // shows it moving left, frame after frame.
    const BarMoves moves = WhiteBarMoves(gif, facts);
    EXPECT_GE(moves.right, 3) << "the GIF shows no footage playing forwards";
    EXPECT_GE(moves.left, 3) << "the GIF shows no footage playing backwards: the reversed copy plays forwards";
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(ShowedSteps({"Create Bounce Back Effect", "Choose a clip", "Remove audio from the clip",
                             "Choose the starting point", "Choose the ending point", "Fit to Timeline",
                             "Open \"Time Stretch\"", "Change the speed of the clip", "Open \"Time Stretch\"",
                             "Change the speed of the clip", "Open \"Time Stretch\"",
                             "Change the speed of the clip", "Copy the clip", "Paste the clip",
                             "Open \"Time Stretch\"", "Reverse the second clip", "Preview & export",
                             "Export as GIF", "You're done"}));
}

}  // namespace
}  // namespace startup_desktop_test
