/*
 * Keeps the list of the user's presets, the caller's index and the pop-up's selection and check
 * mark in step. A panel loads the list, fills the pop-up from it, and calls
 * TakeUserPresetSelection once the user has picked an entry. The index belongs to the caller and
 * is changed through the reference, so the same variable has to go through all three calls.
 */
#include "UserPresets.h"

#include <algorithm>

#include "Kasp/File.h"
#include "Recipebox/PresetCompiler.h"
#include "PanelTexts.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/MessageBox.h"

namespace SharingCenter {

// Without a match the index stays as it was, even if it is now past the end; FillUserPresetPopup
// puts that right. Empty entries are skipped, and of two presets with the same path the later one
// wins.
std::vector<Recipebox::PresetItemRef> LoadUserPresets(Recipebox::IPresetLoader& loader, const PlatformString& category,
                                                      const PlatformString& savedPath, std::uint16_t& index) {
    std::vector<Recipebox::PresetItemRef> list = loader.GetUserPresets(category);
    if (!savedPath.empty())
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->GetPath() == savedPath) index = std::uint16_t(i);
    return list;
}

void FillUserPresetPopup(Tuvex::ThemeCapsulePopupMenu& popup, const std::vector<Recipebox::PresetItemRef>& presets,
                         std::uint16_t& index) {
    popup.RemoveAllEntries();
    if (presets.empty()) {
        popup.SetCaption(Localize(Texts::kNoCustomPresets));
        return;
    }
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (!presets[i]) throw qelcore::classref::NullInterfaceException();
        popup.AppendEntry(std::int32_t(i + 1), presets[i]->GetName());
    }
    if (index >= presets.size()) index = 0;
    popup.SelectEntryAtPosition(index, true, {});
    // The check mark's item number is the position plus 2: the first preset is item 2, the second
    // item 3.
    popup.SetMenuItemCheck(index + 2, true);
}

bool TakeUserPresetSelection(Tuvex::ThemeCapsulePopupMenu& popup, const std::vector<Recipebox::PresetItemRef>& presets,
                             std::uint16_t& index, Recipebox::PresetItemRef& selected) {
    if (presets.empty()) return false;
    // The old mark has to go before index changes, because its item number is worked out from the
    // old index.
    popup.SetMenuItemCheck(index + 2, false);
    // A negative position, meaning no current entry, counts as the first.
    index = std::uint16_t(std::max(0, popup.GetCurrentPosition()));
    popup.SetMenuItemCheck(index + 2, true);
    if (index < presets.size()) selected = presets[index];
    return true;
}

void OfferDeleteFor(Tuvex::ThemeButton& button, const Recipebox::PresetItemRef& selected) {
    const bool deletable = selected && selected->IsCustom();
    button.Enable(deletable);
    button.Show(deletable);
}

std::optional<PlatformString> EditAdvancedSettings(const Recipebox::PresetItemRef& preset) {
    if (!preset) return std::nullopt;
    // The wait cursor covers only the search for a compiler. The arrow is back before the null
    // check, so neither the early return nor the dialog is left with the wait cursor.
    Tuvex::Cursor::SetWaitCursor();
    const Recipebox::PresetCompilerRef compiler = Recipebox::GetPresetCompiler(preset, false);
    Tuvex::Cursor::SetArrowCursor();
    if (!compiler) return std::nullopt;
    PlatformString path;
    if (!compiler->EditAdvancedSettings(path)) return std::nullopt;
    return path;
}

// The question comes before the ownership check, so a factory preset is asked about too and then
// kept.
bool ConfirmAndDeleteUserPreset(const Recipebox::PresetItemRef& preset) {
    const auto answer = Tuvex::MessageBoxW(Localize(Texts::kDeleteQuestion), Localize(Texts::kWarningTitle),
                                           static_cast<Tuvex::MBFlag::Type>(16), static_cast<Tuvex::MBIcon::Type>(16),
                                           Tuvex::MBResult::kNone, {}, {}, {});
    if (answer != 32) return false;
    // Only a preset the user made is ever removed; factory files stay.
    if (!preset || !preset->IsCustom()) return false;
    return Kasp::File::Delete(preset->GetPath()) >= 0;
}

Recipebox::PresetItemRef LoadPresetAt(const PlatformString& path) {
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    return loader ? loader->LoadPreset(path, 0) : Recipebox::PresetItemRef();
}

}  // namespace SharingCenter
