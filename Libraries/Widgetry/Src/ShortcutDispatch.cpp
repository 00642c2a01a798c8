// Key events to commands, and command texts with their shortcuts.
#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "BE/Preferences/PreferenceDefaults.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/ActiveViewsOpen.h"
#include "Tuvex/Commander.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/ReplaceInString.h"
#include "qelcore/utility/Timer.h"

namespace Tuvex {

namespace {

using qelui::ui::KeyboardEvent;

// The sign of the OS code is dropped, and the modifier bits go in as control, alt and shift: code
// -65 with bits 0x06 gives key 65 with control and shift.
KeySpec KeyOf(const KeyboardEvent& event) {
    const int code = event.GetOSCode();
    const auto mods = event.GetModKey();
    return KeySpec(code < 0 ? -code : code, (mods & 0x04) != 0, (mods & 0x10) != 0, (mods & 0x02) != 0);
}

// Synchronizes first so that the answer follows the stored preference, and throws when the backend
// gives no properties interface.
bool ShowShortcutsInToolTips() {
    qelcore::classref::InterfaceRef<BE::IProperties> properties(BE::GetBackend());
    if (!properties) throw qelcore::classref::NullInterfaceException();
    properties->Synchronize();
    BE::SerializeableValue value(true);
    properties->GetValue(BE::kPrefsGeneralShowShortcutsInToolTips, value);
    return value.GetBool();
}

}  // namespace

// Tells whether a key wants both its press and its release. With the minimal map in use no key
// does, so HandleKeyEvent then sends repeats as plain presses and ignores releases.
bool ShortcutManagerImpl::KeyUsesUpAndDownState(const KeyboardEvent& event) {
    if (event.GetAction() != KeyboardEvent::kAction_KeyUp && event.GetAction() != KeyboardEvent::kAction_KeyDown) {
        qelcore::debug::ReportInputContractViolation(
            "(inKeyEvent.GetAction() == qelui::ui::KeyboardEvent::kAction_KeyUp) || (inKeyEvent.GetAction() == "
            "qelui::ui::KeyboardEvent::kAction_KeyDown)",
            __FILE__, __func__);
    }
    if (mMinimalMapInUse) return false;
    const KeySpec key = KeyOf(event);
    CommandContext* context = ContextForKey(key);
    return context && context->KeyUsesUpAndDown(key);
}

// Null only when no context is registered at all. The lookup uses whichever map is in use, minimal
// or full, so it agrees with the one HandleKeyEvent searches afterwards.
CommandContext* ShortcutManagerImpl::ContextForKey(const KeySpec& key) {
    CommandContext* active = ActiveContext();
    CommandContext* global = GetFirstContext();
    if (!active || active == global) return active;
    const auto binds = [&](CommandContext& context) {
        const auto& map = mMinimalMapInUse ? context.GetMinimalKeyCommandMap() : context.GetFullKeyCommandMap();
        return map.contains(key);
    };
    // A view's context adds keys to the application's rather than taking the
    // others away, so play, paste and save still answer while the storyboard
    // is on duty.
    if (binds(*active) || !global || !binds(*global)) return active;
    return global;
}

bool ShortcutManagerImpl::IsListedInMenus(int commandID) {
    if (mMainMenu && mMainMenu->ItemExists(commandID) && !mMainMenu->GetItemText(commandID).empty()) return true;
    for (const MenuRef& menu : mMenus)
        if (menu && !menu->GetItemText(commandID).empty()) return true;
    return false;
}

// True means the event is used up, which does not always mean that a command was posted; false
// leaves it to the caller.
bool ShortcutManagerImpl::HandleKeyEvent(const KeyboardEvent& event, bool predispatchOnly) {
    if (mSuspended) return false;
    const KeySpec key = KeyOf(event);
    CommandContext* context = ContextForKey(key);
    if (!context) return false;
    const bool keyDown = event.GetAction() == KeyboardEvent::kAction_KeyDown;
    const bool keyUp = event.GetAction() == KeyboardEvent::kAction_KeyUp;

    // A repeat the context does not allow is swallowed, not passed on. Under the minimal map this
    // holds only for keys that AllowedForExempt accepts.
    if (keyDown && event.IsRepeat() && (!mMinimalMapInUse || context->AllowedForExempt(key)) &&
        !context->KeyRepeatAllowed(key))
        return true;

    // In mode 2 only the active context's drag map counts, and every event that gets this far is
    // used up, bound or not.
    if (mMode == 2) {
        const auto& drag = ActiveContext()->GetDragKeyCommandMap();
        const auto found = drag.find(key);
        if (found != drag.end())
            if (Commander* target = Commander::GetCurrentTarget()) target->PostCommand(Command(found->second));
        return true;
    }

    bool dispatch = false;
    // Holding an ordinary key sends its command on the press and on each repeat, and nothing on
    // release. An up-and-down key sends once on the press and once on the release.
    if (keyDown) dispatch = !(event.IsRepeat() && KeyUsesUpAndDownState(event));
    else if (keyUp) dispatch = KeyUsesUpAndDownState(event);
    else return false;
    if (!dispatch) return false;

    // Mode 3 posts nothing, but it comes after the repeat check, so a disallowed repeat is still
    // swallowed.
    if (mMode == 3) return false;
    const auto& map = mMinimalMapInUse ? context->GetMinimalKeyCommandMap() : context->GetFullKeyCommandMap();
    const auto found = map.find(key);
    if (found == map.end()) return false;
    const CommandID id = found->second;
    // While a guided step lets only its own views take input, Undo and Redo
    // take no click there: their keys do nothing either, or the step would
    // stand on a movie it no longer describes.
    if ((id == kCmdUndo || id == kCmdRedo) && AreActiveViewsShuttingOthersOut()) return true;
    Commander* target = Commander::GetCurrentTarget();
    if (!target) return false;
    // Only commands shown in a menu are asked for their status. The enabled flag counts only if
    // the target answers; otherwise the command goes through.
    if (IsListedInMenus(id)) {
        bool enabled = false, checked = false;
        MenuMark mark = MenuMark::kNone;
        PlatformString text;
        if (target->GetCommandStatus(id, enabled, checked, mark, text) && !enabled) return false;
    }
    if (predispatchOnly && !context->IsPreDispatchCommand(id)) return false;
    // The first press already carries kContinue, and only a release carries kEnd.
    const CommandPhase phase = keyUp ? CommandPhase::kEnd : CommandPhase::kContinue;
    return target->PostCommand(Command(id, phase, qelcore::utility::HighPrecisionTime::GetCurrentTime()));
}

// Looks in the main menu, then the other menus, then the contexts; the first text found wins. Both
// outputs are empty when nothing matches.
void ShortcutManagerImpl::FindCommandTextAndShortcut(int commandID, PlatformString& text, PlatformString& shortcut) {
    text.clear();
    shortcut.clear();
    const bool showShortcuts = ShowShortcutsInToolTips();

    PlatformString menuText;
    if (mMainMenu) {
        if (MenuRef holder = MenuUtils::FindSubMenuWith(mMainMenu, commandID)) {
            qelui::utility::ScAllowShortcuts allow(holder.Get(), true);
            menuText = holder->GetItemText(commandID);
        }
    }
    if (menuText.empty()) {
        for (const MenuRef& menu : mMenus) {
            if (!menu) continue;
            menuText = menu->GetItemText(commandID);
            if (!menuText.empty()) break;
        }
    }

    if (!menuText.empty()) {
        text = menuText;
        const auto amp = text.find(u'&');
        if (amp != PlatformString::npos) text.erase(amp, 1);
    } else if (!mContexts.empty()) {
        KeySpec key;
        // The later contexts are tried first and the one in front last, as the fallback.
        for (std::size_t i = 1; i < mContexts.size() && text.empty(); ++i)
            text = mContexts[i]->FindCommandUIStringAndShortcut(commandID, key, false);
        if (text.empty()) {
            text = mContexts.front()->FindCommandUIStringAndShortcut(commandID, key, false);
            CommandContext* active = ActiveContext();
            // The active context has taken that key for something else.
            if (mActiveContextName != "global" && active && active->ShortcutInUse(key)) key.Clear();
        }
        // Builds the same "text, tab, shortcut" form a menu item has, so the split below serves
        // both sources.
        if (!text.empty() && key.GetKey() != 0) {
            text += u'\t';
            text += key.GetString();
        }
    }

    const auto tab = text.find(u'\t');
    // The tab part is cut off even when the preference hides shortcuts; only the output stays
    // empty then.
    if (tab != PlatformString::npos) {
        if (showShortcuts) shortcut = text.substr(tab + 1);
        text.resize(tab);
    }
    // Drops a trailing mnemonic. "Open(&O)" has lost its ampersand above and is now "Open(O)",
    // which becomes "Open". This works only after the ampersand and the tab part are gone, and a
    // text that is just "(O)" is kept.
    if (text.size() > 3 && text.back() == u')' && text[text.size() - 3] == u'(') text.resize(text.size() - 3);
}

PlatformString ShortcutManagerImpl::GetToolTipTextWithShortcut(int commandID) {
    PlatformString text, shortcut;
    FindCommandTextAndShortcut(commandID, text, shortcut);
    if (shortcut.empty()) return text;
    return qelcore::utility::ReplaceInString(GetTooltipTemplate(), {text, shortcut, u"", u"", u"", u"", u"", u"", u"", u""});
}

// Also empty when the tooltip preference is off, since the lookup obeys it.
PlatformString ShortcutManagerImpl::GetShortcutText(int commandID) {
    PlatformString text, shortcut;
    FindCommandTextAndShortcut(commandID, text, shortcut);
    return shortcut;
}

}  // namespace Tuvex
