#pragma once
// The editor's keyboard-shortcut service: contexts of commands and keys,
// the menus that show the keys, modes of the key dispatch, fixed shortcuts,
// and the shortcut sets (".kys" files) in the presets and documents folders.
#include <memory>
#include <vector>

#include "Tuvex/ShortcutManager.h"
#include "qelcore/utility/ImmutableString.h"

namespace BE {
class DataReader;
}

namespace Tuvex {

// The preferred set's file name (with extension).
extern const qelcore::utility::ImmutableString kPrefsShortcutsFilename;

class ShortcutManagerImpl : public ShortcutManager {
public:
    // The library's manager, made and installed as the shortcut service on
    // first use.
    static ShortcutManagerImpl& GetOrCreate();
    // The manager if one exists (no creation).
    static ShortcutManagerImpl* Get();

    ~ShortcutManagerImpl() override;

    void Initialize(const PlatformString& presetsRoot) override;
    bool LoadPreferredShortcuts() override;
    void SetClientData(void* data) override { mClientData = data; }
    bool Destroy() override;
    void SetActiveContext(const std::string& name, bool force) override;
    void SuspendShortcuts() override { mSuspended = true; }
    void ResumeShortcuts() override;
    void SetMainMenu(const MenuRef& menu, bool reapply) override;
    void AddMenu(const MenuRef& menu, bool reapply) override;
    void RemoveMenu(const MenuRef& menu) override;
    void AddWindowMenuID(const std::string& contextName, int id) override;
    void RemoveWindowMenuID(const std::string& contextName, int id) override;
    void AddToNameListA(const PlatformString& text) override { AddUnique(mNameListA, text); }
    void RemoveFromNameListA(const PlatformString& text) override { std::erase(mNameListA, text); }
    PlatformString GetToolTipTextWithShortcut(int commandID) override;
    PlatformString GetShortcutText(int commandID) override;
    int GetMode() const override { return mMode; }
    void SetMode(int mode) override;
    void* GetClientData() const override { return mClientData; }
    bool IsInNameListA(const PlatformString& text) const override;
    CommandContext* AddContext(const std::string& name, const PlatformString& displayName) override;
    CommandContext* GetContextAt(std::uint64_t index) override;
    CommandContext* GetContext(const std::string& name) override;
    std::string GetActiveContextName() const override { return mActiveContextName; }
    void AddToNameListB(const PlatformString& text) override { AddUnique(mNameListB, text); }
    void RemoveFromNameListB(const PlatformString& text) override { std::erase(mNameListB, text); }
    // List B as it stands (the service's interface only fills it).
    const std::vector<PlatformString>& GetNameListB() const { return mNameListB; }
    void SelectShortcutFile(const PlatformString& path) override;
    PlatformString GetShortcutFilePath(int kind) override;
    void ListShortcutFiles(std::vector<PlatformString>& files) override;
    bool IsPresetFile(const PlatformString& path) override;
    void GetMenus(std::vector<MenuRef>& menus) override;
    MenuRef GetMainMenu() override { return mMainMenu; }
    bool ReadShortcutFile(const PlatformString& path) override;
    bool WriteShortcutFile(const PlatformString& path) override;
    CommandContext* GetFirstContext() override;
    std::uint64_t GetContextCount() const override { return mContexts.size(); }
    std::uint64_t GetContextIndex(const std::string& name) const override;
    void ClearKeyCommandMaps() override;
    void SetFixedShortcut(int commandID, const KeySpec& key) override { mFixed[commandID] = key; }
    bool CallWithManager(const std::function<bool(ShortcutManager&)>& function) override { return function(*this); }
    void GetFixedShortcutKeys(std::set<KeySpec>& keys) const override;
    void GetFixedShortcutCommands(std::set<int>& commands) const override;
    const std::map<int, KeySpec>& GetFixedShortcuts() const override { return mFixed; }
    bool HandleKeyEvent(const qelui::ui::KeyboardEvent& event, bool predispatchOnly) override;

    // Whether the key of an up or down event dispatches on both edges.
    bool KeyUsesUpAndDownState(const qelui::ui::KeyboardEvent& event);
    bool IsMinimalMapInUse() const { return mMinimalMapInUse; }
    bool IsSuspended() const { return mSuspended; }

private:
    ShortcutManagerImpl();
    static void AddUnique(std::vector<PlatformString>& list, const PlatformString& text);
    void DropStaleMenus();
    CommandContext* ActiveContext();
    // The context whose keys a key event reads: the active one, or the
    // application's when only that one binds the key.
    CommandContext* ContextForKey(const KeySpec& key);
    bool IsListedInMenus(int commandID);
    void FindCommandTextAndShortcut(int commandID, PlatformString& text, PlatformString& shortcut);
    bool ReadShortcuts(const BE::DataReader& shortcuts);

    int mMode = -1;
    void* mClientData = nullptr;
    std::vector<PlatformString> mNameListA;
    std::vector<PlatformString> mNameListB;
    MenuRef mMainMenu;
    std::vector<MenuRef> mMenus;
    PlatformString mPresetsFolder;
    std::map<int, KeySpec> mFixed;
    bool mMinimalMapInUse = false;
    std::vector<std::shared_ptr<CommandContext>> mContexts;
    bool mSuspended = false;
    std::string mActiveContextName;
};

}  // namespace Tuvex
