#pragma once
// Test switches of the preset manager and the call log the export tests read.
#include <functional>
#include <string>
#include <vector>

#include "Recipebox/PresetLoader.h"
#include "qelcore/utility/PlatformString.h"

namespace Recipebox::Testing {

// Off: GetPresetLoader and GetPresetCompiler answer empty.
void SetPresetManagerAvailable(bool available);
// The answer of IsReady.
void SetCompilerReady(bool ready);
// The advanced-settings dialog: by default it copies the preset as a new
// custom file and answers true; a script replaces it.
using AdvancedSettingsScript = std::function<bool(qelcore::utility::PlatformString& presetPath)>;
void SetAdvancedSettingsScript(AdvancedSettingsScript script);
// Makes the next jobs fail with this code after their first step (0: off).
void SetForcedResult(std::uint32_t code);
// Video frames a job renders per step (default 4).
void SetFramesPerStep(int frames);
// A loader GetPresetLoader hands out in place of the one over the folders
// (empty: back to that one).
void SetPresetLoader(PresetLoaderRef loader);
// Back to the defaults.
void Reset();

// One log of the export calls, in order, across the preset manager and the
// export host ("CreateJob(<path>,<workAreaOnly>,<flag>)", "Reset", ...).
void RecordExportCall(std::string call);
std::vector<std::string> GetExportCalls();
void ClearExportCalls();

}  // namespace Recipebox::Testing
