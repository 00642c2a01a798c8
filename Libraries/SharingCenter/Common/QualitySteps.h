#pragma once
// The quality slider of the image and audio panels: one step per preset of
// the chosen format, lowest quality first, and the listing those presets
// come from.
#include <cstddef>
#include <vector>

#include "Recipebox/PresetItem.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Static.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

// The quality a format or resolution remembers; one not chosen yet becomes
// the middle one (2).
template <class Choice>
int RememberedQuality(Choice& choice) {
    int quality = choice.GetCurrentlySelectedQuality();
    if (quality == -1) {
        choice.SetCurrentlySelectedQuality(2);
        quality = 2;
    }
    return quality;
}

// Shows the slider with one step per preset (count > 1) set to quality,
// kept within the steps, and returns the step it shows.
int ShowQualitySteps(Tuvex::FloatSliderControl& slider, Tuvex::Static& caption, std::size_t count, int quality);
// Disables and hides the slider and its caption.
void HideQualitySteps(Tuvex::FloatSliderControl& slider, Tuvex::Static& caption);

// The step nearest value, from 1 to the number of presets (at least 1).
int QualityStep(float value, std::size_t count);
// The preset at a step; none without presets.
Recipebox::PresetItemRef PresetAtStep(const std::vector<Recipebox::PresetItemRef>& presets, int step);
// The first preset; none without presets.
Recipebox::PresetItemRef FirstPreset(const std::vector<Recipebox::PresetItemRef>& presets);

// The category's presets of a format under the cursor that says the panel
// is busy; none without a loader.
std::vector<Recipebox::PresetItemRef> ListFormatPresets(const PlatformString& category, const PlatformString& presetKey,
                                                        const PlatformString& format);
// An empty listing is reported with its message; the platform's prompt shows
// each call site (file and line) once.
void ReportEmptyListing(const char* file, int line, const char* function);

}  // namespace SharingCenter
