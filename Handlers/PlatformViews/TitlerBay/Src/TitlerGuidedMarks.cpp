#include "TitlerBay/TitlerControls.h"

#include <algorithm>

#include "CoachMarks/GEStepIDs.h"
#include "Tesk/TitlePropertiesPanel.h"

namespace TitlerBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

constexpr BackgroundPreset kBackgrounds[] = {
    {"$$$/RichTitleTemplate/BackgroundTool/Transparent/DisplayName=Transparent",
     Dravo::kBackgroundToolBEPresetType_Transparent, 0x00000000u},
    {"$$$/RichTitleTemplate/BackgroundTool/ColorMatte/DisplayName=Color Matte",
     Dravo::kBackgroundToolBEPresetType_ColorMatte, 0xFF1E3A5Fu},
    {"$$$/RichTitleTemplate/BackgroundTool/FreezeFrame/DisplayName=Freeze Frame",
     Dravo::kBackgroundToolBEPresetType_FreezeFrame, 0x00000000u},
};

// The background steps are the background tool's own: it points at its
// preset list and turns Next on (its panel is told the step).
constexpr GE::GuidedMark kTitlerMarks[] = {
    {Steps::MTFreezeFrame::kDragDropTitle, GuidedReaction::kPointUntilUsed, kControl_TitleArt, GE::kArrowDown},
    {Steps::MTFreezeFrame::kCustomizeText, GuidedReaction::kPoint, Tesk::kControl_TitleText, GE::kArrowRight},
    {Steps::SocialPostable::kDragDropTitle, GuidedReaction::kPointUntilUsed, kControl_TitleArt, GE::kArrowDown},
    {Steps::SocialPostable::kCustomizeText, GuidedReaction::kPoint, Tesk::kControl_TitleText, GE::kArrowRight},
};

constexpr Steps::StepID kBackgroundSteps[] = {Steps::MTFreezeFrame::kSelectFreezeFrame,
                                              Steps::SocialPostable::kSelectTransparentBackground};
}  // namespace

std::span<const BackgroundPreset> BackgroundPresets() { return kBackgrounds; }
std::span<const GE::GuidedMark> TitlerGuidedMarks() { return kTitlerMarks; }

Tool ToolOfStep(GE::Steps::StepID step) {
    return std::ranges::find(kBackgroundSteps, step) != std::end(kBackgroundSteps) ? Tool::kBackground : Tool::kText;
}

bool OpensAtStep(GE::Steps::StepID step) {
    return ToolOfStep(step) == Tool::kBackground ||
           std::ranges::any_of(kTitlerMarks, [step](const GE::GuidedMark& m) { return m.step == step; });
}

}  // namespace TitlerBay
