#include "Tesk/Module.h"

#include <map>
#include <memory>
#include <mutex>

namespace Tesk {

namespace {
// The handler system: the factories registered by loaded libraries and the
// modules made from them. Libraries register from their static
// initialisers, possibly while another library loads, hence the lock.
struct HandlerSystem {
    std::recursive_mutex lock;
    std::map<ModuleID, Module::Factory> factories;
    std::map<ModuleID, std::unique_ptr<Module>> modules;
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
    std::map<ModuleID, std::unique_ptr<Module>> doomed;
    {
        std::lock_guard guard(s.lock);
        doomed.swap(s.modules);
        s.running = false;
    }
    // Destroyed outside the lock: a module's destructor may call back in.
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
    if (auto it = s.modules.find(id); it != s.modules.end()) return it->second.get();
    auto f = s.factories.find(id);
    if (f == s.factories.end()) return nullptr;
    std::unique_ptr<Module> made(f->second(id));
    if (!made) return nullptr;
    Module* raw = made.get();
    s.modules.emplace(id, std::move(made));
    return raw;
}

const ModuleID kInfoModuleID = u"Tesk.Module.Info";
const ModuleID kEventsModuleID = u"Tesk.Module.Events";
const ModuleID kProjectModuleID = u"Tesk.Module.Project";
const ModuleID kTimelineModuleID = u"Tesk.Module.Timeline";
const ModuleID kMonitorModuleID = u"Tesk.Module.Monitor";
const ModuleID kEffectControlsModuleID = u"Tesk.Module.EffectControls";
const ModuleID kHistoryModuleID = u"Tesk.Module.History";
const ModuleID kPropertiesModuleID = u"Tesk.Module.Properties";
const ModuleID kSharingCenterModuleID = u"Tesk.Module.SharingCenter";
const ModuleID kDVDLayoutModuleID = u"Tesk.Module.DVDLayout";
const ModuleID kAudioMixerModuleID = u"Tesk.Module.AudioMixer";
const ModuleID kAudioNarrationModuleID = u"Tesk.Module.AudioNarration";
const ModuleID kMovieThemeModuleID = u"Tesk.Module.MovieTheme";
const ModuleID kCaptureModuleID = u"Tesk.Module.Capture";
const ModuleID kStoryrailModuleID = u"Tesk.Module.Storyrail";
const ModuleID kSortavelModuleID = u"Tesk.Module.Sortavel";
const ModuleID kTalecutModuleID = u"Tesk.Module.Talecut";
const ModuleID kRichTitlesModuleID = u"Tesk.Module.RichTitles";
const ModuleID kTilecastModuleID = u"Tesk.Module.Tilecast";
const ModuleID kSnapfindModuleID = u"Tesk.Module.Snapfind";
const ModuleID kNoviceModuleID = u"Tesk.Module.Novice";
const ModuleID kConsoleModuleID = u"Tesk.Module.Console";

}  // namespace Tesk
