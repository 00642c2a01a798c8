#include "StartupEditor/DemoProject.h"

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "StageKeeper/StageKeeper.h"
#include "Tuvex/Command.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/CommandIDs.h"

namespace Startup {

struct DemoProject::Impl {
    BE::Testing::ProjectBuilder project{
        "V1: Beach[0,4) Dunes[4,7) Harbour[7,12) Market[12,15) Sunset[15,19) {Beach|Dunes 1 0.5}\n"
        "A5: Theme[0,14)"};
};

DemoProject::DemoProject() : mImpl(std::make_unique<Impl>()) {
    Dravo::SetProject(mImpl->project.Project());
    Dravo::SetActiveSequence(mImpl->project.Sequence());
}

DemoProject::~DemoProject() {
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}

void DemoProject::ShowInQuickWorkspace() {
    // As the user would: the home screen's Quick from the novice start,
    // the selector's Quick from anywhere else.
    auto keeper = WM::StageKeeper::Instance();
    if (!keeper || !keeper->IsInitialized()) return;
    auto workspace = keeper->GetCurrentWorkspace();
    const bool novice = workspace && workspace->GetID() == WSP::kStarterRoomID;
    keeper->ObeyCommand(Tuvex::Command(novice ? WSP::kCmdQuickFromNovice : WSP::kCmdQuickWorkspace));
}

}  // namespace Startup
