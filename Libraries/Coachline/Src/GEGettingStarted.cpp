#include "Coachline/GEGettingStarted.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TourStep = GE::Steps::GettingStarted;
namespace TourChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kGettingStartedUsage = GE::UsageActions::kGettingStarted;

// The strip above the timeline (transport and zoom) is there in any workspace.
void TellFilter(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kFilterViewID, step);
}
void LeaveFilter(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kFilterViewID, step, move);
}

// The timeline's clip, playhead and scissors are pointed at in Expert only.
void TellTourTimeline(std::uint32_t step) {
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, step);
}
void LeaveTourTimeline(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::IsExpertCurrent()) EditSteps::LeaveView(WSP::kTimelineViewID, step, move);
}

struct TourText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
};

// The steps that show only their texts and point at one control; the
// labels of the keys are the ones the translations were made under.
constexpr TourText kTourTexts[] = {
    {TourStep::kIntroduction, "$$$/Coachline/GettingStarted/Step0/DescHeadingStr=Guided Editing",
     "$$$/Coachline/GettingStarted/Step0/DescStr=This guided edit walks you through editing a video clip, as an "
     "overview of the editor. Click Next to begin.",
     "E_Welcome.png"},
    {TourStep::kHighlightCTI, "$$$/Coachline/GettingStarted/Step1/DescHeadingStr=Using the Timeline",
     "$$$/Coachline/GettingStarted/Step1/DescStr=The film strip below the video is the Timeline. The red line with "
     "the blue triangle is the Playhead: move it to preview your movie.",
     "E_UsingTimeline.png"},
    {TourStep::kHighlightZoom, "$$$/Coachline/GettingStarted/Step2/DescHeadingStr=Zooming the Timeline",
     "$$$/Coachline/GettingStarted/Step2/DescStr=Move the slider to the left to condense the Timeline view and to "
     "the right to expand it.",
     "E_Zooming.png"},
    {TourStep::kHighlightClipEdges, "$$$/Coachline/GettingStarted/Step3/DescHeadingStr=Trimming a Clip",
     "$$$/Coachline/GettingStarted/Step3/DescStr=Select the clip and drag its right edge to the left to trim its "
     "end; drag its left edge to trim its beginning. The timeline preview shows the trim.",
     "E_ClipEdges.png"},
    {TourStep::kHighlightSplitIcon, "$$$/Coachline/GettingStarted/Step4/DescHeadingStr=Splitting a Clip",
     "$$$/Coachline/GettingStarted/Step4/DescStr=Move the Playhead to where you want to split, then click the "
     "scissors icon on the Playhead. You can then adjust the two clips apart.",
     "E_Splitting.png"},
    {TourStep::kHighlightTransitionButton,
     "$$$/Coachline/GettingStarted/Step5/DescHeadingStr=Creating Transitions between clips",
     "$$$/Coachline/GettingStarted/Step5/DescStr=A transition carries the picture from one clip into the next. "
     "Click \"transitions\" on the action bar.",
     "E_GeneralTransition.png"},
    {TourStep::kOpenTransitionPanel,
     "$$$/Coachline/GettingStarted/Step6/DescHeadingStr=Working with the Transitions Panel",
     "$$$/Coachline/GettingStarted/Step6/DescStr=Drag a transition between two clips. The Transition Adjustment "
     "panel then opens.",
     "E_TransitionIcon.png"},
    {TourStep::kDragDropTransition, "$$$/Coachline/GettingStarted/Step7/DescHeadingStr=Tweaking the transition",
     "$$$/Coachline/GettingStarted/Step7/DescStr=Set the Duration and the Alignment in the Transition Adjustment "
     "panel and click Done. Double-click a transition's icon in the Timeline to open it again later.",
     "E_EditTransition.png"},
    {TourStep::kOpenPublishPanel, "$$$/Coachline/GettingStarted/Step9/DesHeadingStr=Export your Movie",
     "$$$/Coachline/GettingStarted/Step9/DescStr=Your movie can now be exported and shared. Click Export & Share in "
     "the top right corner.",
     "E_PublishLocal.png"},
    {TourStep::kSaveToLocalComputer, "$$$/Coachline/GettingStarted/Step10/DesHeadingStr=Export to local computer",
     "$$$/Coachline/GettingStarted/Step10/DescStr=Click Save at the bottom right of the \"Export & Share\" window. "
     "A destination's tab lets you choose the format, the resolution and the quality.",
     "E_PublishPresets.png"},
    {TourStep::kDone, "$$$/Coachline/GettingStarted/Step11/DescHeadingStr=You're Done!",
     "$$$/Coachline/GettingStarted/Step11/DescStr=Your movie is being saved.", "E_Done.png"},
};

const TourText* FindTourText(std::uint32_t step) {
    for (const auto& text : kTourTexts)
        if (text.step == step) return &text;
    return nullptr;
}

void ShowTourText(std::uint32_t step) {
    const TourText* text = FindTourText(step);
    if (!text) return;
    const bool waitsForDrop = step == TourStep::kOpenTransitionPanel;
    const bool waitsForSave = step == TourStep::kSaveToLocalComputer;
    EditSteps::ShowStep(
        {.title = step == TourStep::kHighlightCTI
                      ? EditSteps::Text("$$$/Coachline/GettingStarted/TitleStr=Getting Started with Vantrelle Mirovel")
                      : EditSteps::PlatformString(),
         .heading = EditSteps::Text(text->heading),
         .description = EditSteps::Text(text->description),
         .step = step,
         .picture = text->picture,
         .next = !waitsForDrop && !waitsForSave,
         .back = step != TourStep::kIntroduction,
         // Saving is the share view's: Next never stands in for it.
         .forceNext = waitsForSave});
}

}  // namespace

void GEGettingStarted::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kGettingStartedUsage, TourStep::kIntroduction, TourStep::kWelcome),
               TourStep::kDone, TourChildStep::kHighlightAddMediaButton, TourChildStep::kDone);
}

void GEGettingStarted::ShowCurrentStep() {
    switch (currentStep) {
        case TourStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/GettingStarted/WelcomeStep/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/GettingStarted/WelcomeStep/DescStr=This guided edit works best in the Classic view of "
                "the timeline. Click Next to switch to it.");
            break;
        case TourStep::kPlayPauseVideo: ShowPlaying(); break;
        case TourStep::kHighlightPublishPanel: ShowExport(); break;
        case TourStep::kHighlightCTI:
        case TourStep::kHighlightClipEdges:
        case TourStep::kHighlightSplitIcon:
            TellTourTimeline(currentStep);
            ShowTourText(currentStep);
            break;
        case TourStep::kHighlightZoom:
            TellFilter(currentStep);
            ShowTourText(currentStep);
            break;
        case TourStep::kHighlightTransitionButton:
        case TourStep::kOpenTransitionPanel:
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            ShowTourText(currentStep);
            break;
        case TourStep::kDragDropTransition:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            ShowTourText(currentStep);
            break;
        case TourStep::kOpenPublishPanel:
        case TourStep::kSaveToLocalComputer:
        case TourStep::kDone:
            EditSteps::TellView(WSP::kShareViewID, currentStep);
            ShowTourText(currentStep);
            break;
        case TourStep::kIntroduction: ShowTourText(currentStep); break;
        default: break;
    }
}

void GEGettingStarted::ShowPlaying() {
    switch (EditSteps::ExpertSequenceVideo()) {
        case EditSteps::Media::kUnknown: return;
        case EditSteps::Media::kMissing:
            // The user may step back out of bringing media in, to the introduction.
            StartChildWorkflow(GE::kGEAddMediaClassID, true);
            return;
        case EditSteps::Media::kPresent: break;
    }
    TellFilter(TourStep::kPlayPauseVideo);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/GettingStarted/Step12/DescHeadingStr=Playing Your Video"),
         .description = EditSteps::Text(
             "$$$/Coachline/GettingStarted/Step12/DescStr=These controls play and pause your video, and fast "
             "forward or rewind it."),
         .step = TourStep::kPlayPauseVideo,
         .picture = "E_GettingStartedPlay.png",
         .next = true,
         .back = true});
}

void GEGettingStarted::ShowExport() {
    // Leaving the transition's adjustment by Next told only the timeline.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TourStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(TourStep::kHighlightPublishPanel);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/GettingStarted/Step9/DesHeadingStr=Export your Movie"),
         .description = EditSteps::Text(
             "$$$/Coachline/GettingStarted/Step9/DescStrng=Your movie can now be exported and shared. Click Export & "
             "Share in the top right corner."),
         .step = TourStep::kHighlightPublishPanel,
         .picture = "E_Publish.png",
         .next = true,
         .back = true});
}

void GEGettingStarted::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case TourStep::kWelcome: EditSteps::NextAtSwitchViewStep(TourStep::kWelcome); break;
        case TourStep::kIntroduction: EditSteps::PostStepDone(); break;
        case TourStep::kPlayPauseVideo:
        case TourStep::kHighlightZoom:
            LeaveFilter(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TourStep::kHighlightCTI:
        case TourStep::kHighlightClipEdges:
        case TourStep::kHighlightSplitIcon:
            LeaveTourTimeline(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TourStep::kHighlightTransitionButton:
            // The action bar's transitions button moves the tour on.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case TourStep::kOpenTransitionPanel:
            if (auto info = EditSteps::Info(); info && info->IsValidNextMove()) {
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
                EditSteps::PostStepDone();
            }
            break;
        case TourStep::kDragDropTransition:
            // The adjustment panel's Done moves the tour on.
            LeaveTourTimeline(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case TourStep::kHighlightPublishPanel:
            // The title bar opens Export & Share, whose opening moves the tour on.
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case TourStep::kOpenPublishPanel:
            EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case TourStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEGettingStarted::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    const auto titleBar = EditSteps::TitleBar();
    switch (currentStep) {
        case TourStep::kPlayPauseVideo:
        case TourStep::kHighlightZoom: LeaveFilter(currentStep, GE::kGEWorkflowMoveBack); break;
        case TourStep::kHighlightCTI:
        case TourStep::kHighlightSplitIcon: LeaveTourTimeline(currentStep, GE::kGEWorkflowMoveBack); break;
        case TourStep::kOpenTransitionPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case TourStep::kDragDropTransition:
            if (!EditSteps::HasCurrentWorkspace()) break;
            LeaveTourTimeline(currentStep, GE::kGEWorkflowMoveBack);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case TourStep::kHighlightPublishPanel:
        case TourStep::kOpenPublishPanel:
            if (titleBar) titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveBack);
            break;
        case TourStep::kSaveToLocalComputer:
            EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case TourStep::kDone:
            // Saving has begun: back over the Save step to the share view.
            if (titleBar) titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveBack);
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
            break;
        default: break;
    }
}

void GEGettingStarted::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    switch (currentStep) {
        case TourStep::kHighlightCTI:
        case TourStep::kHighlightClipEdges:
        case TourStep::kHighlightSplitIcon:
            if (EditSteps::IsExpertCurrent()) EditSteps::RepointView(WSP::kTimelineViewID, currentStep);
            break;
        case TourStep::kHighlightZoom:
            if (EditSteps::HasCurrentWorkspace()) EditSteps::RepointView(WSP::kFilterViewID, currentStep);
            break;
        case TourStep::kHighlightPublishPanel:
            if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(currentStep);
            break;
        case TourStep::kOpenPublishPanel: EditSteps::RepointView(WSP::kShareViewID, currentStep); break;
        default: break;
    }
}

void GEGettingStarted::OnDragAndDropDone(std::uint32_t value) {
    // A failed drop points the user at the transitions again.
    if (!IsInChildWorkflow() && currentStep == TourStep::kOpenTransitionPanel && value == 0)
        EditSteps::TellView(WSP::kClipOptionsViewID, TourStep::kOpenTransitionPanel);
}

bool GEGettingStarted::HasRequiredMedia() {
    if (currentStep != TourStep::kPlayPauseVideo) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
