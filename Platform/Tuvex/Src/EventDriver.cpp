/*
 * Takes pointer, wheel, key and text input in screen coordinates and hands it to the view or
 * window-layer node it belongs to. InputEvents first lets a running drag or modal loop claim the
 * input and passes the rest to EventDriver, which offers most pointer events to plain nodes before
 * it picks a view by capture or hit test. Keys go through RouteKeyEvent, and characters go to the
 * focused view. The driver keeps the held buttons and modifier keys and the last press between
 * calls, while capture, hover and focus live in the shared internal::Input() state.
 */
#include "Tuvex/Testing/EventDriver.h"

#include "DragLoop.h"
#include "ModalLoop.h"
#include "Tuvex/ShortcutManager.h"

#include <cstdlib>

#include "InputState.h"
#include "Win/Cursor.h"
#include "ViewNode.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/utility/Timer.h"
#include "qelui/ui/NodeManager.h"
#include "qelui/utility/ModKeys.h"

namespace Tuvex::Testing {

namespace {
constexpr std::int64_t kDoubleClickNanos = 500'000'000;
// Checked on each axis apart, in screen pixels and inclusive: a second press 4 right and 4 down of
// the first still continues the run, 5 on either axis starts a new one.
constexpr int kDoubleClickDistance = 4;

struct DriverState {
    // Holds both button bits and Shift, Control and Alt. Mouse and wheel calls combine it with the
    // modifiers they are given, so a KeyDown of Shift also marks the clicks that follow until its
    // KeyUp.
    KeyModifiers held = kKeyModNone;
    MouseButton lastButton = MouseButton::kLeft;
    Point lastPress;
    std::int64_t lastPressTime = 0;
    // Zero means no press has been made yet, which keeps the first press from counting as a repeat
    // near the default lastPress.
    int lastClickCount = 0;
};
DriverState& Driver() {
    static DriverState s;
    return s;
}

KeyModifiers ButtonBit(MouseButton b) {
    switch (b) {
        case MouseButton::kLeft: return kKeyModLeftButton;
        case MouseButton::kRight: return kKeyModRightButton;
        case MouseButton::kMiddle: return kKeyModMiddleButton;
    }
    return 0;
}

// The view a mouse event at a screen point goes to: the capture, else the
// deepest shown and enabled view there (views that migrate their mouse events
// hand them to the parent). Null when nothing takes it.
ViewBase* TargetAt(const Point& screen) {
    // A capture wins without a hit test, so the view keeps its events even when the point lies
    // outside its window.
    if (internal::Input().capture) return internal::Input().capture;
    OSWindow* window = Desktop::Get().FindWindowAt(screen);
    if (!window) return nullptr;
    Point local = screen;
    window->ScreenToClient(local);
    ViewBase* view = window->FindViewAt(local);
    while (view && view->MigratesMouseEventsToParent() && view->GetParent()) view = view->GetParent();
    return view;
}

// While an active-view set is declared, only active views (or views whose
// window asked for input while not active) take button presses and releases;
// the modal window that is up always takes its own.
bool TakesButtons(const ViewBase& view) {
    return view.IsActiveInTree() || view.TakesMouseEventsIfNonActive() || internal::InInnermostModalWindow(view);
}

// The mask drops the button bits. The plain cast works because Shift, Control and Alt have the
// same values on both sides, which the assertion below holds in place.
qelui::ui::ModKeys ToLayerMods(KeyModifiers m) { return qelui::ui::ModKeys(m & kKeyModKeysMask); }
static_assert(kKeyModShift == qelui::ui::kModKey_Shift && kKeyModControl == qelui::ui::kModKey_Control &&
              kKeyModAlt == qelui::ui::kModKey_Alt);

// Plain window-layer nodes come first: a capture of the layer takes every
// pointer event, and a node that lies topmost under the point (in z-order
// with the views) takes the events there. Returns true when the layer took
// the event (handled or not).
bool OfferToLayer(const Point& screen, qelui::ui::PointerEvent::Action action, KeyModifiers mods, int button,
                  int clickCount, int wheel, bool* handled) {
    auto& manager = qelui::ui::UI_NodeManager::Get();
    OSWindow* window = Desktop::Get().FindWindowAt(screen);
    // A captured pointer may be outside all windows. The last top-level window then lends its root
    // node and client coordinates, so that the capturing node still gets the event.
    if (!window && manager.HasInputCapture()) {
        const auto windows = Desktop::Get().GetTopLevelWindows();
        if (!windows.empty()) window = windows.back();
    }
    if (!window) return false;
    Point p = screen;
    window->ScreenToClient(p);
    qelui::ui::UI_Container* root = window->GetHostNode();
    if (!manager.HasInputCapture()) {
        if (internal::Input().capture) return false;  // a view capture wins over plain nodes
        qelui::ui::UI_Node* hit = root->UI_FindNodeAt({float(p.x), float(p.y)});
        if (!hit || dynamic_cast<internal::ViewNode*>(hit)) return false;  // a view: the view path
    }
    // Set before the cursor query and the dispatch, so that a handler asking for the current keys
    // sees the same ones as the event carries.
    qelui::utility::SetCurrentModKeys(ToLayerMods(mods));
    const qelui::ui::OS_Event os{0, qelcore::utility::GetClock().NowNanos(), {float(screen.x), float(screen.y)}};
    qelui::ui::MouseEvent event(action, {float(p.x), float(p.y)}, ToLayerMods(mods), button, clickCount, wheel, os);
    if (action == qelui::ui::PointerEvent::kAction_Move)
        if (!manager.QueryCursor(*root, {float(p.x), float(p.y)}, ToLayerMods(mods))) Cursor::SetArrowCursor();
    *handled = manager.DispatchMouseEvent(*root, event);
    return true;
}

Point ToClient(const ViewBase* view, const Point& screen) {
    Point p = screen;
    view->ScreenToClient(p);
    return p;
}

void UpdateHover(ViewBase* view) {
    auto& s = internal::Input();
    if (s.hover == view) return;
    ViewBase* old = s.hover;
    // Stored before the old view is told, so that a leave handler that reads the hover view
    // already finds the new one.
    s.hover = view;
    if (old) old->HandleMouseLeave();
}
}  // namespace

void EventDriver::MouseDown(const Point& screen, MouseButton button, KeyModifiers mods, int clickCount) {
    auto& d = Driver();
    ::SetCursorPos(screen.x, screen.y);
    const std::int64_t now = qelcore::utility::GetClock().NowNanos();
    // A negative count asks for it to be worked out from the press before. With the same button,
    // presses at (10,10), then (13,12) 300 ms later, then there again 300 ms after that give 1, 2
    // and 3: time and distance run from the previous press, not the first, and the count has no
    // upper limit.
    if (clickCount < 0) {
        const bool again = d.lastClickCount > 0 && d.lastButton == button && now - d.lastPressTime <= kDoubleClickNanos &&
                           std::abs(screen.x - d.lastPress.x) <= kDoubleClickDistance &&
                           std::abs(screen.y - d.lastPress.y) <= kDoubleClickDistance;
        clickCount = again ? d.lastClickCount + 1 : 1;
    }
    // Recorded before delivery, so a press that nothing takes still counts towards the next one.
    d.lastButton = button;
    d.lastPress = screen;
    d.lastPressTime = now;
    d.lastClickCount = clickCount;
    // Set before the event goes out, so a press carries its own button's bit. MouseUp clears the
    // bit first, so a release does not.
    d.held |= ButtonBit(button);
    bool handled = false;
    if (OfferToLayer(screen, qelui::ui::PointerEvent::kAction_Down, mods | d.held, int(button), clickCount, 0, &handled))
        return;
    ViewBase* view = TargetAt(screen);
    if (!view || !TakesButtons(*view)) return;
    view->HandleMouseDown(button, ToClient(view, screen), mods | d.held, clickCount);
}

void EventDriver::MouseUp(const Point& screen, MouseButton button, KeyModifiers mods) {
    auto& d = Driver();
    ::SetCursorPos(screen.x, screen.y);
    d.held &= ~ButtonBit(button);
    bool handled = false;
    if (OfferToLayer(screen, qelui::ui::PointerEvent::kAction_Up, mods | d.held, int(button), 1, 0, &handled)) return;
    ViewBase* view = TargetAt(screen);
    if (!view || !TakesButtons(*view)) return;
    view->HandleMouseUp(button, ToClient(view, screen), mods | d.held);
}

void EventDriver::MouseMove(const Point& screen, KeyModifiers mods) {
    // The drag loop owns the pointer while it runs.
    if (internal::IsDragRunning()) return;
    auto& d = Driver();
    ::SetCursorPos(screen.x, screen.y);
    bool handled = false;
    if (OfferToLayer(screen, qelui::ui::PointerEvent::kAction_Move, mods | d.held, 0, 0, 0, &handled)) {
        // The pointer is now the layer's, so the view hovered until now gets its leave call.
        UpdateHover(nullptr);
        return;
    }
    ViewBase* view = TargetAt(screen);
    // Done for a null view too, or the last view would stay hovered once the pointer has left it
    // for empty space.
    UpdateHover(view);
    if (!view) return;
    // Converted before the cursor hook runs and used again for the move, since the conversion
    // needs the view as it was before the hook.
    const Point p = ToClient(view, screen);
    if (!view->HandleSetCursor(p, mods | d.held)) Cursor::SetArrowCursor();
    // The cursor hook may have destroyed the view's platform side; the object lives.
    view->HandleMouseMove(p, mods | d.held);
}

bool EventDriver::MouseWheel(const Point& screen, int delta, KeyModifiers mods) {
    ::SetCursorPos(screen.x, screen.y);
    if (delta == 0) return false;
    bool handled = false;
    // When the layer takes the event its own answer is returned, and the view is not tried even if
    // the node did nothing with the wheel.
    if (OfferToLayer(screen, qelui::ui::PointerEvent::kAction_Wheel, mods | Driver().held, 0, 0, delta, &handled))
        return handled;
    // There is no TakesButtons check here, so wheel events also reach views outside the active
    // set.
    ViewBase* view = TargetAt(screen);
    if (!view) return false;
    return view->HandleMouseWheel(ToClient(view, screen), mods | Driver().held, delta);
}

bool EventDriver::HorizontalWheel(const Point& screen, int delta, KeyModifiers mods) {
    ::SetCursorPos(screen.x, screen.y);
    if (delta == 0) return false;
    // Horizontal scrolling is not offered to the plain nodes; it goes straight to the view.
    ViewBase* view = TargetAt(screen);
    if (!view) return false;
    return view->HandleHorizontalScroll(ToClient(view, screen), mods | Driver().held, delta);
}

bool EventDriver::Pinch(const Point& screen, double magnification) {
    ::SetCursorPos(screen.x, screen.y);
    // The view under the pointer, then its parents, until one takes it.
    for (ViewBase* view = TargetAt(screen); view; view = view->GetParent())
        if (view->HandleGestureMagnify(magnification)) return true;
    return false;
}

void EventDriver::Click(const Point& screen, MouseButton button, KeyModifiers mods) {
    MouseDown(screen, button, mods);
    MouseUp(screen, button, mods);
}

void EventDriver::DoubleClick(const Point& screen, KeyModifiers mods) {
    // The counts are given outright, so the result does not hang on the clock or on earlier
    // presses. MouseDown still stores them: a counted press soon after at the same spot would be
    // the third.
    MouseDown(screen, MouseButton::kLeft, mods, 1);
    MouseUp(screen, MouseButton::kLeft, mods);
    MouseDown(screen, MouseButton::kLeft, mods, 2);
    MouseUp(screen, MouseButton::kLeft, mods);
}

namespace {
KeyModifiers ModifierOfKey(int virtualKey) {
    switch (virtualKey) {
        case VK::kShift: return kKeyModShift;
        case VK::kControl: return kKeyModControl;
        case VK::kMenu: return kKeyModAlt;
        default: return 0;
    }
}
}  // namespace

bool EventDriver::KeyDown(int virtualKey, KeyModifiers mods, bool repeat) {
    // Added before routing, so that the key-down of Shift itself carries Shift. The mods argument
    // applies to this event alone and is not kept.
    Driver().held |= ModifierOfKey(virtualKey);
    qelui::utility::SetCurrentModKeys(ToLayerMods(Driver().held | mods));
    return RouteKeyEvent(qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyDown,
                                                  static_cast<std::int16_t>(virtualKey), ToLayerMods(Driver().held | mods), repeat));
}

bool EventDriver::KeyUp(int virtualKey, KeyModifiers mods) {
    Driver().held &= ~ModifierOfKey(virtualKey);
    qelui::utility::SetCurrentModKeys(ToLayerMods(Driver().held | mods));
    return RouteKeyEvent(qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyUp,
                                                  static_cast<std::int16_t>(virtualKey), ToLayerMods(Driver().held | mods)));
}

bool EventDriver::TypeText(std::u16string_view text) {
    bool all = true;
    for (const char16_t c : text) {
        ViewBase* focus = internal::Input().focus;
        // The focus is read again for each UTF-16 unit, because handling one may move it.
        // HandleChar stands before the old result so that a refused character does not stop the
        // rest from being sent. Empty text gives true.
        all = (focus && focus->HandleChar(c)) && all;
    }
    return all;
}

KeyModifiers EventDriver::GetCurrentModifiers() { return Driver().held; }
Point EventDriver::GetGlobalMousePosition() {
    POINT p{};
    ::GetCursorPos(&p);
    return Point{int(p.x), int(p.y)};
}
ViewBase* EventDriver::GetHoverView() { return internal::Input().hover; }

void EventDriver::Reset() {
    Driver() = DriverState{};
    ::SetCursorPos(0, 0);
    // Cleared directly and not through UpdateHover, so the old view gets no leave call. Capture
    // and focus are left as they are.
    internal::Input().hover = nullptr;
}

}  // namespace Tuvex::Testing

namespace Tuvex {

Point GetGlobalMousePosition() { return Testing::EventDriver::GetGlobalMousePosition(); }
void OS_MoveCursor(const Point& screen) { ::SetCursorPos(screen.x, screen.y); }

// The window system's input takes the same path as the injected input.
// While a drag runs, the pointer and the keys belong to it; while a box or a
// menu is up, the editor under it gets only the presses the box lets through.
void InputEvents::MouseDown(const Point& screen, MouseButton button, KeyModifiers mods) {
    if (internal::IsDragRunning() || internal::FeedModalPress(screen)) return;
    Testing::EventDriver::MouseDown(screen, button, mods);
}
void InputEvents::MouseUp(const Point& screen, MouseButton button, KeyModifiers mods) {
    if (internal::FeedDragButtonUp()) return;
    Testing::EventDriver::MouseUp(screen, button, mods);
}
void InputEvents::MouseMove(const Point& screen, KeyModifiers mods) {
    if (internal::FeedDragMove(screen, mods)) return;
    Testing::EventDriver::MouseMove(screen, mods);
}
bool InputEvents::MouseWheel(const Point& screen, int delta, KeyModifiers mods) {
    return !internal::IsModalRunning() && Testing::EventDriver::MouseWheel(screen, delta, mods);
}
bool InputEvents::HorizontalWheel(const Point& screen, int delta, KeyModifiers mods) {
    return !internal::IsModalRunning() && Testing::EventDriver::HorizontalWheel(screen, delta, mods);
}
bool InputEvents::KeyDown(int virtualKey, KeyModifiers mods, bool repeat) {
    // The drag is asked before the modal loop, and a key that either takes is reported as handled.
    if (internal::FeedDragKey(virtualKey) || internal::FeedModalKey(virtualKey)) return true;
    return Testing::EventDriver::KeyDown(virtualKey, mods, repeat);
}
bool InputEvents::KeyUp(int virtualKey, KeyModifiers mods) { return Testing::EventDriver::KeyUp(virtualKey, mods); }
bool InputEvents::Text(std::u16string_view text) {
    // Asked when no box is up as well, so ModalTakesText has to be true then for text to reach the
    // focus.
    return internal::ModalTakesText() && Testing::EventDriver::TypeText(text);
}

}  // namespace Tuvex
