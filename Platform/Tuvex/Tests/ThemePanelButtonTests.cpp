#include <gtest/gtest.h>

#include <memory>

#include "TestViews.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemePanelButton.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::TestWindow;

namespace {

constexpr int kCommand = 4712;
const Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kBlack(0, 0, 0), kYellow(255, 255, 0);

Bitmap Solid(const Color& c, int w, int h) {
    const std::uint32_t raw = 0xFF000000u | (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue;
    return Bitmap(std::make_shared<PixelBuffer>(w, h, raw));
}

// Pieces in the order normal, rollover, selected: the selected ones black.
ImageList Pieces(const Color& normal, int width) {
    ImageList list;
    list.Add(Solid(normal, width, 20));
    list.Add(Solid(normal, width, 20));
    list.Add(Solid(kBlack, width, 20));
    return list;
}

// A 60 x 20 panel button at (10, 10) of a window at (100, 100).
class ThemePanelButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventDriver::Reset();
        window.CreateTopLevel("Main", Rect(100, 100, 200, 100));
        window.SetBackgroundColorID(kColor_White);
        window.Show(true);
        window.owned = {kCommand};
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
    ThemePanelButton button{nullptr, kCommand};
    const Point inside{100 + 40, 100 + 20};
};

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
    button.SetToggled(false);
    button.SetDropDownArrowImageList(arrow);
    EXPECT_EQ(PixelAt(10 + 60 - 5 - 6, 10 + 7), kYellow);
    EXPECT_EQ(PixelAt(10 + 60 - 5 - 7, 10 + 7), kGreen);
}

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

}  // namespace
