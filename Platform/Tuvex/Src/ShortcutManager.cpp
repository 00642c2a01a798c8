/*
 * Holds the installed shortcut manager and decides who gets a key event. RouteKeyEvent offers the
 * event to the manager, then to the focused view, then to the manager again, and stops at the
 * first one that handles it. Without a manager or a focused view, that step is skipped.
 */
#include "Tuvex/ShortcutManager.h"

#include "InputState.h"
#include "Tuvex/ViewBase.h"

namespace Tuvex {

namespace {
KeyModifiers FromLayerMods(qelui::ui::ModKeys mods) {
    KeyModifiers result = kKeyModNone;
    if (mods & qelui::ui::kModKey_Shift) result |= kKeyModShift;
    if (mods & qelui::ui::kModKey_Control) result |= kKeyModControl;
    if (mods & qelui::ui::kModKey_Alt) result |= kKeyModAlt;
    return result;
}

// The manager is held by plain pointer and not owned; its destructor clears the slot, but only if
// it is still the installed one.
ShortcutManager*& Installed() {
    static ShortcutManager* manager = nullptr;
    return manager;
}
}  // namespace

ShortcutManager* ShortcutManager::Instance() { return Installed(); }
void ShortcutManager::SetInstance(ShortcutManager* manager) { Installed() = manager; }
PlatformString ShortcutManager::GetTooltipTemplate() { return u"@0 (@1)"; }

ShortcutManager::~ShortcutManager() {
    if (Installed() == this) Installed() = nullptr;
}

bool RouteKeyEvent(const qelui::ui::KeyboardEvent& event) {
    ShortcutManager* service = ShortcutManager::Instance();
    // The flag tells the manager which pass this is: true before the focused view has seen the
    // key, false after.
    if (service && service->HandleKeyEvent(event, true)) return true;
    if (ViewBase* focus = internal::Input().focus;
        focus && event.GetAction() == qelui::ui::KeyboardEvent::kAction_KeyDown) {
        // The keyboard functions of the focused view's tree come first.
        const auto node = focus->GetQELNode();
        if (node && node->UI_GetRootNode()->UI_RunCustomKeyboardEventFunctions(node.Get(), event)) return true;
    }
    // Focus is read again because the keyboard functions above may have moved it. The manager is
    // fetched again below for the same reason.
    if (ViewBase* focus = internal::Input().focus) {
        const KeyModifiers mods = FromLayerMods(event.GetModKey());
        const bool handled = event.GetAction() == qelui::ui::KeyboardEvent::kAction_KeyDown
                                 ? focus->HandleKeyDown(event.GetOSCode(), mods, event.IsRepeat())
                                 : focus->HandleKeyUp(event.GetOSCode(), mods);
        if (handled) return true;
    }
    service = ShortcutManager::Instance();
    return service && service->HandleKeyEvent(event, false);
}

}  // namespace Tuvex
