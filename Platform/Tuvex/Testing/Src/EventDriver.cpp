/*
 * Sends made-up mouse, wheel, key and text input through InputEvents, and builds clicks from
 * single presses and releases. The modifier and hover queries read the pointer router's state,
 * which carries over from one test to the next until Reset clears it. Reset also reports a gesture
 * that was left unfinished.
 */
#include "Tuvex/Testing/EventDriver.h"

#include <string>

#include "PointerRouter.h"
#include "qelcore/debug/Debug.h"

// The user's input for tests, injected where the window system's comes in.
namespace Tuvex::Testing {

void EventDriver::MouseDown(const Point& screen, MouseButton button, KeyModifiers mods, int clickCount) {
    InputEvents::MouseDown(screen, button, mods, clickCount);
}
void EventDriver::MouseUp(const Point& screen, MouseButton button, KeyModifiers mods) {
    InputEvents::MouseUp(screen, button, mods);
}
void EventDriver::MouseMove(const Point& screen, KeyModifiers mods) { InputEvents::MouseMove(screen, mods); }
bool EventDriver::MouseWheel(const Point& screen, int delta, KeyModifiers mods) {
    return InputEvents::MouseWheel(screen, delta, mods);
}
bool EventDriver::HorizontalWheel(const Point& screen, int delta, KeyModifiers mods) {
    return InputEvents::HorizontalWheel(screen, delta, mods);
}
bool EventDriver::Pinch(const Point& screen, double magnification) { return InputEvents::Pinch(screen, magnification); }

// No move is sent first; a test that needs one before the press must call MouseMove itself.
void EventDriver::Click(const Point& screen, MouseButton button, KeyModifiers mods) {
    MouseDown(screen, button, mods);
    MouseUp(screen, button, mods);
}

void EventDriver::DoubleClick(const Point& screen, KeyModifiers mods) {
    MouseDown(screen, MouseButton::kLeft, mods, 1);
    MouseUp(screen, MouseButton::kLeft, mods);
    // The count of 2 marks the second press. The full first click goes out before it, so the
    // receiver sees a single click and then the double.
    MouseDown(screen, MouseButton::kLeft, mods, 2);
    MouseUp(screen, MouseButton::kLeft, mods);
}

bool EventDriver::KeyDown(int virtualKey, KeyModifiers mods, bool repeat) {
    return InputEvents::KeyDown(virtualKey, mods, repeat);
}
bool EventDriver::KeyUp(int virtualKey, KeyModifiers mods) { return InputEvents::KeyUp(virtualKey, mods); }
bool EventDriver::TypeText(std::u16string_view text) { return InputEvents::Text(text); }

KeyModifiers EventDriver::GetCurrentModifiers() { return internal::PointerRouter::Get().Modifiers(); }
// The namespace is spelled out because the bare name would find this method and recurse without
// end.
Point EventDriver::GetGlobalMousePosition() { return Tuvex::GetGlobalMousePosition(); }
ViewBase* EventDriver::GetHoverView() { return internal::PointerRouter::Get().Hover(); }

void EventDriver::Reset() {
    auto& router = internal::PointerRouter::Get();
    // Read before the cancel, so the report can still name what was in use. Entries "a" and "b"
    // end the message with " a; b;".
    const std::vector<std::string> live = router.Live();
    if (!live.empty()) {
        // The test before left the pointer in use: its gesture never ended.
        std::string what = "the pointer is idle between tests:";
        for (const std::string& one : live) what += " " + one + ";";
        qelcore::debug::ReportInputContractViolation(what.c_str(), __FILE__, __func__);
        // Ends the leftover gesture before the state is cleared; an idle router skips this and
        // goes straight to Reset.
        router.Cancel();
    }
    router.Reset();
}

}  // namespace Tuvex::Testing
