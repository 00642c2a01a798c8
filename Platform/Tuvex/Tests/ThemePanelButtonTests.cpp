/*
 * Checks a button whose ground is put together from left, right and centre pieces, by clicking it
 * and reading pixels from window snapshots. The fixture creates the button first and gives it its
 * piece lists afterwards; the tests then switch its toggled state directly or by clicks. The
 * bottom bar tests stand apart from the fixture: one builds its own window for a see-through
 * ground with fill, icon and title, the other needs no window because it only reads back stored
 * colour IDs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestViews.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemePanelButton.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::TestWindow;
using tuvex_test::kBlue;
using tuvex_test::kGreen;
using tuvex_test::kRed;
using tuvex_test::Solid;

namespace {

// The window lists this command as owned, and the click test counts how often it was obeyed.
constexpr int kPanelCommand = 4712;
const Color kBlack(0, 0, 0), kYellow(255, 255, 0);

// Pieces in the order normal, rollover, selected: the selected ones black.
ImageList Pieces(const Color& normal, int width) {
    // Normal and rollover share a colour, so hovering cannot change a sampled pixel; only the
    // selected state turns it black.
    ImageList list;
    list.Add(Solid(normal, width, 20));
    list.Add(Solid(normal, width, 20));
    list.Add(Solid(kBlack, width, 20));
    return list;
}

// A 60 x 20 panel button at (10, 10) of a window at (100, 100).
class ThemePanelButtonTest : public ::testing::Test {
protected:
    // The three lists have different normal colours, so a swapped argument in SetImageLists would
    // show at once.
    void SetUp() override {
        EventDriver::Reset();
        window.CreateTopLevel("Main", Rect(100, 100, 200, 100));
        window.SetBackgroundColorID(kColor_White);
        window.Show(true);
        window.owned = {kPanelCommand};
        ThemeButton::Info info(nullptr, Rect(10, 10, 60, 20), 101, {}, u"Tip", u"");
        ASSERT_TRUE(ThemePanelButton::CreateThemePanelButton(&window, button, info));
        // Given left, right, centre.
        button.SetImageLists(Pieces(kRed, 4), Pieces(kBlue, 4), Pieces(kGreen, 4));
    }
    void TearDown() override {
        button.Destroy();
        window.Destroy();
        EventDriver::Reset();
    }
    Color PixelAt(int x, int y) { return Desktop::Get().SnapshotWindow(window).At(x, y); }

    TestWindow window;
    ThemePanelButton button{nullptr, kPanelCommand};
    // Screen (140, 120), the middle of the button.
    const Point inside{100 + 40, 100 + 20};
};

// The end pieces keep their 4 pixels, x 10 to 13 and 66 to 69, while the centre piece, also 4
// wide, is stretched over the 52 between them.
TEST_F(ThemePanelButtonTest, PiecesStretchAndFollowTheToggledState) {
    EXPECT_EQ(PixelAt(11, 20), kRed);
    EXPECT_EQ(PixelAt(40, 20), kGreen);
    EXPECT_EQ(PixelAt(68, 20), kBlue);
    button.SetToggled(true);
    EXPECT_TRUE(button.IsToggled());
    EXPECT_EQ(PixelAt(11, 20), kBlack);
    EXPECT_EQ(PixelAt(40, 20), kBlack);

    // The arrow sits 5 px from the right end, centred.
    ImageList arrow;
    arrow.Add(Solid(kYellow, 6, 6));
    // Back to the green centre, so the yellow arrow has a known ground around it.
    button.SetToggled(false);
    button.SetDropDownArrowImageList(arrow);
    // The 6 x 6 arrow starts at x = 10 + 60 - 5 - 6 = 59 and y = 10 + (20 - 6) / 2 = 17. The next
    // pixel to the left, 58, must still be ground.
    EXPECT_EQ(PixelAt(10 + 60 - 5 - 6, 10 + 7), kYellow);
    EXPECT_EQ(PixelAt(10 + 60 - 5 - 7, 10 + 7), kGreen);
}

// Sticky here means that a click sets the toggled state and a second click does not clear it. Each
// click still sends its command, so the count goes from 1 to 3.
TEST_F(ThemePanelButtonTest, AStickyButtonStaysToggledAfterAClick) {
    EventDriver::Click(inside);
    EXPECT_EQ(window.obeyed.size(), 1u);
    EXPECT_FALSE(button.IsToggled());

    button.SetSticky(true);
    EventDriver::Click(inside);
    EventDriver::Click(inside);
    EXPECT_EQ(window.obeyed.size(), 3u);
    EXPECT_TRUE(button.IsToggled());
}

// The bottom bars' look: the record's icon after the inset, the title after
// the icon and the record's text offset, the fill under see-through pieces.
TEST(ThemePanelButtonBottomBar, InsetPlacesTheRecordIconAndTheFillShowsUnderThePieces) {
    // This test does not use the fixture, so it resets the event driver itself, here and at the
    // end.
    EventDriver::Reset();
    TestWindow window;
    window.CreateTopLevel("Main", Rect(100, 100, 200, 100));
    window.SetBackgroundColorID(kColor_White);
    window.Show(true);
    ThemePanelButton button(nullptr, kPanelCommand, false);
    const Bitmap icon = Solid(kYellow, 8, 8);
    ThemeButton::Info info(nullptr, Rect(10, 10, 80, 20), 101, ThemeButton::Bitmaps(icon, icon, icon), u"", u"");
    info.SetTitle(u"Go").SetTextOffset(Point(5, 0));
    ASSERT_TRUE(ThemePanelButton::CreateThemePanelButton(&window, button, info));
    ImageList clear;
    // Pixels of value 0 hide nothing, so the fill beneath decides the colour wherever no icon or
    // title is drawn.
    clear.Add(Bitmap(std::make_shared<PixelBuffer>(4, 20, 0u)));
    button.SetImageLists(clear, clear, clear);
    // Both fill colours are the same green, so one expected value holds over the whole button.
    button.SetFill(true, kGreen, kGreen, 1.0f, 1.0f, 90);
    button.SetContentInset(6);
    button.SetTextColor(kColor_Black);
    const auto shot = Desktop::Get().SnapshotWindow(window);
    // The inset of 6 puts the icon's left edge at x = 16, and centring 8 in 20 puts its top at y =
    // 16. The pixel at 15 still shows the fill.
    EXPECT_EQ(shot.At(10 + 6, 10 + 6), kYellow);
    EXPECT_EQ(shot.At(10 + 5, 10 + 6), kGreen);
    EXPECT_EQ(shot.At(10 + 6 + 8, 10 + 2), kGreen);
    // Some title pixel lies after the icon and the offset, none before.
    bool titleAfter = false;
    // The icon ends at x = 24 and the text offset adds 5, so the title may start at 29. Any pixel
    // that is not green counts, since the glyphs' shapes depend on the font.
    for (int x = 10 + 6 + 8 + 5; x < 10 + 60; ++x)
        for (int y = 12; y < 28; ++y) titleAfter |= shot.At(x, y) != kGreen;
    EXPECT_TRUE(titleAfter);
    // Column 26 lies in the gap between icon and title and must be plain fill from top to bottom
    // of the scan.
    for (int y = 12; y < 28; ++y) EXPECT_EQ(shot.At(10 + 6 + 8 + 2, y), kGreen) << y;
    button.Destroy();
    window.Destroy();
    EventDriver::Reset();
}

// SetTextColor comes first and the single setters after it, so each must replace just its own
// entry. The button is never created, as the IDs are kept without a window.
TEST(ThemePanelButtonBottomBar, EachTextColourCanBeSetAlone) {
    ThemePanelButton button(nullptr, kPanelCommand, false);
    const GDIObjectID normal("colors.test.normal"), rollover("colors.test.rollover"), selected("colors.test.selected");
    button.SetTextColor(normal);
    button.SetRolloverTextColor(rollover);
    button.SetSelectedTextColor(selected);
    // Kept in the order normal, pressed, hover.
    EXPECT_EQ(button.GetTextColorID(0), normal);
    EXPECT_EQ(button.GetTextColorID(1), selected);
    EXPECT_EQ(button.GetTextColorID(2), rollover);
    // Only entry 0 may change; the selected entry is read again to show that it was left alone.
    button.SetNormalTextColor(rollover);
    EXPECT_EQ(button.GetTextColorID(0), rollover);
    EXPECT_EQ(button.GetTextColorID(1), selected);
}

}  // namespace
