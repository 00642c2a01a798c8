#pragma once
// What the output page shows of the selected preset, alike for the image and
// audio panels.
#include "ExportHost/PluginInterfaces.h"
#include "Recipebox/PresetItem.h"

namespace SharingCenter {

// The preset's path, frame, format, rates and names, with the duration of
// seconds.
void FillPresetOutputInfo(SC::OutputInfo& info, const Recipebox::PresetItemRef& preset, float seconds);

}  // namespace SharingCenter
