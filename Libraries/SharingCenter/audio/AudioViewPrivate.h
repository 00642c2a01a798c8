#pragma once
// The audio panel's private part and texts.
#include <cstdint>

#include "../Common/PanelTexts.h"
#include "AudioSettingsView.h"

namespace SoundOut {

namespace Texts {
using namespace SharingCenter::Texts;
inline constexpr const char* kWorkArea = "$$$/Libraries/SharingCenter/PC/SCPCWorkAreaBarString=Share WorkArea Bar Only";
// The caption is measured on this key (its shown text is the format one).
// Measured as a key: with a comma before it the localizer would hand the
// whole key back as the text, and the caption's rectangle would reach far
// into the format list beside it.
inline constexpr const char* kFormatMeasured = "$$$/Libraries/SharingCenter/Audio/SoundOut=Format";
}  // namespace Texts

struct AudioSettingsView::PrivateImpl {
    Tuvex::Rect list, formatCaption, qualityCaption, advanced, checkBox, fileSizeCaption, fileSizeValue;
    PlatformString formatText;
    PlatformString presetText;
    Tuvex::Rect presetCaption, dropDown;
    std::uint16_t selectedDropDownIndex = 0;
    PlatformString initialPresetPath;
};

}  // namespace SoundOut
