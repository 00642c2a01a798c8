/*
 * Holds the one application object with its main window, and passes running and quitting on to
 * UILoop. The main window is also the root commander: setting it installs that root, and the end
 * of the window or of the application takes the root away if it is still that window.
 */
#include "Tuvex/Application.h"

#include "Tuvex/Commander.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/Desktop.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {
Application* gInstance = nullptr;
}

Application::Application(const PlatformString& name, int flags) : mName(name), mFlags(flags) {
    if (gInstance) qelcore::debug::ReportInputContractViolation("Application::Instance() == NULL", __FILE__, __func__);
    // A second application is reported, yet it still becomes the current one.
    gInstance = this;
}

Application::~Application() {
    // An instance that has been replaced must not clear its successor's pointer.
    if (gInstance == this) gInstance = nullptr;
    if (mMainWindow && Commander::GetRootCommander() == mMainWindow.Get()) Commander::SetRootCommander(nullptr);
}

Application* Application::Instance() { return gInstance; }

void Application::SetMainWindow(OSWindow* window) {
    mMainWindow = window;
    // The main window roots the command chain that Tuvex::PostCommand uses.
    Commander::SetRootCommander(window);
}

void Application::WindowDying(OSWindow* window) {
    if (!window || mMainWindow.Get() != window) return;
    mMainWindow.Reset();
    if (Commander::GetRootCommander() == window) Commander::SetRootCommander(nullptr);
}

HWND Application::GetMainWindowHandle() const { return mMainWindow ? mMainWindow->GetWindowHWND() : nullptr; }

Rect Application::GetApplicationWindowRect() const { return mMainWindow ? mMainWindow->GetBounds() : Rect{}; }

Rect Application::GetContentAreaRect() const {
    if (!mMainWindow) return {};
    Rect r = mMainWindow->ClientRect();
    // Converts the rectangle in place, from client to screen coordinates.
    mMainWindow->ClientToScreen(r);
    return r;
}

Rect Application::GetPanelArea() const { return mHasPanelArea ? mPanelArea : GetContentAreaRect(); }

int Application::Run() { return UILoop::Run(); }
std::size_t Application::RunUntilIdle() { return UILoop::RunUntilIdle(); }
void Application::Quit(int exitCode) { UILoop::Quit(exitCode); }

}  // namespace Tuvex

namespace Tuvex {

// Closing the main window quits. Closing another window while a main one exists does nothing here;
// with no main window, the program quits once no other top-level window is visible.
void Application::WindowCloseRequested(OSWindow& window) {
    if (&window == GetMainWindow()) {
        Quit(0);
        return;
    }
    if (GetMainWindow()) return;
    for (OSWindow* w : Desktop::Get().GetTopLevelWindows())
        if (w != &window && w->IsVisible()) return;
    Quit(0);
}

}  // namespace Tuvex
