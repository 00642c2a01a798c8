#pragma once
// Test set-up of the tool back-end stand-ins (Dravo/ToolBE.h): what a back
// end offers and answers, and what it was asked. Calls are also recorded in
// the call log (Dravo/Testing/CallLog.h) as "BackgroundToolBE::…",
// "TextToolBE::…", "ImageToolBE::…", "TitleShapeToolBE::…".
#include <cstdint>
#include <utility>
#include <vector>

#include "Dravo/ToolBE.h"

namespace Dravo::Testing {

// A preset record with those four texts.
BE::Ref<IToolBEPreset> MakeToolBEPreset(const qelcore::utility::PlatformString& name,
                                        const qelcore::utility::PlatformString& effectsPresetFileName = {},
                                        const qelcore::utility::PlatformString& presetFileName = {},
                                        const qelcore::utility::PlatformString& referencePath = {});

// The state of one stand-in back end; tests change it freely.
struct ToolBEState {
    qelcore::utility::Guid guid;  // what GetToolBEGuid answers (the class id at first)
    std::vector<BE::Ref<>> presets;
    std::int32_t currentIndex = -1;
    bool refuseApply = false;  // every apply fails
    // Every apply asked for (index, refresh), refused ones too.
    std::vector<std::pair<std::int32_t, bool>> applies;
    EffectPresetParsingCallback parsingCallback = nullptr;
    // What the parsing callback gave for the last applied preset's effects
    // bin (BE::TreeFactory::LoadTree of the reference folder + effects file).
    std::vector<BE::Ref<BE::IFilterPreset>> parsedPresets;
    std::vector<BE::Ref<Varn::IFilterModule>> parsedModules;
    bool lastParseResult = false;

    // Background: the type each preset gives (by index; missing ones give
    // kBackgroundToolBEPresetType_None), the opacity an applied preset sets
    // (missing: unchanged), the freeze-frame state and the opacity now.
    std::vector<BackgroundToolBEPresetType> presetTypes;
    std::vector<float> presetOpacities;
    bool freezeFrameWorkflowEnabled = true;
    float opacity = 100.0f;
    std::int32_t colorMatteChanges = 0;

    // Text.
    std::vector<qelcore::utility::PlatformString> animations;
    std::vector<qelcore::utility::PlatformString> styles;
    std::int32_t refreshes = 0;
};

// The state behind a stand-in back end (null for any other object).
ToolBEState* GetToolBEState(const BE::Ref<>& backEnd);

}  // namespace Dravo::Testing
