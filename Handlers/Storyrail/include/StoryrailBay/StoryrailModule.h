#pragma once
// The storyboard library's entry: its handler module, the module factory the
// library registers when it loads, and the attach and detach steps that make
// and drop its resource module and register the storyboard window's class.
#include "Tesk/Module.h"

namespace Tuvex {
class ShortcutManager;
}

namespace StoryrailBay {

class StoryrailModule : public Tesk::Module {
public:
    explicit StoryrailModule(const Tesk::ModuleID& id) : Tesk::Module(id) {}
    ~StoryrailModule() override;
};

// A new module for the id (the handler system owns it), or null when it
// cannot be allocated. Adds the "storyrail" shortcut context and the menu
// command names; a throw from either destroys the half-made module.
Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id);
// The eight storyboard menu command names and their ids.
void RegisterMenuCommandIDs();
// Adds the "storyrail" context when the manager has none of that name.
bool RegisterShortcutContext(Tuvex::ShortcutManager& manager);

// What the loader does when the library is mapped and unmapped; the library
// calls them itself, tests may call them again.
void Attach();
void Detach();

}  // namespace StoryrailBay
