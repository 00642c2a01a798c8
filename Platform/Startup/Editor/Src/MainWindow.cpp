#include "StartupEditor/MainWindow.h"

#include <algorithm>
#include <exception>

#include "Tuvex/Application.h"
#include "Tuvex/Color.h"

namespace Startup {

MainWindow::~MainWindow() { Close(); }

Tuvex::Rect MainWindow::PlaceOnScreen(const Tuvex::Extent& wanted, const Tuvex::Extent& screen) {
    const int width = std::clamp(wanted.width, 1, std::max(1, screen.width));
    const int height = std::clamp(wanted.height, 1, std::max(1, screen.height));
    return {std::max(0, (screen.width - width) / 2), std::max(0, (screen.height - height) / 2), width, height};
}

bool MainWindow::Open(const std::string& title, const Tuvex::Rect& screenBounds, std::string& why) {
    CreateTopLevel(title, screenBounds);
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
        if (mKeeper->IsInitialized()) mKeeper->DeInitialize();
        mKeeper.Reset();
        WM::StageKeeper::DeleteInstance();
    }
    if (IsCreated()) Destroy();
    if (Tuvex::Application* app = Tuvex::Application::Instance(); app && app->GetMainWindow() == this)
        app->WindowDying(this);
}

void MainWindow::BoundsChanged(const Tuvex::Rect& oldBounds, const Tuvex::Rect& newBounds) {
    WindowImpl::BoundsChanged(oldBounds, newBounds);
    // A move changes the content area's screen place (the floating panels
    // follow it), a resize its size.
    if (mKeeper && mKeeper->IsInitialized()) mKeeper->SetSize(ClientRect());
}

}  // namespace Startup
