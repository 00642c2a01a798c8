// The item tooltip: shown once, hidden by its timer, texts while hidden and
// live, and mouse input passed on to the owner view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryrailBay/StoryrailNormalTooltip.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/Loop.h"
#include "qelcore/testing/FakeClock.h"

namespace StoryrailBay::Testing {
namespace {

// A track view that records what reaches it.
class Owner : public Tuvex::OSWindow {
public:
    std::vector<Tuvex::Point> downs;
    std::vector<Tuvex::Point> moves;

protected:
    bool LeftButtonDownSelf(const Tuvex::Point& p, Tuvex::KeyModifiers) override {
        downs.push_back(p);
        return true;
    }
    bool MouseMoveSelf(const Tuvex::Point& p, Tuvex::KeyModifiers) override {
        moves.push_back(p);
        return true;
    }
};

class StoryrailTooltip : public ::testing::Test {
protected:
    void SetUp() override {
        mOwner.CreateTopLevel("Track", Tuvex::Rect(100, 100, 400, 200));
        mOwner.Show(true);
        mTip = std::make_unique<StoryrailNormalTooltip>(&mOwner);
        mTip->Create(&mOwner, Tuvex::Rect(50, 40, 120, 30));
        mTip->SetOwnerView(&mOwner);
        mTip->SetAnchor({60, 20});
    }
    void TearDown() override {
        mTip.reset();
        mOwner.Destroy();
    }
    qelcore::testing::FakeClock mClock;
    Owner mOwner;
    std::unique_ptr<StoryrailNormalTooltip> mTip;
};

TEST_F(StoryrailTooltip, ShownOnceAndHiddenByItsTimer) {
    const auto timers = Tuvex::Testing::Loop::GetTimerCount();
    mTip->SetText(u"Clip A\r\n00:00:02:00");
    mTip->SetShown(true);
    auto* window = mTip->GetToolTip().GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetKind(), Tuvex::WindowKind::kToolTip);
    EXPECT_TRUE(mTip->GetToolTip().IsMultiLine());
    EXPECT_EQ(window->GetBounds().x, 160);  // the anchor on the screen
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers + 1);
    mTip->SetShown(true);
    EXPECT_EQ(mTip->GetToolTip().GetWindow(), window);
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers + 1);
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "storyrail-tooltip.png"));

    Tuvex::Testing::Loop::AdvanceBy(mClock, 2999);
    EXPECT_TRUE(mTip->IsShown());
    Tuvex::Testing::Loop::AdvanceBy(mClock, 2);
    EXPECT_FALSE(mTip->IsShown());
    EXPECT_FALSE(mTip->GetToolTip().IsCreated());
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers);
}

TEST_F(StoryrailTooltip, TextsWhileHiddenOrNotLiveShowAtTheNextShow) {
    mTip->SetText(u"first");
    mTip->SetShown(true);
    mTip->SetText(u"second");
    EXPECT_EQ(mTip->GetToolTip().GetText(), u"first");
    mTip->SetLiveText(true);
    mTip->SetText(u"third");
    EXPECT_EQ(mTip->GetToolTip().GetText(), u"third");
    EXPECT_FALSE(mTip->GetToolTip().IsMultiLine());
    mTip->SetShown(false);
    mTip->SetText(u"fourth");
    mTip->SetShown(true);
    EXPECT_EQ(mTip->GetToolTip().GetText(), u"fourth");
}

// The tip hangs below the pointer and stays on the screen, readable to its
// last letter, where the pointer rests near the screen's right or bottom
// edge (the Add Media box at the end of the row).
TEST_F(StoryrailTooltip, ItHangsBelowThePointerAndStaysOnTheScreen) {
    const Tuvex::Extent savedScreen = Tuvex::Desktop::Get().GetScreenSize();
    Tuvex::Desktop::Get().SetScreenSize({1280, 800});
    const struct {
        const char* name;
        Tuvex::Point anchor;  // in the owner's coordinates (at 100, 100)
    } cases[] = {{"mid-screen", {60, 20}}, {"at the right edge", {1175, 20}}, {"at the bottom", {60, 695}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mTip->SetAnchor(c.anchor);
        mTip->SetText(u"Add title or media");
        mTip->SetShown(true);
        const auto* window = mTip->GetToolTip().GetWindow();
        ASSERT_NE(window, nullptr);
        const Tuvex::Rect r = window->GetBounds();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 800)
            << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // Clear of the pointer's arrow, unless the screen's bottom leaves no room.
        if (c.anchor.y < 600) {
            EXPECT_GE(r.y, 100 + c.anchor.y + 16);
        }
        ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(::testing::TempDir() + "storyrail-tooltip-" +
                                                                 std::to_string(c.anchor.x) + ".png"));
        mTip->SetShown(false);
    }
    Tuvex::Desktop::Get().SetScreenSize(savedScreen);
}

TEST_F(StoryrailTooltip, PressesGoToTheOwnerAlwaysMovesOnlyWhileShown) {
    mTip->HandleMouseDown(Tuvex::MouseButton::kLeft, {5, 6}, 0, 1);
    ASSERT_EQ(mOwner.downs.size(), 1u);
    EXPECT_EQ(mOwner.downs[0], Tuvex::Point(55, 46));  // in the owner's coordinates
    mTip->HandleMouseMove({5, 6}, 0);
    EXPECT_TRUE(mOwner.moves.empty());
    mTip->SetShown(true);
    mTip->HandleMouseMove({7, 8}, 0);
    ASSERT_EQ(mOwner.moves.size(), 1u);
    EXPECT_EQ(mOwner.moves[0], Tuvex::Point(57, 48));
}

}  // namespace
}  // namespace StoryrailBay::Testing
