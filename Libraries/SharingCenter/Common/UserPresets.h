#pragma once
// The custom layout's preset choice, alike in the image and audio panels:
// the pop-up of the user's presets, the one selected, and what Advanced
// Settings and Delete Preset do to them.
#include <cstdint>
#include <optional>
#include <vector>

#include "Recipebox/PresetItem.h"
#include "Recipebox/PresetLoader.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

// The user's presets of the category; index moves to the one at savedPath
// when that is listed.
std::vector<Recipebox::PresetItemRef> LoadUserPresets(Recipebox::IPresetLoader& loader, const PlatformString& category,
                                                      const PlatformString& savedPath, std::uint16_t& index);

// Lists the presets and selects the one at index (the first when index is
// past the end); without presets the pop-up says there are none.
void FillUserPresetPopup(Tuvex::ThemeCapsulePopupMenu& popup, const std::vector<Recipebox::PresetItemRef>& presets,
                         std::uint16_t& index);

// Moves index and its check mark to the pop-up's current entry and selects
// that preset. False, touching nothing, without presets.
bool TakeUserPresetSelection(Tuvex::ThemeCapsulePopupMenu& popup, const std::vector<Recipebox::PresetItemRef>& presets,
                             std::uint16_t& index, Recipebox::PresetItemRef& selected);

// Delete Preset is offered for a user's preset only.
void OfferDeleteFor(Tuvex::ThemeButton& button, const Recipebox::PresetItemRef& selected);

// Where the user saved the preset from Advanced Settings; nothing without a
// preset or compiler, or when the user cancels.
std::optional<PlatformString> EditAdvancedSettings(const Recipebox::PresetItemRef& preset);

// Asks the user, then removes the preset's file. False when the user
// declines, the preset is not the user's own or the file stays.
bool ConfirmAndDeleteUserPreset(const Recipebox::PresetItemRef& preset);

// The preset at path; none without a loader.
Recipebox::PresetItemRef LoadPresetAt(const PlatformString& path);

}  // namespace SharingCenter
