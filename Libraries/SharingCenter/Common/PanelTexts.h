/*
 * Holds the wording the panels share, each string pairing a localisation key with the English
 * default that follows the equals sign. The key is what identifies a text to a translator, so
 * changing a default leaves the key as it is.
 */
#pragma once
// The texts the image and audio panels show alike.
#include "Texts.h"

namespace SharingCenter::Texts {

inline constexpr const char* kAdvancedSettings =
    "$$$/Libraries/SharingCenter/PC/SCPCAdvancedSettingsButtonString=Advanced Settings";
// Same default as kFormat under a different key, so the two can be translated apart and are not
// interchangeable.
inline constexpr const char* kDevicesFormat = "$$$/Libraries/SharingCenter/Devices/SCDevicesFormatString=Format";
inline constexpr const char* kDevicesPreset = "$$$/Libraries/SharingCenter/Devices/SCDevicesPresetsString=Preset";
inline constexpr const char* kDeletePreset = "$$$/Libraries/SharingCenter/PC/SCPCDeleteButtonString=Delete Preset";
// The default ends in a space, which is part of the text.
inline constexpr const char* kFileSize = "$$$/Libraries/SharingCenter/PC/SCPCFileSz=File Size : ";
inline constexpr const char* kFormat = "$$$/Libraries/SharingCenter/PC/SCPCFormat=Format";
inline constexpr const char* kQuality = "$$$/Libraries/SharingCenter/PC/SCPCQuality=Quality";
inline constexpr const char* kLow = "$$$/Libraries/SharingCenter/PC/SCPLowQuality=low";
inline constexpr const char* kHigh = "$$$/Libraries/SharingCenter/PC/SCCHighQuality=high";
inline constexpr const char* kNoCustomPresets =
    "$$$/Libraries/SharingCenter/Devices/SCDevicesNoCustomPresetsAvailableString=No Custom Presets Created";
inline constexpr const char* kDeleteQuestion =
    "$$$/Libraries/SharingCenter/PC/SCPCWarningDeletePreset=You are about to delete a preset. Do you want to continue?";

}  // namespace SharingCenter::Texts
