#pragma once
// The Adjust panel's controls, by the names guided edits and tests find them
// under, its own commands, and the settings it changes: each a parameter of
// one of the platform's picture effects on the selected clip, so that the
// monitor and the exports show it as they show any effect.
#include <span>

#include "Tuvex/Command.h"

namespace ClipOptionsBay {

// The section buttons.
inline constexpr char kControl_AdjustLighting[] = "Lighting";
inline constexpr char kControl_AdjustColor[] = "Color";
inline constexpr char kControl_AdjustTemperature[] = "Temperature & Tint";
// Each section's row of thumbnails: Lighting's and Color's variations,
// Temperature & Tint's presets.
inline constexpr char kControl_LightingThumbnails[] = "LightingThumbnails";
inline constexpr char kControl_ColorThumbnails[] = "ColorThumbnails";
inline constexpr char kControl_TemperaturePresets[] = "TemperaturePresets";
// The line under them: the setting and its value, or why nothing can be set.
inline constexpr char kControl_AdjustValue[] = "AdjustValue";
// The Color section's button that puts Auto Color on the clip.
inline constexpr char kControl_AutoColor[] = "Auto Color";

enum class AdjustSection { kLighting, kColor, kTemperature };

// The panel's own commands: its section buttons and setting tabs.
inline constexpr Tuvex::CommandID kCommand_AdjustLighting = Tuvex::MakeCommandID("CAli");
inline constexpr Tuvex::CommandID kCommand_AdjustColor = Tuvex::MakeCommandID("CAco");
inline constexpr Tuvex::CommandID kCommand_AdjustTemperature = Tuvex::MakeCommandID("CAtt");
inline constexpr Tuvex::CommandID kCommand_AdjustBrightness = Tuvex::MakeCommandID("CAbr");
inline constexpr Tuvex::CommandID kCommand_AdjustContrast = Tuvex::MakeCommandID("CAct");
inline constexpr Tuvex::CommandID kCommand_AdjustExposure = Tuvex::MakeCommandID("CAex");
inline constexpr Tuvex::CommandID kCommand_AdjustVibrance = Tuvex::MakeCommandID("CAvi");
inline constexpr Tuvex::CommandID kCommand_AdjustAutoColor = Tuvex::MakeCommandID("CAau");
inline constexpr Tuvex::CommandID kCommand_AdjustSaturation = Tuvex::MakeCommandID("CAsa");
inline constexpr Tuvex::CommandID kCommand_AdjustHue = Tuvex::MakeCommandID("CAhu");
inline constexpr Tuvex::CommandID kCommand_AdjustLightness = Tuvex::MakeCommandID("CAlt");
inline constexpr Tuvex::CommandID kCommand_AdjustTemperatureTab = Tuvex::MakeCommandID("CAte");
inline constexpr Tuvex::CommandID kCommand_AdjustTint = Tuvex::MakeCommandID("CAtn");

// One setting: a tab of its section (the tab's title is its name), and the
// effect parameter it sets.
struct AdjustSetting {
    AdjustSection section;
    const char* name;
    Tuvex::CommandID command;
    const char16_t* matchName;
    const char16_t* param;
    // The undo step's name ("$$$/…" key with its English text).
    const char* undoName;
};

// Every setting, grouped by section in the sections' order.
std::span<const AdjustSetting> AdjustSettings();

// What a section's thumbnails set, left to right (the effects take -100 to
// 100; 0 leaves the picture as it is).
inline constexpr float kAdjustThumbnailValues[] = {-50, -25, 0, 25, 50};

}  // namespace ClipOptionsBay
