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
#include "DravoMedia/SampleMedia.h"
#include "FileChooser.h"
#include "ClipOptionsWalk.h"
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
        EXPECT_TRUE(PollUntil([&] { return !Matches(ReadScreen(), 0, 0, before, 0, 0, kScreenW, kScreenH); }))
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

// Time-lapse on the demo project, from its card (the fourth of the last
// category): it sorts the media first, in Project Assets: Panel Options >
// New Folder where the arrow points, a name, Enter; the folder opened;
// Add Media > Files and Folders, a batch of two clips imported; sorted by
// date; a clip dragged onto 'Video 1'. Back in the time-lapse: Delete
// Audio and Clip > Time Stretch from the clip's menu, 2500 % typed in the
// dialog, Play and Play again to stop. The title step points into clip
// options' Titles & Text: its template dropped on 'Video 2', on to the music
// drop, where the walk leaves with OK (no Music panel here).
TEST_F(ClipOptionsWalk, TimeLapseFromItsCard) {
    const std::string edit = "time-lapse";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    Shot(edit, "list");
    ClickCard(*panel, 3);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "welcome");

    // Classic view, then the introduction: Next at each; the introduction
    // hands over to sorting the media first.
    for (const char* step : {"introduction", "new-folder"}) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to " << step;
        Shot(edit, step);
    }

    // Panel Options where the arrow points, New Folder, a name and Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the new-folder step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "Panel Options did not open its menu";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kMenu) == 0; }));
        // The closed menu had the keyboard: back to the main window.
        Focus(window);
        Shot(edit, "folder-name");
        Type("Lapse");
        Press({}, XK_Return);
        ASSERT_TRUE(InfoChanges(before)) << "the new folder did not move on";
        Shot(edit, "open-folder");
    }

    // The folder, the list's first cell (folders come first), double-clicked
    // in the list where the arrow points (inside its yellow frame).
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the open-folder step";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*at);
        ASSERT_TRUE(corner) << "the list where the arrow points is not framed";
        Click(corner->x + kFirstCell.x, corner->y + kFirstCell.y);
        Click(corner->x + kFirstCell.x, corner->y + kFirstCell.y);
        ASSERT_TRUE(InfoChanges(before)) << "opening the folder did not move on";
        Shot(edit, "add-media-button");
    }

    // Add Media, where the arrow points; then its Files and Folders.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the Add Media step";
        ASSERT_TRUE(InfoChanges(before)) << "Add Media did not move on";
        Shot(edit, "files-and-folders");
    }
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Files and Folders";
        ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) << "the file chooser did not open";
        Shot(edit, "file-chooser");
    }

    // The batch's folder typed into the chooser, Go, both clips, Import: the
    // import moves the edit on.
    {
        const fs::path batch = mDir / "batch";
        fs::create_directories(batch);
        for (const char* name : {"lapse-1.mp4", "lapse-2.mp4"}) {
            Dravo::Media::SampleClipOptions options;
            options.width = 320;
            options.height = 180;
            options.frameRate = 15;
            options.frames = 45;
            std::string why;
            ASSERT_TRUE(Dravo::Media::WriteSampleClip((batch / name).string(), options, &why)) << why;
        }
        const Tuvex::PixelBuffer before = InfoPicture();
        Tuvex::PixelBuffer screen = SettledScreen();
        const auto in = [&](Tuvex::Point p) { return Tuvex::Point(main.x + p.x, main.y + p.y); };
        Retype(in(FileChooser::kPath).x, in(FileChooser::kPath).y, batch.string());
        Click(in(FileChooser::kGo).x, in(FileChooser::kGo).y);
        ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) << "the batch's folder showed no files";
        Click(in(FileChooser::FileRow(0)).x, in(FileChooser::FileRow(0)).y);
        Click(in(FileChooser::FileRow(1)).x, in(FileChooser::FileRow(1)).y, {XK_Shift_L});
        Shot(edit, "batch-chosen");
        Click(in(FileChooser::kImport).x, in(FileChooser::kImport).y);
        ASSERT_TRUE(InfoChanges(before)) << "the import did not move on";
        Shot(edit, "imported");
    }

    // Panel Options where the arrow points, Sort by Date Created.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the sort step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 1)) << "Panel Options did not open its menu";
        ASSERT_TRUE(InfoChanges(before)) << "sorting did not move on";
        Shot(edit, "drag-to-video-1");
    }

    // A clip of the list where the arrow points (its second cell, after
    // the folder) dragged onto 'Video 1', which the timeline frames.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the drag step";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*at);
        ASSERT_TRUE(corner) << "the list where the arrow points is not framed";
        const std::optional<Tuvex::Point> track = FramedBelow(main, corner->y + kCellPitch.y * 3);
        ASSERT_TRUE(track) << "no track framed in the timeline";
        DragFromTo({corner->x + kFirstCell.x + kCellPitch.x, corner->y + kFirstCell.y}, *track);
        ASSERT_TRUE(InfoChanges(before)) << "the drop on 'Video 1' did not move on";
        Shot(edit, "remove-audio");
    }

    // The sorting child is done and the time-lapse's media check took the
    // batch: it asks to remove its sound, the clip's menu where the arrow
    // points (the batch's first clip, under the playhead), Delete Audio.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow at the remove-audio step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 1)) << "the clip's menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "Delete Audio did not move on";
        Shot(edit, "time-stretch");
    }

    // Clip > Time Stretch from the clip's menu where the arrow points: the
    // dialog opens (the edit moves on to the speed), 2500 typed, Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow at the time-stretch step";
        const std::optional<Tuvex::Point> clip = PickMenuRow(std::nullopt, 3, 1);
        ASSERT_TRUE(clip) << "the clip's menu did not open";
        ASSERT_TRUE(PickMenuRow(*clip, 1)) << "the Clip sub-menu did not open";
        Window dialog = 0;
        ASSERT_TRUE(PollUntil([&] { return (dialog = FindWindow("Time Stretch")) != 0; }))
            << "the time-stretch dialog did not open";
        ASSERT_TRUE(InfoChanges(before)) << "opening Time Stretch did not move on";
        Shot(edit, "speed-dialog");
        const Tuvex::PixelBuffer atSpeed = InfoPicture();
        Focus(dialog);
        Type("2500");
        Shot(edit, "speed-typed");
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; })) << "Enter did not close the dialog";
        ASSERT_TRUE(InfoChanges(atSpeed)) << "the new speed did not move on";
        Shot(edit, "preview");
    }

    // Play where the arrow points, and again to stop.
    {
        std::optional<Tuvex::Point> target;
        ASSERT_TRUE(PollUntil([&] { return (target = ArrowTarget(kIntoTheBar)).has_value(); }))
            << "no arrow at the preview step";
        const Tuvex::PixelBuffer before = ReadScreen();
        Click(target->x, target->y);
        EXPECT_TRUE(PollUntil([&] { return !Matches(ReadScreen(), 0, 0, before, 0, 0, kScreenW, kScreenH); }))
            << "Play where the arrow points took no press";
        Shot(edit, "playing", false);
        Click(target->x, target->y);
        EXPECT_TRUE(ComesToRest()) << "the second press on Play did not stop the movie";
    }
    // The title step points into clip options' Titles & Text: there where
    // the arrow points, then "Default Text" dragged from where it points onto
    // 'Video 2' above the clip. Next through the title's duration, text and
    // properties; Music where the arrow points. The music drop step is where
    // the walk stops (the Music panel offers no scores here).
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-button", "Next did not move on to the title step"));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "template-list", "Titles & Text did not move on"));
    {
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const std::vector<int> edits = EditsAlong(main, rows.back());
        const int x = edits.empty() ? main.x + main.width / 3 : edits.front() - 40;
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(DragFromTheArrowTo({x, rows.back() - kTrackPitch})) << "no arrow at the template list";
        ASSERT_TRUE(InfoChanges(before)) << "the title dropped on 'Video 2' did not move on";
        Shot(edit, "title-duration");
    }
    for (const char* step : {"title-text", "title-properties", "music-button"})
        ASSERT_NO_FATAL_FAILURE(NextTo(edit, step, std::string("Next did not move on to ") + step));
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "music-drop", "Music did not move on"));

    // Leaving now, OK: the edit ends.
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

}  // namespace
}  // namespace startup_desktop_test
