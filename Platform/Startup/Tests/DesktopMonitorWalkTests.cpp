// Guided edits whose steps move and resize an overlay on the monitor, walked
// on the private X server with the real pointer and keyboard only: the
// overlay's box is dragged where the overlay's arrow points at it. Each step
// leaves a picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/SampleMedia.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelmediatypes/TickTime.h"

namespace startup_desktop_test {
namespace {

class MonitorWalk : public GuidedWalk {
protected:
    // Past the arrow's tip into the overlay's box: the box's handles' view
    // reaches 6 pixels past it, and a press inside it, clear of its corners,
    // takes the box.
    static constexpr int kIntoTheBox = 6 + 24;
    // Project Assets, opened by the title bar beside the workspace: its
    // second clip's picture, from the main window's corner.
    static constexpr Tuvex::Point kSecondAsset{8 + 124 + 54, 82 + 29};
    // Video Adjustments' cards: picture in picture is the last of six.
    static constexpr int kVideoAdjustmentsCards = 6;
    static constexpr int kPipCard = 5;

    // Where an exported frame differs from another (RGB, w x h): the
    // bounding box of the pixels that differ, and how many of those inside
    // and outside it, in percent of each.
    struct Overlay {
        int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom past the box
        int inside = 0, outside = 0;
    };
    static Overlay DifferingBox(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int h) {
        const auto differs = [&](int x, int y) {
            const std::size_t i = (std::size_t(y) * w + std::size_t(x)) * 3;
            return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 40;
        };
        // The box is where whole rows and columns mostly differ, so stray
        // pixels (the encoder's) do not stretch it.
        std::vector<int> rows(static_cast<std::size_t>(h)), columns(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (differs(x, y)) {
                    ++rows[std::size_t(y)];
                    ++columns[std::size_t(x)];
                }
        Overlay box{w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            if (rows[std::size_t(y)] > 8) {
                box.top = std::min(box.top, y);
                box.bottom = y + 1;
            }
        for (int x = 0; x < w; ++x)
            if (columns[std::size_t(x)] > 8) {
                box.left = std::min(box.left, x);
                box.right = x + 1;
            }
        if (box.right <= box.left || box.bottom <= box.top) return {};
        long in = 0, out = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!differs(x, y)) continue;
                (x >= box.left && x < box.right && y >= box.top && y < box.bottom ? in : out) += 1;
            }
        const long area = long(box.right - box.left) * (box.bottom - box.top);
        box.inside = int(in * 100 / area);
        box.outside = int(out * 100 / std::max(1L, long(w) * h - area));
        return box;
    }
    // An RGB frame kept as a PNG beside the walk's screenshots.
    static void KeepFrame(const std::vector<std::uint8_t>& rgb, int w, int h, const std::string& name) {
        Tuvex::PixelBuffer picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* c = &rgb[(std::size_t(y) * w + std::size_t(x)) * 3];
                picture.SetRaw(x, y, 0xFF000000u | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2]);
            }
        picture.WritePNG((Pictures() / ("desktop-guided-" + name)).string());
    }

    // Whether the timeline frames the end of the last clip of the row at y:
    // the guided frame's far side stands 5 to 7 pixels past the clip's fill
    // (the edge's target reaches a pixel less past the edge than into the
    // clip), beyond a selected clip's own frame (of the same yellow, on its
    // edge).
    bool EndFramed(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer area = ReadScreen({RowEnd(main, y) + 4, y - 20, 5, 40});
        for (int x = 0; x < area.Width(); ++x)
            for (int row = 0, run = 0; row < area.Height(); ++row)
                if ((run = IsFrame(area.Raw(x, row)) ? run + 1 : 0) >= 16) return true;
        return false;
    }

    // The right side of the monitor's picture, from a point on the lower side
    // of the guided frame round the monitor: along a row just under the
    // frame's upper side (above the footage's dark bar), where the monitor's
    // black begins.
    std::optional<int> PictureRight(Tuvex::Point onFrame) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        // The upper side: a line of the frame's yellow (the footage's own
        // yellow is a gradient, no line of it).
        const auto line = [&](int y) {
            for (int x = onFrame.x; x < std::min(onFrame.x + 40, ScreenW()); ++x)
                if (!IsFrame(screen.Raw(x, y))) return false;
            return true;
        };
        int top = onFrame.y - 6;
        while (top > 0 && !line(top)) --top;
        if (top <= 0) return std::nullopt;
        const auto black = [&](int x) { return (screen.Raw(x, top + 6) & 0xF0F0F0u) == 0; };
        for (int x = onFrame.x, run = 0; x < ScreenW(); ++x)
            if ((run = black(x) ? run + 1 : 0) >= 20) return x - run + 1;
        return std::nullopt;
    }
};

// Picture in picture from its card: Next past the introduction and the
// playhead; Project Assets' second clip dragged onto the monitor's picture
// where the arrow points: while the drop's menu shows, the step asks for
// its option; the menu's Picture in Picture. The overlay ends with the clip
// it went over, well inside the movie: its end, where the arrow points,
// dragged to the right, then Next (the end's frame goes); the overlay's box,
// half the frame's size, dragged from where the arrow points at it to the
// right; Next; its bottom right corner (found under where the arrow points,
// at the box's highlight frame) dragged inward; "You're Done!" and Next
// ends the edit. The monitor shows the overlay moved and then smaller.
TEST_F(MonitorWalk, PictureInPictureFromItsCardToItsEnd) {
    const std::string edit = "picture-in-picture";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickCategory(*panel, kVideoAdjustments)) << "Video Adjustments took no click";
    int card = kPipCard;
    if (ScrollListToEnd(*panel)) card = PlaceInTheLastRow(*panel, kPipCard, kVideoAdjustmentsCards);
    Shot(edit, "list");
    ClickCard(*panel, card);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "introduction");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "playhead", "Next did not move on to the playhead"));
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "monitor", "Next did not move on to the monitor"));

    std::optional<int> pictureRight;  // the monitor's picture's right side
    {
        std::optional<Tuvex::Point> picture;
        ASSERT_TRUE(PollUntil([&] { return (picture = ArrowTarget(40)).has_value(); })) << "no arrow at the monitor";
        const std::optional<Tuvex::Point> onFrame = ArrowTarget(0);
        ASSERT_TRUE(onFrame);
        pictureRight = PictureRight(*onFrame);
        DragFromTo({main.x + kSecondAsset.x, main.y + kSecondAsset.y}, *picture);
        EXPECT_TRUE(PollUntil([&] {
            const std::vector<std::string> shown = ShownHeadings();
            return !shown.empty() && shown.back() == "Adding your PIP Video";
        })) << "the step did not ask for the menu's option";
        Shot(edit, "option");
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "the monitor's drop menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "the overlay placed over the picture did not move on";
        Shot(edit, "endpoint");
    }
    // The overlay ends with the clip under it, well inside the movie; its
    // end, framed where the arrow points, drags on to the right.
    int video2 = 0;
    {
        std::optional<Tuvex::Point> edge;
        ASSERT_TRUE(PollUntil([&] { return (edge = ArrowTarget(kPastTheTip + 10)).has_value(); }))
            << "no arrow at the overlay's end";
        const std::vector<int> rows = ClipRows(main);
        ASSERT_GE(rows.size(), 2u) << "the timeline shows no overlay over the clips";
        const int video1 = rows.back();
        video2 = rows[rows.size() - 2];
        const int overlayEnd = RowEnd(main, video2);
        EXPECT_LT(overlayEnd, RowEnd(main, video1) - 40) << "the overlay runs to the movie's end";
        EXPECT_TRUE(EndFramed(main, video2)) << "the overlay's end is not framed";
        DragFromTo(*edge, {edge->x + 60, edge->y});
        EXPECT_TRUE(PollUntil([&] { return RowEnd(main, video2) > overlayEnd + 40; }))
            << "the overlay's end did not move to the right";
        EXPECT_TRUE(EndFramed(main, video2)) << "the frame did not follow the overlay's end";
        Shot(edit, "endpoint-dragged");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "move", "Next did not move on to moving the overlay"));
    EXPECT_TRUE(PollUntil([&] { return !EndFramed(main, video2); })) << "the overlay's end stays framed after its step";
    // The overlay's box is well inside the picture; dragged by its inside to
    // the right, it goes there (the next step's arrow points at its side).
    std::optional<Tuvex::Point> boxSide;
    {
        ASSERT_TRUE(PollUntil([&] { return (boxSide = ArrowTarget(0)).has_value(); })) << "no arrow at the overlay";
        ASSERT_TRUE(pictureRight) << "no picture's side found on the monitor";
        EXPECT_LT(boxSide->x, *pictureRight - 60) << "the overlay is as wide as the picture";
        const Tuvex::PixelBuffer before = SettledScreen();
        const std::optional<Tuvex::Point> from = DragWhereTheArrowPoints(kIntoTheBox, 120, 0);
        ASSERT_TRUE(from) << "no arrow at the overlay";
        EXPECT_TRUE(PollUntil([&] { return ChangesNear(before, {from->x + 60, from->y}); }))
            << "the overlay did not move";
        Shot(edit, "moved");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "size", "Next did not move on to sizing the overlay"));
    {
        std::optional<Tuvex::Point> side;
        EXPECT_TRUE(PollUntil([&] { return (side = ArrowTarget(0)) && side->x > boxSide->x + 40; }))
            << "the overlay did not move to the right";
    }
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        const std::optional<Tuvex::Point> corner = BoxCornerUnderTheArrow();
        ASSERT_TRUE(corner) << "no overlay's box where the arrow points";
        DragFromTo(*corner, {corner->x - 100, corner->y - 50});
        EXPECT_TRUE(PollUntil([&] { return ChangesNear(screen, {corner->x - 50, corner->y - 25}); }))
            << "the overlay did not change its size";
        Shot(edit, "sized");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "done", "Next did not move on to the last step"));
    ASSERT_NO_FATAL_FAILURE(NextEnds(edit));
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Trim", "Change Motion", "Change Motion"}));
    EXPECT_TRUE(ShowedSteps({"Creating a Picture in Picture overlay", "Adding your PIP Video",
                             "Get the foreground video", "Adding your PIP Video",
                             "Setting the Endpoint of the Overlay", "Adjusting the Position of the Overlay",
                             "Adjusting the Size and Rotation", "You're Done!"}));

    // Exported: early in the movie the overlay (the footage from its start,
    // as the clip below plays it there, squeezed into the box) shows smaller,
    // to the right, and the clip below everywhere else. Where the frame
    // differs from the footage's own frame is the overlay's box: a filled
    // rectangle inside the frame, right of the middle, with nothing outside
    // it (squeezed, the footage's gradients still match the clip below here
    // and there).
    const std::optional<std::filesystem::path> movie = ExportMovie(edit, main, "picture-in-picture");
    ASSERT_TRUE(movie) << "no readable movie was exported";
    constexpr int kW = 320, kH = 180;
    // A frame time of the footage (15 a second) and of any export rate.
    const double seconds = 2.0 + 1.0 / 60.0;
    std::vector<std::uint8_t> frame(std::size_t(kW) * kH * 3), footage;
    ASSERT_TRUE(Dravo::Media::ReadFileFrameRGB(movie->string(), qelmediatypes::TickTime::FromSeconds(seconds), kW, kH,
                                               frame.data(), kW * 3))
        << "no frame at " << seconds << " s";
    Dravo::Media::DrawSamplePattern(30, kW, kH, footage);
    const Overlay box = DifferingBox(frame, footage, kW, kH);
    KeepFrame(frame, kW, kH, edit + "-exported.png");
    const std::string seen = "box x " + std::to_string(box.left) + "-" + std::to_string(box.right) + ", y " +
                             std::to_string(box.top) + "-" + std::to_string(box.bottom) + ", " +
                             std::to_string(box.inside) + " % of it and " + std::to_string(box.outside) +
                             " % outside it differ from the footage";
    ASSERT_GT(box.right, box.left) << "the exported frame is the clip below alone";
    EXPECT_LT(box.right - box.left, kW * 9 / 10) << seen;
    EXPECT_LT(box.bottom - box.top, kH * 9 / 10) << seen;
    EXPECT_GT(box.left + box.right, kW) << "the overlay is not right of the middle: " << seen;
    EXPECT_LT(box.right, kW) << "the overlay runs off the frame: " << seen;
    EXPECT_GT(box.inside, 40) << seen;
    EXPECT_LT(box.outside, 3) << seen;
}

// Effects mask from its card to its mask step: the mask applied from the
// clip's menu where the arrow points, then the mask's rectangle on the
// monitor dragged from where the arrow points at it; the rectangle moves on
// the picture, and the walk leaves with OK (clip options' part of the edit
// is walked in the clip-options walks).
TEST_F(MonitorWalk, EffectsMaskRectangleDraggedWhereTheArrowPoints) {
    const std::string edit = "monitor-effects-mask";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    ASSERT_NO_FATAL_FAILURE(StartEffectsMaskFromItsCard(edit, main));
    ASSERT_NO_FATAL_FAILURE(ApplyEffectsMaskWhereTheArrowPoints(edit));
    const Tuvex::PixelBuffer before = SettledScreen();
    const std::optional<Tuvex::Point> from = DragWhereTheArrowPoints(kIntoTheBox, -60, -30);
    ASSERT_TRUE(from) << "no arrow at the mask's rectangle";
    EXPECT_TRUE(PollUntil([&] { return ChangesNear(before, {from->x - 30, from->y - 15}); }))
        << "the mask's rectangle did not move";
    Shot(edit, "mask-moved");
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the effects button"));
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

}  // namespace
}  // namespace startup_desktop_test
