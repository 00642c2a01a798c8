#pragma once
// The preset manager's loader. Factory presets live under the folder
// registered as "application", in "sharingcenter/Presets/<Category>/<Key>/";
// the user's custom presets in the folder registered as "user.presets", in
// "<Category>/". Each preset is one file ending in ".xml"; a file that does
// not read is left out of every listing with one error naming it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Recipebox/PresetItem.h"

namespace Recipebox {

// One frame size of a category's presets, with the format and quality the
// user chose for it (-1 until chosen), the format texts its presets come in
// (their second format texts, in name order) and the one offered first.
struct ResolutionInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    PlatformString chosenFormat;
    std::int32_t chosenQuality = -1;
    std::vector<PlatformString> formats;
    PlatformString defaultFormat;
    PlatformString displayName;
    friend bool operator==(const ResolutionInfo&, const ResolutionInfo&) = default;

    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }
    // Tells the frame sizes of one listing apart.
    std::uint32_t GetKey() const { return (std::uint32_t(width) << 16) ^ std::uint32_t(height); }
    const PlatformString& GetDisplayStringName() const { return displayName; }
    const std::vector<PlatformString>& GetContainingFormats() const { return formats; }
    const PlatformString& GetDefaultFormat() const { return defaultFormat; }
    const PlatformString& GetCurrentlySelectedFormat() const { return chosenFormat; }
    void SetCurrentlySelectedFormat(const PlatformString& format) { chosenFormat = format; }
    std::int32_t GetCurrentlySelectedQuality() const { return chosenQuality; }
    void SetCurrentlySelectedQuality(std::int32_t quality) { chosenQuality = quality; }
};

// One audio format of a category's presets, with the chosen quality (-1
// until chosen) and the name the list shows.
struct AudioFormatInfo {
    PlatformString format;
    std::int32_t chosenQuality = -1;
    PlatformString displayName;
    friend bool operator==(const AudioFormatInfo&, const AudioFormatInfo&) = default;

    const PlatformString& GetFormat() const { return format; }
    const PlatformString& GetDisplayStringName() const { return displayName.empty() ? format : displayName; }
    std::int32_t GetCurrentlySelectedQuality() const { return chosenQuality; }
    void SetCurrentlySelectedQuality(std::int32_t quality) { chosenQuality = quality; }
};

class IPresetLoader : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // The preset stored at the path; empty when it does not read.
    virtual PresetItemRef LoadPreset(const PlatformString& path, std::int32_t flags) = 0;
    // Frame sizes of a category's key, largest first.
    virtual std::vector<ResolutionInfo> GetResolutions(const PlatformString& category, const PlatformString& key) = 0;
    // Presets of a key: by format name, then lowest quality first. With a
    // format, those whose format or second format text is that text.
    virtual std::vector<PresetItemRef> GetPresets(const PlatformString& category, const PlatformString& key) = 0;
    virtual std::vector<PresetItemRef> GetPresets(const PlatformString& category, const PlatformString& key,
                                                  const PlatformString& format) = 0;
    // Audio formats of a key, in name order.
    virtual std::vector<AudioFormatInfo> GetAudioFormats(const PlatformString& category,
                                                         const PlatformString& key) = 0;
    // The user's presets of a category, by name.
    virtual std::vector<PresetItemRef> GetUserPresets(const PlatformString& category) = 0;
    // The quick presets ("Quick"/"Quick"), smallest frame first.
    virtual std::vector<PresetItemRef> GetQuickPresets() = 0;
    // A key's presets by format (each lowest quality first).
    virtual std::map<PlatformString, std::vector<PresetItemRef>> GetPresetMap(const PlatformString& category,
                                                                               const PlatformString& key) = 0;

    // How often each operation ran ("LoadPreset", "GetResolutions", ...).
    virtual std::int32_t GetCallCount(const std::string& operation) const = 0;
    // One line per preset file that did not read: its path and the fault.
    virtual std::vector<std::string> GetErrors() const = 0;
    // Forgets what was read, so the folders are read again.
    virtual void Refresh() = 0;
};

using PresetLoaderRef = qelcore::classref::InterfaceRef<IPresetLoader>;

// Empty while the manager is switched off (Testing::SetPresetManagerAvailable).
PresetLoaderRef GetPresetLoader();
// "<application>sharingcenter/Presets/<category>/<key>/" ("Custom": the user's folder).
PlatformString GetPresetFormatDirectory(const PlatformString& category, const PlatformString& key);

}  // namespace Recipebox
