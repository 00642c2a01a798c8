// The Expert workspace from the shipped default layout, with placeholder
// panels and one titled floating panel, as the desktop shows it.
#include <gtest/gtest.h>

#include <iostream>

#include "LayoutTestSupport.h"
#include "PanelTestSupport.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Win/Registry.h"
#include "Workspace/FloatingView.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceMetrics.h"

namespace WSP::testing {
namespace {

using IntRect = qelcore::geom::RectT<int>;

// A bar that paints itself, so the snapshot shows where it is.
class PaintedBar : public ActionBar {
public:
    using ActionBar::ActionBar;
    void PaintSelf(Tuvex::DC& dc) override { dc.FillRect(ClientRect(false), Tuvex::Color(70, 70, 76)); }
};

class DesktopSnapshot : public LayoutFolders {
protected:
    void SetUp() override {
        LayoutFolders::SetUp();
        // The build's own default layouts, beside the test binary.
        Kasp::DirectoryRegistry::UnregisterDirectory("layouts");
        Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, u"");
        Win::SetRegistryFolder(mFolder.WideFile("registry"));
        RegisterPanelClasses();
        ViewFactory::ClearViewMap();
    }
    void TearDown() override {
        ViewFactory::DeleteInstance();
        LayoutManager::DeleteInstance();
        Win::SetRegistryFolder(u"");
        Tuvex::Testing::Desktop::Get().SetScreenSize(mScreen);
        LayoutFolders::TearDown();
    }
    Tuvex::Extent mScreen = Tuvex::Testing::Desktop::Get().GetScreenSize();
};

TEST_F(DesktopSnapshot, TheExpertWorkspaceWithAFloatingPanel) {
    struct Panel {
        const PlatformString& id;
        Tuvex::Color colour;
        const char16_t* label;
    };
    const Panel panels[] = {{kMonitorViewID, {32, 64, 112}, u"Monitor"},
                            {kFilterViewID, {90, 90, 40}, u"Filter"},
                            {kTimelineViewID, {40, 96, 60}, u"Timeline"},
                            {kEffectsViewID, {112, 48, 96}, u"Effects"}};
    for (const auto& p : panels) {
        ViewFactory::RegisterView(kPanelClass, p.id);
        PanelOf(p.id).SetLook(p.colour, p.label);
    }
    auto manager = LayoutManager::Instance();
    manager->LoadAreaLayout(kLayoutType_SingleMonitor, {}, true);
    ASSERT_TRUE(manager->GetLayoutData(kMasterRoomID));

    Tuvex::Testing::Desktop::Get().SetScreenSize({1100, 760});
    Workspace ws(nullptr, std::make_shared<PaintedBar>(nullptr), kMasterRoomID);
    ws.Create("Workspace", static_cast<Tuvex::OSWindow*>(nullptr), {0, 0, 1000, 700});
    ws.Show(true);
    auto floating = CreateFloatingView(&ws, kEffectsViewID, {640, 60, 320, 360}, kWSPFloatingViewAlignment_Right,
                                       kWSPFloatingViewType_Normal, true, u"Effects");
    ASSERT_TRUE(floating);
    floating->mContainer->ShowPanelOptionsButton(true);
    ShowFloatingWindow(floating->mFloatingWindow, true, true);

    const std::string png = ::testing::TempDir() + "workspace-expert-desktop.png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png));
    std::cout << "desktop snapshot: " << png << "\n";

    // Every panel of the layout is on screen, in its own colour.
    const Tuvex::PixelBuffer desktop = Tuvex::Testing::Desktop::Get().SnapshotDesktop();
    const float s = Tuvex::GetScaleFactor();
    auto at = [&](int x, int y) { return desktop.At(int(x * s), int(y * s)); };
    EXPECT_EQ(at(20, 20), Tuvex::Color(32, 64, 112));
    const IntRect timeline = PanelOf(kTimelineViewID).GetView()->GetBounds();
    Tuvex::Point inTimeline(10, 10);
    PanelOf(kTimelineViewID).GetView()->ClientToScreen(inTimeline);
    EXPECT_GT(timeline.height, 0);
    EXPECT_EQ(at(inTimeline.x, inTimeline.y), Tuvex::Color(40, 96, 60));
    // The floating panel's title strip in the base colour, its view below.
    const Tuvex::Color base = Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.wsp.base"));
    const int t = GetWorkspaceMetrics().panelTitleBarHeight;
    EXPECT_EQ(at(640 + 2, 60 + 2), base);
    EXPECT_EQ(at(640 + 2, 60 + t + 2), Tuvex::Color(112, 48, 96));
    // The action bar at the bottom of the workspace.
    EXPECT_EQ(at(10, 700 - 2), Tuvex::Color(70, 70, 76));

    DestroyFloatingView(floating);
    ws.Destroy();
}

}  // namespace
}  // namespace WSP::testing
