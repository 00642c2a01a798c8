/*
 * Sends the manager whichever Quick command fits the current workspace; with no workspace open,
 * the general kCmdQuickWorkspace is sent, since only kStarterRoomID selects the novice one.
 */
#include "QuickWorkspace.h"

#include "StageKeeper/StageKeeper.h"
#include "Tuvex/Command.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"

namespace Startup {

void OpenQuickWorkspace() {
    auto keeper = WM::StageKeeper::Instance();
    if (!keeper || !keeper->IsInitialized()) return;
    auto workspace = keeper->GetCurrentWorkspace();
    const bool novice = workspace && workspace->GetID() == WSP::kStarterRoomID;
    keeper->ObeyCommand(Tuvex::Command(novice ? WSP::kCmdQuickFromNovice : WSP::kCmdQuickWorkspace));
}

}  // namespace Startup
