#pragma once
// The image panel's private part: the rectangles ComputeLayout fills, the
// last frame Show saw and the custom layout's texts and selection.
#include <cstdint>
#include <map>
#include <vector>

#include "ImageSettingsView.h"

namespace StillOut {

namespace Texts {
inline constexpr const char* kResolution = "$$$/Libraries/SharingCenter/PC/SCPCResolution=Resolution";
inline constexpr const char* kQuality = "$$$/Libraries/SharingCenter/PC/SCPCQuality=Quality";
inline constexpr const char* kFileSize = "$$$/Libraries/SharingCenter/PC/SCPCFileSz=File Size : ";
inline constexpr const char* kFormat = "$$$/Libraries/SharingCenter/PC/SCPCFormat=Format";
inline constexpr const char* kPresetsFormat = "$$$/Libraries/SharingCenter/PC/SCPCPresetsString=Format";
inline constexpr const char* kAdvancedSettings =
    "$$$/Libraries/SharingCenter/PC/SCPCAdvancedSettingsButtonString=Advanced Settings";
inline constexpr const char* kWorkArea = "$$$/Libraries/SharingCenter/Devices/SCDevicesWorkAreaBarString=Share WorkArea Bar Only";
inline constexpr const char* kDevicesFormat = "$$$/Libraries/SharingCenter/Devices/SCDevicesFormatString=Format";
inline constexpr const char* kDevicesPreset = "$$$/Libraries/SharingCenter/Devices/SCDevicesPresetsString=Preset";
inline constexpr const char* kDeletePreset = "$$$/Libraries/SharingCenter/PC/SCPCDeleteButtonString=Delete Preset";
inline constexpr const char* kLow = "$$$/Libraries/SharingCenter/PC/SCPLowQuality=low";
inline constexpr const char* kHigh = "$$$/Libraries/SharingCenter/PC/SCCHighQuality=high";
inline constexpr const char* kGifDuration =
    "$$$/Libraries/SharingCenter/StillOut/GIFView/DurationExceededMessage=To get best results, recommended GIF duration is 5-10 seconds.";
inline constexpr const char* kNoCustomPresets =
    "$$$/Libraries/SharingCenter/Devices/SCDevicesNoCustomPresetsAvailableString=No Custom Presets Created";
inline constexpr const char* kDeleteQuestion =
    "$$$/Libraries/SharingCenter/PC/SCPCWarningDeletePreset=You are about to delete a preset. Do you want to continue?";
inline constexpr const char* kWarningTitle = "$$$/Libraries/SharingCenter/PC/SCPCWarningTitleString=Warning";
}  // namespace Texts

struct ImageSettingsView::PrivateImpl {
    Tuvex::Rect list, resolutionLabel, formatPopup, formatLabel, qualityLabel, checkBox, anchor, fileSizeLabel,
        fileSizeValue;
    Tuvex::Rect customPopup, presetLabel, advanced, deleteButton;
    Tuvex::Rect lastFrame;
    PlatformString formatText;
    PlatformString presetText;
    PlatformString deleteText;
    std::map<PlatformString, std::vector<Recipebox::PresetItemRef>> presetMap;
    std::uint16_t selectedCustomIndex = 0;
    // The empty-listing report shows once per view.
    bool emptyListingReported = false;
};

}  // namespace StillOut
