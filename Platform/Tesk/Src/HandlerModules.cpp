/*
 * Makes the handler module for an id, loading the library that holds it when there is one. An id
 * is first sorted into those served by a factory in this process and those served by a library;
 * either way a factory must be registered with Module before Module::GetModule is asked for the
 * module. Refusals, failed loads and failing creators are reported as ModuleLoadError. Loaded
 * libraries, test libraries and test factories sit in one shared state, which the test hooks
 * change.
 */
#include "Tesk/HandlerModules.h"

#include <cstdlib>
#include <map>

#include "Win/Modules.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {
using CreateModuleExport = Module* (*)(const char16_t*);

struct Loader {
    std::map<ModuleID, std::string> extraLibraries;  // test entries
    std::map<ModuleID, Module::Factory> outsideFactories;
    // Registered factories point into the code of these libraries, so unloading one would leave
    // them dangling.
    std::map<std::string, HMODULE> loaded;  // never freed
    int loadCount = 0;
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

// The libraries of this system; every other known id is an outside module.
std::string LibraryStem(const ModuleID& id) {
    // A test's library comes first, so it can replace a built-in one or give one to an id that has
    // none.
    if (auto it = TheLoader().extraLibraries.find(id); it != TheLoader().extraLibraries.end()) return it->second;
    if (id == kStoryrailModuleID) return "StoryrailBay";
    if (id == kConsoleModuleID) return "PromptBay";
    // The platform's own stand-in views.
    if (id == kProjectModuleID) return "ProjectBay";
    if (id == kMonitorModuleID) return "MonitorBay";
    if (id == kTimelineModuleID) return "TimelineBay";
    if (id == kSharingCenterModuleID) return "ShareBay";
    if (id == kDVDLayoutModuleID) return "DiscLayoutBay";
    if (id == kEffectControlsModuleID) return "ClipOptionsBay";
    if (id == kSortavelModuleID) return "CatalogueBay";
    if (id == kTimeRemappingModuleID) return "TimeRemapBay";
    if (id == kMomentTrimmingModuleID) return "MomentTrimBay";
    if (id == kHistoryModuleID) return "HistoryBay";
    if (id == kAudioNarrationModuleID) return "NarrationBay";
    if (id == kRichTitlesModuleID) return "TitlerBay";
    if (id == kContextualControlsModuleID) return "ContextualBay";
    return {};
}

// Being listed does not rule out a library: kProjectModuleID is here and also has a stem, so
// CreateHandlerModule normally loads ProjectBay for it, while kInfoModuleID has none and gets a
// plain Module.
bool IsOutsideModule(const ModuleID& id) {
    static const ModuleID outside[] = {
        kInfoModuleID,          kEventsModuleID,         kProjectModuleID,    kTimelineModuleID,
        kMonitorModuleID,       kEffectControlsModuleID, kHistoryModuleID,    kPropertiesModuleID,
        kSharingCenterModuleID, kDVDLayoutModuleID,      kAudioMixerModuleID, kAudioNarrationModuleID,
        kMovieThemeModuleID,    kCaptureModuleID,        kSortavelModuleID,   kTalecutModuleID,
        kRichTitlesModuleID,    kTilecastModuleID,       kSnapfindModuleID,   kNoviceModuleID};
    for (const auto& o : outside)
        if (o == id) return true;
    return false;
}

std::string LibraryPath(const std::string& stem) {
    // The Windows name maps to lib<stem>.so; without a folder it is looked
    // for beside the executable.
    const char* folder = std::getenv("CW_HANDLER_PATH");
    // For "TitlerBay" this gives "TitlerBay.dll", or "/opt/bays/TitlerBay.dll" when the variable
    // is "/opt/bays"; an empty variable counts as unset.
    std::string name = stem + ".dll";
    if (folder && *folder) name = std::string(folder) + "/" + name;
    return name;
}

std::string Narrow(const ModuleID& id) { return qelcore::utility::UTF16to8(id); }
}  // namespace

// The base class is initialised first, so the message is built before id and loaderText are moved
// from.
ModuleLoadError::ModuleLoadError(ModuleID id, std::string loaderText)
    : std::runtime_error("handler module " + Narrow(id) + ": " + loaderText),
      mID(std::move(id)),
      mLoaderText(std::move(loaderText)) {}

Module* CreateHandlerModule(const ModuleID& id) {
    if (!Module::IsInitialized()) throw ModuleLoadError(id, "the handler system is not running");
    // A test's factory for an id stands in for its library too, unless the
    // test named a library of its own for it.
    const bool hooked = TheLoader().outsideFactories.count(id) != 0 && TheLoader().extraLibraries.count(id) == 0;
    if (hooked || (IsOutsideModule(id) && LibraryStem(id).empty())) {
        if (!Module::IsFactoryRegistered(id)) {
            auto it = TheLoader().outsideFactories.find(id);
            Module::RegisterFactory(id, it != TheLoader().outsideFactories.end()
                                            ? it->second
                                            : Module::Factory([](const ModuleID& m) { return new Module(m); }));
        }
    } else {
        const std::string stem = LibraryStem(id);
        if (stem.empty()) throw ModuleLoadError(id, "no handler library for this id");
        auto& state = TheLoader();
        // Keyed by where the library is looked for: a library of the same
        // name in another handler folder is another library.
        const std::string path = LibraryPath(stem);
        auto it = state.loaded.find(path);
        if (it == state.loaded.end()) {
            const auto wide = qelcore::utility::UTF8to16(path);
            HMODULE library = LoadLibraryExW(wide.c_str(), nullptr, 0);
            // Thrown before anything is stored, so a later call tries the load again.
            if (!library) throw ModuleLoadError(id, Win::GetLastLoadError());
            it = state.loaded.emplace(path, library).first;
            ++state.loadCount;
        }
        // Loading may already have registered a factory by itself; the exported function is the
        // second choice, and the lambda adapts its bare character pointer to a ModuleID.
        if (!Module::IsFactoryRegistered(id)) {
            if (auto create = reinterpret_cast<CreateModuleExport>(GetProcAddress(it->second, "TeskCreateModule")))
                Module::RegisterFactory(id, [create](const ModuleID& m) { return create(m.c_str()); });
        }
        if (!Module::IsFactoryRegistered(id))
            throw ModuleLoadError(id, "lib" + stem + ".so registers no module factory and has no TeskCreateModule");
    }
    Module* module = nullptr;
    try {
        // Whatever the creator throws is turned into a ModuleLoadError that names the id, and a
        // null module is treated as a failure too.
        module = Module::GetModule(id);
    } catch (const std::exception& e) {
        throw ModuleLoadError(id, std::string("the module's creator failed: ") + e.what());
    } catch (...) {
        throw ModuleLoadError(id, "the module's creator failed");
    }
    if (!module) throw ModuleLoadError(id, "the module's creator made no module");
    return module;
}

namespace Testing {
void SetHandlerLibrary(const ModuleID& id, const std::string& stem) {
    if (stem.empty())
        TheLoader().extraLibraries.erase(id);
    else
        TheLoader().extraLibraries[id] = stem;
}

void SetOutsideModuleFactory(const ModuleID& id, Module::Factory factory) {
    TheLoader().outsideFactories[id] = std::move(factory);
    // Without this a factory registered before would be kept, as CreateHandlerModule registers one
    // only when none is there.
    Module::UnregisterFactory(id);
}

// Counts real loads, not lookups of a library already loaded, and ResetHandlerModules does not set
// it back to zero.
int GetHandlerLibraryLoadCount() { return TheLoader().loadCount; }

void ResetHandlerModules() {
    // Loaded libraries stay loaded (their factories stay registered).
    TheLoader().extraLibraries.clear();
    TheLoader().outsideFactories.clear();
}
}  // namespace Testing

}  // namespace Tesk
