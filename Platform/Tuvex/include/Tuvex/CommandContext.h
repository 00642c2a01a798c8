#pragma once
// A shortcut context: the commands one part of the application offers, by
// name, with their shortcut keys, and the key-to-command maps the shortcut
// service dispatches through. "global" holds the application's standard
// commands; modules register further contexts.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tuvex/Command.h"
#include "Tuvex/Keys.h"

namespace Tuvex {

class CommandInfo {
public:
    CommandInfo() = default;
    CommandInfo(CommandID id, const PlatformString& uiText) : mID(id), mUIText(uiText) {}

    CommandID GetCommandID() const { return mID; }
    const PlatformString& GetUIText() const { return mUIText; }
    bool HasShortcut() const { return !mShortcut.IsEmpty(); }
    const KeySpec& GetShortcut() const { return mShortcut; }
    void SetShortcut(const KeySpec& key) { mShortcut = key; }
    void ClearShortcut() { mShortcut.Clear(); }

private:
    CommandID mID = 0;
    PlatformString mUIText;
    KeySpec mShortcut;
};

class CommandContext {
public:
    using KeyCommandMap = std::map<KeySpec, CommandID>;
    using CommandNameMap = std::map<std::string, CommandInfo>;

    CommandContext(const std::string& name, const PlatformString& displayName);
    // The standard commands of the framework ('undo', 'redo', 'cut ', 'copy',
    // 'past', 'save', 'Play', ...) under their registered names.
    static CommandContext MakeGlobal(const PlatformString& displayName);

    const std::string& GetName() const { return mName; }
    const PlatformString& GetDisplayName() const { return mDisplayName; }

    // Adds (or renames the text of) a command; its registered name is the key.
    void AddCommand(const std::string& name, CommandID id, const PlatformString& uiText = {});
    // Commands by name; shortcuts changed through it reach the key maps.
    CommandNameMap& GetCommandNameMap();
    const CommandNameMap& GetCommandNameMap() const { return mCommands; }
    // Sets a command's shortcut by name; false for an unknown name.
    bool SetShortcut(const std::string& name, const KeySpec& key);
    void ClearShortcuts();
    // Empties the full, minimal and drag maps (shortcuts stay on the commands
    // until the next change rebuilds the full map).
    void ClearKeyCommandMaps();

    // The key maps: the full map follows the commands' shortcuts; the minimal
    // and drag maps are set by their owners.
    const KeyCommandMap& GetFullKeyCommandMap() const;
    const KeyCommandMap& GetMinimalKeyCommandMap() const { return mMinimal; }
    const KeyCommandMap& GetDragKeyCommandMap() const { return mDrag; }
    void SetMinimalKeyCommandMap(const KeyCommandMap& map) { mMinimal = map; }
    void SetDragKeyCommandMap(const KeyCommandMap& map) { mDrag = map; }

    // Key behaviour sets. Repeats are allowed unless the key is listed as
    // forbidding them; only listed keys are exempt, use up-and-down state or
    // are pre-dispatch commands.
    bool KeyRepeatAllowed(const KeySpec& key) const { return !mNoRepeatKeys.count(key); }
    bool AllowedForExempt(const KeySpec& key) const { return mExemptKeys.count(key) != 0; }
    bool KeyUsesUpAndDown(const KeySpec& key) const { return mUpDownKeys.count(key) != 0; }
    bool IsPreDispatchCommand(CommandID id) const { return mPreDispatch.count(id) != 0; }
    void SetKeyRepeatAllowed(const KeySpec& key, bool allowed);
    void SetAllowedForExempt(const KeySpec& key, bool exempt);
    void SetKeyUsesUpAndDown(const KeySpec& key, bool upAndDown);
    void SetPreDispatchCommand(CommandID id, bool preDispatch);

    // The text of the command (empty when the context lacks it) and, in key,
    // its shortcut (left alone when it has none).
    PlatformString FindCommandUIStringAndShortcut(CommandID id, KeySpec& key, bool withMnemonic) const;
    bool ShortcutInUse(const KeySpec& key) const;

    void AddWindowMenuID(int id);
    void RemoveWindowMenuID(int id);
    const std::vector<int>& GetWindowMenuIDs() const { return mWindowMenuIDs; }

    // Writes each command's key text into the shortcut service's menus.
    void UpdateMenuText() const;

private:
    std::string mName;
    PlatformString mDisplayName;
    CommandNameMap mCommands;
    mutable KeyCommandMap mFull;
    mutable bool mFullStale = true;
    KeyCommandMap mMinimal, mDrag;
    std::set<KeySpec> mNoRepeatKeys, mExemptKeys, mUpDownKeys;
    std::set<CommandID> mPreDispatch;
    std::vector<int> mWindowMenuIDs;
};

}  // namespace Tuvex
