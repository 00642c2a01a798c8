// Floating panels as a group: shown for a command, hidden, moved with the
// content area and stored in the layout.
#include "../Src/ManagerHelpers.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/ThemeButton.h"
#include "ManagerTestSupport.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewContainer.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace WM::testing {
namespace {

class ViewPanelTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        builder = BE::Testing::ProjectBuilder("V1: A[0,2)");
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
    }
    void TearDown() override {
        GE::CoachMarksManager::Instance()->HidePanels();
        Dravo::SetProject({});
        ManagerTest::TearDown();
    }
    bool Shown(const PlatformString& id) { return keeper->IsViewVisible(id); }
    BE::Testing::ProjectBuilder builder;
};

struct PanelCase {
    std::int32_t command;
    const PlatformString* view;
    bool titleBarCommands;
    WSP::WSPFloatingViewAlignment alignment;
    WSP::WSPFloatingViewType type;
    Tuvex::Point origin;
};

// Views are 300 x 200; the main window's client area and the panel area are
// (100, 50, 1000, 700); a command without a title-bar button places its
// panel at the bar's bottom edge.
TEST_F(ViewPanelTest, EachCommandOpensItsPanelAndASecondPressHidesIt) {
    using A = WSP::WSPFloatingViewAlignment;
    const Tuvex::Point centred{450, 300}, underLeft{100, 94}, underRight{800, 94};
    const auto stays = WSP::kWSPFloatingViewType_StaysShown, normal = WSP::kWSPFloatingViewType_Normal;
    const std::vector<PanelCase> cases = {
        {WSP::kCmdNarration, &WSP::kAudioNarrationViewID, false, A::kWSPFloatingViewAlignment_TopRight, stays,
         underRight},
        {WSP::kCmdAudioMeters, &WSP::kAudioMeterViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdAudioMixer, &WSP::kAudioMixerViewID, false, A::kWSPFloatingViewAlignment_TopRight, stays, underRight},
        {WSP::kCmdMovieMenusWindow, &WSP::kDVDTemplatesViewID, false, A::kWSPFloatingViewAlignment_None, stays,
         centred},
        {WSP::kCmdReadyreel, &WSP::kReadyreelsViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdEmbeddedSortavel, &WSP::kEmbeddedSortavelViewID, false, A::kWSPFloatingViewAlignment_TopLeft, normal,
         underLeft},
        {WSP::kCmdProjectAssets, &WSP::kProjectViewID, true, A::kWSPFloatingViewAlignment_TopLeft, normal, underLeft},
        {WSP::kCmdAddMedia, &WSP::kAddMediaViewID, true, A::kWSPFloatingViewAlignment_TopLeft, normal, underLeft},
        {WSP::kCmdExportAndShare, &WSP::kShareViewID, true, A::kWSPFloatingViewAlignment_None, normal, centred},
        {WSP::kCmdCreate, &WSP::kCreationsViewID, true, A::kWSPFloatingViewAlignment_TopRight, normal, underRight},
        {WSP::kCmdProperties, &WSP::kPropertiesViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdCapture, &WSP::kCaptureViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdEvents, &WSP::kEventsViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdHistory, &WSP::kHistoryViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdInfo, &WSP::kInfoViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
        {WSP::kCmdSourceMonitor, &WSP::kSourceMonitorViewID, false, A::kWSPFloatingViewAlignment_None, stays, centred},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(Tuvex::CommandIDToString(c.command));
        ASSERT_TRUE(Obey(c.command));
        auto panel = Panel(*c.view);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(Shown(*c.view));
        EXPECT_EQ(panel->mAlignment, c.alignment);
        EXPECT_EQ(panel->mType, c.type);
        // A panel under a title-bar button starts at the button's bottom edge.
        Tuvex::Point origin = c.origin;
        if (c.alignment != A::kWSPFloatingViewAlignment_None) {
            const Tuvex::Rect button = keeper->GetWorkspaceTitleBar()->GetButtonScreenRect(
                c.command == WSP::kCmdEmbeddedSortavel ? WSP::kCmdAddMedia : std::uint32_t(c.command));
            if (button.width > 0) origin.y = button.y + button.height;
        }
        EXPECT_EQ(panel->mFloatingWindow->GetBounds(), Tuvex::Rect(origin.x, origin.y, 300, 200));
        Tuvex::Commander* commander = c.titleBarCommands ? static_cast<Tuvex::Commander*>(keeper->GetWorkspaceTitleBar().get())
                                                         : static_cast<Tuvex::Commander*>(keeper.get());

        keeper->ShowPanel(std::uint32_t(c.command), commander, *c.view, false, false, panel->mAlignment, panel->mType, {});
        // The browser stays; properties is made afresh, and narration is
        // closed by the hiding of the others, so both show again.
        const bool staysShown = *c.view == WSP::kEmbeddedSortavelViewID || *c.view == WSP::kPropertiesViewID ||
                                *c.view == WSP::kAudioNarrationViewID;
        EXPECT_EQ(Shown(*c.view), staysShown);
        if (*c.view == WSP::kPropertiesViewID) { EXPECT_NE(Panel(*c.view), panel); }
        keeper->CloseAllOpenPanels(-1);
    }
}

TEST_F(ViewPanelTest, APanelIsKeptInsideThePanelArea) {
    Start();
    ViewOf(WSP::kEventsViewID).size = {1200, 200};
    keeper->ShowPanel(WSP::kCmdEvents, keeper.get(), WSP::kEventsViewID, true, true, 8, 1, u"Events");
    EXPECT_EQ(Panel(WSP::kEventsViewID)->mFloatingWindow->GetBounds(), Tuvex::Rect(100, 300, 1000, 200));

    // Left of the area under its button: moved to the edge, not narrowed.
    keeper->ShowPanel(WSP::kCmdInfo, keeper.get(), WSP::kInfoViewID, false, true, 8, 1, u"");
    EXPECT_EQ(Panel(WSP::kInfoViewID)->mFloatingWindow->GetBounds(), Tuvex::Rect(100, 94, 300, 200));
}

// Over the title bar a panel takes the clicks meant for its buttons: each
// way a panel comes on the screen, every time, leaves it below the bar.
TEST_F(ViewPanelTest, EveryPanelShowsBelowTheTitleBarEveryTime) {
    Start();
    Tuvex::Rect bar = keeper->GetWorkspaceTitleBar()->ClientRect(false);
    keeper->GetWorkspaceTitleBar()->ClientToScreen(bar);
    const int barBottom = bar.y + bar.height;
    // A panel under a button meets it over the strip below the buttons.
    const int buttonsBottom = keeper->GetWorkspaceTitleBar()->GetButtonRowScreenRect().Bottom();
    ASSERT_GT(buttonsBottom, app.area.y);
    ASSERT_LE(buttonsBottom, barBottom);
    const auto top = [&](const PlatformString& id) { return Panel(id)->mFloatingWindow->GetBounds().y; };
    const auto reopen = [&](const PlatformString& id) {
        keeper->HideView(id);
        ASSERT_FALSE(Shown(id));
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(id));
        ASSERT_TRUE(Shown(id));
    };

    // Clip Options: opened by the manager's message, then again after it was
    // hidden (Back, a tool taking the screen, a second guided edit).
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
    ASSERT_TRUE(Shown(WSP::kClipOptionsViewID));
    EXPECT_EQ(top(WSP::kClipOptionsViewID), barBottom);
    for (int i = 0; i < 2; ++i) {
        reopen(WSP::kClipOptionsViewID);
        EXPECT_EQ(top(WSP::kClipOptionsViewID), barBottom) << "showing " << i + 2;
    }

    // The title-bar panels, again after being hidden.
    for (const auto command : {WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdCreate}) {
        ASSERT_TRUE(Obey(command));
        keeper->CloseAllOpenPanels(-1);
        ASSERT_TRUE(Obey(command));
    }
    for (const auto* id : {&WSP::kProjectViewID, &WSP::kAddMediaViewID, &WSP::kCreationsViewID}) {
        ASSERT_TRUE(Panel(*id)) << qelcore::utility::UTF16to8(*id);
        EXPECT_GE(top(*id), buttonsBottom) << qelcore::utility::UTF16to8(*id);
    }

    // A centred panel as tall as the area, and a place a view asks for over
    // the bar: moved down, shortened to stay in the area.
    ViewOf(WSP::kEventsViewID).size = {300, app.area.height};
    ASSERT_TRUE(Obey(WSP::kCmdEvents));
    EXPECT_EQ(Panel(WSP::kEventsViewID)->mFloatingWindow->GetBounds(),
              Tuvex::Rect(450, buttonsBottom, 300, app.area.y + app.area.height - buttonsBottom));
    keeper->ShowViewAt(WSP::kClipOptionsViewID, {400, app.area.y, 300, 200});
    EXPECT_EQ(Panel(WSP::kClipOptionsViewID)->mFloatingWindow->GetBounds(), Tuvex::Rect(400, buttonsBottom, 300, 200));

    // The window is named after the panel's heading, not its view id.
    EXPECT_EQ(Panel(WSP::kClipOptionsViewID)->mFloatingWindow->GetWindow().GetWindowTitle(), "Clip Options");
}

// The adjustment layer's Project Assets step lights its button for the steps
// that drag from the panel; once the panel hides (the layer is on the
// timeline, the edit goes on) or Back leaves it unopened, the light goes.
TEST_F(ViewPanelTest, TheProjectAssetsLightGoesWithItsPanel) {
    Start();
    auto bar = keeper->GetWorkspaceTitleBar();
    const auto lit = [&] { return bar->GetButton(WSP::kCmdProjectAssets)->IsPaintHighlight(); };
    const auto step = GE::Steps::AdjustmentLayer::kHighlightProjectAssetsButton;
    bar->SetCoachMarksState(step);
    ASSERT_TRUE(lit());
    keeper->HideAllViews(u"", true, -1);
    EXPECT_TRUE(lit()) << "a panel that never showed cannot take the light";
    ASSERT_TRUE(Obey(WSP::kCmdProjectAssets));
    ASSERT_TRUE(Shown(WSP::kProjectViewID));
    EXPECT_TRUE(lit()) << "the click that opened the panel";
    keeper->HideView(WSP::kAddMediaViewID);
    EXPECT_TRUE(lit()) << "another panel hid";
    keeper->HideAllViews(u"", true, -1);
    EXPECT_FALSE(lit()) << "the panel hid";

    bar->SetCoachMarksState(step);
    ASSERT_TRUE(lit());
    bar->ProcessCoachMarksState(step, 1);  // Back
    EXPECT_FALSE(lit());
}

TEST(PanelPlacement, AtScaleTwoAButtonAnchoredPanelStartsOnePixelHigher) {
    const Tuvex::Rect button{10, 20, 100, 30};
    EXPECT_EQ(PanelOriginUnderButton(button, 40, 1.0f), Tuvex::Point(70, 50));
    EXPECT_EQ(PanelOriginUnderButton(button, 40, 1.5f), Tuvex::Point(70, 50));
    EXPECT_EQ(PanelOriginUnderButton(button, 40, 2.0f), Tuvex::Point(70, 49));
}

TEST_F(ViewPanelTest, HideAllViewsTable) {
    Start();
    const std::vector<const PlatformString*> ids = {&WSP::kTimelineViewID, &WSP::kEventsViewID, &WSP::kProjectViewID,
                                                    &WSP::kPropertiesViewID, &WSP::kEmbeddedSortavelViewID,
                                                    &WSP::kHistoryViewID};
    ViewOf(WSP::kHistoryViewID).keeps = true;
    auto showAll = [&] {
        for (const auto* id : ids) {
            const bool type1 = *id == WSP::kEventsViewID || *id == WSP::kPropertiesViewID;
            if (!Panel(*id)) keeper->ShowPanel(1, keeper.get(), *id, true, true, 8, type1 ? 1 : 0, {});
            PlacePanel(*keeper, *id, {200, 200, 300, 200});
        }
    };
    struct Case {
        PlatformString keep;
        bool force;
        std::vector<bool> shown;  // in the order of ids
    };
    const std::vector<Case> cases = {
        {u"", false, {true, true, false, true, false, true}},
        {WSP::kSourceMonitorViewID, false, {true, true, false, true, true, true}},
        {WSP::kProjectViewID, false, {true, true, true, true, false, true}},
        {WSP::kEventsViewID, true, {false, true, false, false, false, false}},
        {WSP::kPropertiesViewID, false, {true, true, false, true, false, true}},  // type 1, unforced
        {WSP::kPropertiesViewID, true, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(c.keep) + (c.force ? " forced" : ""));
        showAll();
        keeper->HideAllViews(c.keep, c.force, -1);
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Shown(*ids[i]), c.shown[i]) << i;
    }

    // The narration panel is closed, not hidden.
    EXPECT_TRUE(Obey(WSP::kCmdNarration));
    keeper->HideAllViews(u"", false, -1);
    EXPECT_FALSE(Panel(WSP::kAudioNarrationViewID));

    // The guided-edit list stays for the Guided button's own command.
    auto coachMarks = GE::CoachMarksManager::Instance();
    coachMarks->ToggleCoachMarks({0, 0});
    ASSERT_TRUE(coachMarks->IsGuidedPanelShown());
    keeper->HideAllViews(u"", true, WSP::kCmdGuidedEdits);
    EXPECT_TRUE(coachMarks->IsGuidedPanelShown());
    keeper->HideAllViews(u"", true, -1);
    EXPECT_FALSE(coachMarks->IsGuidedPanelShown());

    // Nothing is hidden while the application holds the panels.
    showAll();
    app.suppress = true;
    keeper->HideAllViews(u"", true, -1);
    EXPECT_TRUE(Shown(WSP::kProjectViewID));
    app.suppress = false;
}

TEST_F(ViewPanelTest, PanelsFollowTheEdgeTheyKeepTo) {
    Start();
    const std::vector<const PlatformString*> ids = {
        &WSP::kEventsViewID,  &WSP::kInfoViewID,      &WSP::kHistoryViewID, &WSP::kCaptureViewID, &WSP::kProjectViewID,
        &WSP::kAddMediaViewID, &WSP::kCreationsViewID, &WSP::kShareViewID,  &WSP::kReadyreelsViewID};
    for (std::size_t a = 0; a < ids.size(); ++a) {
        PlacePanel(*keeper, *ids[a], {300, 300, 100, 100});
        Panel(*ids[a])->mAlignment = WSP::WSPFloatingViewAlignment(a);
    }
    auto xs = [&] {
        std::vector<int> x;
        for (const auto* id : ids) x.push_back(Panel(*id)->mFloatingWindow->GetBounds().x);
        return x;
    };
    keeper->SetSize({10, 0, 1000, 700});  // moved 10 right
    EXPECT_EQ(xs(), (std::vector<int>{310, 300, 310, 300, 310, 310, 310, 310, 300}));
    keeper->SetSize({10, 0, 1010, 700});  // widened 10 to the right
    EXPECT_EQ(xs(), (std::vector<int>{310, 300, 320, 300, 310, 320, 320, 310, 300}));
}

// A view the factory cannot supply gets no panel, and leaving guided-edit
// mode skips it while it tells the other views.
TEST_F(ViewPanelTest, AViewTheFactoryCannotSupplyGetsNoPanelAndIsSkipped) {
    Start();
    // An empty entry: the factory answers nothing for these ids.
    WSP::ViewFactory::GetViewMap()[WSP::kEventsViewID] = {};
    WSP::ViewFactory::GetViewMap()[WSP::kAddMediaViewID] = {};
    ASSERT_FALSE(WSP::ViewFactory::Instance()->GetView(WSP::kEventsViewID));
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kEventsViewID));
    EXPECT_FALSE(Panel(WSP::kEventsViewID));
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kEventsViewID));
    ViewOf(WSP::kEmbeddedSortavelViewID).states.clear();
    ViewOf(WSP::kClipOptionsViewID).states.clear();
    keeper->SetCoachMarksState(false);
    EXPECT_EQ(ViewOf(WSP::kEmbeddedSortavelViewID).states, std::vector<std::uint32_t>{2});
    EXPECT_EQ(ViewOf(WSP::kClipOptionsViewID).states, std::vector<std::uint32_t>{2});
}

TEST_F(ViewPanelTest, APanelWhoseViewWasNeverMadeStaysWhereItIs) {
    Start();
    PlacePanel(*keeper, WSP::kEventsViewID, {300, 300, 100, 100});
    PlacePanel(*keeper, WSP::kInfoViewID, {300, 300, 100, 100});
    Panel(WSP::kEventsViewID)->mAlignment = WSP::kWSPFloatingViewAlignment_Left;
    Panel(WSP::kInfoViewID)->mAlignment = WSP::kWSPFloatingViewAlignment_Left;
    WindowOf(Panel(WSP::kInfoViewID)->mView)->Destroy();
    keeper->SetSize({10, 0, 1000, 700});  // not-an-id: moved 10 right
    EXPECT_EQ(Panel(WSP::kEventsViewID)->mFloatingWindow->GetBounds().x, 310);
    EXPECT_EQ(Panel(WSP::kInfoViewID)->mFloatingWindow->GetBounds().x, 300);
}

// The catalogue in the single-monitor layout, over a workspace whose lower
// pane is the timeline's filter strip.
TEST_F(ViewPanelTest, TheCatalogueEndsSixPixelsAboveTheFilterStrip) {
    Start();
    auto views = WSP::ViewFactory::Instance();
    auto* lower = keeper->GetCurrentWorkspace()->FindViewContainer(views->GetView(WSP::kStoryrailViewID));
    ASSERT_NE(lower, nullptr);
    lower->ReplaceViewFrame(views->GetView(WSP::kFilterViewID));
    auto* strip = WindowOf(views->GetView(WSP::kFilterViewID));
    ASSERT_TRUE(strip && strip->IsCreated());
    Tuvex::Rect filter = strip->ClientRect(false);
    strip->ClientToScreen(filter);

    ViewOf(WSP::kEmbeddedSortavelViewID).size = {300, 2000};  // not-an-id: taller than the screen
    for (int shown = 0; shown < 2; ++shown) {  // made, then shown again
        keeper->ShowPanel(WSP::kCmdEmbeddedSortavel, keeper.get(), WSP::kEmbeddedSortavelViewID, false, false,
                          WSP::kWSPFloatingViewAlignment_TopLeft, 0, u"");
        const Tuvex::Rect panel = Panel(WSP::kEmbeddedSortavelViewID)->mFloatingWindow->GetBounds();
        ASSERT_GE(filter.y - panel.y - 6, 300) << "the strip lies too high for the rule";
        EXPECT_EQ(panel.y + panel.height, filter.y - 6) << shown;
        keeper->HideAllViews(PlatformString(), true, -1);
    }
}

TEST_F(ViewPanelTest, TheLayoutGetsTheMediaSizeAndTheTimelineRectangle) {
    Start();
    auto layouts = WSP::LayoutManager::Instance();
    keeper->UpdateFloatingPanelLayout();  // no media or timeline panel: nothing written
    EXPECT_FALSE(layouts->GetFloatingContainerInfo(WSP::kBriskRoomID, WSP::kEventsViewID));
    for (const auto* id : {&WSP::kProjectViewID, &WSP::kTimelineViewID, &WSP::kEventsViewID})
        PlacePanel(*keeper, *id, {300, 320, 240, 180});
    keeper->UpdateFloatingPanelLayout();
    auto media = layouts->GetFloatingContainerInfo(WSP::kBriskRoomID, WSP::kProjectViewID);
    auto timeline = layouts->GetFloatingContainerInfo(WSP::kBriskRoomID, WSP::kTimelineViewID);
    ASSERT_TRUE(media && timeline);
    EXPECT_EQ(media->GetContainerRect().width, 240);
    EXPECT_EQ(media->GetContainerRect().height, 180);
    EXPECT_EQ(timeline->GetContainerRect(), Tuvex::Rect(300, 320, 240, 180));
    EXPECT_FALSE(layouts->GetFloatingContainerInfo(WSP::kBriskRoomID, WSP::kEventsViewID));
}

}  // namespace
}  // namespace WM::testing
