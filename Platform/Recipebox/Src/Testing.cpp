/*
 * Keeps one process-wide Settings object, which the setters here change field by field, and one
 * separate log of export calls. Both are function-local statics, built the first time they are
 * asked for, so neither depends on the order in which source files initialise.
 */
#include <mutex>

#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Settings.h"
#include "qelcore/testing/Recorder.h"

namespace Recipebox {

namespace detail {
Settings& GetSettings() {
    static Settings settings;
    return settings;
}
}  // namespace detail

namespace Testing {

namespace {
qelcore::testing::Recorder<std::string>& Calls() {
    static qelcore::testing::Recorder<std::string> calls;
    return calls;
}
}  // namespace

void SetPresetManagerAvailable(bool available) { detail::GetSettings().available = available; }
void SetCompilerReady(bool ready) { detail::GetSettings().compilerReady = ready; }
void SetAdvancedSettingsScript(AdvancedSettingsScript script) { detail::GetSettings().advancedSettings = std::move(script); }
void SetForcedResult(std::uint32_t code) { detail::GetSettings().forcedResult = code; }
void SetFramesPerStep(int frames) { detail::GetSettings().framesPerStep = frames; }
void SetPresetLoader(PresetLoaderRef loader) { detail::GetSettings().loader = std::move(loader); }
// Assigning a fresh Settings puts every field back to its default and drops the loader and script
// held here. The recorded export calls stay until ClearExportCalls.
void Reset() { detail::GetSettings() = detail::Settings{}; }

void RecordExportCall(std::string call) { Calls().Append(std::move(call)); }
std::vector<std::string> GetExportCalls() { return Calls().Snapshot(); }
void ClearExportCalls() { Calls().Clear(); }

}  // namespace Testing
}  // namespace Recipebox
