/*
 * Maps a list of presets onto a slider whose steps count from 1, and fetches that list from the
 * preset loader. A slider value goes through QualityStep to a step and through PresetAtStep to a
 * preset, so all of them must be given the same list or its size.
 */
#include "QualitySteps.h"

#include <algorithm>

#include "Recipebox/PresetLoader.h"
#include "Tuvex/Cursor.h"
#include "qelcore/debug/Debug.h"

namespace SharingCenter {

int ShowQualitySteps(Tuvex::FloatSliderControl& slider, Tuvex::Static& caption, std::size_t count, int quality) {
    slider.Enable(true);
    slider.Show();
    caption.Show();
    slider.SetMaximumValue(1.0f);
    slider.SetMaximumValue(float(count));
    slider.SetStepCount(int(count), true);
    // With three presets a quality of 5 shows as 3 and 0 as 1. std::clamp needs count to be at
    // least 1.
    const int step = std::clamp(quality, 1, int(count));
    slider.SetValue(float(step));
    return step;
}

void HideQualitySteps(Tuvex::FloatSliderControl& slider, Tuvex::Static& caption) {
    slider.Enable(false);
    slider.Hide();
    caption.Hide();
}

// Adding a half before truncating rounds: 2.4 gives 2, 2.5 gives 3. The inner max keeps the range
// valid for a count of 0.
int QualityStep(float value, std::size_t count) { return std::clamp(int(value + 0.5f), 1, std::max(1, int(count))); }

// Steps start at 1 and the vector at 0, so step must lie from 1 to the list's size.
Recipebox::PresetItemRef PresetAtStep(const std::vector<Recipebox::PresetItemRef>& presets, int step) {
    return presets.empty() ? Recipebox::PresetItemRef() : presets[std::size_t(step - 1)];
}

Recipebox::PresetItemRef FirstPreset(const std::vector<Recipebox::PresetItemRef>& presets) {
    return presets.empty() ? Recipebox::PresetItemRef() : presets.front();
}

std::vector<Recipebox::PresetItemRef> ListFormatPresets(const PlatformString& category, const PlatformString& presetKey,
                                                        const PlatformString& format) {
    std::vector<Recipebox::PresetItemRef> listed;
    if (const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader()) {
        Tuvex::Cursor::SetWaitCursor();
        listed = loader->GetPresets(category, presetKey, format);
        Tuvex::Cursor::SetArrowCursor();
    }
    return listed;
}

void ReportEmptyListing(const char* file, int line, const char* function) {
    qelcore::debug::BreakAfterAssertDialog(
        "outPresetList.size()", "None of the Preset Exists for this Selection Creteria Matching with Project Settings",
        file, line, function);
}

}  // namespace SharingCenter
