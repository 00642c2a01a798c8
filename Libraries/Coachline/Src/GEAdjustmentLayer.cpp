/*
 * Guides the user through laying an adjustment layer on 'Video 2' above the clips and then
 * adjusting them all through it. Steps() is a table in which each row gives the texts of one step
 * and the hooks that run when it is shown, left, dropped on or highlighted. Start() picks the
 * opening step, and from there the hooks tell the panels which step is on. The edit moves on in
 * two ways: a hook posts a step-done itself, or it tells a view to leave and that view moves the
 * edit. Hooks shared by several rows read CurrentStep(), so they must run while their own step is
 * still the current one.
 */
#include "Coachline/GEAdjustmentLayer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/Launchers.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace LayerStep = GE::Steps::AdjustmentLayer;
// The track the layer goes on: 'Video 2', over the clips of 'Video 1'.
constexpr std::int32_t kAdjustmentLayerTrack = 1;
// Counts entries on every track, not just 'Video 1': one clip on track index 0 and one on index 1
// already make two.
constexpr std::size_t kAdjustmentLayerEnoughClips = 2;

// An entry the selection could not name is no item at all; nothing without
// an active sequence (reported).
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> AdjustmentLayerVideoItems() {
    // No value means there is no active sequence, while an empty list means a sequence with
    // nothing usable in it. HasRequiredMedia() answers differently for the two, so they must not
    // be merged. Dropping the null entries lets the callers dereference each item without a check
    // and keeps them out of the clip count.
    auto all = EditSteps::VideoItemsOfFreshSelection();
    if (!all) return std::nullopt;
    std::erase_if(*all, [](const BE::Ref<BE::ITrackItem>& item) { return !item; });
    return all;
}

// Without a title bar the call does nothing, and the step is still shown.
void AdjustmentLayerTellTitleBar(std::uint32_t step) {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(step);
}

// Posts no step message: the title bar is handed the step and the direction and acts on them. The
// enum is cast because the direction is passed as a plain 32-bit integer.
void AdjustmentLayerLeaveTitleBar(std::uint32_t step, GE::GEWorkflowMove move) {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->ProcessCoachMarksState(step, static_cast<std::int32_t>(move));
}

// Back from the project steps: Project Assets goes, Add Media stays.
void AdjustmentLayerBackToAssets(std::uint32_t step) {
    EditSteps::HideAllPanels(WSP::kAddMediaViewID);
    AdjustmentLayerLeaveTitleBar(step, GE::kGEWorkflowMoveBack);
}

// The three adjustment steps tell the clip options and, in Expert, the timeline.
void AdjustmentLayerTellAdjustViews(std::uint32_t step) {
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, step);
}

}  // namespace

// The span points into a function-local static, so it stays valid after the return. The rows hold
// pointers to member functions, so one table serves every instance of the edit.
std::span<const StepRow<GEAdjustmentLayer>> GEAdjustmentLayer::Steps() {
    using E = GEAdjustmentLayer;
    static const StepRow<E> kSteps[] = {
        {.id = LayerStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AdjustmentLayer/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/AdjustmentLayer/Welcome/DescStr=This guided edit works best in the Classic "
                        "view of the timeline. Click Next to switch to it."},
        {.id = LayerStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = "$$$/Coachline/AdjustmentLayer/Step1/DescHeadingStr=Add an Adjustment Layer",
         .description = "$$$/Coachline/AdjustmentLayer/Step1/DescStr=An adjustment layer applies the same adjustment "
                        "or effect to several clips in one go. It works only in the Expert mode. Click Next.",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutLayerMedia,
         .onNext = &E::NextAtIntroduction},
        {.id = LayerStep::kHighlightProjectAssetsButton,
         .title = "$$$/Coachline/AdjustmentLayer/TitleStr01=Adding an Adjustment Layer",
         .heading = "$$$/Coachline/AdjustmentLayer/Step01/DescHeadingStr=Add Adjustment Layer",
         .description = "$$$/Coachline/AdjustmentLayer/Step01/DescStr=Click on 'Project Assets'.",
         .picture = "E_AddMedia.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::TellTitleBar,
         .onNext = &E::NextAtProjectAssets},
        // Shows itself: whether Next comes back depends on the timeline.
        {.id = LayerStep::kAddAdjustmentLayer,
         .beforeShow = &E::ShowNewLayer,
         .onNext = &E::NextAtProjectStep,
         .onBack = &E::BackAtProjectStep},
        {.id = LayerStep::kDragProjectAsset,
         .heading = "$$$/Coachline/AdjustmentLayer/Step01/DescHeadingStr=Add Adjustment Layer",
         .description = "$$$/Coachline/AdjustmentLayer/Step4/DescStr=Drag & Drop the Adjustment layer onto the "
                        "'Video 2' track on the timeline below.",
         .picture = "E_AddMedia.png",
         .next = false,
         .views = {&WSP::kProjectViewID},
         .beforeShow = &E::OpenProjectAssetsForDrag,
         .onNext = &E::NextAtProjectStep,
         .onBack = &E::BackAtProjectStep},
        {.id = LayerStep::kResizeLayerRight,
         .heading = "$$$/Coachline/AdjustmentLayer/Step6/DescHeadingStr=Extend Adjustment layer",
         .description = "$$$/Coachline/AdjustementLayer/Step6/DescStr=Hold the Trim Handle of the Adjustment Layer "
                        "and drag it to cover all the media you want the adjustments applied to.",
         .picture = "E_TrimRight.png",
         .beforeShow = &E::PrepareStretch,
         .onHighlight = &E::RepointMonitor},
        {.id = LayerStep::kHighlightAdjustmentButton,
         .title = "$$$/Coachline/AdjustmentLayer/Step7/TitleStr01=Open Adjustment Panel",
         .heading = "$$$/Coachline/AdjustmentLayer/Step7/DescHeadingStr=Open Adjustment Panel",
         .description = "$$$/Coachline/AdjustmentLayer/Step7/DescStr=Select Adjustment layer and Click on 'Adjust' at "
                        "the top right of the screen to open Adjustment panel.",
         .picture = "E_AddMedia.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextAtAdjustStep,
         .onDrop = &E::DropAtAdjustButton},
        {.id = LayerStep::kHighlightTempTint,
         .heading = "$$$/Coachline/AdjustmentLayer/Step8/DescHeadingStr=Apply Adjustments",
         .description = "$$$/Coachline/AdjustmentLayer/Step8/DescStr=Expand \"Temperature & Tint\" section.",
         .picture = "E_AdjustTemperature.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextAtAdjustStep,
         .onBack = &E::BackAtAdjustStep},
        {.id = LayerStep::kOpenAdjustmentPanel,
         .heading = "$$$/Coachline/AdjustmentLayer/Step9/DescHeadingStr=Apply Adjustments",
         .description = "$$$/Coachline/AdjustmentLayer/Step9/DescStr=Click any Temperature or Tint preset. Press Play "
                        "to see the result, and click Next when you are done.",
         .picture = "E_TweakTempTint.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextAtAdjustStep,
         .onBack = &E::BackAtAdjustStep},
        {.id = LayerStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AdjustmentLayer/Step10/DescHeadingStr=You are done!",
         .description = "$$$/Coachline/AdjustmentLayer/Step10/DescStr=Every clip under the adjustment layer now shows "
                        "the same adjustment. Any effect of the Effects panel can be applied to several clips the "
                        "same way.",
         .picture = "E_Done.png",
         .views = {&WSP::kClipOptionsViewID, &WSP::kTimelineViewID, &WSP::kMonitorViewID},
         .afterShow = &E::ClearError,
         .onNext = &E::NextAtDone,
         .onBack = &E::BackAtAdjustStep},
    };
    return kSteps;
}

// BeginSteps() gets the chosen first step, the last step and the span of the Add Media edit, which
// StartChildWithoutLayerMedia() can run as a child of this one.
void GEAdjustmentLayer::Start() {
    Coachline::Start();
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAdjustmentLayer), LayerStep::kIntroduction,
                                                  LayerStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), LayerStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Returning true lets the row show its own texts. Returning false keeps them back, because the Add
// Media child has just taken over the screen.
bool GEAdjustmentLayer::StartChildWithoutLayerMedia() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

bool GEAdjustmentLayer::TellTitleBar() {
    AdjustmentLayerTellTitleBar(LayerStep::kHighlightProjectAssetsButton);
    return true;
}

// Draws the step through ShowStep() and then returns false, so the row, which has no texts of its
// own, is not shown on top of it.
bool GEAdjustmentLayer::ShowNewLayer() {
    EditSteps::TellView(WSP::kProjectViewID, LayerStep::kAddAdjustmentLayer);
    // Next is usable again only when a layer already lies on 'Video 2'.
    bool layerOnVideo2 = false;
    // value_or() returns the vector by value, so the loop owns its items after the temporary
    // optional is gone. Without a sequence it runs over nothing and the flag stays false. A layer
    // at track index 1 sets the flag; the same layer at index 0, or an ordinary clip at index 1,
    // does not. Once the flag is set, later items are no longer queried.
    for (const auto& item : AdjustmentLayerVideoItems().value_or(std::vector<BE::Ref<BE::ITrackItem>>{}))
        layerOnVideo2 = layerOnVideo2 ||
                        (item->GetTrackIndex() == kAdjustmentLayerTrack && EditSteps::IsAdjustmentLayer(item));
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step3/DescHeadingStr=Add an Adjustment Layer"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustmentLayer/Step3/DescStr1=Click on \"Panel Options > New Item > Adjustment Layer\" "
             "to add a new Adjustment Layer in your Project Assets."),
         .step = LayerStep::kAddAdjustmentLayer,
         .picture = "Adjustmentlayer.png",
         .next = false,
         .back = true,
         .forceNext = !layerOnVideo2});
    return false;
}

// The result of the helper is passed straight on, so a false from it also keeps the drag texts
// from being shown.
bool GEAdjustmentLayer::OpenProjectAssetsForDrag() {
    return EditSteps::OpenProjectAssetsForVideo2(LayerStep::kDragProjectAsset);
}

// The panels are hidden first, and only then are the timeline and the monitor told of the step, so
// that hiding cannot undo what they were told.
bool GEAdjustmentLayer::PrepareStretch() {
    EditSteps::HideAllPanels();
    EditSteps::TellView(WSP::kTimelineViewID, LayerStep::kResizeLayerRight);
    EditSteps::TellView(WSP::kMonitorViewID, LayerStep::kResizeLayerRight);
    EditSteps::SlideInfoWindowToStart();
    return true;
}

// Serves three rows, hence the current step rather than a fixed one.
bool GEAdjustmentLayer::TellAdjustViews() {
    AdjustmentLayerTellAdjustViews(CurrentStep());
    return true;
}

void GEAdjustmentLayer::ClearError() { EditSteps::ClearError(); }

// Expert is opened before the step-done is posted, because the steps that follow work with the
// 'Video 2' track. In any workspace but Quick the switch is left out and the edit simply goes on.
void GEAdjustmentLayer::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

void GEAdjustmentLayer::NextAtProjectAssets() {
    // The title bar opens Project Assets, and the manager moves the edit on.
    AdjustmentLayerLeaveTitleBar(LayerStep::kHighlightProjectAssetsButton, GE::kGEWorkflowMoveNext);
}

// CurrentStep() is read after the step-done is posted, so this relies on the post not changing the
// step at once. With a broadcast in its place the clip options could be told to leave the wrong
// step.
void GEAdjustmentLayer::NextAtProjectStep() {
    EditSteps::PostStepDone();
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

void GEAdjustmentLayer::NextAtAdjustStep() {
    // The clip options move the edit on once the user has done the step.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

// The workflow-complete message goes last, after the timeline has been told to leave and the clip
// options have been asked to close.
void GEAdjustmentLayer::NextAtDone() {
    EditSteps::LeaveView(WSP::kTimelineViewID, LayerStep::kDone, GE::kGEWorkflowMoveNext);
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, Tesk::CloseClipOptionsHandlerMessage());
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

void GEAdjustmentLayer::BackAtProjectStep() { AdjustmentLayerBackToAssets(CurrentStep()); }

// Posts nothing: the clip options are given the Back move for the current step. The done step uses
// it as well.
void GEAdjustmentLayer::BackAtAdjustStep() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// Zero stands for a drop that was not taken: the clip options are told the same step again and the
// edit stays put. Any other value, 1 for instance, moves it on.
void GEAdjustmentLayer::DropAtAdjustButton(std::uint32_t value) {
    if (value == 0) {
        EditSteps::TellView(WSP::kClipOptionsViewID, LayerStep::kHighlightAdjustmentButton);
        return;
    }
    // As Next, at once.
    EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
}

void GEAdjustmentLayer::RepointMonitor() { EditSteps::RepointView(WSP::kMonitorViewID, LayerStep::kResizeLayerRight); }

// Asks only at the introduction and only in Expert; at other steps and in other workspaces it
// answers true, so no child is started there. In Expert at least one item must lie at track index
// 0. Items at index 1 alone, or an empty list, give false and lead to Add Media.
bool GEAdjustmentLayer::HasRequiredMedia() {
    if (CurrentStep() != LayerStep::kIntroduction || !EditSteps::IsExpertCurrent()) return true;
    const auto items = AdjustmentLayerVideoItems();
    // Without a sequence no media would help: the child would only run again.
    if (!items) return true;
    return std::any_of(items->begin(), items->end(), [](const auto& item) { return item->GetTrackIndex() == 0; });
}

// Unlike HasRequiredMedia(), a missing sequence counts as false here. One usable item gives false
// and two give true, whichever tracks they lie on.
bool GEAdjustmentLayer::HasEnoughClips() {
    if (CurrentStep() != LayerStep::kIntroduction || !EditSteps::IsExpertCurrent()) return true;
    const auto items = AdjustmentLayerVideoItems();
    return items && items->size() >= kAdjustmentLayerEnoughClips;
}

}  // namespace GEW
