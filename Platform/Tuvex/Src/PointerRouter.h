#pragma once
// The one owner of the pointer's state: the buttons and modifier keys held,
// where the pointer is (kept in the system's pointer) and what it hovers, the click history, the view (or
// window-layer node) that holds the press of the buttons held, the explicit
// capture and the grabs of the loops that borrow the pointer. Every event of
// the window system and of the test injector comes through InputEvents to
// here; nothing filters before it.
//
// State comes first: a release clears its button before it is routed, even
// when something takes it. While a button is held, its moves and its release
// go to the press's holder (or the capture), whatever lies under the pointer
// and whatever active-view set is declared; only the first press picks a
// target and passes the gates.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tuvex/Types.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Node.h"

namespace Tuvex {
class OSWindow;
}  // namespace Tuvex

namespace Tuvex::internal {

// The held-buttons bit of a button.
KeyModifiers ButtonBit(MouseButton button);

// A loop that borrows the pointer and the keys (a drag's, a modal window's):
// while it is the innermost grab the router offers it each event first. Each
// answers whether the grab took the event; what it leaves goes on to the
// views as it would without it.
class PointerGrab {
public:
    virtual ~PointerGrab() = default;
    virtual bool Press(const Point& /*screen*/, MouseButton, KeyModifiers) { return false; }
    virtual bool Release(const Point& /*screen*/, MouseButton, KeyModifiers) { return false; }
    virtual bool Move(const Point& /*screen*/, KeyModifiers) { return false; }
    // The wheels and gestures.
    virtual bool Wheel() { return false; }
    virtual bool KeyDown(int /*virtualKey*/) { return false; }
    virtual bool PassesText() const { return true; }
    // The window system took the pointer away (the editor lost the keyboard
    // with a button held, or its buttons were let go unseen).
    virtual void Cancel() {}
    // The modal window the grab runs for (null for a drag).
    virtual const OSWindow* ModalWindow() const { return nullptr; }
};

class PointerRouter {
public:
    static PointerRouter& Get();

    void Press(const Point& screen, MouseButton button, KeyModifiers mods, int clickCount);
    void Release(const Point& screen, MouseButton button, KeyModifiers mods);
    void Move(const Point& screen, KeyModifiers mods);
    bool Wheel(const Point& screen, int delta, KeyModifiers mods);
    bool HorizontalWheel(const Point& screen, int delta, KeyModifiers mods);
    bool Pinch(const Point& screen, double magnification);
    bool KeyDown(int virtualKey, KeyModifiers mods, bool repeat);
    bool KeyUp(int virtualKey, KeyModifiers mods);
    bool Text(std::u16string_view text);
    // Ends whatever the pointer was doing: the held buttons are let go, the
    // holder and the capture hear the loss, the innermost grab is cancelled.
    void Cancel();

    // The explicit capture: every pointer event goes to it. A view taking it
    // from another (or the router taking it away, with null) tells the one
    // that had it; a view giving up its own is not told (it knows).
    void SetCapture(ViewBase* view);
    void ReleaseCapture(ViewBase* view);
    ViewBase* GetCapture() const { return mCapture; }

    // A grab for the length of a nested loop: on begin the holder and the
    // capture hear that they lost the pointer (the window layer's capture is
    // cancelled); on end the grab is gone and a move at the pointer's place,
    // queued, refreshes the hover.
    class ScopedGrab {
    public:
        explicit ScopedGrab(PointerGrab& grab);
        ~ScopedGrab();
        ScopedGrab(const ScopedGrab&) = delete;
        ScopedGrab& operator=(const ScopedGrab&) = delete;

    private:
        PointerGrab& mGrab;
    };
    PointerGrab* InnermostGrab() const { return mGrabs.empty() ? nullptr : mGrabs.back(); }
    // The modal window of the innermost modal grab, if any.
    const OSWindow* InnermostModalWindow() const;

    // A box or menu answered without its loop (its test script answered)
    // takes the press as its loop would: the holder and the capture hear
    // that they lost the pointer.
    void TakePress() { CancelHolder(); }
    // The active-view set changed: a holder it shuts out loses its press.
    void GateChanged();
    // A view going away (or off the screen) is forgotten.
    void Forget(ViewBase* view);
    // A view hidden: when it or a view inside it holds the capture or the
    // press, that press ends there (the view hears it lost the pointer and
    // gets no release of it).
    void Hidden(const ViewBase& view);

    KeyModifiers HeldButtons() const { return mButtons; }
    // The modifier keys and the buttons held now.
    KeyModifiers Modifiers() const { return mKeys | mButtons; }
    Point Position() const;
    void MoveCursor(const Point& screen);
    ViewBase* Hover() const { return mHover; }
    ViewBase* HolderView() const { return mHolder.view.Get(); }

    // What is still live (a held button, a capture, a holder, a grab), each
    // named; empty when the pointer is idle.
    std::vector<std::string> Live() const;
    // Forgets everything: the pointer at (0, 0), nothing held or hovered, no
    // click history. Grabs stay (their loops end them).
    void Reset();

private:
    // Who takes the events of the buttons held: a view, or a node of a
    // window's layer that handled the press.
    struct Holder {
        WeakRef<ViewBase> view;
        qelui::RefPtr<qelui::ui::UI_Node> node;
        WeakRef<OSWindow> window;
        bool Empty() const { return !view && !node; }
    };
    struct ClickHistory {
        MouseButton button = MouseButton::kLeft;
        Point at;
        std::int64_t time = 0;
        int count = 0;
    };

    PointerRouter() = default;
    int CountClick(const Point& screen, MouseButton button, int clickCount);
    void WriteMirrors(KeyModifiers eventMods);
    // The holder's loss: forgotten, and told.
    void CancelHolder();
    // The view hears that it lost the pointer; as the press's holder it is
    // forgotten first, so no release of that press reaches it.
    void TellLost(ViewBase& view);
    void UpdateHover(ViewBase* view);
    // The window layer's part: true when it took the event (a node that is
    // not a view lies topmost under the point, or the layer holds its own
    // capture).
    bool OfferToLayer(const Point& screen, int action, KeyModifiers mods, int button, int clickCount, int wheel,
                      bool* handled, Holder* took);
    bool DeliverToLayerHolder(const Holder& holder, const Point& screen, int action, KeyModifiers mods, int button);
    void ScheduleHoverRefresh();

    KeyModifiers mButtons = kKeyModNone;
    KeyModifiers mKeys = kKeyModNone;
    ViewBase* mHover = nullptr;
    ViewBase* mCapture = nullptr;
    Holder mHolder;
    ClickHistory mClicks;
    std::vector<PointerGrab*> mGrabs;
    bool mHoverRefreshQueued = false;
};

}  // namespace Tuvex::internal
