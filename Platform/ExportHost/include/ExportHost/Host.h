#pragma once
// The export host stand-in: loads the export plug-ins ("*.sc" in its folder,
// "Plug-ins/SharingCenter/" beside the executable unless set), lists their
// sub-destinations, shows a settings view and runs a save. A platform
// exception that a plug-in call raises is recorded and the host stays on its
// page.
#include <memory>
#include <string>
#include <vector>

#include "ExportHost/PluginInterfaces.h"

namespace ExportHost {

using SC::ImmutableString;
using SC::InterfaceRef;
using SC::PlatformString;

class CommonCaps;
class Wizard;

struct LoadedPlugin {
    std::string path;
    std::string stem;
    std::shared_ptr<Tuvex::Module> module;  // from <Stem>::GetModule(); empty when it has none
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // A folder ending with or without a separator.
    void SetPluginFolder(const std::string& folder);
    const std::string& GetPluginFolder() const { return mFolder; }
    static std::string GetDefaultPluginFolder();

    // Loads the folder's plug-ins in name order (again: the lists are rebuilt)
    // and hands each sub-destination the host's service object. Returns the
    // number of sub-destinations.
    std::size_t Load();
    const std::vector<LoadedPlugin>& GetPlugins() const { return mPlugins; }
    const SC::SubDestinationList& GetSubDestinations() const { return mSubDestinations; }
    // The sub-destination of an id; empty when none.
    InterfaceRef<SC::ISubDestination> Find(const PlatformString& subDestinationID) const;

    // The settings view of a sub-destination in the parent; empty on a failure.
    // The host names it a preset (SelectPreset): the one the view of its
    // plug-in's first sub-destination (Frame, Track) starts on, so that a
    // Custom view without the user's own presets has one to make a preset
    // from and to tell Save about.
    InterfaceRef<SC::ISettingsView> ShowSettings(const InterfaceRef<SC::ISubDestination>& subDestination,
                                                 Tuvex::OSWindow* parent);
    // Builds the view's flow data, stores folder and file name into it through
    // its serialisation keys and starts the save. False when a call raised.
    bool Save(const InterfaceRef<SC::ISubDestination>& subDestination, const InterfaceRef<SC::ISettingsView>& view,
              const PlatformString& folder, const PlatformString& fileName);
    // Stores folder and file name into a flow data (a write and a read back).
    static void StoreDestination(const InterfaceRef<SC::IFlowData>& flowData, const PlatformString& folder,
                                 const PlatformString& fileName);

    CommonCaps& GetCommonCaps() const { return *mCaps; }
    Wizard& GetWizard() const { return *mWizard; }
    const ImmutableString& GetStation() const { return mStation; }

    // Load failures and the exceptions of plug-in calls, in order.
    const std::vector<std::string>& GetErrors() const { return mErrors; }
    // Messages heard on the host station: ShowSaveViews, UpdatePreviewView,
    // UpdateErrorStringForSaveView (the last code and text kept).
    struct StationCounts {
        int showSaveViews = 0;
        int updatePreview = 0;
        int updateErrorString = 0;
        std::uint32_t lastErrorCode = 0;
        PlatformString lastErrorText;
    };
    const StationCounts& GetStationCounts() const { return mCounts; }

private:
    void RecordError(std::string error);
    // The preset the view of the plug-in's first sub-destination starts on;
    // empty for that sub-destination itself and when there is none.
    PlatformString StandardPresetFor(const InterfaceRef<SC::ISubDestination>& subDestination, Tuvex::OSWindow* parent);

    std::string mFolder;
    std::vector<LoadedPlugin> mPlugins;
    SC::SubDestinationList mSubDestinations;
    InterfaceRef<CommonCaps> mCaps;
    InterfaceRef<Wizard> mWizard;
    ImmutableString mStation;
    std::vector<std::string> mErrors;
    StationCounts mCounts;
    struct Listener;
    std::unique_ptr<Listener> mListener;
};

}  // namespace ExportHost
