/*
 * Ties each guided edit to its class, factory function, step span and, where it has them, its
 * command, usage action, help pages and catalogue card, and looks rows up by command id. The help
 * and card constants come first because the rows of kDescriptions point at them instead of copying
 * them. All of these tables have static storage, so the spans and pointers handed out stay valid
 * for the whole run. A compile-time check over the finished table rejects a usage action that is
 * unknown or used twice. At run time DescriptionOf scans the rows, and UsageOf builds on it.
 */
#include "EditDescriptions.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/GuidedEdits.h"

namespace GEW {

namespace {

namespace S = GE::Steps;
namespace U = GE::UsageActions;

// Each edit's help pages, in the order they are looked up; a step without
// a range (among them the switch-view steps of most edits and every step of
// the later edits) opens the home page.
constexpr HelpRange kAddTransitionHelp[] = {
    {S::AddTransition::kHighlightTransitionButton, S::AddTransition::kHighlightTransitionButton,
     Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
    {S::AddTransition::kDone, S::AddTransition::kDone, Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
    {S::AddTransition::kOpenTransitionPanel, S::AddTransition::kOpenTransitionPanel,
     Dravo::kHelpVantrelleMirovel120_ApplyTransitionPageID},
    {S::AddTransition::kDragDropTransition, S::AddTransition::kDragDropTransition,
     Dravo::kHelpVantrelleMirovel120_AdjustTransitionPageID},
};
// Both ends of a range count, so a single step is written with first equal to last, as kDone is
// here, while kWelcome to kHighlightZoom takes in whatever lies between. A range rests on the
// numeric order of the step ids: a step inserted between two ends in the id list joins that range
// without a change here. This edit touches several subjects, so its steps lead to several pages.
constexpr HelpRange kGettingStartedHelp[] = {
    {S::GettingStarted::kHighlightTransitionButton, S::GettingStarted::kHighlightTransitionButton,
     Dravo::kHelpVantrelleMirovel120_TransitionBasicsPageID},
    {S::GettingStarted::kOpenTransitionPanel, S::GettingStarted::kOpenTransitionPanel,
     Dravo::kHelpVantrelleMirovel120_ApplyTransitionPageID},
    {S::GettingStarted::kDragDropTransition, S::GettingStarted::kDragDropTransition,
     Dravo::kHelpVantrelleMirovel120_AdjustTransitionPageID},
    {S::GettingStarted::kWelcome, S::GettingStarted::kHighlightZoom, Dravo::kHelpVantrelleMirovel100_GettingStarted},
    {S::GettingStarted::kDone, S::GettingStarted::kDone, Dravo::kHelpVantrelleMirovel100_GettingStarted},
    {S::GettingStarted::kHighlightClipEdges, S::GettingStarted::kHighlightClipEdges,
     Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
    {S::GettingStarted::kHighlightSplitIcon, S::GettingStarted::kHighlightSplitIcon,
     Dravo::kHelpVantrelleMirovel120_SplitClipPageID},
    {S::GettingStarted::kHighlightPublishPanel, S::GettingStarted::kOpenPublishPanel,
     Dravo::kHelpVantrelleMirovel120_SharePublishPageID},
    {S::GettingStarted::kSaveToLocalComputer, S::GettingStarted::kSaveToLocalComputer,
     Dravo::kHelpVantrelleMirovel120_SharePCPageID},
};
// One range from the introduction to the end is enough when each step in it shares a page. It
// holds only as long as kIntroduction stays the lowest and kDone the highest id of the steps
// meant.
constexpr HelpRange kAdjustColorContrastHelp[] = {
    {S::AdjustColorContrast::kIntroduction, S::AdjustColorContrast::kDone,
     Dravo::kHelpVantrelleMirovel120_AdjustBrightnessPageID},
};
// The trimming page is given in two ranges instead of one from kIntroduction to kDone. A step
// whose id lies between kTrimFromEnd and kTrimFromMiddle is therefore not drawn into it and needs
// a row of its own, or it opens the home page.
constexpr HelpRange kTrimClipsHelp[] = {
    {S::TrimClips::kIntroduction, S::TrimClips::kTrimFromEnd, Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
    {S::TrimClips::kTrimFromMiddle, S::TrimClips::kDone, Dravo::kHelpVantrelleMirovel120_TrimClipPageID},
    {S::TrimClips::kHighlightSplitIcon, S::TrimClips::kHighlightSplitIcon,
     Dravo::kHelpVantrelleMirovel120_SplitClipPageID},
};
// Starts at kWelcome where some other edits start at kIntroduction; the name of the first step
// differs between edits, so copy it from the edit's own step ids.
constexpr HelpRange kAddNarrationHelp[] = {
    {S::AddNarration::kWelcome, S::AddNarration::kDone, Dravo::kHelpVantrelleMirovel120_CreateNarrationPageID},
};
// Three pages share this edit: creating the title, applying a style and formatting it. The last
// range runs from the text properties to the animation step, so both open the formatting page.
// kDone goes back to the creating page and so needs its own row.
constexpr HelpRange kAddTitleHelp[] = {
    {S::AddTitle::kIntroduction, S::AddTitle::kDragDropTitle, Dravo::kHelpVantrelleMirovel120_CreateTitlePageID},
    {S::AddTitle::kDone, S::AddTitle::kDone, Dravo::kHelpVantrelleMirovel120_CreateTitlePageID},
    {S::AddTitle::kApplyTitleStyle, S::AddTitle::kApplyTitleStyle,
     Dravo::kHelpVantrelleMirovel120_ApplyStylesTitlePageID},
    {S::AddTitle::kApplyTitleTextProperties, S::AddTitle::kApplyTitleAnimation,
     Dravo::kHelpVantrelleMirovel120_EditFormatTitlePageID},
};
constexpr HelpRange kAddPipHelp[] = {
    {S::AddPip::kWelcome, S::AddPip::kDone, Dravo::kHelpVantrelleMirovel120_CreatePIPPageID},
};
constexpr HelpRange kAddScoreHelp[] = {
    {S::AddScore::kWelcome, S::AddScore::kDone, Dravo::kHelpVantrelleMirovel120_AddingScorePageID},
};
constexpr HelpRange kAnimateGraphicsHelp[] = {
    {S::AnimateGraphics::kIntroduction, S::AnimateGraphics::kDone,
     Dravo::kHelpVantrelleMirovel120_AnimateGraphicsPageID},
};
// The page constants carry different number groups in their names (120, 130, 15 and 20 among
// them), so take the constant as a whole when adding a row; the number does not follow from the
// neighbouring rows.
constexpr HelpRange kVideoTitleHelp[] = {
    {S::VideoTitle::kIntroduction, S::VideoTitle::kDone, Dravo::kHelpVantrelleMirovel130_AddingVideoInTitlePageID},
};
constexpr HelpRange kEffectMaskHelp[] = {
    {S::EffectMask::kWelcome, S::EffectMask::kDone, Dravo::kHelpVantrelleMirovel130_AddingEffectsMaskPageID},
};
constexpr HelpRange kColorPopHelp[] = {
    {S::ColorPop::kWelcome, S::ColorPop::kDone, Dravo::kHelpVantrelleMirovel130_AddColorPopPageID},
};
// The row of GETimeRemapping uses this range. Steps, help and usage action of that edit go by
// SloMo, its class and command by TimeRemapping.
constexpr HelpRange kSloMoHelp[] = {
    {S::SloMo::kWelcome, S::SloMo::kDone, Dravo::kHelpVantrelleMirovel130_SloMoPageID},
};
constexpr HelpRange kAdjustmentLayerHelp[] = {
    {S::AdjustmentLayer::kWelcome, S::AdjustmentLayer::kDone, Dravo::kHelpVantrelleMirovel15_AdjustmentLayerPageID},
};
constexpr HelpRange kTimelapseHelp[] = {
    {S::Timelapse::kWelcome, S::Timelapse::kDone, Dravo::kHelpVantrelleMirovel20_TimelapseGELearnMorePageID},
};
// Uses the edit's own span, so each step it has opens the page, and a change of the span in the
// step ids carries over without an edit here. The other ranges name their end steps and have to be
// kept in step by hand.
constexpr HelpRange kAddSortedMediaHelp[] = {
    {S::AddSortedMedia::kSpan.first, S::AddSortedMedia::kSpan.last, Dravo::kHelpVantrelleMirovel120_AddMediaPageID},
};
// Opens the same page as the sorted variant above. The two stay separate arrays because the step
// ids of the two edits come from different spans.
constexpr HelpRange kAddMediaHelp[] = {
    {S::AddMedia::kSpan.first, S::AddMedia::kSpan.last, Dravo::kHelpVantrelleMirovel120_AddMediaPageID},
};

// The catalogue's cards. The key suffixes differ from card to card and are
// the dictionaries' own.
constexpr CatalogueCard kGettingStartedCard{
    GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowTab/GettingStarted1/TitleStr=Get started",
    "$$$/CoachMarks/WorkflowTab/GettingStarted1/DescStr=Add clips, arrange them to form a sequence, clean them up, "
    "and save them as a movie.",
    "E_GettingStarted.png", nullptr};
// Title and description each hold a dictionary key and the default text in one string, parted by
// the equals sign. Rewording the default leaves the key as it was; changing anything before the
// equals sign makes it a different key.
constexpr CatalogueCard kTrimClipsCard{
    GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowTab/TrimClips1/TitleStr=Trim and split clips",
    "$$$/CoachMarks/WorkflowTab/TrimClips1/DescStr=Remove unwanted frames from a clip by trimming the ends or "
    "splitting it.",
    "E_LearningTrim.png", nullptr};
constexpr CatalogueCard kAddTransitionCard{
    GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowTab/AddTransition1/TitleStr=Add transitions between clips",
    "$$$/CoachMarks/WorkflowTab/AddTransition1/DescStr=Smooth out jumps between clips with simple transitions that "
    "add interest and drama to your movie.",
    "E_LearningTransition.png", nullptr};
constexpr CatalogueCard kAddTitleCard{
    GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowTab/AddTitle1/TitleStr=Add titles",
    "$$$/CoachMarks/WorkflowTab/AddTitle1/DescStr=Add, animate, and edit titles to liven up your movie.",
    "E_LearningTitle.png", nullptr};
constexpr CatalogueCard kAdjustColorContrastCard{
    GE::kCmdGECategoryBasics,
    "$$$/CoachMarks/WorkflowTab/AdjustColorContrast1/TitleStr=Fix brightness, color, and contrast",
    "$$$/CoachMarks/WorkflowTab/AdjustColorContrast1/DescStr=Fix a dull video clip by adjusting the brightness, "
    "color, and contrast.",
    "E_LearningAdjust.png", nullptr};
// Last card of the basics category. The category is stored in the card and the position comes from
// the row order in kDescriptions, so moving a card to another category means changing the field
// here and moving its row too.
constexpr CatalogueCard kAdjustmentLayerCard{
    GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowTab/AdjustmentLayer1/TitleStr=Add an adjustment layer",
    "$$$/CoachMarks/WorkflowTab/AdjustmentLayer1/DescStr=Apply the same adjustments or effects to multiple clips.",
    "E_BatchAdjustLayer.png", nullptr};
// One of the three cards with a switch name, so it can be withdrawn through that debug switch. The
// edit goes by LumaKeyTransition in its class and steps, but by kLumaFade in its usage action.
constexpr CatalogueCard kLumaKeyTransitionCard{
    GE::kCmdGECategoryVideoAdjustments,
    "$$$/CoachMarks/WorkflowTab/LumaKeyTransition/TitleStr=Luma Fade Transition Effect",
    "$$$/CoachMarks/WorkflowTab/LumaKeyTransition/DescStr=Use a photo as part of a Gradient Wipe Transition to create "
    "a cool transition effect.",
    "E_LearningLumaKey.png", "GELumaKeyTransition"};
// The null switch name means that no debug switch governs this card, so it is offered
// unconditionally as far as the switch goes.
constexpr CatalogueCard kColorPopCard{
    GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowTab/ColorPop1/TitleStr=Color Pop",
    "$$$/CoachMarks/WorkflowTab/ColorPop1/DescStr=Highlight a single color and make the rest black and white.",
    "E_ColorPop_thumb.png", nullptr};
constexpr CatalogueCard kAnimateGraphicsCard{
    GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowTab/AnimateGraphics1/TitleStr=Animate graphics",
    "$$$/CoachMarks/WorkflowTab/AnimateGraphics1/DescStr=Add graphics and use keyframing for animation.",
    "E_LearningAnimation.png", nullptr};
constexpr CatalogueCard kActionCamCard{
    GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowTab/ActionCamTitle1/TitleStr=Fix action cam footage",
    "$$$/CoachMarks/WorkflowTab/ActionCamTitle1/DescStr=Expertly trim, correct color, and fix lens distortions in "
    "your action cam footage.",
    "E_ActionCam.png", nullptr};
// Users see this edit as Fill Frame and its usage action is kFillFrame, while command, class id
// and steps say BackgroundFade. Search for both names when tracing it. Its switch name equals its
// class name, as with the other two cards that have one.
constexpr CatalogueCard kBackgroundFadeCard{
    GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowTab/BackgroundFadeEffect/TitleStr=Fill Frame",
    "$$$/CoachMarks/WorkflowTab/BackgroundFadeEffect/DescStr=Fill in the black bars at the edges to match your video "
    "frame.",
    "E_LearningFillBlackBars.png", "GEBackgroundFadeEffect"};
// The title key ends in PipStr here, not TitleStr, so the keys cannot be built from the edit's
// name by a pattern.
constexpr CatalogueCard kAddPipCard{
    GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowTab/AddPip1/PipStr=Create a picture-in-picture effect",
    "$$$/CoachMarks/WorkflowTab/AddPip1/DescStr=Place one video clip on top of another to create a "
    "picture-in-picture (PIP) effect.",
    "E_LearningPip.png", nullptr};
constexpr CatalogueCard kAddNarrationCard{
    GE::kCmdGECategoryAudioAdjustments, "$$$/CoachMarks/WorkflowTab/AddNarration1/TitleStr=Add narration",
    "$$$/CoachMarks/WorkflowTab/AddNarration1/DescStr=Record and add narration to your movie.",
    "E_LearningNarration.png", nullptr};
// Ends in ScoreStr for the same reason as the PIP card: the key has to match the dictionary entry
// letter for letter.
constexpr CatalogueCard kAddScoreCard{
    GE::kCmdGECategoryAudioAdjustments, "$$$/CoachMarks/WorkflowTab/AddScore1/ScoreStr=Add a musical score",
    "$$$/CoachMarks/WorkflowTab/AddScore1/DescStr=Enhance the mood of your movie by adding a musical score.",
    "E_LearningScore.png", nullptr};
constexpr CatalogueCard kVideoTitleCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/VideoTitle1/TitleStr=Put a video inside your title",
    "$$$/CoachMarks/WorkflowTab/VideoTitle1/DescStr=Add a video within your title to create a cool effect.",
    "VideoinTitle_Thumb.png", nullptr};
// The keys live under SloMo1 and end in TitleNewStr and Desc2Str. Putting the usual TitleStr or
// DescStr in their place would ask the dictionary for other entries.
constexpr CatalogueCard kTimeRemappingCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/SloMo1/TitleNewStr=Create slow or fast-motion effects",
    "$$$/CoachMarks/WorkflowTab/SloMo1/Desc2Str=Use the Time Remapping tool to create dramatic slow-motion and "
    "fast-motion effects.",
    "slomo_cycle.png", nullptr};
constexpr CatalogueCard kBounceBackCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/BounceBack1/TitleStr=Create Bounce Back Effect",
    "$$$/CoachMarks/WorkflowTab/BounceBack1/DescStr=Add a fun, forward-and-reverse looping motion to a short clip.",
    "E_BounceBack.png", nullptr};
// The third card with a switch name. Unlike many of its neighbours its key path has no trailing 1.
constexpr CatalogueCard kTimelapseCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/Timelapse/TitleStr=Create Time-lapse video",
    "$$$/CoachMarks/WorkflowTab/Timelapse/DescStr=Learn how to create a time-lapse video from your photos or videos.",
    "E_LearningTimelapse.png", "GETimelapse"};
constexpr CatalogueCard kMTFreezeFrameCard{
    GE::kCmdGECategoryFunEdits,
    "$$$/CoachMarks/WorkflowTab/MTFreezeFrame1/TitleStr=Create a freeze frame with a motion title",
    "$$$/CoachMarks/WorkflowTab/MTFreezeFrame1/DescStr=Freeze a moment in your video and add a fun motion title.",
    "E_MTFreezeFrame.png", nullptr};
// The identifiers say GlassPan, the visible text and the usage action say Glass Pane; the spelling
// of the key path follows the identifiers.
constexpr CatalogueCard kGlassPanCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/GlassPan/TitleStr=Glass Pane",
    "$$$/CoachMarks/WorkflowTab/GlassPan/DescStr=Add Glass Pane Effect to your video or photo.",
    "E_LearningGlassPan.png", nullptr};
// Shown as Animated Sky and recorded as kAnimatedSky, though command, class and steps are named
// SkyReplacement.
constexpr CatalogueCard kSkyReplacementCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/SkyReplacement/TitleStr=Animated Sky",
    "$$$/CoachMarks/WorkflowTab/SkyReplacement/DescStr=Replace the sky in your photo with an animated video.",
    "E_SkyReplacement.png", nullptr};
constexpr CatalogueCard kSocialPostableCard{
    GE::kCmdGECategoryFunEdits,
    "$$$/CoachMarks/WorkflowTab/SocialPostableTitle1/TitleStr=Create an animated social post",
    "$$$/CoachMarks/WorkflowTab/SocialPostableTitle1/DescStr=Add a motion title to your photo or video and share it "
    "on social platform.",
    "E_SocialPostable.png", nullptr};
constexpr CatalogueCard kEffectMaskCard{
    GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowTab/EffectMask1/TitleStr=Apply an effects mask",
    "$$$/CoachMarks/WorkflowTab/EffectMask1/DescStr=Apply an effect to a specific part of a frame.",
    "Effectmasking_thumb.png", nullptr};

// In card order within each category; the children, which have no card,
// last.
constexpr EditDescription kDescriptions[] = {
    {GE::kCmdGEGettingStarted, &GE::kGEGettingStartedClassID, "GE::kGEGettingStartedClassID", "GEGettingStarted",
     &CreateCounted<GEGettingStarted>, U::kGettingStarted, S::GettingStarted::kSpan, kGettingStartedHelp,
     &kGettingStartedCard},
    {GE::kCmdGETrimClips, &GE::kGETrimClipsClassID, "GE::kGETrimClipsClassID", "GETrimClips",
     &CreateCounted<GETrimClips>, U::kTrimClips, S::TrimClips::kSpan, kTrimClipsHelp, &kTrimClipsCard},
    {GE::kCmdGEAddTransition, &GE::kGEAddTransitionClassID, "GE::kGEAddTransitionClassID", "GEAddTransition",
     &CreateCounted<GEAddTransition>, U::kAddTransition, S::AddTransition::kSpan, kAddTransitionHelp,
     &kAddTransitionCard},
    {GE::kCmdGEAddTitle, &GE::kGEAddTitleClassID, "GE::kGEAddTitleClassID", "GEAddTitle", &CreateCounted<GEAddTitle>,
     U::kAddTitle, S::AddTitle::kSpan, kAddTitleHelp, &kAddTitleCard},
    {GE::kCmdGEAdjustColorContrast, &GE::kGEAdjustColorContrastClassID, "GE::kGEAdjustColorContrastClassID",
     "GEAdjustColorContrast", &CreateCounted<GEAdjustColorContrast>, U::kAdjustColorContrast,
     S::AdjustColorContrast::kSpan, kAdjustColorContrastHelp, &kAdjustColorContrastCard},
    {GE::kCmdGEAdjustmentLayer, &GE::kGEAdjustmentLayerClassID, "GE::kGEAdjustmentLayerClassID", "GEAdjustmentLayer",
     &CreateCounted<GEAdjustmentLayer>, U::kAdjustmentLayer, S::AdjustmentLayer::kSpan, kAdjustmentLayerHelp,
     &kAdjustmentLayerCard},
    {GE::kCmdGELumaKeyTransition,
     &GE::kGELumaKeyTransitionClassID,
     "GE::kGELumaKeyTransitionClassID",
     "GELumaKeyTransition",
     &CreateCounted<GELumaKeyTransition>,
     U::kLumaFade,
     S::LumaKeyTransition::kSpan,
     {},
     &kLumaKeyTransitionCard},
    {GE::kCmdGEColorPop, &GE::kGEColorPopClassID, "GE::kGEColorPopClassID", "GEColorPop", &CreateCounted<GEColorPop>,
     U::kColorPop, S::ColorPop::kSpan, kColorPopHelp, &kColorPopCard},
    {GE::kCmdGEAnimateGraphics, &GE::kGEAnimateGraphicsClassID, "GE::kGEAnimateGraphicsClassID", "GEAnimateGraphics",
     &CreateCounted<GEAnimateGraphics>, U::kAnimateGraphics, S::AnimateGraphics::kSpan, kAnimateGraphicsHelp,
     &kAnimateGraphicsCard},
    {GE::kCmdGEActionCam,
     &GE::kGEActionCamClassID,
     "GE::kGEActionCamClassID",
     "GEActionCam",
     &CreateCounted<GEActionCam>,
     U::kActionCam,
     S::ActionCam::kSpan,
     {},
     &kActionCamCard},
    {GE::kCmdGEBackgroundFade,
     &GE::kGEBackgroundFadeClassID,
     "GE::kGEBackgroundFadeClassID",
     "GEBackgroundFadeEffect",
     &CreateCounted<GEBackgroundFadeEffect>,
     U::kFillFrame,
     S::BackgroundFade::kSpan,
     {},
     &kBackgroundFadeCard},
    {GE::kCmdGEAddPip, &GE::kGEAddPipClassID, "GE::kGEAddPipClassID", "GEAddPip", &CreateCounted<GEAddPip>, U::kAddPip,
     S::AddPip::kSpan, kAddPipHelp, &kAddPipCard},
    {GE::kCmdGEAddNarration, &GE::kGEAddNarrationClassID, "GE::kGEAddNarrationClassID", "GEAddNarration",
     &CreateCounted<GEAddNarration>, U::kAddNarration, S::AddNarration::kSpan, kAddNarrationHelp, &kAddNarrationCard},
    {GE::kCmdGEAddScore, &GE::kGEAddScoreClassID, "GE::kGEAddScoreClassID", "GEAddScore", &CreateCounted<GEAddScore>,
     U::kAddScore, S::AddScore::kSpan, kAddScoreHelp, &kAddScoreCard},
    {GE::kCmdGEVideoTitle, &GE::kGEVideoTitleClassID, "GE::kGEVideoTitleClassID", "GEVideoTitle",
     &CreateCounted<GEVideoTitle>, U::kVideoTitle, S::VideoTitle::kSpan, kVideoTitleHelp, &kVideoTitleCard},
    {GE::kCmdGETimeRemapping, &GE::kGETimeRemappingClassID, "GE::kGETimeRemappingClassID", "GETimeRemapping",
     &CreateCounted<GETimeRemapping>, U::kSloMo, S::SloMo::kSpan, kSloMoHelp, &kTimeRemappingCard},
    {GE::kCmdGEBounceBack,
     &GE::kGEBounceBackClassID,
     "GE::kGEBounceBackClassID",
     "GEBounceBack",
     &CreateCounted<GEBounceBack>,
     U::kBounceBack,
     S::BounceBack::kSpan,
     {},
     &kBounceBackCard},
    {GE::kCmdGETimelapse, &GE::kGETimelapseClassID, "GE::kGETimelapseClassID", "GETimelapse",
     &CreateCounted<GETimelapse>, U::kTimelapse, S::Timelapse::kSpan, kTimelapseHelp, &kTimelapseCard},
    {GE::kCmdGEMTFreezeFrame,
     &GE::kGEMTFreezeFrameClassID,
     "GE::kGEMTFreezeFrameClassID",
     "GEMTFreezeFrame",
     &CreateCounted<GEMTFreezeFrame>,
     U::kFreezeFrame,
     S::MTFreezeFrame::kSpan,
     {},
     &kMTFreezeFrameCard},
    {GE::kCmdGEGlassPan,
     &GE::kGEGlassPanClassID,
     "GE::kGEGlassPanClassID",
     "GEGlassPan",
     &CreateCounted<GEGlassPan>,
     U::kGlassPane,
     S::GlassPan::kSpan,
     {},
     &kGlassPanCard},
    {GE::kCmdGESkyReplacement,
     &GE::kGESkyReplacementClassID,
     "GE::kGESkyReplacementClassID",
     "GESkyReplacement",
     &CreateCounted<GESkyReplacement>,
     U::kAnimatedSky,
     S::SkyReplacement::kSpan,
     {},
     &kSkyReplacementCard},
    {GE::kCmdGESocialPostable,
     &GE::kGESocialPostableClassID,
     "GE::kGESocialPostableClassID",
     "GESocialPostable",
     &CreateCounted<GESocialPostable>,
     U::kSocialPost,
     S::SocialPostable::kSpan,
     {},
     &kSocialPostableCard},
    {GE::kCmdGEEffectMask, &GE::kGEEffectMaskClassID, "GE::kGEEffectMaskClassID", "GEEffectMask",
     &CreateCounted<GEEffectMask>, U::kEffectMask, S::EffectMask::kSpan, kEffectMaskHelp, &kEffectMaskCard},
    {0, &GE::kGEAddMediaClassID, "GE::kGEAddMediaClassID", "GEAddMedia", &CreateCounted<GEAddMedia>, 0,
     S::AddMedia::kSpan, kAddMediaHelp, nullptr},
    {0, &GE::kGEAddSortedMediaClassID, "GE::kGEAddSortedMediaClassID", "GEAddSortedMedia",
     &CreateCounted<GEAddSortedMedia>, 0, S::AddSortedMedia::kSpan, kAddSortedMediaHelp, nullptr},
};

// Every edit records a usage action of its own, one of the vocabulary's.
constexpr bool UsageActionsAreDistinct() {
    // Compares each row only with the rows after it, so each pair is looked at once. For rows with
    // usages 0, 7, 9, 7 the first is skipped, the second meets the 7 in the last row and the
    // result is false. The cost is quadratic but is paid by the compiler, not at run time.
    for (std::size_t i = 0; i < std::size(kDescriptions); ++i) {
        // A copy of the row's value; the loops read nothing but constants, which the evaluation
        // inside static_assert requires.
        const auto usage = kDescriptions[i].usage;
        // The children record no usage and all hold 0. Without this skip the two of them would
        // count as a duplicate and the build would stop.
        if (usage == 0) continue;
        // Membership comes before the duplicate search, so a number that is not in the vocabulary
        // is turned down even when no other row uses it.
        if (std::ranges::find(GE::UsageActions::kAll, usage) == GE::UsageActions::kAll.end()) return false;
        // Starting at i + 1 keeps a row from being compared with itself, which would make each
        // nonzero usage look repeated.
        for (std::size_t j = i + 1; j < std::size(kDescriptions); ++j)
            if (kDescriptions[j].usage == usage) return false;
    }
    // Reached when each nonzero usage is in the vocabulary and occurs once. An empty table would
    // pass as well.
    return true;
}
// Stops the build when a new row reuses an action or brings an unlisted one. Only usage actions
// are checked: command ids, class ids and step spans are not compared here, so keeping those
// distinct is up to whoever adds a row.
static_assert(UsageActionsAreDistinct());

}  // namespace

// Returns a view of the static table, not a copy, so callers may keep the span or pointers to its
// rows. Its length follows the array, so a new row reaches the callers without a count to update.
std::span<const EditDescription> EditDescriptions() { return kDescriptions; }

// Walks the table from the top and returns the address of the row itself, not of a copy, so the
// pointer outlives the call. With two rows of the same command id the earlier one would win and
// the later one would never be found, so the ids must stay distinct.
const EditDescription* DescriptionOf(std::int32_t commandID) {
    // The children's rows hold 0 as their command id. Without this test, asking for 0 would return
    // the row of GEAddMedia, the first of them, as if a command had started it.
    if (commandID == 0) return nullptr;
    for (const auto& description : EditDescriptions())
        if (description.commandID == commandID) return &description;
    // No row matched: the command is a category command or has nothing to do with guided edits.
    // Callers must test for null.
    return nullptr;
}

// Goes through DescriptionOf, so the rule about command id 0 holds here too, and the children's
// rows are never reached this way.
GE::UsageActions::UsageAction UsageOf(std::int32_t commandID) {
    const auto* description = DescriptionOf(commandID);
    // 0 stands for no action, the same value the children's rows hold, so a caller needs one test
    // only before recording.
    return description ? description->usage : 0;
}

}  // namespace GEW
