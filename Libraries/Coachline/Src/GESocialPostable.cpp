#include "Coachline/GESocialPostable.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/TitleSelection.h"
#include "EditSteps.h"
#include "Kasp/Language.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace PostStep = GE::Steps::SocialPostable;
namespace PostChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kSocialPostUsage = GE::UsageActions::kSocialPost;

// The language whose users export to their computer instead of a social
// platform: the code exactly, asked afresh each time.
bool PostExportsLocally() { return Kasp::GetLanguageString() == u"zh_CN"; }

void PostTellTitleBar(std::uint32_t step) {
    if (const auto bar = EditSteps::TitleBar()) bar->SetCoachMarksState(step);
}

void PostLeaveTitleBar(std::uint32_t step, GE::GEWorkflowMove move) {
    if (const auto bar = EditSteps::TitleBar()) bar->ProcessCoachMarksState(step, move);
}

constexpr TitleSelectionTexts kPostResizeTexts{
    "$$$/Coachline/SocialPostable/HandleResizeStep/DescHeadingStr=Resize or move the title",
    "$$$/Coachline/SocialPostable/HandleResizeStep/DescStr=Right click on the monitor and click 'Select > Title "
    "name'.\nResize/move the title to different location.",
    "$$$/Coachline/SocialPostable/HandleResizeStep/DescStr1=Right click on the monitor and click 'Select > Title "
    "name'.\nResize/move the title to different location.\n\n\n\nSelect the title to go back and edit."};

constexpr const char* kPostTitleButtonHeading =
    "$$$/Coachline/MTFreezeFrame/HandleHighlightTitleButtonStep/DescHeadingStr=Add a motion title";
constexpr const char* kPostBackgroundHeading =
    "$$$/Coachline/MTFreezeFrame/HandleHighlightBGStep/DescHeadingStr=Change the background";
constexpr const char* kPostShareHeading =
    "$$$/Coachline/SocialPostable/HandleOpenPublishPanelStep/DescHeadingStr=Share on social platform";

}  // namespace

void GESocialPostable::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kSocialPostUsage, PostStep::kIntroduction, PostStep::kWelcome),
               PostStep::kDone, PostChildStep::kHighlightAddMediaButton, PostChildStep::kDone);
}

void GESocialPostable::ShowCurrentStep() {
    switch (currentStep) {
        case PostStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/SocialPostable/WelcomeStep/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/SocialPostable/WelcomeStep/DescStr=This Guided Edit works best in 'Classic' view.\n\n"
                "Click \'Next\' to switch to Classic view and get started.",
                "E_Welcome.png");
            break;
        case PostStep::kIntroduction: ShowIntroduction(); break;
        case PostStep::kHighlightCTI:
        case PostStep::kHighlightTitleButton:
        case PostStep::kOpenTitlePanel: ShowTitleSteps(currentStep); break;
        case PostStep::kDragDropTitle:
        case PostStep::kSelectTransparentBackground:
        case PostStep::kCustomizeText: ShowTitleEditing(currentStep); break;
        case PostStep::kResizeTitle:
            // The views are told only once the step shows what the selection calls for.
            if (!ShowTitleSelectionStep(currentStep, kPostResizeTexts, "E_ResizeMoveMovieTitle.png")) break;
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            EditSteps::TellView(WSP::kMonitorViewID, currentStep);
            EditSteps::TellTimelineInExpert(currentStep);
            break;
        case PostStep::kTrimClipLeft:
        case PostStep::kTrimClipRight: ShowTrimStep(currentStep); break;
        case PostStep::kEnablePublishPanel:
        case PostStep::kOpenPublishPanel:
        case PostStep::kWebSharing:
        case PostStep::kDone: ShowExportStep(currentStep); break;
        default: break;
    }
}

void GESocialPostable::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(
             "$$$/Coachline/SocialPostable/HandleIntroductionStep/DescHeadingStr=Create an animated social post"),
         .description = EditSteps::Text(
             "$$$/Coachline/SocialPostable/HandleIntroductionStep/DescStr=Learn how to add a motion title to your "
             "photo or video and share it on social platform."),
         .step = PostStep::kIntroduction,
         .picture = "E_SocialPostableTemplate.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GESocialPostable::ShowTitleSteps(std::uint32_t step) {
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case PostStep::kHighlightCTI:
            EditSteps::TellTimelineInExpert(step);
            content.heading = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleHighlightCTIStep/DescHeadingStr=Choose the starting point");
            content.description =
                EditSteps::Text("$$$/Coachline/SocialPostable/HandleHighlightCTIStep/DescStr=Move the Playhead to the "
                                "place where you want the motion title to begin.");
            content.picture = "E_SocialPostableCTI.png";
            break;
        case PostStep::kHighlightTitleButton:
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            content.heading = EditSteps::Text(kPostTitleButtonHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleHighlightTitleButtonStep/DescStr=Open the Titles & Text panel.");
            content.picture = "E_GeneralTitle.png";
            break;
        default:
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            // A refused drop may have left its message.
            EditSteps::ClearError();
            content.heading = EditSteps::Text(kPostTitleButtonHeading);
            content.description =
                EditSteps::Text("$$$/Coachline/SocialPostable/HandleOpenTitleStep/DescStr=Choose a template and drag "
                                "and drop it on the monitor window.");
            content.picture = "E_DragDropMotionTitle.png";
            content.next = false;
            break;
    }
    EditSteps::ShowStep(content);
}

// The title's editing steps: the information window first, so that the
// title tool panels, told afterwards, have the last word on its buttons.
void GESocialPostable::ShowTitleEditing(std::uint32_t step) {
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case PostStep::kDragDropTitle:
            content.heading = EditSteps::Text(kPostBackgroundHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleHighlightBGStep/DescStr=To select the background for the title, "
                "click the highlighted area.\nSee background options in the right panel.");
            content.picture = "E_SocialPostableBGmakeTransparent.png";
            content.next = false;
            content.back = false;
            break;
        case PostStep::kSelectTransparentBackground:
            content.heading = EditSteps::Text(kPostBackgroundHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleSelectTransparentStep/DescStr=Select \"Transparent\" from the "
                "list.");
            content.picture = "E_transparent.png";
            content.next = false;
            break;
        default:
            content.heading = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleCustomizeTextStep/DescHeadingStr=Customize the text");
            content.description = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleCustomizeTextStep/DescStr=Type your text into the default text "
                "box, and add styles and animation if you wish.\n\nSelect other text layers in the monitor to "
                "customize them too.");
            content.picture = "E_SocialPostableCustomizeText.png";
            break;
    }
    EditSteps::ShowStep(content);
    EditSteps::TellTimelineInExpert(step);
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellView(WSP::kRichTitleMainViewID, step);
}

void GESocialPostable::ShowTrimStep(std::uint32_t step) {
    const bool left = step == PostStep::kTrimClipLeft;
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(
             left ? "$$$/Coachline/SocialPostable/HandleTrimClipLeft/DescHeadingStr=Trim the clip to the length of "
                    "the title"
                  : "$$$/Coachline/SocialPostable/HandleTrimClipRight/DescHeadingStr=Trim the clip to the length of "
                    "the title"),
         .description = EditSteps::Text(
             left ? "$$$/Coachline/SocialPostable/HandleTrimClipLeft/DescStr=Drag the left edge of the clip to the "
                    "beginning of the title."
                  : "$$$/Coachline/SocialPostable/HandleTrimClipRight/DescStr=Drag the right edge of the clip to the "
                    "end of the title.\n\nClick the Play button to preview the final output."),
         .step = step,
         .picture = left ? "E_TrimLeft.png" : "E_TrimRight.png",
         .next = true,
         .back = true});
    EditSteps::TellTimelineInExpert(step);
}

// Export & Share: the title bar's button first, then the share panel's pages.
void GESocialPostable::ShowExportStep(std::uint32_t step) {
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case PostStep::kEnablePublishPanel:
            PostTellTitleBar(step);
            content.heading = EditSteps::Text(
                PostExportsLocally()
                    ? "$$$/Coachline/SocialPostable/HandleEnablePublishPanelStep/DescHeadingStrCN=Export your clip"
                    : "$$$/Coachline/SocialPostable/HandleEnablePublishPanelStep/DescHeadingStr=Share on social "
                      "platform");
            content.description = EditSteps::Text(
                "$$$/Coachline/SocialPostable/HandleEnablePublishPanelStep/DescStr=Click \"Export & Share\" in the top "
                "right.");
            content.picture = "E_Publish.png";
            break;
        case PostStep::kOpenPublishPanel:
            EditSteps::TellView(WSP::kShareViewID, step);
            if (PostExportsLocally()) {
                content.heading = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleOpenPublishPanelStep/DescHeadingStrCN=Export to computer");
                content.description = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleOpenPublishPanelStep/DescStrCN=Click on \"Quick Export\".");
                content.picture = "E_PublishLocal.png";
            } else {
                content.heading = EditSteps::Text(kPostShareHeading);
                content.description = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleOpenPublishPanelStep/DescStr=Click Online > Begin Share.");
                content.picture = "E_Postable.png";
            }
            content.next = false;
            break;
        case PostStep::kWebSharing:
            EditSteps::TellView(WSP::kShareViewID, step);
            if (PostExportsLocally()) {
                content.heading = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleWebSharingStep/DescHeadingStrCN=Export to computer");
                content.description = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleWebSharingStep/DescStrCN=Click on Save to export as video "
                    "clip to your computer.");
                content.picture = "E_PublishPresets.png";
            } else {
                content.heading = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleWebSharingStep/DescHeadingStr=Share on social platform");
                content.description = EditSteps::Text(
                    "$$$/Coachline/SocialPostable/HandleWebSharingStep/DescStr=Click Online > Begin Share.");
                content.picture = "E_Postable.png";
            }
            // Only the share panel ends this step, also after a return from the next.
            content.next = false;
            content.forceNext = true;
            break;
        default:
            EditSteps::TellView(WSP::kShareViewID, step);
            content.heading = EditSteps::Text("$$$/Coachline/SocialPostable/HandleDoneStep/DescHeadingStr=You're Done");
            content.description = EditSteps::Text("$$$/Coachline/SocialPostable/HandleDoneStep/DescStr=You're Done.");
            content.picture = "E_Done.png";
            break;
    }
    EditSteps::ShowStep(content);
}

void GESocialPostable::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case PostStep::kWelcome: EditSteps::NextAtSwitchViewStep(PostStep::kWelcome); break;
        case PostStep::kIntroduction:
        case PostStep::kDragDropTitle:
        case PostStep::kSelectTransparentBackground:
        case PostStep::kResizeTitle: EditSteps::PostStepDone(); break;
        case PostStep::kHighlightCTI:
        case PostStep::kTrimClipLeft:
        case PostStep::kTrimClipRight:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case PostStep::kHighlightTitleButton:
            // The panel moves the edit on once the user opens Titles & Text.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case PostStep::kOpenTitlePanel: {
            // Only a move the overlay takes: the drop report moves the step on.
            const auto info = EditSteps::Info();
            if (!info || !info->IsValidNextMove()) break;
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        }
        case PostStep::kCustomizeText:
            // Without a workspace there is no title being edited: the step stays.
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case PostStep::kEnablePublishPanel:
            // As a click on Export & Share: the manager moves the step on once the panel opens.
            PostLeaveTitleBar(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case PostStep::kOpenPublishPanel:
            EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case PostStep::kDone:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GESocialPostable::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case PostStep::kHighlightTitleButton:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveBack);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case PostStep::kOpenTitlePanel:
        case PostStep::kDragDropTitle:
        case PostStep::kCustomizeText:
        case PostStep::kResizeTitle:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case PostStep::kTrimClipLeft:
        case PostStep::kTrimClipRight: EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveBack); break;
        case PostStep::kEnablePublishPanel:
        case PostStep::kOpenPublishPanel:
            // From the share panel's first page the title bar opens the panel again.
            PostLeaveTitleBar(currentStep, GE::kGEWorkflowMoveBack);
            break;
        case PostStep::kWebSharing: EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveBack); break;
        case PostStep::kDone:
            EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveBack);
            if (PostExportsLocally()) PostLeaveTitleBar(currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GESocialPostable::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    if (currentStep == PostStep::kOpenTitlePanel && value != 0) EditSteps::PostStepDone();
}

void GESocialPostable::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == PostStep::kEnablePublishPanel) {
        if (const auto bar = EditSteps::TitleBar()) bar->UpdateCoachMarksHighlight(currentStep);
    } else if (currentStep == PostStep::kOpenPublishPanel) {
        EditSteps::RepointView(WSP::kShareViewID, currentStep);
    }
}

bool GESocialPostable::HasRequiredMedia() {
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
