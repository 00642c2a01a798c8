#pragma once
// A window system whose user does one thing per round of the loop, for tests
// of the windows the user answers (boxes, menus, dialogs); with nothing left
// to do the user quits, so that a window nobody answers cannot hold the test.
#include <deque>
#include <functional>
#include <string_view>

#include "Tuvex/Desktop.h"
#include "Tuvex/Input.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WindowBackend.h"

namespace Tuvex::Testing {

class ScriptedUser : public WindowBackend {
public:
    explicit ScriptedUser(std::deque<std::function<void()>>& acts) : mActs(acts) {}
    void WindowCreated(OSWindow&) override {}
    void WindowDestroyed(OSWindow&) override {}
    void WindowPainted(OSWindow&, const PixelBuffer&, const Rect&) override {}
    std::size_t DispatchEvents() override {
        if (mActs.empty()) {
            UILoop::Quit();
            return 0;
        }
        auto act = std::move(mActs.front());
        mActs.pop_front();
        act();
        return 1;
    }
    void WaitForEvents(std::int64_t) override {}
    bool RunsNestedDragLoop() const override { return true; }
    bool RunsModalWindows() const override { return true; }

private:
    std::deque<std::function<void()>>& mActs;
};

inline ViewBase* FindNamed(ViewBase& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (ViewBase* child : root.GetChildren())
        if (ViewBase* found = child ? FindNamed(*child, name) : nullptr) return found;
    return nullptr;
}

// The middle of the named control of the topmost window at a point of the
// screen; (-1, -1) when there is none.
inline Point ControlOnScreen(std::string_view name, const Point& windowAt) {
    OSWindow* window = Desktop::Get().FindWindowAt(windowAt);
    ViewBase* control = window ? FindNamed(*window, name) : nullptr;
    if (!control) return {-1, -1};
    Rect r = control->ClientRect();
    control->ClientToScreen(r);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A click there, pressed and released.
inline void ClickAt(const Point& p) {
    InputEvents::MouseDown(p, MouseButton::kLeft, kKeyModNone);
    InputEvents::MouseUp(p, MouseButton::kLeft, kKeyModNone);
}

}  // namespace Tuvex::Testing
