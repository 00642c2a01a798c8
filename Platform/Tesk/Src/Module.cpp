#include "Tesk/Module.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Tesk {

namespace {
// The handler system: the factories registered by loaded libraries and the
// modules made from them. Libraries register from their static
// initialisers, possibly while another library loads, hence the lock.
struct HandlerSystem {
    std::recursive_mutex lock;
    std::map<ModuleID, Module::Factory> factories;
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
    auto& s = System();
    std::lock_guard guard(s.lock);
    return s.factories.emplace(id, std::move(factory)).second;
}

bool Module::UnregisterFactory(const ModuleID& id) {
    auto& s = System();
    std::lock_guard guard(s.lock);
    return s.factories.erase(id) > 0;
}

bool Module::IsFactoryRegistered(const ModuleID& id) {
    auto& s = System();
    std::lock_guard guard(s.lock);
    return s.factories.contains(id);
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
    auto f = s.factories.find(id);
    if (f == s.factories.end()) return nullptr;
    std::unique_ptr<Module> made(f->second(id));
    if (!made) return nullptr;
    Module* raw = made.get();
    s.modules.emplace_back(id, std::move(made));
    return raw;
}

}  // namespace Tesk
