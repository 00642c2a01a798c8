// Guided edits whose steps move and resize an overlay on the monitor, walked
// on the private X server with the real pointer and keyboard only: the
// overlay's box is dragged where the overlay's arrow points at it. Each step
// leaves a picture of the screen in the test's output folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "DesktopEditor.h"
#include "GuidedWalk.h"
#include "MovieFile.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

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
    if (ScrollListToEnd(*panel)) {
        // Scrolled to its end, the list's last row stands where its first stood.
        const int columns = std::max(1, (panel->width - 2 - 3 * 7) / (290 + 58));
        card -= (kVideoAdjustmentsCards - 1) / columns * columns;
    }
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
    EXPECT_TRUE(ShowedSteps({"Creating a Picture in Picture overlay", "Adding your PIP Video",
                             "Get the foreground video", "Setting the Endpoint of the Overlay",
                             "Adjusting the Position of the Overlay", "Adjusting the Size and Rotation",
                             "You're Done!"}));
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
