#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/TitlesPanel.h"

#include <string_view>

#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/AppliedEffectsPanel.h"
#include "ClipOptionsBay/EffectSliders.h"
#include "ClipOptionsBay/MusicPanel.h"
#include "ClipOptionsBay/TrackMatteSettings.h"

namespace ClipOptionsBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;
constexpr GE::ArrowDirection kUp = GE::kArrowUp;
constexpr GE::ArrowDirection kLeft = GE::kArrowLeft;
constexpr GuidedReaction kButton = GuidedReaction::kPointUntilUsed;
constexpr GuidedReaction kItem = GuidedReaction::kPoint;

// A panel button's step moves on when the button is pressed; an item's
// step when the item lands where it is dragged (the view it lands on
// reports the drop), so the table only points at it. A graphic's drop is
// reported by the Graphics panel: the step that waits for it moves on, the
// others hear of the drop. The Motion controls finish the steps that wait
// for them when used. The tweak-the-
// transition steps are told to the timeline only: the view points at the
// Transition Adjustment panel's Done itself once such a step shows, and
// Done finishes it.
constexpr GE::GuidedMark kClipOptionsMarks[] = {
    {Steps::AddTransition::kHighlightTransitionButton, kButton, kControl_Transitions, kUp},
    {Steps::AddTransition::kOpenTransitionPanel, kItem, "Cross Dissolve", kLeft},
    {Steps::AddTransition::kDragDropTransition, kItem, kControl_TransitionDone, kLeft},
    {Steps::AdjustColorContrast::kHighlightAdjust, kButton, kControl_Adjust, kUp},
    {Steps::AdjustColorContrast::kHighlightLighting, kButton, kControl_AdjustLighting, kUp},
    {Steps::AdjustColorContrast::kTweakLighting, kButton, kControl_LightingThumbnails, kLeft},
    {Steps::AdjustColorContrast::kHighlightColor, kButton, kControl_AdjustColor, kUp},
    {Steps::AdjustColorContrast::kTweakColor, kButton, kControl_ColorThumbnails, kLeft},
    {Steps::GettingStarted::kHighlightTransitionButton, kButton, kControl_Transitions, kUp},
    {Steps::GettingStarted::kOpenTransitionPanel, kItem, "Cross Dissolve", kLeft},
    {Steps::GettingStarted::kDragDropTransition, kItem, kControl_TransitionDone, kLeft},
    {Steps::AddTitle::kHighlightTitleButton, kButton, kControl_Titles, kUp},
    {Steps::AddTitle::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::AddTitle::kApplyTitleStyle, kItem, kTitleStyleForSteps, kLeft},
    {Steps::AnimateGraphics::kHighlightGraphicsButton, kButton, kControl_Graphics, kUp},
    {Steps::AnimateGraphics::kOpenGraphicsPanel, kButton, "Star Badge", kLeft},
    {Steps::AnimateGraphics::kHighlightAppliedEffectsButton, kButton, kControl_AppliedEffects, kUp},
    {Steps::AnimateGraphics::kOpenAppliedEffectsPanel, kButton, kControl_KeyframeControls, kUp},
    {Steps::AnimateGraphics::kHighlightMotionKeyFrameButton, kButton, kControl_ToggleAnimation, kUp},
    {Steps::AnimateGraphics::kHighlightMotionPositionX, kItem, kControl_PositionX, kLeft},
    {Steps::AnimateGraphics::kHighlightCTI, kButton, kControl_MiniTimeline, kUp},
    {Steps::AnimateGraphics::kHighlightPositionKeyFrameButton, kButton, kControl_AddKeyframe, kUp},
    {Steps::AnimateGraphics::kHighlightNewPositionX, kButton, kControl_PositionX, kLeft},
    {Steps::AnimateGraphics::kPreviewAnimation, kItem, kControl_MiniTimeline, kUp},
    {Steps::VideoTitle::kHighlightTitleButton, kButton, kControl_Titles, kUp},
    {Steps::VideoTitle::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::VideoTitle::kHighlightEffectsButton, kButton, kControl_Effects, kUp},
    {Steps::VideoTitle::kOpenEffectsPanel, kItem, "Track Matte Key", kLeft},
    // The Track Matte Key's settings report themselves to the step.
    {Steps::VideoTitle::kTweakTrackMatte, kItem, kControl_Matte, kLeft},
    {Steps::VideoTitle::kTweakTrackMatte, kItem, kControl_Reverse, kLeft},
    {Steps::EffectMask::kHighlightEffectsButton, kButton, kControl_Effects, kUp},
    {Steps::EffectMask::kOpenEffectsPanel, kItem, "Extract", kLeft},
    {Steps::ColorPop::kHighlightEffectsButton, kButton, kControl_Effects, kUp},
    {Steps::ColorPop::kOpenEffectsPanel, kItem, "Crimson Mono", kLeft},
    {Steps::SloMo::kHighlightToolsButton, kButton, kControl_Tools, kUp},
    {Steps::SloMo::kHighlightTRButton, kButton, "Time Remapping", kLeft},
    {Steps::AdjustmentLayer::kHighlightAdjustmentButton, kButton, kControl_Adjust, kUp},
    {Steps::AdjustmentLayer::kHighlightTempTint, kButton, kControl_AdjustTemperature, kUp},
    {Steps::AdjustmentLayer::kOpenAdjustmentPanel, kButton, kControl_TemperaturePresets, kLeft},
    {Steps::MTFreezeFrame::kHighlightTitleButton, kButton, kControl_Titles, kUp},
    {Steps::MTFreezeFrame::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::SocialPostable::kHighlightTitleButton, kButton, kControl_Titles, kUp},
    {Steps::SocialPostable::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::ActionCam::kHighlightToolsButton, kButton, kControl_Tools, kUp},
    {Steps::ActionCam::kHighlightFMButton, kButton, "Trimwise", kLeft},
    {Steps::ActionCam::kHighlightEffectsButton, kButton, kControl_Effects, kUp},
    {Steps::ActionCam::kOpenEffectsPanel, kItem, "Lens Distortion", kLeft},
    {Steps::ActionCam::kHighlightLensDistortion, kItem, kControl_Curvature, kLeft},
    {Steps::ActionCam::kHighlightAdjustmentButton, kButton, kControl_Adjust, kUp},
    {Steps::ActionCam::kHighlightColor, kButton, kControl_AdjustColor, kUp},
    {Steps::ActionCam::kOpenAdjustmentPanel, kButton, kControl_ColorThumbnails, kLeft},
    {Steps::GlassPan::kHighlightGraphicsButton, kButton, kControl_Graphics, kUp},
    {Steps::GlassPan::kOpenGraphicsPanel, kItem, "Glass Panes", kLeft},
    {Steps::GlassPan::kHighlightEffectsButtonMatte, kButton, kControl_Effects, kUp},
    {Steps::GlassPan::kOpenEffectsPanelMatte, kItem, "Track Matte Key", kLeft},
    // Matte first, then Composite Using once a matte is chosen.
    {Steps::GlassPan::kTweakTrackMatte, kItem, kControl_Matte, kLeft},
    {Steps::GlassPan::kTweakTrackMatte, kItem, kControl_CompositeUsing, kLeft},
    {Steps::GlassPan::kHighlightEffectsButtonBlur, kButton, kControl_Effects, kUp},
    {Steps::GlassPan::kOpenEffectsPanelBlur, kItem, "Fast Blur", kLeft},
    {Steps::GlassPan::kAdjustEffectBlur, kItem, kControl_Blurriness, kLeft},
    {Steps::GlassPan::kHighlightAdjustmentButton, kButton, kControl_Adjust, kUp},
    {Steps::GlassPan::kHighlightTempTint, kButton, kControl_AdjustTemperature, kUp},
    {Steps::GlassPan::kOpenAdjustmentPanel, kButton, kControl_TemperaturePresets, kLeft},
    {Steps::LumaKeyTransition::kTransition, kButton, kControl_Transitions, kUp},
    {Steps::LumaKeyTransition::kApplyTransition, kItem, "Gradient Wipe", kLeft},
    {Steps::LumaKeyTransition::kDragDropTransition, kItem, kControl_TransitionDone, kLeft},
    {Steps::SkyReplacement::kHighlightGraphics, kButton, kControl_Graphics, kUp},
    {Steps::SkyReplacement::kOpenGraphicsPanel, kItem, "Drifting Sky", kLeft},
    {Steps::SkyReplacement::kHighlightEffectsPanelFirst, kButton, kControl_Effects, kUp},
    {Steps::SkyReplacement::kOpenEffectsZentrixKey, kItem, "Zentrix Key", kLeft},
    // Its eye dropper's pick on the monitor's picture is reported there;
    // the arrow then moves on to the key's sliders, each reported too.
    {Steps::SkyReplacement::kSelectColorPicker, kItem, kControl_KeyColor, kLeft},
    {Steps::SkyReplacement::kSelectColorPicker, kItem, kControl_Similarity, kLeft},
    {Steps::SkyReplacement::kSelectColorPicker, kItem, kControl_Blend, kLeft},
    {Steps::BackgroundFade::kHighlightAppliedEffectsButton, kButton, kControl_AppliedEffects, kUp},
    {Steps::BackgroundFade::kAdjustScale, kItem, kControl_Scale, kLeft},
    {Steps::BackgroundFade::kHighlightEffectsButtonBlur, kButton, kControl_Effects, kUp},
    {Steps::BackgroundFade::kOpenEffectsPanelBlur, kItem, "Gaussian Blur", kLeft},
    {Steps::BackgroundFade::kAdjustEffectBlur, kItem, kControl_Blurriness, kLeft},
    {Steps::Timelapse::kHighlightTitleButton, kButton, kControl_Titles, kUp},
    {Steps::Timelapse::kOpenTitlePanel, kItem, kTitleTemplateForSteps, kLeft},
    {Steps::Timelapse::kHighlightMusicButton, kButton, kControl_Music, kUp},
    {Steps::Timelapse::kOpenMusicPanel, kItem, kScoreForSteps, kLeft},
    {Steps::AddScore::kHighlightAudioButton, kButton, kControl_Music, kUp},
    {Steps::AddScore::kOpenAudioPanel, kItem, kScoreForSteps, kLeft},
    {Steps::AddNarration::kHighlightToolButton, kButton, kControl_Tools, kUp},
    // The workspace manager finishes this step when it opens the narration
    // panel.
    {Steps::AddNarration::kHighlightNarrationButton, kItem, "Narration", kLeft},
};

}  // namespace

std::span<const GE::GuidedMark> ClipOptionsGuidedMarks() { return kClipOptionsMarks; }

bool DoneFinishesStep(GE::Steps::StepID step) {
    for (const auto& mark : kClipOptionsMarks)
        if (mark.step == step) return std::string_view(mark.control) == kControl_TransitionDone;
    return false;
}

}  // namespace ClipOptionsBay
