#include "StoryrailBay/StoryrailModule.h"

#include <memory>
#include <new>

#include "Localize.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailResources.h"
#include "Tuvex/Command.h"
#include "Tuvex/CommandContext.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/ShortcutManager.h"
#include "qelcore/utility/UTF.h"

namespace StoryrailBay {

StoryrailModule::~StoryrailModule() = default;

namespace {

// The keys the storyboard answers itself while it is on duty: delete, select
// all, the clipboard, undo and redo (the application's other keys still
// answer then).
struct StoryrailShortcut {
    const char* name;
    Tuvex::CommandID id;
    int key;
    bool control;
    bool shift;
};
constexpr int kKeyDelete = 0x2E;
constexpr StoryrailShortcut kStoryrailShortcuts[] = {
    {"Clear", Tuvex::kCmdClear, kKeyDelete, false, false}, {"SelectAll", Tuvex::kCmdSelectAll, 'A', true, false},
    {"Copy", Tuvex::kCmdCopy, 'C', true, false},           {"Cut", Tuvex::kCmdCut, 'X', true, false},
    {"Undo", Tuvex::kCmdUndo, 'Z', true, false},           {"Redo", Tuvex::kCmdRedo, 'Z', true, true},
};

}  // namespace

bool RegisterShortcutContext(Tuvex::ShortcutManager& manager) {
    // A lookup of an unknown name answers the first context, so only the
    // name tells whether ours is there already.
    const auto* known = manager.GetContext("storyrail");
    if (known && known->GetName() == "storyrail") return true;
    auto* context =
        manager.AddContext("storyrail", internal::Localize("$$$/Handlers/StoryrailHandler/SRContextText=Storyrail Window"));
    if (!context || context->GetName() != "storyrail") return true;
    for (const auto& shortcut : kStoryrailShortcuts) {
        context->AddCommand(shortcut.name, shortcut.id, {});
        context->SetShortcut(shortcut.name, Tuvex::KeySpec(shortcut.key, shortcut.control, false, shortcut.shift));
    }
    return true;
}

void RegisterMenuCommandIDs() {
    static constexpr struct {
        const char* name;
        Tuvex::CommandID id;
    } kCommands[] = {
        {"kResStoryrailFadeInCommand", kCmdFadeIn},
        {"kResStoryrailFadeOutCommand", kCmdFadeOut},
        {"kResStoryrailFadeInOutCommand", kCmdFadeInOut},
        {"kResStoryrailApplyAutoFixCommand", kCmdApplyAutoFix},
        {"kResStoryrailRotateLeftCommand", kCmdRotateLeft},
        {"kResStoryrailRotateRightCommand", kCmdRotateRightFromMenu},
        {"kResStoryrailPasteRightClickMenuCommand", kCmdPasteAtMenuPoint},
        {"kResStoryrailDeleteAudioCommand", kCmdDeleteAudio},
    };
    for (const auto& command : kCommands)
        Tuvex::RegisterCommandID(qelcore::utility::UTF8to16(command.name), command.id);
}

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) {
    std::unique_ptr<StoryrailModule> module(new (std::nothrow) StoryrailModule(id));
    if (!module) return nullptr;
    if (auto* manager = Tuvex::ShortcutManager::Instance())
        manager->CallWithManager([](Tuvex::ShortcutManager& m) { return RegisterShortcutContext(m); });
    RegisterMenuCommandIDs();
    return module.release();
}

void Attach() {
    GetHInstance() = CwThisModuleInstance();
    Tuvex::Module::Create(GetHInstance(), GetModule());
    RegisterStoryrailHandlerClass();
}

void Detach() { GetModule().reset(); }

namespace {
// Registered while the library's constants are made, before the attach step.
const bool kFactoryRegistered = Tesk::Module::RegisterFactory(Tesk::kStoryrailModuleID, &CreateModule);

// The process attach and detach of the library. Plain constructor and
// destructor functions, not initialisers of globals: they read other
// libraries' constants, which is only sound once all of them are made.
__attribute__((constructor)) void LibraryAttach() { Attach(); }
__attribute__((destructor)) void LibraryDetach() { Detach(); }
}  // namespace

}  // namespace StoryrailBay

// The loader's entry when the factory registration above was undone.
extern "C" __attribute__((visibility("default"))) Tesk::Module* TeskCreateModule(const char16_t* id) {
    return StoryrailBay::CreateModule(id ? qelcore::utility::PlatformString(id) : qelcore::utility::PlatformString());
}
