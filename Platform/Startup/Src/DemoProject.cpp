/*
 * Builds a small project in memory and makes it the current one for as long as the object lives;
 * the destructor clears the active sequence, then the project, and resets the workspace creators.
 */
#include "DemoProject.h"

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"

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
    WM::Testing::ResetWorkspaceCreators();
}

void DemoProject::ShowInQuickWorkspace() {
    // The creator is set before the workspace is opened by the same id. Without an initialised
    // keeper nothing opens, but the creator stays set.
    WM::Testing::SetWorkspaceCreator(WSP::kBriskRoomID, [](Tuvex::Commander* commander) {
        return std::make_shared<WSP::Workspace>(commander, WSP::kBriskRoomID);
    });
    auto keeper = WM::StageKeeper::Instance();
    if (keeper && keeper->IsInitialized()) keeper->OpenWorkspace(WSP::kBriskRoomID);
}

}  // namespace Startup
