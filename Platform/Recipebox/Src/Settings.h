#pragma once
// The preset manager's process-wide switches (tests set them).
#include <cstdint>
#include <functional>

#include "Recipebox/PresetLoader.h"
#include "Recipebox/Testing/RecipeboxTesting.h"

namespace Recipebox::detail {

struct Settings {
    bool available = true;
    bool compilerReady = true;
    Testing::AdvancedSettingsScript advancedSettings;
    std::uint32_t forcedResult = 0;
    int framesPerStep = 4;
    PresetLoaderRef loader;
};

Settings& GetSettings();

}  // namespace Recipebox::detail

#include "qelcore/utility/PlatformString.h"

namespace Recipebox {
// The folder of the user's custom presets ("user.presets"; else
// "<vantrelledocuments>Presets/"); empty when neither is known.
qelcore::utility::PlatformString UserPresetRoot();
}  // namespace Recipebox
