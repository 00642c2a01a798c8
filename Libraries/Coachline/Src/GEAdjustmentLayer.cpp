#include "Coachline/GEAdjustmentLayer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/Launchers.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace LayerStep = GE::Steps::AdjustmentLayer;
namespace LayerChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAdjustmentLayerUsage = GE::UsageActions::kAdjustmentLayer;
// The track the layer goes on: 'Video 2', over the clips of 'Video 1'.
constexpr std::int32_t kAdjustmentLayerTrack = 1;
constexpr std::size_t kAdjustmentLayerEnoughClips = 2;

// An entry the selection could not name is no item at all; nothing without
// an active sequence (reported).
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> AdjustmentLayerVideoItems() {
    auto all = EditSteps::VideoItemsOfFreshSelection();
    if (!all) return std::nullopt;
    std::erase_if(*all, [](const BE::Ref<BE::ITrackItem>& item) { return !item; });
    return all;
}

void AdjustmentLayerTellTitleBar(std::uint32_t step) {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(step);
}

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

void GEAdjustmentLayer::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAdjustmentLayerUsage, LayerStep::kIntroduction, LayerStep::kWelcome),
               LayerStep::kDone, LayerChildStep::kHighlightAddMediaButton, LayerChildStep::kDone);
}

void GEAdjustmentLayer::ShowCurrentStep() {
    switch (currentStep) {
        case LayerStep::kWelcome: ShowSwitchView(); break;
        case LayerStep::kIntroduction: ShowIntroduction(); break;
        case LayerStep::kHighlightProjectAssetsButton: ShowProjectAssets(); break;
        case LayerStep::kAddAdjustmentLayer: ShowNewLayer(); break;
        case LayerStep::kDragProjectAsset: ShowDragLayer(); break;
        case LayerStep::kResizeLayerRight: ShowStretchLayer(); break;
        case LayerStep::kHighlightAdjustmentButton: ShowAdjustPanel(); break;
        case LayerStep::kHighlightTempTint: ShowTemperatureTint(); break;
        case LayerStep::kOpenAdjustmentPanel: ShowPreset(); break;
        case LayerStep::kDone: ShowDone(); break;
        default: break;
    }
}

void GEAdjustmentLayer::ShowSwitchView() {
    EditSteps::ShowSwitchViewStep(
        currentStep, "$$$/Coachline/AdjustmentLayer/Welcome/DescHeadingStr=Switch to Classic view",
        "$$$/Coachline/AdjustmentLayer/Welcome/DescStr=This guided edit works best in the Classic view of the "
        "timeline. Click Next to switch to it.");
}

void GEAdjustmentLayer::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    if (EditSteps::IsExpertCurrent()) {
        // The Expert workspace needs no introduction: on in the way the user goes.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    EditSteps::ShowStep({.heading = EditSteps::Text(
                             "$$$/Coachline/AdjustmentLayer/Step1/DescHeadingStr=Add an Adjustment Layer"),
                         .description = EditSteps::Text(
                             "$$$/Coachline/AdjustmentLayer/Step1/DescStr=An adjustment layer applies the same "
                             "adjustment or effect to several clips in one go. It works only in the Expert mode. "
                             "Click Next."),
                         .step = currentStep,
                         .picture = nullptr,
                         .next = true,
                         .back = static_cast<bool>(child)});
}

void GEAdjustmentLayer::ShowProjectAssets() {
    AdjustmentLayerTellTitleBar(LayerStep::kHighlightProjectAssetsButton);
    EditSteps::ShowStep(
        {.title = EditSteps::Text("$$$/Coachline/AdjustmentLayer/TitleStr01=Adding an Adjustment Layer"),
         .heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step01/DescHeadingStr=Add Adjustment Layer"),
         .description = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step01/DescStr=Click on 'Project Assets'."),
         .step = LayerStep::kHighlightProjectAssetsButton,
         .picture = "E_AddMedia.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEAdjustmentLayer::ShowNewLayer() {
    EditSteps::TellView(WSP::kProjectViewID, LayerStep::kAddAdjustmentLayer);
    // Next is usable again only when a layer already lies on 'Video 2'.
    bool layerOnVideo2 = false;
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
}

void GEAdjustmentLayer::ShowDragLayer() {
    EditSteps::LeaveView(WSP::kAddMediaViewID, LayerStep::kDragProjectAsset, GE::kGEWorkflowMoveNext);
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    if (!EditSteps::HasCurrentWorkspace()) return;
    if (!EditSteps::IsExpertCurrent()) {
        if (EditSteps::IsMovingBack()) EditSteps::Post(GE::GEMoveToPrevStepMessage());
        return;
    }
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, LayerStep::kDragProjectAsset);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step01/DescHeadingStr=Add Adjustment Layer"),
         .description = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step4/DescStr=Drag & Drop the Adjustment "
                                        "layer onto the 'Video 2' track on the timeline below."),
         .step = LayerStep::kDragProjectAsset,
         .picture = "E_AddMedia.png",
         .next = false,
         .back = true});
}

void GEAdjustmentLayer::ShowStretchLayer() {
    EditSteps::HideAllPanels();
    EditSteps::TellView(WSP::kTimelineViewID, LayerStep::kResizeLayerRight);
    EditSteps::TellView(WSP::kMonitorViewID, LayerStep::kResizeLayerRight);
    EditSteps::SlideInfoWindowToStart();
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step6/DescHeadingStr=Extend Adjustment layer"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustementLayer/Step6/DescStr=Hold the Trim Handle of the Adjustment Layer and drag it "
             "to cover all the media you want the adjustments applied to."),
         .step = currentStep,
         .picture = "E_TrimRight.png",
         .next = true,
         .back = true});
}

void GEAdjustmentLayer::ShowAdjustPanel() {
    AdjustmentLayerTellAdjustViews(LayerStep::kHighlightAdjustmentButton);
    EditSteps::ShowStep(
        {.title = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step7/TitleStr01=Open Adjustment Panel"),
         .heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step7/DescHeadingStr=Open Adjustment Panel"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustmentLayer/Step7/DescStr=Select Adjustment layer and Click on 'Adjust' at the top "
             "right of the screen to open Adjustment panel."),
         .step = LayerStep::kHighlightAdjustmentButton,
         .picture = "E_AddMedia.png",
         .next = true,
         .back = true});
}

void GEAdjustmentLayer::ShowTemperatureTint() {
    AdjustmentLayerTellAdjustViews(LayerStep::kHighlightTempTint);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step8/DescHeadingStr=Apply Adjustments"),
         .description =
             EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step8/DescStr=Expand \"Temperature & Tint\" section."),
         .step = LayerStep::kHighlightTempTint,
         .picture = "E_AdjustTemperature.png",
         .next = true,
         .back = true});
}

void GEAdjustmentLayer::ShowPreset() {
    AdjustmentLayerTellAdjustViews(LayerStep::kOpenAdjustmentPanel);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step9/DescHeadingStr=Apply Adjustments"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustmentLayer/Step9/DescStr=Click any Temperature or Tint preset. Press Play to see "
             "the result, and click Next when you are done."),
         .step = LayerStep::kOpenAdjustmentPanel,
         .picture = "E_TweakTempTint.png",
         .next = true,
         .back = true});
}

void GEAdjustmentLayer::ShowDone() {
    EditSteps::TellView(WSP::kClipOptionsViewID, LayerStep::kDone);
    EditSteps::TellView(WSP::kTimelineViewID, LayerStep::kDone);
    EditSteps::TellView(WSP::kMonitorViewID, LayerStep::kDone);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustmentLayer/Step10/DescHeadingStr=You are done!"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustmentLayer/Step10/DescStr=Every clip under the adjustment layer now shows the same "
             "adjustment. Any effect of the Effects panel can be applied to several clips the same way."),
         .step = currentStep,
         .picture = "E_Done.png",
         .next = true,
         .back = true});
    EditSteps::ClearError();
}

void GEAdjustmentLayer::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case LayerStep::kWelcome: EditSteps::NextAtSwitchViewStep(LayerStep::kWelcome); break;
        case LayerStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case LayerStep::kHighlightProjectAssetsButton:
            // The title bar opens Project Assets, and the manager moves the edit on.
            AdjustmentLayerLeaveTitleBar(LayerStep::kHighlightProjectAssetsButton, GE::kGEWorkflowMoveNext);
            break;
        case LayerStep::kAddAdjustmentLayer:
        case LayerStep::kDragProjectAsset:
            EditSteps::PostStepDone();
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case LayerStep::kResizeLayerRight: EditSteps::PostStepDone(); break;
        case LayerStep::kHighlightAdjustmentButton:
        case LayerStep::kHighlightTempTint:
        case LayerStep::kOpenAdjustmentPanel:
            // The clip options move the edit on once the user has done the step.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case LayerStep::kDone:
            EditSteps::LeaveView(WSP::kTimelineViewID, LayerStep::kDone, GE::kGEWorkflowMoveNext);
            qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, Tesk::CloseClipOptionsHandlerMessage());
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GEAdjustmentLayer::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case LayerStep::kAddAdjustmentLayer:
        case LayerStep::kDragProjectAsset: AdjustmentLayerBackToAssets(currentStep); break;
        case LayerStep::kHighlightTempTint:
        case LayerStep::kOpenAdjustmentPanel:
        case LayerStep::kDone: EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack); break;
        default: break;
    }
}

void GEAdjustmentLayer::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == LayerStep::kResizeLayerRight)
        EditSteps::RepointView(WSP::kMonitorViewID, LayerStep::kResizeLayerRight);
}

void GEAdjustmentLayer::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow() || currentStep != LayerStep::kHighlightAdjustmentButton) return;
    if (value == 0) {
        EditSteps::TellView(WSP::kClipOptionsViewID, LayerStep::kHighlightAdjustmentButton);
        return;
    }
    // As Next, at once.
    EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
}

bool GEAdjustmentLayer::HasRequiredMedia() {
    if (currentStep != LayerStep::kIntroduction || !EditSteps::IsExpertCurrent()) return true;
    const auto items = AdjustmentLayerVideoItems();
    // Without a sequence no media would help: the child would only run again.
    if (!items) return true;
    return std::any_of(items->begin(), items->end(), [](const auto& item) { return item->GetTrackIndex() == 0; });
}

bool GEAdjustmentLayer::HasEnoughClips() {
    if (currentStep != LayerStep::kIntroduction || !EditSteps::IsExpertCurrent()) return true;
    const auto items = AdjustmentLayerVideoItems();
    return items && items->size() >= kAdjustmentLayerEnoughClips;
}

}  // namespace GEW
