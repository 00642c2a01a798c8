#include "ModalLoop.h"

#include "LoopRounds.h"
#include "PointerRouter.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WindowBackend.h"

namespace Tuvex::internal {

namespace {

// How long the loop waits for input before it looks at its work again.
constexpr std::int64_t kModalWaitNanos = 50'000'000;

// The modal window's hold on the pointer and the keys: presses on it reach
// its views (which then hold them as any view does), a press elsewhere is
// its own to answer, and the rest of the editor gets no key, text or wheel.
class ModalGrab : public PointerGrab {
public:
    ModalGrab(const OSWindow& window, ModalInput& input) : mWindow(window), mInput(input) {}

    bool Press(const Point& screen, MouseButton, KeyModifiers) override {
        if (Desktop::Get().FindWindowAt(screen) == &mWindow) return false;
        mInput.PressOutside(screen);
        return true;
    }
    bool Move(const Point& screen, KeyModifiers) override {
        mInput.PointerAt(screen);
        return false;
    }
    bool Wheel() override { return true; }
    bool KeyDown(int virtualKey) override { return mInput.Key(virtualKey) || !mInput.PassesTyping(); }
    bool PassesText() const override { return mInput.PassesTyping(); }
    const OSWindow* ModalWindow() const override { return &mWindow; }

private:
    const OSWindow& mWindow;
    ModalInput& mInput;
};

}  // namespace

bool RunsModalWindows() { return GetWindowBackend().RunsModalWindows(); }

void RunModal(OSWindow& window, ModalInput& input, const std::function<bool()>& done) {
    ModalGrab grab(window, input);
    const PointerRouter::ScopedGrab borrowed(grab);
    // The window joins the active views for as long as it is up: with a set
    // declared (a guided step's), the rest of the editor takes no presses.
    const bool wasActive = ActiveView::IsActiveViewRegistered(&window);
    ActiveView::AddActiveView(&window);
    while (!done() && !UILoop::IsQuitRequested()) {
        if (PumpOnce() == 0 && !done()) GetWindowBackend().WaitForEvents(kModalWaitNanos);
    }
    if (!wasActive) ActiveView::RemoveActiveView(&window);
}

}  // namespace Tuvex::internal
