// Guided edits whose steps move and resize an overlay on the monitor, walked
// on the private X server with the real pointer and keyboard only: the
// overlay's box is dragged where the overlay's arrow points at it. Each step
// leaves a picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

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
        picture.WritePNG(::testing::TempDir() + "desktop-guided-" + name);
    }

    static bool IsHighlight(std::uint32_t p) {
        const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        return r > 200 && g > 150 && b < 100;
    }
};

// Picture in picture from its card: Next past the introduction and the
// playhead; Project Assets' second clip dragged onto the monitor's picture
// where the arrow points, and the monitor's menu's Picture in Picture; Next
// past the endpoint; the overlay's box dragged from where the arrow points
// at it (up and to the left); Next; its bottom right corner (found under
// where the arrow points, at the box's highlight frame) dragged inward;
// "You're Done!" and Next ends the edit. The monitor shows the overlay
// moved and then smaller.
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

    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> picture;
        ASSERT_TRUE(PollUntil([&] { return (picture = ArrowTarget(40)).has_value(); })) << "no arrow at the monitor";
        DragFromTo({main.x + kSecondAsset.x, main.y + kSecondAsset.y}, *picture);
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "the monitor's drop menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "the overlay placed over the picture did not move on";
        Shot(edit, "endpoint");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "move", "Next did not move on to moving the overlay"));
    {
        const Tuvex::PixelBuffer before = SettledScreen();
        const std::optional<Tuvex::Point> from = DragWhereTheArrowPoints(kIntoTheBox, -120, -60);
        ASSERT_TRUE(from) << "no arrow at the overlay";
        EXPECT_TRUE(PollUntil([&] { return ChangesNear(before, *from); })) << "the overlay did not move";
        Shot(edit, "moved");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "size", "Next did not move on to sizing the overlay"));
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
    EXPECT_TRUE(UndoHistoryIs({"Insert", "Change Motion", "Change Motion"}));
    EXPECT_TRUE(ShowedSteps({"Creating a Picture in Picture overlay", "Adding your PIP Video",
                             "Get the foreground video", "Setting the Endpoint of the Overlay",
                             "Adjusting the Position of the Overlay", "Adjusting the Size and Rotation",
                             "You're Done!"}));

    // Exported: early in the movie the overlay (the footage from its start,
    // as the clip below plays it there) shows smaller, up and to the left,
    // and the clip below everywhere else. Where the frame differs from the
    // footage's own frame is the overlay's box: a filled rectangle, not the
    // whole frame, left of and above the middle, with nothing outside it.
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
    EXPECT_LT(box.left + box.right, kW) << "the overlay is not left of the middle: " << seen;
    EXPECT_LT(box.top + box.bottom, kH) << "the overlay is not above the middle: " << seen;
    EXPECT_GT(box.inside, 60) << seen;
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
