#pragma once
// Handler modules: libraries that register a module factory under a module
// id when they load; the handler system creates each module once, by id,
// and owns it until it terminates. Loading the libraries themselves is the
// workspace manager's.
#include <functional>
#include <string>

#include "qelcore/utility/PlatformString.h"

namespace Tesk {

using ModuleID = qelcore::utility::PlatformString;

class Module {
public:
    using Factory = std::function<Module*(const ModuleID&)>;

    explicit Module(ModuleID id) : mID(std::move(id)) {}
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    virtual ~Module();

    const ModuleID& GetModuleID() const { return mID; }

    // False when the id is empty, the factory is empty or the id already
    // has a factory (the first library to register an id keeps it).
    static bool RegisterFactory(const ModuleID& id, Factory factory);
    static bool UnregisterFactory(const ModuleID& id);
    static bool IsFactoryRegistered(const ModuleID& id);

    // Starts the handler system; modules can be created from then on.
    static void Initialize();
    // Destroys every module created and stops the handler system; the
    // registered factories stay (their libraries stay loaded).
    static void Terminate();
    static bool IsInitialized();

    // The module of that id, created by its factory on first request; null
    // when the system is not running, no factory is registered or the
    // factory made nothing. The handler system owns the module.
    static Module* GetModule(const ModuleID& id);

private:
    ModuleID mID;
};

// Module ids of the handler system.
extern const ModuleID kInfoModuleID;
extern const ModuleID kEventsModuleID;
extern const ModuleID kProjectModuleID;
extern const ModuleID kTimelineModuleID;
extern const ModuleID kMonitorModuleID;
extern const ModuleID kEffectControlsModuleID;
extern const ModuleID kHistoryModuleID;
extern const ModuleID kPropertiesModuleID;
extern const ModuleID kSharingCenterModuleID;
extern const ModuleID kDVDLayoutModuleID;
extern const ModuleID kAudioMixerModuleID;
extern const ModuleID kAudioNarrationModuleID;
extern const ModuleID kMovieThemeModuleID;
extern const ModuleID kCaptureModuleID;
extern const ModuleID kStoryrailModuleID;
extern const ModuleID kSortavelModuleID;
extern const ModuleID kTalecutModuleID;
extern const ModuleID kRichTitlesModuleID;
extern const ModuleID kTilecastModuleID;
extern const ModuleID kSnapfindModuleID;
extern const ModuleID kNoviceModuleID;
extern const ModuleID kConsoleModuleID;

}  // namespace Tesk
