/*
 * Holds a named set of commands with their display texts and shortcuts, and answers which keys are
 * taken. mCommands is the source; the full key map is a cache derived from it, rebuilt in
 * GetFullKeyCommandMap when mFullStale is set, so code that changes commands or shortcuts must set
 * that flag. MakeGlobal fills a context from the standard table, and UpdateMenuText pushes the
 * shortcut texts to the menus that ShortcutManager lists.
 */
#include "Tuvex/CommandContext.h"

#include "Tuvex/ShortcutManager.h"
#include "Tuvex/StandardCommandIDs.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

namespace {

struct StandardCommand {
    const char* name;
    CommandID id;
    const char* text;
};

// The commands every part of the application understands; shortcut files
// name them by these names.
const StandardCommand kStandardCommands[] = {
    {"Undo", kCmdUndo, "$$$/Tuvex/Command/Undo=Undo"},
    {"Redo", kCmdRedo, "$$$/Tuvex/Command/Redo=Redo"},
    {"Cut", kCmdCut, "$$$/Tuvex/Command/Cut=Cut"},
    {"Copy", kCmdCopy, "$$$/Tuvex/Command/Copy=Copy"},
    {"Paste", kCmdPaste, "$$$/Tuvex/Command/Paste=Paste"},
    {"Clear", kCmdClear, "$$$/Tuvex/Command/Clear=Delete"},
    {"SelectAll", kCmdSelectAll, "$$$/Tuvex/Command/SelectAll=Select All"},
    {"New", kCmdNew, "$$$/Tuvex/Command/New=New Project"},
    {"Open", kCmdOpen, "$$$/Tuvex/Command/Open=Open Project"},
    {"Save", kCmdSave, "$$$/Tuvex/Command/Save=Save"},
    {"SaveAs", kCmdSaveAs, "$$$/Tuvex/Command/SaveAs=Save As"},
    {"Close", kCmdClose, "$$$/Tuvex/Command/Close=Close"},
    {"Quit", kCmdQuit, "$$$/Tuvex/Command/Quit=Exit"},
    {"Help", kCmdHelp, "$$$/Tuvex/Command/Help=Help"},
    {"Play", kCmdPlay, "$$$/Tuvex/Command/Play=Play/Stop"},
    {"ZoomIn", kCmdZoomIn, "$$$/Tuvex/Command/ZoomIn=Zoom In"},
    {"ZoomOut", kCmdZoomOut, "$$$/Tuvex/Command/ZoomOut=Zoom Out"},
    {"StepBack", kCmdStepBack, "$$$/Tuvex/Command/StepBack=Step Back"},
    {"StepForward", kCmdStepForward, "$$$/Tuvex/Command/StepForward=Step Forward"},
    {"GoToStart", kCmdGoToStart, "$$$/Tuvex/Command/GoToStart=Go to Beginning"},
    {"GoToEnd", kCmdGoToEnd, "$$$/Tuvex/Command/GoToEnd=Go to End"},
    {"PreviousEdit", kCmdPreviousEdit, "$$$/Tuvex/Command/PreviousEdit=Previous Edit Point"},
    {"NextEdit", kCmdNextEdit, "$$$/Tuvex/Command/NextEdit=Next Edit Point"},
    {"Split", kCmdSplit, "$$$/Tuvex/Command/Split=Split Clip"},
};

using qelcore::config::Localize;

}  // namespace

CommandContext::CommandContext(const std::string& name, const PlatformString& displayName)
    : mName(name), mDisplayName(displayName) {}

// Registers each standard name process-wide through RegisterCommandID as well as adding it here,
// so that FindCommandID can resolve it without a context.
CommandContext CommandContext::MakeGlobal(const PlatformString& displayName) {
    CommandContext context("global", displayName);
    for (const StandardCommand& command : kStandardCommands) {
        RegisterCommandID(qelcore::utility::UTF8to16(command.name), command.id);
        context.AddCommand(command.name, command.id, Localize(command.text));
    }
    return context;
}

void CommandContext::AddCommand(const std::string& name, CommandID id, const PlatformString& uiText) {
    // An empty text falls back to the command's name. A name added twice has its entry replaced,
    // and a shortcut set on the old entry does not carry over.
    mCommands[name] = CommandInfo(id, uiText.empty() ? qelcore::utility::UTF8to16(name) : uiText);
    mFullStale = true;
}

// The flag is set when the map is handed out, not when it is edited: after GetFullKeyCommandMap
// has run, fetch the map again before changing more shortcuts.
CommandContext::CommandNameMap& CommandContext::GetCommandNameMap() {
    // A caller may change shortcuts through the map.
    mFullStale = true;
    return mCommands;
}

bool CommandContext::SetShortcut(const std::string& name, const KeySpec& key) {
    const auto found = mCommands.find(name);
    if (found == mCommands.end()) return false;
    found->second.SetShortcut(key);
    mFullStale = true;
    return true;
}

void CommandContext::ClearShortcuts() {
    for (auto& [name, info] : mCommands) info.ClearShortcut();
    mFullStale = true;
}

// The commands keep their shortcuts. Since the stale flag is cleared too, the full map stays empty
// until a later change sets it.
void CommandContext::ClearKeyCommandMaps() {
    mFull.clear();
    mMinimal.clear();
    mDrag.clear();
    mFullStale = false;
}

// Rebuilds the cache on demand inside a const call; commands without a shortcut get no entry.
const CommandContext::KeyCommandMap& CommandContext::GetFullKeyCommandMap() const {
    if (mFullStale) {
        mFull.clear();
        for (const auto& [name, info] : mCommands)
            if (info.HasShortcut()) mFull.emplace(info.GetShortcut(), info.GetCommandID());
        mFullStale = false;
    }
    return mFull;
}

namespace {
template <class Set, class Key>
void SetMember(Set& set, const Key& key, bool member) {
    if (member) set.insert(key);
    else set.erase(key);
}
}  // namespace

// The set lists keys that must not repeat, hence the negation: a key never passed here may repeat.
void CommandContext::SetKeyRepeatAllowed(const KeySpec& key, bool allowed) { SetMember(mNoRepeatKeys, key, !allowed); }
void CommandContext::SetAllowedForExempt(const KeySpec& key, bool exempt) { SetMember(mExemptKeys, key, exempt); }
void CommandContext::SetKeyUsesUpAndDown(const KeySpec& key, bool upAndDown) { SetMember(mUpDownKeys, key, upAndDown); }
void CommandContext::SetPreDispatchCommand(CommandID id, bool preDispatch) { SetMember(mPreDispatch, id, preDispatch); }

// Takes the first command with this ID. key keeps the caller's value when there is no shortcut,
// and an unknown ID gives an empty string.
PlatformString CommandContext::FindCommandUIStringAndShortcut(CommandID id, KeySpec& key, bool withMnemonic) const {
    for (const auto& [name, info] : mCommands) {
        if (info.GetCommandID() != id) continue;
        if (info.HasShortcut()) key = info.GetShortcut();
        PlatformString text = info.GetUIText();
        if (!withMnemonic) {
            // Drops the first ampersand, the mnemonic mark, so "&Save" becomes "Save".
            const auto amp = text.find(u'&');
            if (amp != PlatformString::npos) text.erase(amp, 1);
        }
        return text;
    }
    return {};
}

bool CommandContext::ShortcutInUse(const KeySpec& key) const {
    // Goes through the getter because mFull itself may be stale.
    const auto& full = GetFullKeyCommandMap();
    return full.count(key) || mMinimal.count(key) || mDrag.count(key);
}

void CommandContext::AddWindowMenuID(int id) {
    for (int existing : mWindowMenuIDs)
        if (existing == id) return;
    mWindowMenuIDs.push_back(id);
}

void CommandContext::RemoveWindowMenuID(int id) { std::erase(mWindowMenuIDs, id); }

void CommandContext::UpdateMenuText() const {
    ShortcutManager* service = ShortcutManager::Instance();
    if (!service) return;
    std::vector<MenuRef> menus;
    service->GetMenus(menus);
    for (const MenuRef& menu : menus) {
        if (!menu) continue;
        // Commands without a shortcut send an empty string, so that the text of a removed shortcut
        // does not linger.
        for (const auto& [name, info] : mCommands)
            menu->SetItemShortcutText(info.GetCommandID(), info.HasShortcut() ? info.GetShortcut().GetString() : u"");
    }
}

}  // namespace Tuvex
