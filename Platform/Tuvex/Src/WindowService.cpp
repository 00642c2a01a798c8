// The Windows layer's window calls (styles, animation, update lock) on the
// framework's windows, installed when the library loads.
#include "Tuvex/OSWindow.h"
#include "Tuvex/Desktop.h"
#include "Win/WindowServices.h"

namespace Tuvex {

namespace {

class FrameworkWindowService : public Win::WindowService {
public:
    // Zero is the answer for an unknown handle and for an index other than the two styles, so it
    // can't be told from a style that is zero.
    LONG GetWindowLong(HWND handle, int index) override {
        const OSWindow* window = OSWindow::FromHWND(handle);
        if (!window) return 0;
        if (index == GWL_STYLE) return window->GetWindowStyle();
        if (index == GWL_EXSTYLE) return window->GetWindowExStyle();
        return 0;
    }
    bool ShowWindow(HWND handle, bool show) override {
        OSWindow* window = OSWindow::FromHWND(handle);
        if (!window) return false;
        window->Show(show);
        return true;
    }
    // A null handle drops the lock whichever window holds it. Otherwise one window holds it at a
    // time: a second window is refused, while the holder may ask again and gets true.
    bool LockUpdate(HWND handle) override {
        auto& desktop = Desktop::Get();
        if (!handle) {
            desktop.SetUpdateLock(nullptr);
            return true;
        }
        OSWindow* window = OSWindow::FromHWND(handle);
        if (!window) return false;
        if (OSWindow* held = desktop.GetUpdateLock(); held && held != window) return false;
        desktop.SetUpdateLock(window);
        return true;
    }
};

// The constant exists for its initializer, which installs the service during static
// initialization.
[[maybe_unused]] const bool kInstalled = [] {
    Win::SetWindowService(std::make_shared<FrameworkWindowService>());
    return true;
}();

}  // namespace

}  // namespace Tuvex
