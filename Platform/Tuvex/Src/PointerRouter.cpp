/*
 * Routes pointer, wheel, pinch, key and text input to whoever should hear it. A press is offered
 * to the innermost grab, then goes to the view with the capture, then to the holder of a press
 * still down, then to a plain node of the window layer, and last to the view under the pointer.
 * Its taker is kept in mHolder, which later moves and the release consult. Keys go on to
 * RouteKeyEvent and text to the focused view. When a view is told it lost the capture, its press
 * or the hover, the router's own state is changed first, because the handler may call back in.
 */
#include "PointerRouter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "InputState.h"
#include "ViewNode.h"
#include "Win/Cursor.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/ViewBase.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/Timer.h"
#include "qelui/ui/Events.h"
#include "qelui/ui/NodeManager.h"
#include "qelui/utility/ModKeys.h"

namespace Tuvex::internal {

namespace {

constexpr std::int64_t kDoubleClickNanos = 500'000'000;
constexpr int kDoubleClickDistance = 4;

using Action = qelui::ui::PointerEvent::Action;

// Other keys give 0, so KeyDown and KeyUp can apply the result without a check.
KeyModifiers ModifierOfKey(int virtualKey) {
    switch (virtualKey) {
        case VK::kShift: return kKeyModShift;
        case VK::kControl: return kKeyModControl;
        case VK::kMenu: return kKeyModAlt;
        default: return 0;
    }
}

// The mask drops the mouse button bits. The plain cast is right only while both sets of modifier
// values agree, which the assertion below enforces.
qelui::ui::ModKeys ToLayerMods(KeyModifiers m) { return qelui::ui::ModKeys(m & kKeyModKeysMask); }
static_assert(kKeyModShift == qelui::ui::kModKey_Shift && kKeyModControl == qelui::ui::kModKey_Control &&
              kKeyModAlt == qelui::ui::kModKey_Alt);

// The deepest shown and enabled view at a screen point in the topmost window
// there (views that migrate their mouse events hand them to the parent).
ViewBase* ViewAt(const Point& screen) {
    OSWindow* window = Desktop::Get().FindWindowAt(screen);
    if (!window) return nullptr;
    Point local = screen;
    window->ScreenToClient(local);
    ViewBase* view = window->FindViewAt(local);
    while (view && view->MigratesMouseEventsToParent() && view->GetParent()) view = view->GetParent();
    return view;
}

// Whether the view is this one or lies inside it.
bool Holds(const ViewBase& outer, const ViewBase* view) {
    for (; view; view = view->GetParent())
        if (view == &outer) return true;
    return false;
}

Point ToClient(const ViewBase& view, const Point& screen) {
    Point p = screen;
    view.ScreenToClient(p);
    return p;
}

qelui::ui::MouseEvent LayerEvent(Action action, const Point& client, const Point& screen, KeyModifiers mods, int button,
                                 int clickCount, int wheel) {
    const qelui::ui::OS_Event os{0, qelcore::utility::GetClock().NowNanos(), {float(screen.x), float(screen.y)}};
    return qelui::ui::MouseEvent(action, {float(client.x), float(client.y)}, ToLayerMods(mods), button, clickCount,
                                 wheel, os);
}

}  // namespace

KeyModifiers ButtonBit(MouseButton b) {
    switch (b) {
        case MouseButton::kLeft: return kKeyModLeftButton;
        case MouseButton::kRight: return kKeyModRightButton;
        case MouseButton::kMiddle: return kKeyModMiddleButton;
    }
    return 0;
}

PointerRouter& PointerRouter::Get() {
    static PointerRouter router;
    return router;
}

// While an active-view set is declared, only active views (or views whose
// window asked for input while not active) take presses; the modal window
// that is up always takes its own.
static bool TakesButtons(const PointerRouter& router, const ViewBase& view) {
    const OSWindow* modal = router.InnermostModalWindow();
    return view.IsActiveInTree() || view.TakesMouseEventsIfNonActive() ||
           (modal && view.GetTopLevelWindow() == modal);
}

// Searches from the newest grab back; grabs without a modal window are passed over.
const OSWindow* PointerRouter::InnermostModalWindow() const {
    for (auto it = mGrabs.rbegin(); it != mGrabs.rend(); ++it)
        if (const OSWindow* window = (*it)->ModalWindow()) return window;
    return nullptr;
}

// A negative count asks the router to count. Each press is compared with the one before it, not
// with the first: presses of one button in one place at 0, 300 and 700 ms count 1, 2, 3, and
// another at 1300 ms starts again at 1. A count given by the caller is kept as it is and becomes
// the base for the next press.
int PointerRouter::CountClick(const Point& screen, MouseButton button, int clickCount) {
    const std::int64_t now = qelcore::utility::GetClock().NowNanos();
    if (clickCount < 0) {
        const bool again = mClicks.count > 0 && mClicks.button == button && now - mClicks.time <= kDoubleClickNanos &&
                           std::abs(screen.x - mClicks.at.x) <= kDoubleClickDistance &&
                           std::abs(screen.y - mClicks.at.y) <= kDoubleClickDistance;
        clickCount = again ? mClicks.count + 1 : 1;
    }
    mClicks = {button, screen, now, clickCount};
    return clickCount;
}

// The window layer's modifier keys follow this state; nothing else writes
// them.
void PointerRouter::WriteMirrors(KeyModifiers eventMods) {
    // Keys tracked from key events are joined with those the current event reports, so a modifier
    // known from either side counts.
    qelui::utility::SetCurrentModKeys(ToLayerMods(mKeys | eventMods));
}

// Where the pointer is lives in the system's pointer, which a control may
// also move (one that puts the pointer back at its centre as it scrubs).
void PointerRouter::MoveCursor(const Point& screen) { ::SetCursorPos(screen.x, screen.y); }

Point PointerRouter::Position() const {
    POINT p{};
    ::GetCursorPos(&p);
    return Point{int(p.x), int(p.y)};
}

// Returning true means the layer was in charge of the event, even when nothing there handled it;
// the answer itself is in handled. False sends the caller on to the views. When took is given and
// a node took the event, it receives that node and its window.
bool PointerRouter::OfferToLayer(const Point& screen, int action, KeyModifiers mods, int button, int clickCount,
                                 int wheel, bool* handled, Holder* took) {
    auto& manager = qelui::ui::UI_NodeManager::Get();
    OSWindow* window = Desktop::Get().FindWindowAt(screen);
    // While the layer has its capture, a pointer outside every window must still reach it, so the
    // last top-level window stands in for the one under the pointer.
    if (!window && manager.HasInputCapture()) {
        const auto windows = Desktop::Get().GetTopLevelWindows();
        if (!windows.empty()) window = windows.back();
    }
    if (!window) return false;
    Point p = screen;
    window->ScreenToClient(p);
    qelui::ui::UI_Container* root = window->GetHostNode();
    if (!manager.HasInputCapture()) {
        if (mCapture) return false;  // a view's capture wins over plain nodes
        qelui::ui::UI_Node* hit = root->UI_FindNodeAt({float(p.x), float(p.y)});
        if (!hit || dynamic_cast<ViewNode*>(hit)) return false;  // a view: the views' path
    }
    const auto act = Action(action);
    // The cursor is settled before the move is dispatched, with the arrow as fallback when no node
    // chooses one.
    if (act == Action::kAction_Move)
        if (!manager.QueryCursor(*root, {float(p.x), float(p.y)}, ToLayerMods(mods))) Cursor::SetArrowCursor();
    qelui::RefPtr<qelui::ui::UI_Node> by;
    *handled = manager.DispatchMouseEvent(*root, LayerEvent(act, p, screen, mods, button, clickCount, wheel), &by);
    if (took && by) {
        took->node = std::move(by);
        took->window = window;
    }
    return true;
}

// The point is converted for the window where the press began, even if the pointer is now over
// another. False when that window is gone or no node was kept.
bool PointerRouter::DeliverToLayerHolder(const Holder& holder, const Point& screen, int action, KeyModifiers mods,
                                         int button) {
    OSWindow* window = holder.window.Get();
    if (!window || !holder.node) return false;
    Point p = screen;
    window->ScreenToClient(p);
    return qelui::ui::UI_NodeManager::Get().DeliverMouseEvent(
        *window->GetHostNode(), *holder.node, LayerEvent(Action(action), p, screen, mods, button, 1, 0));
}

void PointerRouter::UpdateHover(ViewBase* view) {
    if (mHover == view) return;
    // The new hover is stored before the old view hears of it, so a nested call with the same view
    // returns at once.
    ViewBase* old = std::exchange(mHover, view);
    if (old) old->HandleMouseLeave();
}

void PointerRouter::Press(const Point& screen, MouseButton button, KeyModifiers mods, int clickCount) {
    MoveCursor(screen);
    // Counted before a grab can take the press, so the click history also includes presses that
    // views never see.
    clickCount = CountClick(screen, button, clickCount);
    mButtons |= ButtonBit(button);
    WriteMirrors(mods);
    const KeyModifiers all = mods | Modifiers();
    if (PointerGrab* grab = InnermostGrab(); grab && grab->Press(screen, button, all)) return;
    Holder target;
    if (mCapture) {
        // A capturing view that may not take buttons swallows the press: it is not passed on to
        // another view.
        if (!TakesButtons(*this, *mCapture)) return;
        target.view = mCapture;
    } else if (!mHolder.Empty()) {
        // Another button is held: this one's press goes where that one's went.
        target = mHolder;
    } else {
        bool handled = false;
        Holder layer;
        if (OfferToLayer(screen, Action::kAction_Down, all, int(button), clickCount, 0, &handled, &layer)) {
            // Stored even when no node took the press; the holder is then empty and a release has
            // nobody to go to.
            mHolder = layer;
            return;
        }
        ViewBase* view = ViewAt(screen);
        if (!view || !TakesButtons(*this, *view)) return;
        target.view = view;
    }
    // Set before the handler runs, because the handler may capture the pointer or start a loop
    // whose grab cancels this holder. Setting it afterwards would bring back a press already
    // cancelled.
    mHolder = target;
    if (ViewBase* view = target.view.Get())
        view->HandleMouseDown(button, ToClient(*view, screen), all, clickCount);
    else
        DeliverToLayerHolder(target, screen, Action::kAction_Down, all, int(button));
}

void PointerRouter::Release(const Point& screen, MouseButton button, KeyModifiers mods) {
    MoveCursor(screen);
    mButtons &= ~ButtonBit(button);
    // Copied because the next line may clear it, while the release still has to be delivered. The
    // holder stays until the last button is up.
    const Holder holder = mHolder;
    if (mButtons == kKeyModNone) mHolder = {};
    WriteMirrors(mods);
    const KeyModifiers all = mods | Modifiers();
    if (PointerGrab* grab = InnermostGrab(); grab && grab->Release(screen, button, all)) return;
    // The capturing view gets the release wherever the pointer is. The capture itself stays until
    // it is released or replaced.
    if (mCapture) {
        mCapture->HandleMouseUp(button, ToClient(*mCapture, screen), all);
        return;
    }
    bool handled = false;
    // The layer's own capture comes before the holder, so a captured drag ends with the node that
    // captured it.
    if (qelui::ui::UI_NodeManager::Get().HasInputCapture()) {
        OfferToLayer(screen, Action::kAction_Up, all, int(button), 1, 0, &handled, nullptr);
        return;
    }
    if (ViewBase* view = holder.view.Get()) {
        // A press nothing captured is a button's: released over its view it
        // acts; released elsewhere it ends there, as a press that lost the
        // pointer, and the buttons still held belong to nobody.
        if (Holds(*view, ViewAt(screen)))
            view->HandleMouseUp(button, ToClient(*view, screen), all);
        else
            TellLost(*view);
    } else if (holder.node)
        DeliverToLayerHolder(holder, screen, Action::kAction_Up, all, int(button));
}

void PointerRouter::Move(const Point& screen, KeyModifiers mods) {
    MoveCursor(screen);
    WriteMirrors(mods);
    const KeyModifiers all = mods | Modifiers();
    if (PointerGrab* grab = InnermostGrab(); grab && grab->Move(screen, all)) return;
    bool handled = false;
    ViewBase* view = nullptr;
    if (mCapture) {
        view = mCapture;
        // Under a capture the hover stays with the capturing view, whatever the pointer is over.
        UpdateHover(view);
    } else if (ViewBase* holder = mHolder.view.Get()) {
        // The holder gets the moves; the hover follows the pointer, so a view
        // the pointer leaves hears it even while it holds the press.
        view = holder;
        UpdateHover(ViewAt(screen));
    } else if (mHolder.node && !qelui::ui::UI_NodeManager::Get().HasInputCapture()) {
        DeliverToLayerHolder(mHolder, screen, Action::kAction_Move, all, 0);
        UpdateHover(nullptr);
        return;
    } else if (OfferToLayer(screen, Action::kAction_Move, all, 0, 0, 0, &handled, nullptr)) {
        UpdateHover(nullptr);
        return;
    } else {
        view = ViewAt(screen);
        UpdateHover(view);
    }
    if (!view) return;
    const Point p = ToClient(*view, screen);
    if (!view->HandleSetCursor(p, all)) Cursor::SetArrowCursor();
    // The cursor hook may have destroyed the view's platform side; the object lives.
    view->HandleMouseMove(p, all);
}

bool PointerRouter::Wheel(const Point& screen, int delta, KeyModifiers mods) {
    MoveCursor(screen);
    WriteMirrors(mods);
    if (delta == 0) return false;
    // A grab that claims the wheel ends the event here, and it is reported as not handled.
    if (PointerGrab* grab = InnermostGrab(); grab && grab->Wheel()) return false;
    const KeyModifiers all = mods | Modifiers();
    bool handled = false;
    // Plain nodes come first, and their answer is final even when it is false.
    if (OfferToLayer(screen, Action::kAction_Wheel, all, 0, 0, delta, &handled, nullptr)) return handled;
    ViewBase* view = mCapture ? mCapture : ViewAt(screen);
    return view && view->HandleMouseWheel(ToClient(*view, screen), all, delta);
}

bool PointerRouter::HorizontalWheel(const Point& screen, int delta, KeyModifiers mods) {
    MoveCursor(screen);
    WriteMirrors(mods);
    if (delta == 0) return false;
    if (PointerGrab* grab = InnermostGrab(); grab && grab->Wheel()) return false;
    // Unlike the vertical wheel, this one is not offered to plain nodes of the window layer.
    ViewBase* view = mCapture ? mCapture : ViewAt(screen);
    return view && view->HandleHorizontalScroll(ToClient(*view, screen), mods | Modifiers(), delta);
}

bool PointerRouter::Pinch(const Point& screen, double magnification) {
    MoveCursor(screen);
    WriteMirrors(kKeyModNone);
    if (PointerGrab* grab = InnermostGrab(); grab && grab->Wheel()) return false;
    // The view under the pointer, then its parents, until one takes it.
    for (ViewBase* view = mCapture ? mCapture : ViewAt(screen); view; view = view->GetParent())
        if (view->HandleGestureMagnify(magnification)) return true;
    return false;
}

bool PointerRouter::KeyDown(int virtualKey, KeyModifiers mods, bool repeat) {
    // Recorded before the grab is asked, so the modifier state stays right even when the grab
    // keeps the key. KeyUp clears the bit again and does not ask the grab.
    mKeys |= ModifierOfKey(virtualKey);
    WriteMirrors(mods);
    if (PointerGrab* grab = InnermostGrab(); grab && grab->KeyDown(virtualKey)) return true;
    return RouteKeyEvent(qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyDown,
                                                  static_cast<std::int16_t>(virtualKey), ToLayerMods(mKeys | mods),
                                                  repeat));
}

bool PointerRouter::KeyUp(int virtualKey, KeyModifiers mods) {
    mKeys &= ~ModifierOfKey(virtualKey);
    WriteMirrors(mods);
    return RouteKeyEvent(qelui::ui::KeyboardEvent(qelui::ui::KeyboardEvent::kAction_KeyUp,
                                                  static_cast<std::int16_t>(virtualKey), ToLayerMods(mKeys | mods)));
}

bool PointerRouter::Text(std::u16string_view text) {
    if (PointerGrab* grab = InnermostGrab(); grab && !grab->PassesText()) return false;
    bool all = true;
    for (const char16_t c : text) {
        // Read again for each character, since handling one may move the focus.
        ViewBase* focus = Input().focus;
        // The call stands before "all", so characters after a refused one are still delivered. The
        // result is true only if every one was taken, and also for empty text.
        all = (focus && focus->HandleChar(c)) && all;
    }
    return all;
}

void PointerRouter::CancelHolder() {
    // Both fields are emptied before anyone is told, so a handler that captures or presses anew is
    // not undone. A view that had both the press and the capture is told once.
    ViewBase* holder = std::exchange(mHolder, {}).view.Get();
    ViewBase* capture = std::exchange(mCapture, nullptr);
    if (qelui::ui::UI_NodeManager::Get().HasInputCapture()) qelui::ui::UI_NodeManager::Get().EndInputCapture(false);
    if (capture) capture->HandleCaptureLost();
    if (holder && holder != capture) holder->HandleCaptureLost();
}

void PointerRouter::TellLost(ViewBase& view) {
    // Only this view's own press is dropped; one held by another view goes on.
    if (mHolder.view.Get() == &view) mHolder = {};
    view.HandleCaptureLost();
}

void PointerRouter::Cancel() {
    // Cleared first, so that handlers called below already see no button held.
    mButtons = kKeyModNone;
    CancelHolder();
    if (PointerGrab* grab = InnermostGrab()) grab->Cancel();
}

void PointerRouter::SetCapture(ViewBase* view) {
    ViewBase* old = mCapture;
    if (old == view) return;
    // The new capture is in place before the old view is told. Passing null gives the capture up
    // with that notice.
    mCapture = view;
    if (old) TellLost(*old);
}

void PointerRouter::ReleaseCapture(ViewBase* view) {
    // Giving up one's own capture brings no notice, and a view that no longer has it cannot take
    // it from its successor.
    if (view && mCapture == view) mCapture = nullptr;
}

void PointerRouter::Hidden(const ViewBase& view) {
    // The capture goes first: if the same view also held the press, TellLost has cleared the
    // holder by the next line and the view is not told twice.
    if (mCapture && Holds(view, mCapture)) SetCapture(nullptr);
    if (ViewBase* holder = mHolder.view.Get(); holder && Holds(view, holder)) TellLost(*holder);
}

void PointerRouter::GateChanged() {
    // With no button down there is no press to take back, so a capture without buttons survives
    // the change.
    if (mButtons == kKeyModNone) return;
    ViewBase* target = mCapture ? mCapture : mHolder.view.Get();
    if (target && !TakesButtons(*this, *target)) CancelHolder();
}

void PointerRouter::Forget(ViewBase* view) {
    // A view that had the capture is still told of the loss here, so it must be able to take that
    // call. A mere press or hover is dropped without notice.
    if (mCapture == view) SetCapture(nullptr);
    if (mHolder.view == view) mHolder = {};
    if (mHover == view) mHover = nullptr;
}

PointerRouter::ScopedGrab::ScopedGrab(PointerGrab& grab) : mGrab(grab) {
    auto& router = PointerRouter::Get();
    // The views' press and capture end before the grab goes on the stack, so none of them waits
    // for a release the grab may take.
    router.CancelHolder();
    router.mGrabs.push_back(&grab);
}

PointerRouter::ScopedGrab::~ScopedGrab() {
    auto& router = PointerRouter::Get();
    auto& grabs = router.mGrabs;
    // Removed by address, not popped, so grabs may end in another order than they began.
    grabs.erase(std::remove(grabs.begin(), grabs.end(), &mGrab), grabs.end());
    // What the loop held is gone: nothing holds the buttons still down.
    router.mHolder = {};
    router.ScheduleHoverRefresh();
}

// After a grab the pointer may rest over a different view without having moved. The refresh
// replays a move at the present position, later on the main thread, and several requests before it
// runs become one.
void PointerRouter::ScheduleHoverRefresh() {
    if (mHoverRefreshQueued) return;
    mHoverRefreshQueued = true;
    qelcore::threads::AsyncCallFromMainThread([] {
        auto& router = PointerRouter::Get();
        // Cleared before the move, so a grab that ends during it can queue another refresh.
        router.mHoverRefreshQueued = false;
        // If another grab is up by then, nothing is done; the end of that grab asks again.
        if (router.mGrabs.empty()) router.Move(router.Position(), router.mKeys);
    });
}

// Describes in words what is still held; an empty list means nothing is. A view with both the
// capture and the press is listed only for the capture.
std::vector<std::string> PointerRouter::Live() const {
    std::vector<std::string> live;
    if (mButtons & kKeyModLeftButton) live.emplace_back("the left button is held");
    if (mButtons & kKeyModRightButton) live.emplace_back("the right button is held");
    if (mButtons & kKeyModMiddleButton) live.emplace_back("the middle button is held");
    // Appended, not "'" + name: an insert at the front of the name gives
    // g++ 12 a false -Wrestrict once inlined.
    const auto holds = [&live](const ViewBase& view, const char* what) {
        std::string text = "'";
        text += view.GetName();
        text += "' holds ";
        text += what;
        live.push_back(std::move(text));
    };
    if (mCapture) holds(*mCapture, "the capture");
    if (ViewBase* holder = mHolder.view.Get(); holder && holder != mCapture) holds(*holder, "a press");
    if (qelui::ui::UI_NodeManager::Get().HasInputCapture()) live.emplace_back("the window layer holds its capture");
    if (!mGrabs.empty()) live.emplace_back("a loop holds a grab");
    return live;
}

// Forgets everything without telling any view, unlike Cancel. The grabs stay, since each is
// removed by the ScopedGrab that added it.
void PointerRouter::Reset() {
    mButtons = mKeys = kKeyModNone;
    mHolder = {};
    mCapture = nullptr;
    mHover = nullptr;
    mClicks = {};
    MoveCursor({0, 0});
    qelui::utility::SetCurrentModKeys(0);
}

}  // namespace Tuvex::internal
