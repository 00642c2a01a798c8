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
// preset list and turns Next on (its panel is told the step). The steps that
// change the title's text or how it is set point into the text tool when
// the titler shows (the user opened it: a double click on the title); a
// step with several rows points at the next once its control is set.
constexpr GE::GuidedMark kTitlerMarks[] = {
    {Steps::MTFreezeFrame::kDragDropTitle, GuidedReaction::kPointUntilUsed, kControl_TitleArt, GE::kArrowDown},
    {Steps::MTFreezeFrame::kCustomizeText, GuidedReaction::kPoint, Tesk::kControl_TitleText, GE::kArrowRight},
    {Steps::SocialPostable::kDragDropTitle, GuidedReaction::kPointUntilUsed, kControl_TitleArt, GE::kArrowDown},
    {Steps::SocialPostable::kCustomizeText, GuidedReaction::kPoint, Tesk::kControl_TitleText, GE::kArrowRight},
    {Steps::VideoTitle::kDragDropTitle, GuidedReaction::kPoint, Tesk::kControl_TitleText, GE::kArrowRight},
    {Steps::VideoTitle::kApplyTitleTextProperties, GuidedReaction::kPoint, Tesk::kControl_TitleFont, GE::kArrowRight},
    {Steps::VideoTitle::kApplyTitleTextProperties, GuidedReaction::kPoint, Tesk::kControl_TitleBold, GE::kArrowRight},
    {Steps::VideoTitle::kApplyTitleTextProperties, GuidedReaction::kPoint, Tesk::kControl_TitleSize, GE::kArrowRight},
    {Steps::AddTitle::kDragDropTitle, GuidedReaction::kPoint, Tesk::kControl_TitleText, GE::kArrowRight},
    {Steps::AddTitle::kApplyTitleTextProperties, GuidedReaction::kPoint, Tesk::kControl_TitleFont, GE::kArrowRight},
    {Steps::AddTitle::kApplyTitleTextProperties, GuidedReaction::kPoint, Tesk::kControl_TitleColor, GE::kArrowRight},
    {Steps::AddTitle::kApplyTitleAnimation, GuidedReaction::kPoint, Tesk::kControl_TitleAnimation, GE::kArrowRight},
};

// The steps that show the titler when they are told to it.
constexpr Steps::StepID kOpeningSteps[] = {Steps::MTFreezeFrame::kDragDropTitle, Steps::MTFreezeFrame::kCustomizeText,
                                           Steps::SocialPostable::kDragDropTitle,
                                           Steps::SocialPostable::kCustomizeText};

constexpr Steps::StepID kBackgroundSteps[] = {Steps::MTFreezeFrame::kSelectFreezeFrame,
                                              Steps::SocialPostable::kSelectTransparentBackground};

constexpr BaySupport::ToolSteps kTitlerToolSteps[] = {
    {{Steps::MTFreezeFrame::kDragDropTitle, Steps::MTFreezeFrame::kSelectFreezeFrame},
     Steps::MTFreezeFrame::kOpenTitlePanel, Steps::MTFreezeFrame::kCustomizeText},
    {{Steps::SocialPostable::kDragDropTitle, Steps::SocialPostable::kSelectTransparentBackground},
     Steps::SocialPostable::kOpenTitlePanel, Steps::SocialPostable::kCustomizeText},
};
}  // namespace

std::span<const BackgroundPreset> BackgroundPresets() { return kBackgrounds; }
std::span<const GE::GuidedMark> TitlerGuidedMarks() { return kTitlerMarks; }
std::span<const BaySupport::ToolSteps> TitlerToolSteps() { return kTitlerToolSteps; }

bool WorksAtStep(GE::Steps::StepID step) {
    return OpensAtStep(step) ||
           std::ranges::any_of(kTitlerMarks, [step](const GE::GuidedMark& mark) { return mark.step == step; });
}

Tool ToolOfStep(GE::Steps::StepID step) {
    return std::ranges::find(kBackgroundSteps, step) != std::end(kBackgroundSteps) ? Tool::kBackground : Tool::kText;
}

bool OpensAtStep(GE::Steps::StepID step) {
    return ToolOfStep(step) == Tool::kBackground || std::ranges::find(kOpeningSteps, step) != std::end(kOpeningSteps);
}

}  // namespace TitlerBay
