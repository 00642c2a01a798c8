#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/TitlesPanel.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/AppliedEffectsPanel.h"
#include "ClipOptionsBay/EffectSliders.h"
#include "ClipOptionsBay/HslTuner.h"
#include "ClipOptionsBay/MusicPanel.h"
#include "ClipOptionsBay/TrackMatteSettings.h"
#include "ClipOptionsBay/TransitionAdjustPanel.h"

namespace ClipOptionsBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;
constexpr GE::ArrowDirection kUp = GE::kArrowUp;
// The panel buttons stand on the action bar, at the bottom of the
// workspace, too (ClipOptionsGuide): the arrow comes from above them.
constexpr GE::ArrowDirection kDown = GE::kArrowDown;
constexpr GE::ArrowDirection kLeft = GE::kArrowLeft;
constexpr GuidedReaction kButton = GuidedReaction::kPointUntilUsed;
constexpr GuidedReaction kItem = GuidedReaction::kPoint;
// Next at a step that waits for the view: a button that opens a panel or
// starts a tool is clicked, as the user would; the steps that wait for a
// choice (an item, a preset, a value) keep waiting for it.
constexpr GE::GuidedNext kClicks = GE::GuidedNext::kClick;

// A panel button's step moves on when the button is pressed; an item's
// step when the item lands where it is dragged (the view it lands on
// reports the drop), so the table only points at it. A graphic's drop is
// reported by the Graphics panel: the step that waits for it moves on, the
// others hear of the drop. The Motion controls finish the steps that wait
// for them when used. The tweak-the-
// transition steps are told to the timeline only: the view points into the
// Transition Adjustment panel itself once such a step shows; Done (or, for
// the wipe's step, its settings in turn and then Apply) finishes it.
constexpr GE::GuidedMark kClipOptionsMarks[] = {
    {Steps::AddTransition::kHighlightTransitionButton, kButton, kControl_Transitions, kDown, kClicks},
    {Steps::AddTransition::kOpenTransitionPanel, kItem, "Cross Dissolve", kLeft},
    {Steps::AddTransition::kDragDropTransition, kItem, kControl_TransitionDone, kLeft},
    {Steps::AdjustColorContrast::kHighlightAdjust, kButton, kControl_Adjust, kDown, kClicks},
    {Steps::AdjustColorContrast::kHighlightLighting, kButton, kControl_AdjustLighting, kUp, kClicks},
    {Steps::AdjustColorContrast::kTweakLighting, kButton, kControl_LightingThumbnails, kLeft},
    {Steps::AdjustColorContrast::kHighlightColor, kButton, kControl_AdjustColor, kUp, kClicks},
    {Steps::AdjustColorContrast::kTweakColor, kButton, kControl_ColorThumbnails, kLeft},
    {Steps::GettingStarted::kHighlightTransitionButton, kButton, kControl_Transitions, kDown, kClicks},
    {Steps::GettingStarted::kOpenTransitionPanel, kItem, "Cross Dissolve", kLeft},
    {Steps::GettingStarted::kDragDropTransition, kItem, kControl_TransitionDone, kLeft},
    {Steps::AddTitle::kHighlightTitleButton, kButton, kControl_Titles, kDown, kClicks},
    {Steps::AddTitle::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::AddTitle::kApplyTitleStyle, kItem, kTitleStyleForSteps, kLeft},
    {Steps::AnimateGraphics::kHighlightGraphicsButton, kButton, kControl_Graphics, kDown, kClicks},
    {Steps::AnimateGraphics::kOpenGraphicsPanel, kButton, "Star Badge", kLeft},
    {Steps::AnimateGraphics::kHighlightAppliedEffectsButton, kButton, kControl_AppliedEffects, kUp, kClicks},
    {Steps::AnimateGraphics::kOpenAppliedEffectsPanel, kButton, kControl_KeyframeControls, kUp, kClicks},
    {Steps::AnimateGraphics::kHighlightMotionKeyFrameButton, kButton, kControl_ToggleAnimation, kUp, kClicks},
    {Steps::AnimateGraphics::kHighlightMotionPositionX, kItem, kControl_PositionX, kLeft},
    {Steps::AnimateGraphics::kHighlightCTI, kButton, kControl_MiniTimeline, kUp},
    {Steps::AnimateGraphics::kHighlightPositionKeyFrameButton, kButton, kControl_AddKeyframe, kUp, kClicks},
    {Steps::AnimateGraphics::kHighlightNewPositionX, kButton, kControl_PositionX, kLeft},
    {Steps::AnimateGraphics::kPreviewAnimation, kItem, kControl_MiniTimeline, kUp},
    {Steps::VideoTitle::kHighlightTitleButton, kButton, kControl_Titles, kDown, kClicks},
    {Steps::VideoTitle::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::VideoTitle::kHighlightEffectsButton, kButton, kControl_Effects, kDown, kClicks},
    {Steps::VideoTitle::kOpenEffectsPanel, kItem, "Track Matte Key", kLeft},
    // Come back to from the key's settings: Applied Effects opens them again.
    {Steps::VideoTitle::kDragDropEffects, kButton, kControl_AppliedEffects, kUp, kClicks},
    // The Track Matte Key's settings report themselves to the step.
    {Steps::VideoTitle::kTweakTrackMatte, kItem, kControl_Matte, kLeft},
    {Steps::VideoTitle::kTweakTrackMatte, kItem, kControl_Reverse, kLeft},
    {Steps::EffectMask::kHighlightEffectsButton, kButton, kControl_Effects, kDown, kClicks},
    {Steps::EffectMask::kOpenEffectsPanel, kItem, "Extract", kLeft},
    {Steps::ColorPop::kHighlightEffectsButton, kButton, kControl_Effects, kDown, kClicks},
    {Steps::ColorPop::kOpenEffectsPanel, kItem, "Crimson Mono", kLeft},
    // The tuner of the clip's Crimson Mono, in Applied Effects: its heading
    // opens it; then its Saturation tab, then the colours' sliders, which
    // finish the step once every colour's saturation but one is lowered.
    {Steps::ColorPop::kHighlightHSLTuner, kButton, kControl_HslTuner, kLeft, kClicks},
    {Steps::ColorPop::kTweakHSLTuner, kItem, kControl_TunerSaturation, kLeft},
    {Steps::ColorPop::kTweakHSLTuner, kButton, kControl_TunerColors, kLeft},
    {Steps::SloMo::kHighlightToolsButton, kButton, kControl_Tools, kDown, kClicks},
    {Steps::SloMo::kHighlightTRButton, kButton, "Time Remapping", kLeft, kClicks},
    {Steps::AdjustmentLayer::kHighlightAdjustmentButton, kButton, kControl_Adjust, kDown, kClicks},
    {Steps::AdjustmentLayer::kHighlightTempTint, kButton, kControl_AdjustTemperature, kUp, kClicks},
    {Steps::AdjustmentLayer::kOpenAdjustmentPanel, kButton, kControl_TemperaturePresets, kLeft},
    {Steps::MTFreezeFrame::kHighlightTitleButton, kButton, kControl_Titles, kDown, kClicks},
    {Steps::MTFreezeFrame::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::SocialPostable::kHighlightTitleButton, kButton, kControl_Titles, kDown, kClicks},
    {Steps::SocialPostable::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::ActionCam::kHighlightToolsButton, kButton, kControl_Tools, kDown, kClicks},
    {Steps::ActionCam::kHighlightFMButton, kButton, "Trimwise", kLeft, kClicks},
    {Steps::ActionCam::kHighlightEffectsButton, kButton, kControl_Effects, kDown, kClicks},
    {Steps::ActionCam::kOpenEffectsPanel, kItem, "Lens Distortion", kLeft},
    {Steps::ActionCam::kHighlightLensDistortion, kItem, kControl_Curvature, kLeft},
    {Steps::ActionCam::kHighlightAdjustmentButton, kButton, kControl_Adjust, kDown, kClicks},
    {Steps::ActionCam::kHighlightColor, kButton, kControl_AdjustColor, kUp, kClicks},
    {Steps::ActionCam::kOpenAdjustmentPanel, kButton, kControl_ColorThumbnails, kLeft},
    {Steps::GlassPan::kHighlightGraphicsButton, kButton, kControl_Graphics, kDown, kClicks},
    {Steps::GlassPan::kOpenGraphicsPanel, kItem, "Glass Panes", kLeft},
    {Steps::GlassPan::kHighlightEffectsButtonMatte, kButton, kControl_Effects, kDown, kClicks},
    {Steps::GlassPan::kOpenEffectsPanelMatte, kItem, "Track Matte Key", kLeft},
    // Matte first, then Composite Using once a matte is chosen.
    {Steps::GlassPan::kTweakTrackMatte, kItem, kControl_Matte, kLeft},
    {Steps::GlassPan::kTweakTrackMatte, kItem, kControl_CompositeUsing, kLeft},
    {Steps::GlassPan::kHighlightEffectsButtonBlur, kButton, kControl_Effects, kDown, kClicks},
    {Steps::GlassPan::kOpenEffectsPanelBlur, kItem, "Fast Blur", kLeft},
    {Steps::GlassPan::kAdjustEffectBlur, kItem, kControl_Blurriness, kLeft},
    {Steps::GlassPan::kHighlightAdjustmentButton, kButton, kControl_Adjust, kDown, kClicks},
    {Steps::GlassPan::kHighlightTempTint, kButton, kControl_AdjustTemperature, kUp, kClicks},
    {Steps::GlassPan::kOpenAdjustmentPanel, kButton, kControl_TemperaturePresets, kLeft},
    {Steps::LumaKeyTransition::kTransition, kButton, kControl_Transitions, kDown, kClicks},
    {Steps::LumaKeyTransition::kApplyTransition, kItem, "Gradient Wipe", kLeft},
    {Steps::LumaKeyTransition::kDragDropTransition, kItem, kControl_TransitionLonger, kLeft},
    {Steps::LumaKeyTransition::kDragDropTransition, kItem, kControl_TransitionMore, kLeft},
    {Steps::LumaKeyTransition::kDragDropTransition, kItem, kControl_BetweenClips, kLeft},
    {Steps::LumaKeyTransition::kDragDropTransition, kButton, kControl_TransitionApply, kLeft},
    {Steps::SkyReplacement::kHighlightGraphics, kButton, kControl_Graphics, kDown, kClicks},
    {Steps::SkyReplacement::kOpenGraphicsPanel, kItem, "Drifting Sky", kLeft},
    {Steps::SkyReplacement::kHighlightEffectsPanelFirst, kButton, kControl_Effects, kDown, kClicks},
    {Steps::SkyReplacement::kOpenEffectsZentrixKey, kItem, "Zentrix Key", kLeft},
    // Its eye dropper's pick on the monitor's picture is reported there;
    // the arrow then moves on to the key's sliders, each reported too.
    {Steps::SkyReplacement::kSelectColorPicker, kItem, kControl_KeyColor, kLeft},
    {Steps::SkyReplacement::kSelectColorPicker, kItem, kControl_Similarity, kLeft},
    {Steps::SkyReplacement::kSelectColorPicker, kItem, kControl_Blend, kLeft},
    {Steps::BackgroundFade::kHighlightAppliedEffectsButton, kButton, kControl_AppliedEffects, kUp, kClicks},
    {Steps::BackgroundFade::kAdjustScale, kItem, kControl_Scale, kLeft},
    {Steps::BackgroundFade::kHighlightEffectsButtonBlur, kButton, kControl_Effects, kDown, kClicks},
    {Steps::BackgroundFade::kOpenEffectsPanelBlur, kItem, "Gaussian Blur", kLeft},
    {Steps::BackgroundFade::kAdjustEffectBlur, kItem, kControl_Blurriness, kLeft},
    {Steps::Timelapse::kHighlightTitleButton, kButton, kControl_Titles, kDown, kClicks},
    {Steps::Timelapse::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::Timelapse::kHighlightMusicButton, kButton, kControl_Music, kDown, kClicks},
    {Steps::Timelapse::kOpenMusicPanel, kItem, kScoreForSteps, kLeft},
    {Steps::AddScore::kHighlightAudioButton, kButton, kControl_Music, kDown, kClicks},
    {Steps::AddScore::kOpenAudioPanel, kItem, kScoreForSteps, kLeft},
    {Steps::AddNarration::kHighlightToolButton, kButton, kControl_Tools, kDown, kClicks},
    // The workspace manager finishes this step when it opens the narration
    // panel.
    {Steps::AddNarration::kHighlightNarrationButton, kItem, "Narration", kLeft, kClicks},
};

// The animated graphics' drop asks for "a graphic"; the glass pane and the
// animated sky need the one they point at (a matte, a background).
constexpr GE::Steps::StepID kAnyGraphicSteps[] = {Steps::AnimateGraphics::kOpenGraphicsPanel};

constexpr GE::Steps::StepID kTitlerSteps[] = {
    Steps::VideoTitle::kApplyTitleTextProperties,
    Steps::AddTitle::kApplyTitleTextProperties,
    Steps::AddTitle::kApplyTitleAnimation,
};

}  // namespace

std::span<const GE::GuidedMark> ClipOptionsGuidedMarks() { return kClipOptionsMarks; }

bool SetsTheTitleInTheTitler(GE::Steps::StepID step) {
    return std::find(std::begin(kTitlerSteps), std::end(kTitlerSteps), step) != std::end(kTitlerSteps);
}

bool TakesAnyGraphic(GE::Steps::StepID step) {
    return std::find(std::begin(kAnyGraphicSteps), std::end(kAnyGraphicSteps), step) != std::end(kAnyGraphicSteps);
}

bool AdjustsTransition(GE::Steps::StepID step) {
    static constexpr std::string_view kAdjustControls[] = {
        kControl_TransitionDone, kControl_TransitionLonger, kControl_TransitionMore, kControl_BetweenClips,
        kControl_TransitionApply};
    for (const auto& mark : kClipOptionsMarks)
        if (mark.step == step)
            return std::find(std::begin(kAdjustControls), std::end(kAdjustControls), mark.control) !=
                   std::end(kAdjustControls);
    return false;
}

}  // namespace ClipOptionsBay
