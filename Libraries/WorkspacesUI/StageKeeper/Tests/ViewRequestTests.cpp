// Panels asked for by view id: where a panel goes without a size, the views
// that open specially, what closing announces and what a resize changes.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "Tuvex/FloatingWindow.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/LayoutManager.h"

namespace WM::testing {
namespace {

using qelcore::messaging::BroadcastMessage;

class Closes : public qelcore::messaging::Listener {
public:
    Closes() { qelcore::messaging::AddListener(WSP::kStation_OpenCloseView, this); }
    ~Closes() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (const auto* c = m.As<WSP::WSPViewCloseMessage>()) closed.push_back(c->GetViewID());
    }
    std::vector<PlatformString> closed;
};

class ViewRequestTest : public ManagerTest {
protected:
    Tuvex::Rect Bounds(const PlatformString& viewID) { return Panel(viewID)->mFloatingWindow->GetBounds(); }
    void ShowWithoutSize(const PlatformString& viewID) {
        BroadcastMessage(WSP::kStation_Workspace, WSP::ShowViewMessage(viewID, {0, 0, 0, 0}));
    }
};

TEST_F(ViewRequestTest, APanelWithoutASizeGoesUnderItsButton) {
    Start();
    Obey(WSP::kCmdAddMedia);  // makes the Add Media panel
    ASSERT_TRUE(Panel(WSP::kAddMediaViewID));
    const Tuvex::Rect button = keeper->GetWorkspaceTitleBar()->GetButtonScreenRect(WSP::kCmdAddMedia);
    const auto size = ViewOf(WSP::kAddMediaViewID).size;

    // Right edge on the provisional rectangle's (x 100) unless that is left of the panel area.
    for (const int areaX : {-1000, 100}) {
        app.area = {areaX, 50, 3000, 700};
        ShowWithoutSize(WSP::kAddMediaViewID);
        const Tuvex::Rect r = Bounds(WSP::kAddMediaViewID);
        EXPECT_EQ(r.y, button.y + button.height);
        EXPECT_EQ(r.width, size.width);
        EXPECT_EQ(r.height, size.height);
        if (areaX < 0) { EXPECT_EQ(r.x + r.width, 100); }
        else EXPECT_EQ(r.x, 100);
    }

    // The media panel keeps to the panel area's right edge in motion tracking.
    Obey(WSP::kCmdExpertWorkspace);
    Obey(WSP::kCmdProjectAssets);
    ASSERT_TRUE(Panel(WSP::kProjectViewID));
    keeper->GetWorkspaceTitleBar()->SetTitleBarMode(kWorkspaceTitleBarMode_MotionTracking);
    app.area = {100, 50, 1000, 700};
    ShowWithoutSize(WSP::kProjectViewID);
    const Tuvex::Rect r = Bounds(WSP::kProjectViewID);
    EXPECT_EQ(r.x + r.width, 1100);
}

TEST_F(ViewRequestTest, SpecialOpensAndCloses) {
    Start();
    // Narration and timeline without a panel are made, centred in the main window.
    for (const auto* id : {&WSP::kAudioNarrationViewID, &WSP::kTimelineViewID}) {
        BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(*id));
        ASSERT_TRUE(Panel(*id));
    }
    EXPECT_EQ(Panel(WSP::kTimelineViewID)->mAlignment, WSP::kWSPFloatingViewAlignment_Bottom);

    // The media panel is not opened over the embedded browser.
    Obey(WSP::kCmdExpertWorkspace);
    keeper->ShowPanel(WSP::kCmdAddMedia, keeper.get(), WSP::kEmbeddedSortavelViewID, false, true,
                      WSP::kWSPFloatingViewAlignment_None, 0, PlatformString());
    ASSERT_TRUE(keeper->IsViewVisible(WSP::kEmbeddedSortavelViewID));
    BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kProjectViewID));
    EXPECT_FALSE(Panel(WSP::kProjectViewID));

    // Closing narration or the mixer is announced, panel or not.
    Closes closes;
    for (const auto* id : {&WSP::kAudioNarrationViewID, &WSP::kAudioMixerViewID, &WSP::kTimelineViewID})
        BroadcastMessage(WSP::kStation_Workspace, WSP::CloseViewMessage(*id));
    EXPECT_EQ(closes.closed, (std::vector<PlatformString>{WSP::kAudioNarrationViewID, WSP::kAudioMixerViewID}));
    EXPECT_FALSE(Panel(WSP::kAudioNarrationViewID));
}

TEST_F(ViewRequestTest, ResizeChangesOnlyTheSize) {
    Start();
    app.area = {-2000, -2000, 6000, 6000};
    keeper->ShowPanel(WSP::kCmdExportAndShare, keeper.get(), WSP::kShareViewID, false, true,
                      WSP::kWSPFloatingViewAlignment_None, 0, PlatformString());
    ASSERT_TRUE(Panel(WSP::kShareViewID));
    const Tuvex::Rect before = Bounds(WSP::kShareViewID);
    // Same size elsewhere: the panel stays.
    BroadcastMessage(WSP::kStation_Workspace,
                     WSP::ResizeViewMessage(WSP::kShareViewID, {before.x + 40, before.y + 40, before.width, before.height}));
    EXPECT_EQ(Bounds(WSP::kShareViewID), before);
    // Wider: it grows to the left, keeping its right edge.
    BroadcastMessage(WSP::kStation_Workspace,
                     WSP::ResizeViewMessage(WSP::kShareViewID, {0, 0, before.width + 50, before.height}));
    const Tuvex::Rect after = Bounds(WSP::kShareViewID);
    EXPECT_EQ(after.x + after.width, before.x + before.width);
    EXPECT_EQ(after.width, before.width + 50);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(ViewRequestTest, OtherViewsWithoutAPanelAreLeftAlone) {
    Start();
    // Neither an open nor a show with a rectangle makes a panel for them.
    BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kInfoViewID));
    BroadcastMessage(WSP::kStation_Workspace, WSP::ShowViewMessage(WSP::kEventsViewID, {200, 200, 300, 200}));
    keeper->OpenView(WSP::kHistoryViewID);
    EXPECT_TRUE(keeper->GetFloatingPanels().empty());

    // An existing hidden panel is opened at its computed place: centred.
    PlacePanel(*keeper, WSP::kInfoViewID, {200, 200, 300, 200});
    keeper->HideView(WSP::kInfoViewID);
    ASSERT_FALSE(keeper->IsViewVisible(WSP::kInfoViewID));
    BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kInfoViewID));
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kInfoViewID));
    const auto size = ViewOf(WSP::kInfoViewID).size;
    Tuvex::Rect m = main.GetClientRect();
    main.ClientToScreen(m);
    EXPECT_EQ(Bounds(WSP::kInfoViewID),
              Tuvex::Rect(m.x + (m.width - size.width) / 2, m.y + (m.height - size.height) / 2, size.width, size.height));
}

TEST_F(ViewRequestTest, ShowingAHiddenPanelGivesItsViewTheFocus) {
    Start();
    PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
    PlacePanel(*keeper, WSP::kInfoViewID, {600, 200, 300, 200});
    keeper->HideView(WSP::kEventsViewID);
    auto* events = ViewOf(WSP::kEventsViewID).GetView();
    auto* info = ViewOf(WSP::kInfoViewID).GetView();
    ASSERT_TRUE(info->HasFocus());

    keeper->ShowViewAt(WSP::kEventsViewID, {250, 240, 320, 210});
    EXPECT_TRUE(events->HasFocus());
    EXPECT_EQ(Bounds(WSP::kEventsViewID), Tuvex::Rect(250, 240, 320, 210));  // applied as given

    // A shown panel is only moved: the focus stays where it is.
    info->SetFocus();
    keeper->ShowViewAt(WSP::kEventsViewID, {-500, -500, 100, 100});
    EXPECT_TRUE(info->HasFocus());
    EXPECT_EQ(Bounds(WSP::kEventsViewID), Tuvex::Rect(-500, -500, 100, 100));
}

TEST_F(ViewRequestTest, DualMonitorTimelineKeepsToItsOwnRectangles) {
    auto d = WSP::testing::SmallLayout(WSP::kBriskRoomID);
    auto stored = qelcore::classref::MakeRef<WSP::FloatingContainerInfo>();
    stored->InitTimeline(WSP::kMasterRoomID, WSP::kTimelineViewID, {1300, 100, 900, 300});
    d.floatings.emplace_back(stored);
    WSP::testing::WriteText(DualDefaultFile(), WSP::testing::DocumentText(d));
    Start();
    keeper->LoadDualMonitorLayout();
    ASSERT_EQ(WSP::LayoutManager::Instance()->GetLayoutType(), WSP::kLayoutType_DualMonitor);
    BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kTimelineViewID));
    ASSERT_TRUE(Panel(WSP::kTimelineViewID));

    // Placed on the second monitor where the layout keeps it, outside the panel area.
    ShowWithoutSize(WSP::kTimelineViewID);
    EXPECT_EQ(Bounds(WSP::kTimelineViewID), Tuvex::Rect(1300, 100, 900, 300));

    // A resize is kept inside the message's own rectangle, not the panel area.
    BroadcastMessage(WSP::kStation_Workspace, WSP::ResizeViewMessage(WSP::kTimelineViewID, {1200, 50, 800, 250}));
    EXPECT_EQ(Bounds(WSP::kTimelineViewID), Tuvex::Rect(1300, 100, 700, 200));

    // Back in the single-monitor layout the same resize is cut to the panel area.
    keeper->RestoreWorkspace();
    ASSERT_FALSE(keeper->IsDualMonitorLayout());
    if (auto panel = Panel(WSP::kTimelineViewID)) {
        panel->mFloatingWindow->SetBounds({700, 100, 300, 200});
        BroadcastMessage(WSP::kStation_Workspace, WSP::ResizeViewMessage(WSP::kTimelineViewID, {0, 0, 800, 250}));
        EXPECT_EQ(Bounds(WSP::kTimelineViewID), Tuvex::Rect(700, 100, 400, 250));
    }
}

}  // namespace
}  // namespace WM::testing
