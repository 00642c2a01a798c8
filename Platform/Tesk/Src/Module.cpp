#include "Tesk/Module.h"

#include <memory>
#include <mutex>
#include <vector>

#include "qelcore/utility/FirstWinsRegistry.h"

namespace Tesk {

namespace {
// The handler system: the factories registered by loaded libraries (the
// first registration of an id wins) and the modules made from them.
struct HandlerSystem {
    qelcore::utility::FirstWinsRegistry<ModuleID, Module::Factory> factories;
    std::recursive_mutex lock;
    // In the order they were made; destroyed in reverse.
    std::vector<std::pair<ModuleID, std::unique_ptr<Module>>> modules;
    bool running = false;
};

HandlerSystem& System() {
    static HandlerSystem system;
    return system;
}
}  // namespace

Module::~Module() = default;

bool Module::RegisterFactory(const ModuleID& id, Factory factory) {
    if (id.empty() || !factory) return false;
    return System().factories.Register(id, std::move(factory));
}

bool Module::UnregisterFactory(const ModuleID& id) {
    return System().factories.Unregister(id);
}

bool Module::IsFactoryRegistered(const ModuleID& id) {
    return System().factories.Contains(id);
}

void Module::Initialize() {
    auto& s = System();
    std::lock_guard guard(s.lock);
    s.running = true;
}

void Module::Terminate() {
    auto& s = System();
    std::vector<std::pair<ModuleID, std::unique_ptr<Module>>> doomed;
    {
        std::lock_guard guard(s.lock);
        doomed.swap(s.modules);
        s.running = false;
    }
    // Destroyed outside the lock (a module's destructor may call back in),
    // the last made first.
    while (!doomed.empty()) doomed.pop_back();
}

bool Module::IsInitialized() {
    auto& s = System();
    std::lock_guard guard(s.lock);
    return s.running;
}

Module* Module::GetModule(const ModuleID& id) {
    auto& s = System();
    std::lock_guard guard(s.lock);
    if (!s.running) return nullptr;
    for (const auto& [made, module] : s.modules)
        if (made == id) return module.get();
    const auto factory = s.factories.Find(id);
    if (!factory) return nullptr;
    std::unique_ptr<Module> made((*factory)(id));
    if (!made) return nullptr;
    Module* raw = made.get();
    s.modules.emplace_back(id, std::move(made));
    return raw;
}

}  // namespace Tesk
