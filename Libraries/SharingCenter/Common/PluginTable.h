#pragma once
// What tells the three export plug-ins apart. The common code is compiled
// into each plug-in; each plug-in defines GetPluginTable() with its values and
// the constructors of its own classes.
#include <span>

#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"

namespace SharingCenter {

class SubDestinationBase;
class FlowDataBase;
class SettingsViewBase;

using qelcore::classref::InterfaceRef;

struct SubDestinationEntry {
    const char* id;           // GUID text without braces
    const char* name;         // localisation key with its default
    const char* description;  // localisation key with its default
    const char* key;          // preset key and analytics name
};

enum class MediaCheck { kVideo, kAudioWhenAudioPreset };
enum class AnalyticsLayout { kImage, kAudio, kQuick };

struct PluginTable {
    const char* destinationID;
    const char* presetSubFolder;  // "Image", "Audio", "Quick"
    const char* returnPageGuid;   // the return page id is this followed by kReturnPageSuffix
    std::span<const SubDestinationEntry> subDestinations;
    const char* customID;  // the Custom entry's id; null when the plug-in has none
    bool emptyMovieCheck;
    MediaCheck mediaCheck;
    const char* noMediaMessage;
    const char* noMediaTitle;
    bool noMediaGoesToReturnPage;
    const char* shareType;
    AnalyticsLayout analytics;
    const char* progressTitle;
    const char* confirmationDescription;
    const char* flowDataClassName;
    bool viewTakesPresetChoice;  // false: SelectPreset is ignored
    InterfaceRef<SubDestinationBase> (*createSubDestination)();
    InterfaceRef<FlowDataBase> (*createFlowData)();
    InterfaceRef<SettingsViewBase> (*createSettingsView)();
};

inline constexpr const char* kReturnPageSuffix = "99E7993D-6924-4FC0-9CA0-603EDD35DF5D";

// Defined once per plug-in.
const PluginTable& GetPluginTable();

}  // namespace SharingCenter
