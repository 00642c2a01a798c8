// The luma-fade guided edit walked from its card on the private X server,
// with the real pointer and keyboard only: two clips imported through the
// add-media child, a still exported from the Freeze Frame window, and a
// Gradient Wipe given that still between the clips. Each step leaves a
// picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DravoMedia/FileFrames.h"
#include "EffectWalk.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "Tuvex/Color.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

// The first card of Video Adjustments.
constexpr int kLumaFadeCard = 0;

// The Freeze Frame window's buttons, from its top left corner.
constexpr Tuvex::Point kFreezeExport{216, 280};
constexpr Tuvex::Point kFreezeCancel{304, 280};
constexpr char kFreezeWindow[] = "Freeze Frame";
// The Gradient Wipe's settings, from their top left corner.
constexpr Tuvex::Point kWipeSelectImage{80, 58};
constexpr Tuvex::Point kWipeOK{216, 140};
constexpr char kWipeWindow[] = "Gradient Wipe Settings";
// The clips the walk imports: 45 frames at 15 a second.
constexpr double kClipSeconds = 3.0;
constexpr int kW = 320, kH = 180;

using Frame = std::vector<std::uint8_t>;

class LumaFadeWalk : public EffectWalk {
protected:
    // Clicks a button of a dialog, once it is up.
    void ClickInDialog(const char* title, Tuvex::Point button) {
        Window dialog = 0;
        ASSERT_TRUE(PollUntil([&] { return (dialog = FindWindow(title)) != 0; })) << title << " did not open";
        const Tuvex::Rect at = Placement(dialog);
        Click(at.x + button.x, at.y + button.y);
    }

    static std::optional<Frame> ReadFrame(const std::filesystem::path& file, double seconds) {
        Frame rgb(std::size_t(kW) * kH * 3);
        if (!Dravo::Media::ReadFileFrameRGB(file.string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                            rgb.data(), kW * 3))
            return std::nullopt;
        return rgb;
    }
    static int Luma(const std::uint8_t* c) { return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000; }
    static int Distance(const std::uint8_t* a, const std::uint8_t* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
};

// Luma fade from its card: Next past the introduction (the Expert view step
// passes by itself); the media step runs the add-media child: Add Media and
// Files and Folders where the arrow points, two clips imported into Project
// Assets, one dragged from there where the arrow points to the end of
// 'Video 1'; the child runs again for the second clip: imported again and
// dragged after the first (the child's end passes by itself, the media test
// takes the new clips and puts the playhead on the cut between them). At "Create Freeze Frame" the
// freeze-frame button where the arrow points opens the Freeze Frame window
// (the step moves on); Cancel closes it and takes the edit back a step, the
// button opens it again, the desktop's close request (a window manager's
// close box) does as Cancel did, the button opens it once more, and its
// Export writes the still into the documents folder (the demo is not saved)
// and imports it. Transitions where the
// arrow points; Gradient Wipe dragged from where it points onto the cut
// and its settings closed by the desktop (no wipe, the step waits on), then
// dragged again, Select Image and OK in its settings (the edit checks a clip is selected
// and moves on); in the Transition Adjustment panel, where the arrow points
// in turn, Duration + twice (two seconds), More, Between Clips and Apply;
// Render where the arrow points and Next at the render step, Next at
// "You're Done!". The exported movie halfway through the wipe shows the
// incoming clip where the still is dark and the outgoing one where it is
// bright, and the wipe has begun 0.4 seconds before the cut (as a wipe of
// two seconds has, one of a second not yet).
TEST_F(LumaFadeWalk, LumaFadeFromItsCardToItsEnd) {
    const std::string edit = "luma-fade";
    for (const char* name : {"luma-1.mp4", "luma-2.mp4"})
        ASSERT_TRUE(WriteClip("luma", name, kW, kH)) << name << " could not be written";
    // The demo project is not saved: the still goes to the documents folder.
    const std::filesystem::path documents = mDir / "luma-documents";
    std::filesystem::create_directories(documents);
    const Window window = StartDemo(edit, {"XDG_DOCUMENTS_DIR=" + documents.string()});
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartFromCard(edit, main, kLumaFadeCard));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "add-media-button", "Next did not move on to the media step"));
    // The import brings both clips into Project Assets; a clip dragged from
    // there to the end of 'Video 1' ends the child, which starts again for a
    // second clip: imported again (Project Assets keeps one of each), it too
    // is dragged to the end, so that the two stay last, side by side.
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, mDir / "luma", 2));
    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {RowEnd(main, rows.back()) + 2, rows.back()}, "add-media-again"));
    ASSERT_NO_FATAL_FAILURE(ImportThroughAddMedia(edit, main, mDir / "luma", 1));
    ASSERT_NO_FATAL_FAILURE(DragLastAssetTo(edit, {RowEnd(main, rows.back()) + 2, rows.back()}, "freeze-frame"));
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        // The arrow stands over the strip; the button sits in its middle.
        const std::optional<Tuvex::Point> button = ClickWhereTheArrowPoints(kIntoTheBar);
        ASSERT_TRUE(button) << "no arrow at the freeze-frame step";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kFreezeWindow) != 0; })) << "the Freeze Frame window did not open";
        Shot(edit, "freeze-frame-window");
        // Cancel closes it, writes nothing and takes the edit back to the
        // freeze-frame step; the button opens it again.
        ASSERT_NO_FATAL_FAILURE(ClickInDialog(kFreezeWindow, kFreezeCancel));
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kFreezeWindow) == 0; })) << "Cancel did not close the window";
        EXPECT_TRUE(std::filesystem::is_empty(documents)) << "Cancel left a file";
        const std::vector<std::string> back{"Add a Gradient Wipe transition effect", "Get started", "Add media",
                                            "Files & Folders", "Project Assets Bin", "You're Done!",
                                            "Add second video clip", "Add media", "Files & Folders",
                                            "Add second video clip", "You're Done!", "Create Freeze Frame",
                                            "Export Freeze Frame", "Create Freeze Frame"};
        EXPECT_TRUE(PollUntil([&] { return ShownHeadings() == back; })) << ShowedSteps(back).message();
        SettledScreen();
        Shot(edit, "freeze-frame-cancelled");
        Click(button->x, button->y);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kFreezeWindow) != 0; })) << "the button did not open it again";
        // Closed by the desktop (a window manager's close box, Alt+F4): that
        // too is its Cancel.
        AskToClose(FindWindow(kFreezeWindow));
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kFreezeWindow) == 0; }))
            << "the desktop's close request did not close the window";
        EXPECT_TRUE(std::filesystem::is_empty(documents)) << "the desktop's close left a file";
        std::vector<std::string> closed = back;
        closed.insert(closed.end(), {"Export Freeze Frame", "Create Freeze Frame"});
        EXPECT_TRUE(PollUntil([&] { return ShownHeadings() == closed; })) << ShowedSteps(closed).message();
        SettledScreen();
        Shot(edit, "freeze-frame-closed-by-the-desktop");
        Click(button->x, button->y);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kFreezeWindow) != 0; })) << "the button did not open it again";
        Shot(edit, "freeze-frame-again");
        ASSERT_NO_FATAL_FAILURE(ClickInDialog(kFreezeWindow, kFreezeExport));
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kFreezeWindow) == 0; })) << "Export did not close the window";
        ASSERT_TRUE(InfoChanges(before)) << "the export did not move on";
        Shot(edit, "exported");
    }
    const std::filesystem::path still = documents / "Freeze Frame 1.png";
    ASSERT_TRUE(std::filesystem::is_regular_file(still)) << "no still in the documents folder";
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "transitions", "Transitions where the arrow points did not move on"));
    {
        const std::vector<int> edits = EditsAlong(main, rows.back());
        ASSERT_FALSE(edits.empty()) << "the timeline shows no edit";
        const Tuvex::PixelBuffer before = InfoPicture();
        // The settings closed by the desktop are their Cancel: no wipe goes
        // on, and the step still waits for one.
        const std::string history = LastUndoHistory().line;
        ASSERT_TRUE(DragFromTheArrowTo({edits.back(), rows.back()})) << "no arrow at Gradient Wipe";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kWipeWindow) != 0; })) << "the wipe's settings did not open";
        AskToClose(FindWindow(kWipeWindow));
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kWipeWindow) == 0; }))
            << "the desktop's close request did not close the settings";
        SettledScreen();
        EXPECT_EQ(LastUndoHistory().line, history) << "a wipe went on after its settings were closed";
        const Tuvex::PixelBuffer info = InfoPicture();
        EXPECT_TRUE(Matches(info, 0, 0, before, 0, 0, info.Width(), info.Height()))
            << "the edit moved on without a wipe";
        Shot(edit, "wipe-settings-closed-by-the-desktop");
        ASSERT_TRUE(DragFromTheArrowTo({edits.back(), rows.back()})) << "no arrow at Gradient Wipe after the close";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kWipeWindow) != 0; })) << "the wipe's settings did not open";
        Shot(edit, "wipe-settings");
        ASSERT_NO_FATAL_FAILURE(ClickInDialog(kWipeWindow, kWipeSelectImage));
        Shot(edit, "wipe-image");
        ASSERT_NO_FATAL_FAILURE(ClickInDialog(kWipeWindow, kWipeOK));
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kWipeWindow) == 0; })) << "OK did not close the settings";
        ASSERT_TRUE(InfoChanges(before)) << "the wipe with its image did not move on";
        Shot(edit, "wipe-dropped");
    }
    {
        // The arrow moves on from each setting once it is set; the step
        // moves on with Apply.
        const std::optional<Tuvex::Point> longer = ClickWhereTheArrowPoints(kPastTheTip);
        ASSERT_TRUE(longer) << "no arrow at the wipe's Duration";
        ASSERT_TRUE(PollUntil([&] {
            const std::optional<Tuvex::Point> now = ArrowTarget(kPastTheTip);
            return now && (std::abs(now->x - longer->x) > 12 || std::abs(now->y - longer->y) > 12);
        })) << "the arrow stayed on Duration";
        Click(longer->x, longer->y);
        Shot(edit, "wipe-two-seconds");
        for (const char* setting : {"more", "between-clips"}) {
            const std::optional<Tuvex::Point> at = ClickWhereTheArrowPoints(kPastTheTip);
            ASSERT_TRUE(at) << "no arrow at " << setting;
            ASSERT_TRUE(PollUntil([&] {
                const std::optional<Tuvex::Point> now = ArrowTarget(kPastTheTip);
                return now && (std::abs(now->x - at->x) > 12 || std::abs(now->y - at->y) > 12);
            })) << "the arrow stayed on " << setting;
            Shot(edit, std::string("wipe-") + setting);
        }
    }
    ASSERT_NO_FATAL_FAILURE(ClickArrowTo(edit, "render", "Apply where the arrow points did not move on"));
    ASSERT_TRUE(ClickWhereTheArrowPoints(kIntoTheBar)) << "no arrow at Render";
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on from rendering"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    // "Apply Transition" heads both the transitions step and the drop step.
    EXPECT_TRUE(ShowedSteps({"Add a Gradient Wipe transition effect", "Get started", "Add media", "Files & Folders",
                             "Project Assets Bin", "You're Done!", "Add second video clip", "Add media",
                             "Files & Folders", "Add second video clip", "You're Done!", "Create Freeze Frame",
                             "Export Freeze Frame", "Create Freeze Frame", "Export Freeze Frame", "Create Freeze Frame",
                             "Export Freeze Frame", "Apply Transition",
                             "Gradient Wipe Transition", "Render for smoother playback", "You're Done!"}));
    // The two clips dragged, the wipe and its settings: the still joins the
    // assets without a step of its own.
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Insert", "Apply Transition", "Transition Settings"}));

    const std::optional<std::filesystem::path> movie = ExportMovie(edit, main, "luma-fade");
    ASSERT_TRUE(movie) << "no movie was exported";
    // The two clips close the movie; the wipe is centred on the cut between
    // them, halfway at the cut: the outgoing clip held at its last frame, the
    // incoming one at its first.
    const double cut = ReadMovie(*movie).seconds - kClipSeconds;
    const std::filesystem::path clips = mDir / "luma";
    const std::optional<Frame> mixed = ReadFrame(*movie, cut);
    const std::optional<Frame> outgoing = ReadFrame(clips / "luma-1.mp4", kClipSeconds - 0.05);
    const std::optional<Frame> incoming = ReadFrame(clips / "luma-2.mp4", 0.0);
    ASSERT_TRUE(mixed && outgoing && incoming) << "the frames could not be read";
    const Tuvex::PixelBuffer image = Tuvex::PixelBuffer::ReadPNG(still.string());
    ASSERT_FALSE(image.IsEmpty()) << "the still could not be read";
    // Over the places where the two clips differ and the still's luma lies
    // in [low, high): how many, and how many of them show the incoming clip.
    const auto count = [&](const Frame& seenFrame, const Frame& fromFrame, int low, int high) {
        std::pair<int, int> places{0, 0};
        for (int y = 2; y < kH; y += 4)
            for (int x = 2; x < kW; x += 4) {
                const std::size_t at = (std::size_t(y) * kW + std::size_t(x)) * 3;
                const std::uint8_t *seen = &seenFrame[at], *from = &fromFrame[at], *to = &(*incoming)[at];
                if (Distance(from, to) < 90) continue;
                const Tuvex::Color c = image.At(x * image.Width() / kW, y * image.Height() / kH);
                const std::uint8_t rgb[3] = {c.red, c.green, c.blue};
                if (Luma(rgb) < low || Luma(rgb) >= high) continue;
                ++places.first;
                places.second += Distance(seen, to) < Distance(seen, from);
            }
        return places;
    };
    // At the cut: the incoming clip where the still is dark, the outgoing one
    // where it is bright.
    const auto [dark, darkIncoming] = count(*mixed, *outgoing, 0, 90);
    const auto [bright, brightIncoming] = count(*mixed, *outgoing, 181, 256);
    const int brightOutgoing = bright - brightIncoming;
    // 0.4 seconds before the cut the two-second wipe has shown the incoming
    // clip where the still is darkest.
    const std::optional<Frame> early = ReadFrame(*movie, cut - 0.4);
    const std::optional<Frame> outgoingEarly = ReadFrame(clips / "luma-1.mp4", kClipSeconds - 0.4);
    ASSERT_TRUE(early && outgoingEarly) << "the frames before the cut could not be read";
    const auto [darkest, darkestIncoming] = count(*early, *outgoingEarly, 0, 30);
    ASSERT_GT(darkest, 10) << "too few darkest places where the clips differ";
    EXPECT_GT(darkestIncoming * 10, darkest * 6)
        << darkestIncoming << " of " << darkest << " darkest places show the incoming clip 0.4 s before the cut";
    ASSERT_GT(dark, 20) << "too few dark places where the clips differ";
    ASSERT_GT(bright, 20) << "too few bright places where the clips differ";
    EXPECT_GT(darkIncoming * 10, dark * 8) << darkIncoming << " of " << dark << " dark places show the incoming clip";
    EXPECT_GT(brightOutgoing * 10, bright * 8)
        << brightOutgoing << " of " << bright << " bright places show the outgoing clip";
}

}  // namespace
}  // namespace startup_desktop_test
