// The handler system loads the storyboard library by its module id; the
// library's own registrations make the module and the storyboard window.
// This binary does not link the library: the loader opens it.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <filesystem>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "StoryrailBay/StoryrailCommandIDs.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Tuvex/Command.h"
#include "Tuvex/CommandContext.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Widgetry/Initializer.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace {

// The test doesn't link the library's classes, so it compares their names. __cxa_demangle returns
// memory from malloc, hence the free deleter, and on failure the raw name is returned.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Counts by walking the whole list, since a lookup by name would not show that a context had been
// added twice.
std::size_t StoryrailContexts(Tuvex::ShortcutManager& manager) {
    std::size_t count = 0;
    for (std::uint64_t i = 0; i < manager.GetContextCount(); ++i)
        if (manager.GetContextAt(i)->GetName() == "storyrail") ++count;
    return count;
}

TEST(StoryrailModule, LoadingTheLibraryRegistersTheModuleTheWindowAndTheCommands) {
    // Declared first so that it is destroyed last, after the objects made further down.
    Widgetry::Initializer ui;
    // Neither the module nor the window may be registered yet. Otherwise the checks after the load
    // would prove nothing about what the library registers itself.
    EXPECT_FALSE(Tesk::Module::IsFactoryRegistered(Tesk::kStoryrailModuleID));
    EXPECT_FALSE(qelcore::classref::ClassFactory::IsRegistered(WSP::kStoryrailClassID));
    // The editor makes the application's context before any module loads.
    auto* shortcuts = Tuvex::ShortcutManager::Instance();
    ASSERT_NE(shortcuts, nullptr);
    shortcuts->Initialize(u"presets");
    ASSERT_EQ(shortcuts->GetContextCount(), 1u);
    Tesk::Module::Initialize();
    // The raw pointer isn't deleted here: asking again for the same id gives the same module, so
    // the handler system holds on to it.
    Tesk::Module* module = Tesk::CreateHandlerModule(Tesk::kStoryrailModuleID);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModuleID(), Tesk::kStoryrailModuleID);
    EXPECT_EQ(TypeName(typeid(*module)), "StoryrailBay::StoryrailModule");
    EXPECT_EQ(Tesk::CreateHandlerModule(Tesk::kStoryrailModuleID), module);
    EXPECT_EQ(qelcore::classref::ClassFactory::GetClassName(WSP::kStoryrailClassID),
              "StoryrailBay::StoryrailHandler");

    // The names map to their ids; a second module adds the context once.
    const struct {
        const char16_t* name;
        Tuvex::CommandID id;
    } commands[] = {{u"kResStoryrailFadeInCommand", StoryrailBay::kCmdFadeIn},
                    {u"kResStoryrailFadeOutCommand", StoryrailBay::kCmdFadeOut},
                    {u"kResStoryrailFadeInOutCommand", StoryrailBay::kCmdFadeInOut},
                    {u"kResStoryrailApplyAutoFixCommand", StoryrailBay::kCmdApplyAutoFix},
                    {u"kResStoryrailRotateLeftCommand", StoryrailBay::kCmdRotateLeft},
                    {u"kResStoryrailRotateRightCommand", StoryrailBay::kCmdRotateRightFromMenu},
                    {u"kResStoryrailPasteRightClickMenuCommand", StoryrailBay::kCmdPasteAtMenuPoint},
                    {u"kResStoryrailDeleteAudioCommand", StoryrailBay::kCmdDeleteAudio}};
    for (const auto& c : commands) EXPECT_EQ(Tuvex::FindCommandID(c.name), c.id);
    ASSERT_EQ(StoryrailContexts(*shortcuts), 1u);
    EXPECT_EQ(shortcuts->GetContext("storyrail")->GetDisplayName(), u"Storyrail Window");
    // While the storyboard is on duty its own context gives Delete and Ctrl+A.
    const auto& keys = shortcuts->GetContext("storyrail")->GetFullKeyCommandMap();
    // Returns 0 for a key without a binding, so a missing shortcut shows up as a failed comparison
    // and an end iterator is never dereferenced.
    const auto key = [&](int code, bool control) {
        const auto found = keys.find(Tuvex::KeySpec(code, control, false, false));
        return found == keys.end() ? 0 : found->second;
    };
    EXPECT_EQ(key(0x2E, false), Tuvex::kCmdClear);
    EXPECT_EQ(key('A', true), Tuvex::kCmdSelectAll);
    // Taken before the second module is made, to show that it adds no context of whatever name.
    const auto contexts = shortcuts->GetContextCount();
    // The loader's entry of the library makes a second module the same way.
    const std::string library = std::filesystem::canonical("/proc/self/exe").parent_path() / "libStoryrailBay.so";
    // RTLD_NOLOAD opens nothing new: it gives a handle only if this very library is already
    // loaded. A null handle would mean that the loader had taken the library from elsewhere or not
    // at all.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << library;
    using CreateExport = Tesk::Module* (*)(const char16_t*);
    // The compiler can't check this cast. The function type must match the library's export by
    // hand.
    auto create = reinterpret_cast<CreateExport>(dlsym(handle, "TeskCreateModule"));
    ASSERT_NE(create, nullptr);
    // Unlike the module from CreateHandlerModule, this one belongs to the caller, so the test
    // deletes it through the unique_ptr.
    std::unique_ptr<Tesk::Module> second(create(Tesk::kStoryrailModuleID));
    ASSERT_NE(second, nullptr);
    // Gives back just the reference that dlopen added above. The library has to stay loaded by the
    // loader's own reference, because second still runs its code.
    dlclose(handle);
    for (const auto& c : commands) EXPECT_EQ(Tuvex::FindCommandID(c.name), c.id);
    EXPECT_EQ(shortcuts->GetContextCount(), contexts);
    EXPECT_EQ(StoryrailContexts(*shortcuts), 1u);

    // The window answers the workspace view interface and nothing else.
    auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(WSP::kStoryrailClassID);
    ASSERT_TRUE(view);
    EXPECT_EQ(TypeName(typeid(*view.get())), "StoryrailBay::StoryrailHandler");
    // Starts as a non-null value that is no real pointer, so the checks show that QueryInterface
    // writes the result itself: the view on success, null for an unknown interface.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(view->QueryInterface(WSP::IWSPView::GetIID(), &out), qelcore::classref::kResult_OK);
    EXPECT_EQ(out, view.get());
    EXPECT_EQ(view->QueryInterface(qelcore::utility::Guid{"{00000000-0000-0000-0000-00000000BEEF}"}, &out),
              qelcore::classref::kResult_NoInterface);
    EXPECT_EQ(out, nullptr);
    // The view's code lives in the library, so the view is let go before the modules are
    // terminated.
    view.Reset();
    Tesk::Module::Terminate();
}

}  // namespace
