#pragma once
// The audio panel's private part and texts.
#include <cstdint>

#include "AudioSettingsView.h"

namespace SoundOut {

namespace Texts {
inline constexpr const char* kWorkArea = "$$$/Libraries/SharingCenter/PC/SCPCWorkAreaBarString=Share WorkArea Bar Only";
inline constexpr const char* kAdvancedSettings =
    "$$$/Libraries/SharingCenter/PC/SCPCAdvancedSettingsButtonString=Advanced Settings";
inline constexpr const char* kDevicesFormat = "$$$/Libraries/SharingCenter/Devices/SCDevicesFormatString=Format";
inline constexpr const char* kDevicesPreset = "$$$/Libraries/SharingCenter/Devices/SCDevicesPresetsString=Preset";
inline constexpr const char* kDeletePreset = "$$$/Libraries/SharingCenter/PC/SCPCDeleteButtonString=Delete Preset";
inline constexpr const char* kFileSize = "$$$/Libraries/SharingCenter/PC/SCPCFileSz=File Size : ";
inline constexpr const char* kFormat = "$$$/Libraries/SharingCenter/PC/SCPCFormat=Format";
// The caption is measured on this key (its shown text is the one above).
inline constexpr const char* kFormatMeasured = "$$$/Libraries/SharingCenter/Audio/SoundOut=Format";
inline constexpr const char* kQuality = "$$$/Libraries/SharingCenter/PC/SCPCQuality=Quality";
inline constexpr const char* kLow = "$$$/Libraries/SharingCenter/PC/SCPLowQuality=low";
inline constexpr const char* kHigh = "$$$/Libraries/SharingCenter/PC/SCCHighQuality=high";
inline constexpr const char* kNoCustomPresets =
    "$$$/Libraries/SharingCenter/Devices/SCDevicesNoCustomPresetsAvailableString=No Custom Presets Created";
inline constexpr const char* kDeleteQuestion =
    "$$$/Libraries/SharingCenter/PC/SCPCWarningDeletePreset=You are about to delete a preset. Do you want to continue?";
inline constexpr const char* kWarningTitle = "$$$/Libraries/SharingCenter/PC/SCPCWarningTitleString=Warning";
}  // namespace Texts

struct AudioSettingsView::PrivateImpl {
    Tuvex::Rect list, formatCaption, qualityCaption, advanced, checkBox, fileSizeCaption, fileSizeValue;
    PlatformString formatText;
    PlatformString presetText;
    Tuvex::Rect presetCaption, dropDown;
    std::uint16_t selectedDropDownIndex = 0;
    PlatformString initialPresetPath;
    bool emptyListingReported = false;
};

}  // namespace SoundOut
