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

// Module ids of the handler system (constants, so that libraries may read
// them while they load).
inline constexpr char16_t kInfoModuleID[] = u"Tesk.Module.Info";
inline constexpr char16_t kEventsModuleID[] = u"Tesk.Module.Events";
inline constexpr char16_t kProjectModuleID[] = u"Tesk.Module.Project";
inline constexpr char16_t kTimelineModuleID[] = u"Tesk.Module.Timeline";
inline constexpr char16_t kMonitorModuleID[] = u"Tesk.Module.Monitor";
inline constexpr char16_t kEffectControlsModuleID[] = u"Tesk.Module.EffectControls";
inline constexpr char16_t kHistoryModuleID[] = u"Tesk.Module.History";
inline constexpr char16_t kPropertiesModuleID[] = u"Tesk.Module.Properties";
inline constexpr char16_t kSharingCenterModuleID[] = u"Tesk.Module.SharingCenter";
inline constexpr char16_t kDVDLayoutModuleID[] = u"Tesk.Module.DVDLayout";
inline constexpr char16_t kAudioMixerModuleID[] = u"Tesk.Module.AudioMixer";
inline constexpr char16_t kAudioNarrationModuleID[] = u"Tesk.Module.AudioNarration";
inline constexpr char16_t kMovieThemeModuleID[] = u"Tesk.Module.MovieTheme";
inline constexpr char16_t kCaptureModuleID[] = u"Tesk.Module.Capture";
inline constexpr char16_t kStoryrailModuleID[] = u"Tesk.Module.Storyrail";
inline constexpr char16_t kSortavelModuleID[] = u"Tesk.Module.Sortavel";
inline constexpr char16_t kTalecutModuleID[] = u"Tesk.Module.Talecut";
inline constexpr char16_t kRichTitlesModuleID[] = u"Tesk.Module.RichTitles";
inline constexpr char16_t kTilecastModuleID[] = u"Tesk.Module.Tilecast";
inline constexpr char16_t kSnapfindModuleID[] = u"Tesk.Module.Snapfind";
inline constexpr char16_t kNoviceModuleID[] = u"Tesk.Module.Novice";
inline constexpr char16_t kConsoleModuleID[] = u"Tesk.Module.Console";
// The tools whose views the platform sets up when their workflows ask for a
// tool mode (Dravo::SetupWorkflowModeMessage); no workspace view row names them.
inline constexpr char16_t kTimeRemappingModuleID[] = u"Tesk.Module.TimeRemapping";
inline constexpr char16_t kMomentTrimmingModuleID[] = u"Tesk.Module.MomentTrimming";
// The contextual-control pop-ups (Tesk/ContextualControls.h), loaded on the
// first pop-up a view launches.
inline constexpr char16_t kContextualControlsModuleID[] = u"Tesk.Module.ContextualControls";

}  // namespace Tesk
