#include "StartupEditor/MainWindow.h"

#include <algorithm>
#include <exception>

#include "BE/IAction.h"
#include "Dravo/Dravo.h"
#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "StartupEditor/FreezeFrame.h"
#include "StartupEditor/PlatformMessages.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"

namespace Startup {

MainWindow::~MainWindow() { Close(); }

Tuvex::Rect MainWindow::PlaceOnScreen(const Tuvex::Extent& wanted, const Tuvex::Extent& screen) {
    const int width = std::clamp(wanted.width, 1, std::max(1, screen.width));
    const int height = std::clamp(wanted.height, 1, std::max(1, screen.height));
    return {std::max(0, (screen.width - width) / 2), std::max(0, (screen.height - height) / 2), width, height};
}

bool MainWindow::Open(const std::string& title, const Tuvex::Rect& screenBounds, std::string& why) {
    CreateTopLevel(title, screenBounds);
    SetWindowTitle(title);
    // What no workspace covers shows the window's background, never what
    // lay on the screen before.
    SetBackgroundColorID(Tuvex::kColor_WindowBackground);
    // The manager converts the content area through the application's main
    // window, so the window must be known as such first.
    if (Tuvex::Application* app = Tuvex::Application::Instance()) app->SetMainWindow(this);
    bool ready = true;
    try {
        mKeeper = WM::StageKeeper::Instance();
        mKeeper->Initialize(nullptr, this, ClientRect());
        // The manager tops the workspaces' chain; what none of them takes
        // (the project's 'undo' and 'redo') comes on to this window.
        mKeeper->SetSuperCommander(this);
    } catch (const std::exception& e) {
        why = e.what();
        ready = false;
    } catch (...) {
        why = "an unknown error";
        ready = false;
    }
    if (!ready) {
        // The window still shows, empty, so the user can close it.
        mKeeper.Reset();
        WM::StageKeeper::DeleteInstance();
    }
    Show();
    return ready;
}

void MainWindow::Close() {
    if (mKeeper) {
        mKeeper->SetSuperCommander(nullptr);
        if (mKeeper->IsInitialized()) mKeeper->DeInitialize();
        mKeeper.Reset();
        WM::StageKeeper::DeleteInstance();
    }
    if (IsCreated()) Destroy();
    if (Tuvex::Application* app = Tuvex::Application::Instance(); app && app->GetMainWindow() == this)
        app->WindowDying(this);
}

std::optional<bool> MainWindow::IsQuickWorkspaceOpen() const {
    const auto workspace = mKeeper ? mKeeper->GetCurrentWorkspace() : nullptr;
    if (!workspace) return std::nullopt;
    return workspace->GetID() == WSP::kBriskRoomID;
}

void MainWindow::BoundsChanged(const Tuvex::Rect& oldBounds, const Tuvex::Rect& newBounds) {
    WindowImpl::BoundsChanged(oldBounds, newBounds);
    // A move changes the content area's screen place (the floating panels
    // follow it), a resize its size.
    if (mKeeper && mKeeper->IsInitialized()) mKeeper->SetSize(ClientRect());
}

bool MainWindow::ObeyCommand(const Tuvex::Command& command) {
    const auto id = command.GetID();
    // The gear (Open Project Settings) reaches the window as the end of the
    // commander chain: nothing in the editor takes it, so it is answered here.
    if (id == WSP::kCmdSettings) {
        ShowProjectSettings();
        return true;
    }
    // So does the strip's freeze-frame button: its window is the platform's.
    if (id == WSP::kCmdFreezeFrame) {
        RunFreezeFrameWindow();
        return true;
    }
    if (id != Tuvex::kCmdUndo && id != Tuvex::kCmdRedo) return WindowImpl::ObeyCommand(command);
    // Without a project the command is not ours to take; with one it is
    // taken even when the history has no step to go.
    if (!Dravo::GetProject()) return WindowImpl::ObeyCommand(command);
    if (id == Tuvex::kCmdUndo)
        Dravo::Undo();
    else
        Dravo::Redo();
    return true;
}

bool MainWindow::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                   Tuvex::PlatformString& menuText) {
    // The Freeze Frame window needs a movie to take its frame from.
    if (commandID == WSP::kCmdFreezeFrame) {
        enabled = static_cast<bool>(Dravo::GetActiveSequence());
        checked = false;
        return true;
    }
    if (commandID != Tuvex::kCmdUndo && commandID != Tuvex::kCmdRedo)
        return WindowImpl::FindCommandStatus(commandID, enabled, checked, mark, menuText);
    const BE::Ref<BE::IExecutor> history{Dravo::GetProject()};
    enabled = history && (commandID == Tuvex::kCmdUndo ? history->CanUndo() : history->CanRedo());
    checked = false;
    return true;
}

}  // namespace Startup
