#include "HelpPages.h"

#include "CoachMarks/GEStepIDs.h"

namespace GEW {

namespace {

namespace S = GE::Steps;

struct HelpRange {
    S::StepID first;
    S::StepID last;
    Dravo::HelpPageID page;
};

// Steps without a row (among them the switch-view steps of most edits and
// every step of the later edits) open the home page.
constexpr HelpRange kHelpPages[] = {
    {S::AddTransition::kHighlightTransitionButton, S::AddTransition::kHighlightTransitionButton,
     Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
    {S::AddTransition::kDone, S::AddTransition::kDone, Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
    {S::GettingStarted::kHighlightTransitionButton, S::GettingStarted::kHighlightTransitionButton,
     Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
    {S::AddTransition::kOpenTransitionPanel, S::AddTransition::kOpenTransitionPanel,
     Dravo::kHelpVantrelleMirovel120_ApplyTransitionPageID},
    {S::GettingStarted::kOpenTransitionPanel, S::GettingStarted::kOpenTransitionPanel,
     Dravo::kHelpVantrelleMirovel120_ApplyTransitionPageID},
    {S::AddTransition::kDragDropTransition, S::AddTransition::kDragDropTransition,
     Dravo::kHelpVantrelleMirovel120_AdjustTransitionPageID},
    {S::GettingStarted::kDragDropTransition, S::GettingStarted::kDragDropTransition,
     Dravo::kHelpVantrelleMirovel120_AdjustTransitionPageID},
    {S::AdjustColorContrast::kIntroduction, S::AdjustColorContrast::kDone,
     Dravo::kHelpVantrelleMirovel120_AdjustBrightnessPageID},
    {S::GettingStarted::kWelcome, S::GettingStarted::kHighlightZoom, Dravo::kHelpVantrelleMirovel100_GettingStarted},
    {S::GettingStarted::kDone, S::GettingStarted::kDone, Dravo::kHelpVantrelleMirovel100_GettingStarted},
    {S::GettingStarted::kHighlightClipEdges, S::GettingStarted::kHighlightClipEdges,
     Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
    {S::TrimClips::kIntroduction, S::TrimClips::kTrimFromEnd, Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
    {S::TrimClips::kTrimFromMiddle, S::TrimClips::kDone, Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
    {S::GettingStarted::kHighlightSplitIcon, S::GettingStarted::kHighlightSplitIcon,
     Dravo::kHelpVantrelleMirovel120_SplitClipPageID},
    {S::TrimClips::kHighlightSplitIcon, S::TrimClips::kHighlightSplitIcon,
     Dravo::kHelpVantrelleMirovel120_SplitClipPageID},
    {S::GettingStarted::kHighlightPublishPanel, S::GettingStarted::kOpenPublishPanel,
     Dravo::kHelpVantrelleMirovel120_SharePublishPageID},
    {S::GettingStarted::kSaveToLocalComputer, S::GettingStarted::kSaveToLocalComputer,
     Dravo::kHelpVantrelleMirovel120_SharePCPageID},
    {S::AddNarration::kWelcome, S::AddNarration::kDone, Dravo::kHelpVantrelleMirovel120_CreateNarrationPageID},
    {S::AddTitle::kIntroduction, S::AddTitle::kDragDropTitle, Dravo::kHelpVantrelleMirovel120_CreateTitlePageID},
    {S::AddTitle::kDone, S::AddTitle::kDone, Dravo::kHelpVantrelleMirovel120_CreateTitlePageID},
    {S::AddTitle::kApplyTitleStyle, S::AddTitle::kApplyTitleStyle,
     Dravo::kHelpVantrelleMirovel120_ApplyStylesTitlePageID},
    {S::AddTitle::kApplyTitleTextProperties, S::AddTitle::kApplyTitleAnimation,
     Dravo::kHelpVantrelleMirovel120_EditFormatTitlePageID},
    {S::AddPip::kWelcome, S::AddPip::kDone, Dravo::kHelpVantrelleMirovel120_CreatePIPPageID},
    {S::AddScore::kWelcome, S::AddScore::kDone, Dravo::kHelpVantrelleMirovel120_AddingScorePageID},
    {S::AnimateGraphics::kIntroduction, S::AnimateGraphics::kDone,
     Dravo::kHelpVantrelleMirovel120_AnimateGraphicsPageID},
    {S::VideoTitle::kIntroduction, S::VideoTitle::kDone, Dravo::kHelpVantrelleMirovel130_AddingVideoInTitlePageID},
    {S::EffectMask::kWelcome, S::EffectMask::kDone, Dravo::kHelpVantrelleMirovel130_AddingEffectsMaskPageID},
    {S::ColorPop::kWelcome, S::ColorPop::kDone, Dravo::kHelpVantrelleMirovel130_AddColorPopPageID},
    {S::SloMo::kWelcome, S::SloMo::kDone, Dravo::kHelpVantrelleMirovel130_SloMoPageID},
    {S::AdjustmentLayer::kWelcome, S::AdjustmentLayer::kDone, Dravo::kHelpVantrelleMirovel15_AdjustmentLayerPageID},
    {S::Timelapse::kWelcome, S::Timelapse::kDone, Dravo::kHelpVantrelleMirovel20_TimelapseGELearnMorePageID},
    {S::AddSortedMedia::kSpan.first, S::AddSortedMedia::kSpan.last, Dravo::kHelpVantrelleMirovel120_AddMediaPageID},
    {S::AddMedia::kSpan.first, S::AddMedia::kSpan.last, Dravo::kHelpVantrelleMirovel120_AddMediaPageID},
};

}  // namespace

Dravo::HelpPageID HelpPageOfStep(std::uint32_t step) {
    for (const auto& range : kHelpPages)
        if (step >= range.first && step <= range.last) return range.page;
    return Dravo::kHelpVantrelleMirovel40_HomePageID;
}

}  // namespace GEW
