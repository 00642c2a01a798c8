#pragma once
// The keyboard-shortcut service. The framework declares it; the application
// installs one implementation (SetInstance) that menus, controls and key
// routing reach through Instance().
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tuvex/CommandContext.h"
#include "Tuvex/Keys.h"
#include "qelui/RefCounted.h"
#include "qelui/ui/Events.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {

using MenuRef = qelui::RefPtr<qelui::utility::OS_Menu>;

class ShortcutManager {
public:
    static ShortcutManager* Instance();
    // Installs the service (null removes it).
    static void SetInstance(ShortcutManager* manager);
    // The tooltip text of a command with its shortcut: "@0" the command's
    // text, "@1" the shortcut.
    static PlatformString GetTooltipTemplate();

    ShortcutManager() = default;
    // Clears the installed instance when it is this one.
    virtual ~ShortcutManager();
    ShortcutManager(const ShortcutManager&) = delete;
    ShortcutManager& operator=(const ShortcutManager&) = delete;

    virtual void Initialize(const PlatformString& presetsRoot) = 0;
    virtual bool LoadPreferredShortcuts() = 0;
    virtual void SetClientData(void* data) = 0;
    virtual bool Destroy() = 0;
    virtual void SetActiveContext(const std::string& name, bool force) = 0;
    virtual void SuspendShortcuts() = 0;
    virtual void ResumeShortcuts() = 0;
    virtual void SetMainMenu(const MenuRef& menu, bool reapply) = 0;
    virtual void AddMenu(const MenuRef& menu, bool reapply) = 0;
    virtual void RemoveMenu(const MenuRef& menu) = 0;
    virtual void AddWindowMenuID(const std::string& contextName, int id) = 0;
    virtual void RemoveWindowMenuID(const std::string& contextName, int id) = 0;
    virtual void AddToNameListA(const PlatformString& text) = 0;
    virtual void RemoveFromNameListA(const PlatformString& text) = 0;
    virtual PlatformString GetToolTipTextWithShortcut(int commandID) = 0;
    virtual PlatformString GetShortcutText(int commandID) = 0;
    virtual int GetMode() const = 0;
    virtual void SetMode(int mode) = 0;
    virtual void* GetClientData() const = 0;
    virtual bool IsInNameListA(const PlatformString& text) const = 0;
    virtual CommandContext* AddContext(const std::string& name, const PlatformString& displayName) = 0;
    virtual CommandContext* GetContextAt(std::uint64_t index) = 0;
    virtual CommandContext* GetContext(const std::string& name) = 0;
    virtual std::string GetActiveContextName() const = 0;
    virtual void AddToNameListB(const PlatformString& text) = 0;
    virtual void RemoveFromNameListB(const PlatformString& text) = 0;
    virtual void SelectShortcutFile(const PlatformString& path) = 0;
    virtual PlatformString GetShortcutFilePath(int kind) = 0;
    virtual void ListShortcutFiles(std::vector<PlatformString>& files) = 0;
    virtual bool IsPresetFile(const PlatformString& path) = 0;
    virtual void GetMenus(std::vector<MenuRef>& menus) = 0;
    virtual MenuRef GetMainMenu() = 0;
    virtual bool ReadShortcutFile(const PlatformString& path) = 0;
    virtual bool WriteShortcutFile(const PlatformString& path) = 0;
    virtual CommandContext* GetFirstContext() = 0;
    virtual std::uint64_t GetContextCount() const = 0;
    virtual std::uint64_t GetContextIndex(const std::string& name) const = 0;
    virtual void ClearKeyCommandMaps() = 0;
    virtual void SetFixedShortcut(int commandID, const KeySpec& key) = 0;
    virtual bool CallWithManager(const std::function<bool(ShortcutManager&)>& function) = 0;
    virtual void GetFixedShortcutKeys(std::set<KeySpec>& keys) const = 0;
    virtual void GetFixedShortcutCommands(std::set<int>& commands) const = 0;
    virtual const std::map<int, KeySpec>& GetFixedShortcuts() const = 0;
    virtual bool HandleKeyEvent(const qelui::ui::KeyboardEvent& event, bool predispatchOnly) = 0;
};

// Key routing of the framework: a key goes to the shortcut service with
// "predispatch only" set, then to the focused view and its parents, then to
// the service with it clear. True when someone consumed it.
bool RouteKeyEvent(const qelui::ui::KeyboardEvent& event);

}  // namespace Tuvex
