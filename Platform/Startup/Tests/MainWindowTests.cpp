// The main window and the workspace manager in it: set up when the window
// opens, sized with the window, torn down before the window goes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "StartupEditor/EditorApplication.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "StartupEditor/MainWindow.h"
#include "StartupEditor/MainWindowSize.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/Area.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

TEST(MainWindowPlacement, CentredAndNeverLargerThanTheScreen) {
    const struct {
        Tuvex::Extent wanted, screen;
        Tuvex::Rect placed;
    } cases[] = {
        {{1280, 800}, {1920, 1080}, {320, 140, 1280, 800}},
        {{1280, 800}, {1024, 768}, {0, 0, 1024, 768}},
        {{1280, 800}, {1280, 600}, {0, 0, 1280, 600}},
        {{1280, 800}, {0, 0}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Startup::MainWindow::PlaceOnScreen(c.wanted, c.screen), c.placed) << c.screen.width;
}

// The main window grows with the view scale; the scale a screen allows is
// the largest quarter at which the smallest main window (1280x800 at scale
// 1) fits it, so every control shows.
TEST(MainWindowPlacement, ItsSizeFollowsTheScaleAndTheScaleFitsTheScreen) {
    EXPECT_EQ(Startup::MainWindowSizeAt(1.0f), Tuvex::Extent(1280, 800));
    EXPECT_EQ(Startup::MainWindowSizeAt(1.5f), Tuvex::Extent(1920, 1200));
    EXPECT_EQ(Startup::MainWindowSizeAt(1.25f), Tuvex::Extent(1600, 1000));
    const struct {
        Tuvex::Extent screen;
        float largest;
    } cases[] = {
        {{1920, 1200}, 1.5f}, {{1600, 1000}, 1.25f}, {{1599, 1000}, 1.0f}, {{3840, 2160}, 2.5f},
        {{2560, 1440}, 1.75f}, {{1280, 800}, 1.0f},  {{1024, 768}, 0.75f}, {{0, 0}, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Startup::LargestViewScale(c.screen), c.largest) << c.screen.width << "x" << c.screen.height;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        mConfig = std::filesystem::temp_directory_path() / ("mainwindow-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(mConfig);
        if (const char* saved = std::getenv("XDG_CONFIG_HOME")) mSavedConfig = saved;
        setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
        Glimmet::Testing::SetRecording(true);
        Glimmet::Testing::ClearRecords();
        for (const auto* id : {&WSP::kBriskRoomID, &WSP::kMasterRoomID, &WSP::kCraftRoomID, &WSP::kTilecastRoomID,
                               &WSP::kSnapfindRoomID, &WSP::kStarterRoomID})
            WM::Testing::SetWorkspaceCreator(*id, [id](Tuvex::Commander* commander) {
                return std::make_shared<WSP::Workspace>(commander, *id);
            });
    }
    void TearDown() override {
        mWindow.Close();
        WM::Testing::ResetWorkspaceCreators();
        Glimmet::Testing::SetRecording(false);
        if (mSavedConfig) setenv("XDG_CONFIG_HOME", mSavedConfig->c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(mConfig, ignored);
    }

    std::filesystem::path mConfig;
    std::optional<std::string> mSavedConfig;
    // The default layout's panels have no handler modules here (reported).
    qelcore::testing::ContractRecorder mMissingModules;
    Startup::EditorApplication mApplication{u"MainWindowTest", 0};
    Startup::MainWindow mWindow;
};

TEST_F(MainWindowTest, TheManagerFillsTheWindowFollowsItsSizeAndGoesFirst) {
    std::string why;
    ASSERT_TRUE(mWindow.Open("Main", {100, 50, 1000, 700}, why)) << why;
    EXPECT_EQ(mApplication.GetMainWindow(), &mWindow);
    EXPECT_TRUE(mWindow.IsVisible());
    auto keeper = WM::StageKeeper::Instance();
    ASSERT_TRUE(keeper->IsInitialized());
    const int bar = WM::WorkspaceTitleBar::GetTitleBarHeight();
    EXPECT_EQ(keeper->GetWorkspaceTitleBar()->GetBounds(), Tuvex::Rect(0, 0, 1000, bar));
    ASSERT_TRUE(keeper->HasCurrentWorkspace());
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetBounds(), Tuvex::Rect(0, bar, 1000, 700 - bar));

    // The user's resize reaches the manager; a move keeps the sizes.
    mWindow.SetBounds({40, 30, 1200, 800});
    EXPECT_EQ(keeper->GetWorkspaceTitleBar()->GetBounds(), Tuvex::Rect(0, 0, 1200, bar));
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetBounds(), Tuvex::Rect(0, bar, 1200, 800 - bar));
    mWindow.SetBounds({0, 0, 1200, 800});
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetBounds(), Tuvex::Rect(0, bar, 1200, 800 - bar));
    keeper.Reset();

    // Closing tears the manager down (its shutdown report) before the window goes.
    mWindow.Close();
    EXPECT_FALSE(mWindow.IsCreated());
    EXPECT_EQ(mApplication.GetMainWindow(), nullptr);
    const auto values = Glimmet::Testing::GetValues("Workspace");
    EXPECT_EQ(values, std::vector<std::string>{"WorkspaceSwitches=0"});
    EXPECT_FALSE(WM::StageKeeper::Instance()->IsInitialized());
    WM::StageKeeper::DeleteInstance();
}

// The layout is saved for one size; a window opened at another shows it
// fitted at once, panels tiling the area to its last pixel, as a resize does.
TEST_F(MainWindowTest, TheFirstLayoutOfTheQuickWorkspaceFillsTheArea) {
    std::string why;
    ASSERT_TRUE(mWindow.Open("Main", {100, 50, 1000, 700}, why)) << why;
    auto keeper = WM::StageKeeper::Instance();
    keeper->OpenWorkspace(WSP::kBriskRoomID);
    const auto workspace = keeper->GetCurrentWorkspace();
    ASSERT_TRUE(workspace);
    const auto live = [&] {
        workspace->UpdateLayoutInfo();
        std::vector<Tuvex::Rect> rects;
        const auto root = WSP::LayoutManager::Instance()->GetLayoutData(WSP::kBriskRoomID)->GetViewContainerInfo();
        for (const auto& child : root->GetContainerInfoVec()) rects.push_back(child->GetContainerRect());
        return rects;
    };
    const auto first = live();
    ASSERT_GE(first.size(), 2u);
    const int areaHeight = workspace->GetArea().ClientRect(false).height;
    EXPECT_EQ(first.back().y + first.back().height, areaHeight);
    keeper.Reset();
}

}  // namespace
