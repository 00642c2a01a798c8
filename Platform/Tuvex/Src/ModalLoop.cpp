#include "ModalLoop.h"

#include <vector>

#include "Tuvex/ActiveView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WindowBackend.h"

namespace Tuvex::internal {

namespace {

// How long the loop waits for input before it looks at its work again.
constexpr std::int64_t kModalWaitNanos = 50'000'000;

struct Running {
    OSWindow* window;
    ModalInput* input;
};

// Innermost last: a menu's sub-menu runs inside the menu.
std::vector<Running>& Stack() {
    static std::vector<Running> stack;
    return stack;
}

}  // namespace

bool RunsModalWindows() { return GetWindowBackend().RunsModalWindows(); }

void PumpDesktopUntil(const std::function<bool()>& done) {
    while (!done() && !UILoop::IsQuitRequested()) {
        if (Testing::Loop::PumpOnce() == 0 && !done()) GetWindowBackend().WaitForEvents(kModalWaitNanos);
    }
}

void RunModal(OSWindow& window, ModalInput& input, const std::function<bool()>& done) {
    // The window joins the active views for as long as it is up: with a set
    // declared (a guided step's), the rest of the editor takes no presses.
    const bool wasActive = ActiveView::IsActiveViewRegistered(&window);
    ActiveView::AddActiveView(&window);
    Stack().push_back({&window, &input});
    PumpDesktopUntil(done);
    Stack().pop_back();
    if (!wasActive) ActiveView::RemoveActiveView(&window);
}

bool FeedModalPress(const Point& screen) {
    if (Stack().empty()) return false;
    const Running top = Stack().back();
    if (Desktop::Get().FindWindowAt(screen) == top.window) return false;
    top.input->PressOutside(screen);
    return true;
}

bool InInnermostModalWindow(const ViewBase& view) {
    return !Stack().empty() && view.GetTopLevelWindow() == Stack().back().window;
}

bool IsModalRunning() { return !Stack().empty(); }

bool FeedModalKey(int virtualKey) {
    if (Stack().empty()) return false;
    if (Stack().back().input->Key(virtualKey)) return true;
    if (Stack().back().input->PassesTyping()) return false;
    return virtualKey != VK::kShift && virtualKey != VK::kControl && virtualKey != VK::kMenu;
}

bool ModalTakesText() { return Stack().empty() || Stack().back().input->PassesTyping(); }

}  // namespace Tuvex::internal
