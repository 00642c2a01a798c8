// When the manager loads, saves and replaces the layout.
#include "Dravo/Dravo.h"
#include "StageKeeperImpl.h"
#include "Tesk/Launchers.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceMessages.h"

namespace WM {

namespace {
// For callers that cannot go on without a layout manager. LoadAreaLayout and SaveWorkspacesLayout
// ask for the instance themselves and do nothing when it is null.
WSP::LayoutManager& Layouts() {
    auto layouts = WSP::LayoutManager::Instance();
    if (!layouts) throw qelcore::classref::NullInterfaceException();
    return *layouts;  // the cached instance keeps it alive
}
}  // namespace

void StageKeeper::LoadAreaLayout(WSP::LayoutType layoutType, bool defaultOnly) {
    if (auto layouts = WSP::LayoutManager::Instance()) layouts->LoadAreaLayout(layoutType, Dravo::GetProject(), defaultOnly);
}

void StageKeeper::SaveWorkspacesLayout() {
    auto& workspace = mImpl->currentWorkspace;
    // The craft room is never saved, so it does not become the default workspace through this
    // path.
    if (!workspace || workspace->GetID() == WSP::kCraftRoomID) return;
    UpdateFloatingPanelLayout();
    workspace->UpdateLayoutInfo();
    if (auto layouts = WSP::LayoutManager::Instance()) {
        // The open workspace is recorded as the default before the save call, after the panels and
        // the workspace have updated their layout information.
        layouts->UpdateDefaultWorkspaceID(workspace->GetID());
        layouts->SaveAreaLayout(Dravo::GetProject());
    }
}

// Steps shared by the two layout changes: drop the open workspace and the
// timeline's panel, unload the layout and load the default of the type.
void StageKeeper::ReplaceLayout(WSP::LayoutType layoutType) {
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    HideAllViews(PlatformString(), true, -1);
    // Read while the old layout manager still exists. It is used only when no workspace is open;
    // otherwise the open one is reopened.
    PlatformString reopen = Layouts().GetDefaultWorkspaceID();
    if (auto& workspace = mImpl->currentWorkspace) {
        reopen = workspace->GetID();
        UpdateFloatingPanelLayout();
        workspace->UpdateLayoutInfo();
        workspace->Show(false);
        workspace->Destroy();
        workspace.reset();
    }
    auto& panels = mImpl->floatingPanels;
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        if ((*it)->mViewID != WSP::kTimelineViewID) continue;
        // The iterator is no longer valid after the erase, so the loop stops at the first timeline
        // panel.
        WSP::DestroyFloatingView(*it);
        panels.erase(it);
        break;
    }
    Layouts().UnloadAreaLayout();
    // The instance is dropped after unloading, and LoadAreaLayout asks for it afresh. The new
    // layout must be loaded before OpenWorkspace, which reads the layout type to decide about the
    // timeline.
    WSP::LayoutManager::DeleteInstance();
    LoadAreaLayout(layoutType, true);
    mImpl->dualMonitorLayout = layoutType == WSP::kLayoutType_DualMonitor;
    OpenWorkspace(reopen);
    SetSelectorFor(reopen, true);
}

void StageKeeper::LoadDualMonitorLayout() {
    if (Layouts().GetLayoutType() == WSP::kLayoutType_DualMonitor) return;
    ReplaceLayout(WSP::kLayoutType_DualMonitor);
}

// Unlike LoadDualMonitorLayout, this does not check the current type, so it rebuilds the workspace
// even when the layout is already single-monitor.
void StageKeeper::RestoreWorkspace() {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, Tesk::CloseClipOptionsHandlerMessage());
    ReplaceLayout(WSP::kLayoutType_SingleMonitor);
}

}  // namespace WM
