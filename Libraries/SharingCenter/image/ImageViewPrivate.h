#pragma once
// The image panel's private part: the rectangles ComputeLayout fills, the
// last frame Show saw and the custom layout's texts and selection.
#include <cstdint>
#include <map>
#include <vector>

#include "../Common/PanelTexts.h"
#include "ImageSettingsView.h"

namespace StillOut {

namespace Texts {
using namespace SharingCenter::Texts;
inline constexpr const char* kResolution = "$$$/Libraries/SharingCenter/PC/SCPCResolution=Resolution";
inline constexpr const char* kPresetsFormat = "$$$/Libraries/SharingCenter/PC/SCPCPresetsString=Format";
inline constexpr const char* kWorkArea = "$$$/Libraries/SharingCenter/Devices/SCDevicesWorkAreaBarString=Share WorkArea Bar Only";
inline constexpr const char* kGifDuration =
    "$$$/Libraries/SharingCenter/StillOut/GIFView/DurationExceededMessage=To get best results, recommended GIF duration is 5-10 seconds.";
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
};

}  // namespace StillOut
