// The title bar's mode, the selector's sync after the manager's commands and
// the guided-edit mode of its buttons.
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Application.h"
#include "Workspace/WorkspaceIDs.h"

namespace WM {

namespace {

// The manager, when it exists and is set up (its Instance would build one).
StageKeeper::Ref InitializedKeeper() {
    auto keeper = StageKeeper::Instance();
    return keeper && keeper->IsInitialized() ? keeper : StageKeeper::Ref();
}

}  // namespace

void WorkspaceTitleBar::SetTitleBarMode(WorkspaceTitleBarMode mode) {
    mMode = mode;
    Invalidate();
}

void WorkspaceTitleBar::SyncWorkspaceButtons(std::int32_t commandID) {
    auto followWorkspace = [this](StageKeeper& keeper) {
        auto workspace = keeper.GetCurrentWorkspace();
        if (!workspace) return;
        if (workspace->GetID() == WSP::kMasterRoomID) ToggleWSButtons(false);
        else if (workspace->GetID() == WSP::kBriskRoomID) ToggleWSButtons(true);
    };
    if (commandID == 13243) {
        if (auto keeper = InitializedKeeper()) followWorkspace(*keeper);
        return;
    }
    if (commandID == Tuvex::MakeCommandID("OgEW")) {
        mGuidedToggled = !mGuidedToggled;
        if (auto keeper = InitializedKeeper()) {
            if (mGuidedToggled) mQuickToggled = mExpertToggled = false;
            else followWorkspace(*keeper);
        }
        Invalidate();
        return;
    }
    auto keeper = InitializedKeeper();
    if (!keeper) return;
    auto workspace = keeper->GetCurrentWorkspace();
    if (workspace && workspace->GetID() == WSP::kGlimsaRoomID) {
        const auto id = keeper->GetLastVisitedWorkspaceIDBeforeGlimsa();
        keeper->OpenWorkspace(id);
        ToggleWSButtons(id == WSP::kBriskRoomID);
    } else {
        followWorkspace(*keeper);
    }
}

void WorkspaceTitleBar::SetCoachMarksMode(bool on) {
    mGuidedToggled = false;
    if (on) {
        auto* app = Tuvex::Application::Instance();
        if (app && app->IsQuickMode()) mQuickToggled = true;
        else mExpertToggled = true;
    }
    Invalidate();
}

void WorkspaceTitleBar::ShowUpdateIcon() {
    mUpdateIconShown = true;
    Invalidate();
}

void WorkspaceTitleBar::ShowGlimsaNewContentView(const qelcore::utility::PlatformString&) { Invalidate(); }

}  // namespace WM
