// The novice workspace's library as the workspace manager loads it (from
// beside this binary), and as the editor shows it on its second start.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StageKeeper/WorkspaceCreators.h"
#include "Tuvex/Commander.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/SubView.h"
#include "Tuvex/UILoop.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

std::filesystem::path BinaryFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Commands that reach the top of the chain.
class RecordingCommander : public Tuvex::Commander {
public:
    bool ObeyCommand(const Tuvex::Command& command) override {
        obeyed.push_back(command.GetID());
        return true;
    }
    std::vector<Tuvex::CommandID> obeyed;
};

TEST(StarterRoom, TheManagerOpensTheLibraryByNameAndItsHomeViewIsRegistered) {
    qelcore::testing::ContractRecorder reports;
    const auto* row = WM::FindWorkspaceRow(WSP::kStarterRoomID);
    ASSERT_NE(row, nullptr);
    const auto workspace = WM::CreateWorkspace(*row, nullptr);
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->GetID(), WSP::kStarterRoomID);
    EXPECT_TRUE(reports.Reports().empty());
    // The layout's novice area names the home view; the library brought it.
    EXPECT_TRUE(qelcore::classref::ClassFactory::IsRegistered(WSP::kNoviceViewClassID));
}

// Switching destroys the view's window, so its buttons' commands go up the
// chain only once the click is over, as the manager's switch commands.
TEST(StarterRoom, HomeButtonsSendTheSwitchCommandsAfterTheClick) {
    ASSERT_NE(WM::CreateWorkspace(*WM::FindWorkspaceRow(WSP::kStarterRoomID), nullptr), nullptr);
    auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(WSP::kNoviceViewClassID);
    ASSERT_TRUE(view);
    RecordingCommander top;
    view->Init(&top);
    for (const Tuvex::CommandID id : {WSP::kCmdQuickFromNovice, WSP::kCmdExpertWorkspace}) {
        top.obeyed.clear();
        EXPECT_TRUE(view->GetView()->PostCommand(Tuvex::Command(id)));
        EXPECT_TRUE(top.obeyed.empty()) << id;
        Tuvex::UILoop::RunUntilIdle();
        EXPECT_EQ(top.obeyed, std::vector<Tuvex::CommandID>{id});
    }
    view->Init(nullptr);
}

int RunEditor(const std::filesystem::path& config, const std::filesystem::path& snapshot) {
    const std::string program = (BinaryFolder() / "Cutwright").string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const std::string shot = snapshot.string();
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--headless"),
                                const_cast<char*>("--snapshot"), const_cast<char*>(shot.c_str()), nullptr};
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts the pixels of a band across the middle third of the screen (inside
// the content area) that differ from the band's first pixel.
int MarkedPixels(const Tuvex::PixelBuffer& image, int top, int bottom) {
    int marked = 0;
    const int left = image.Width() / 3, right = 2 * image.Width() / 3;
    const auto ground = image.Raw(left, top);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) marked += image.Raw(x, y) != ground;
    return marked;
}

// The first start saves the user's layout with the novice workspace as the
// next start's; the second start shows the home screen in the content area.
TEST(StarterRoom, TheSecondStartOfTheEditorShowsTheHomeScreen) {
    const auto folder = std::filesystem::temp_directory_path() / ("starterroom-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "config");
    ASSERT_EQ(RunEditor(folder / "config", folder / "first.png"), 0);
    ASSERT_EQ(RunEditor(folder / "config", folder / "second.png"), 0);

    const auto image = Tuvex::PixelBuffer::ReadPNG((folder / "second.png").string());
    ASSERT_FALSE(image.IsEmpty());
    if (const char* keep = std::getenv("CW_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(folder / "second.png", std::filesystem::path(keep) / "starterroom-second.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // The welcome and the buttons sit in a band around the middle of the
    // screen; the bands above and below it are plain ground.
    const int middle = image.Height() / 2;
    EXPECT_GT(MarkedPixels(image, middle - 40, middle + 80), 500);
    EXPECT_EQ(MarkedPixels(image, middle + 120, middle + 200), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
