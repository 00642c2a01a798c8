// The guided edits of the clip tools walked from their cards on the private
// X server, with the real pointer and keyboard only: slow and fast motion
// and action camera into their tool through clip options' Tools, and bounce
// back to its end, its undo history read back after each edit of the
// sequence and the exported result decoded. Each step leaves a
// picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/SampleMedia.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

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
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, "select-clip", "Next did not move on to choosing a clip"));
        ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "tools-button", "the clip where the arrow points did not move on"));
        ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "tool-choice", "Tools where the arrow points did not move on"));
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
        const Tuvex::Point firstCell{main.x + kStoryboardCell.x, main.y + kStoryboardCell.y};
        ASSERT_TRUE(PollUntil([&] { return ComesToRest(); })) << "the demo did not come to rest";
        const Tuvex::PixelBuffer before = SettledScreen();
        ASSERT_TRUE(DropFiles(firstCell.x, firstCell.y, {clip}));
        ASSERT_TRUE(AreaChanges(before, {firstCell.x - 10, firstCell.y - 40, 180, 80}))
            << "the dropped clip did not show in the storyboard's first cell";
    }
    // The storyboard's first cell (its left quarter), in the main window at
    // its first size, as the storyboard runs know it.
    static constexpr Tuvex::Point kStoryboardCell{18 + 40, 558 + 52};
    static constexpr int kMomentFrames = 120;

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

    // The timeline's area on the screen: the main window's lower half.
    static Tuvex::Rect TimelineArea(const Tuvex::Rect& main) {
        return {main.x, main.y + main.height / 2, main.width, main.height / 2};
    }
};

// Slow and fast motion, and action camera: each from its card through the
// introduction, the clip where the arrow points selected, Tools and then
// the tool (Time Remapping, Trimwise) where the arrow points in clip
// options: the tool opens and the edit moves on to its first step in the
// tool. The walks stop there: on the desktop no arrow shows at the tool's
// control for that step (the playhead, the best scenes), so the next click
// has nowhere to go.
TEST_F(ToolWalk, SlowMotionFromItsCardIntoTheTimeRemappingTool) {
    const std::string edit = "slow-motion";
    const Tuvex::Rect main = StartTheDemo(edit);
    ASSERT_GT(main.width, 0);
    ASSERT_NO_FATAL_FAILURE(WalkToTheToolChoice(edit, main, -1, kSlowMotionCard));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "playhead", "Time Remapping where the arrow points did not move on"));
    EXPECT_EQ(ShownHeadings(), (std::vector<std::string>{"Creating a Slow or Fast Motion Effect", "Select a Clip",
                                                         "Launch Time Remapping Tool", "Add a TimeZone"}));
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

TEST_F(ToolWalk, ActionCamFromItsCardIntoTheTrimwiseTool) {
    const std::string edit = "action-cam";
    const Tuvex::Rect main = StartTheDemo(edit);
    ASSERT_GT(main.width, 0);
    ASSERT_NO_FATAL_FAILURE(WalkToTheToolChoice(edit, main, 1, kActionCamCard));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "best-scenes", "Trimwise where the arrow points did not move on"));
    EXPECT_EQ(ShownHeadings(), (std::vector<std::string>{"Fix an action cam clip", "Select a clip",
                                                         "Find the best scenes in the clip",
                                                         "Modify selected scenes"}));
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

// Bounce back from its card: the clip where the arrow points chosen; its
// sound deleted from its menu; its edges trimmed where the arrow points;
// Clip > Time Stretch opened and cancelled (the sequence on the screen and
// the undo history as they were, the edit back at its step), then opened
// again and 200 % given; the clip copied from its menu and pasted with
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
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(ShowedSteps({"Create Bounce Back Effect", "Choose a clip", "Remove audio from the clip",
                             "Choose the starting point", "Choose the ending point", "Fit to Timeline",
                             "Open \"Time Stretch\"", "Change the speed of the clip", "Open \"Time Stretch\"",
                             "Change the speed of the clip", "Copy the clip", "Paste the clip",
                             "Open \"Time Stretch\"", "Reverse the second clip", "Preview & export",
                             "Export as GIF", "You're done"}));
}

}  // namespace
}  // namespace startup_desktop_test
