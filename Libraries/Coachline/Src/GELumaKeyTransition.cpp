#include "Coachline/GELumaKeyTransition.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/SharedValues.h"
#include "Dravo/Dravo.h"
#include "Coachline/Playhead.h"
#include "EditSteps.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace LumaStep = GE::Steps::LumaKeyTransition;
namespace LumaChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kLumaFadeUsage = GE::UsageActions::kLumaFade;
// The two clips the transition goes between.
constexpr std::int32_t kLumaClipsWanted = 2;

struct LumaStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
    bool back;
};

constexpr LumaStepText kLumaStepTexts[] = {
    {LumaStep::kPreIntro,
     "$$$/Coachline/LumaKeyTransition/StepPreIntro/DescHeadingStr=Add a Gradient Wipe transition effect",
     "$$$/Coachline/LumaKeyTransition/StepPreIntro/DescStr=A photo used in a Gradient Wipe transition makes a "
     "striking change from one clip to the next.\n\nClick Next to get started.\n\nNote: this Guided Edit works best "
     "on an empty timeline.",
     "E_LumaIntro.png", true, false},
    {LumaStep::kIntroduction, "$$$/Coachline/LumaKeyTransition/Step0/DescHeadingStr=Switch to Expert Edit view",
     "$$$/Coachline/LumaKeyTransition/Step0/DescStr=This Guided Edit works best in 'Expert' Edit view.\n\nClick "
     "'Next"
     "' to switch to Expert Edit view and get started.",
     "IntroColorpop.png", true, false},
    {LumaStep::kExportFreezeFrame, "$$$/Coachline/LumaKeyTransition/Step4/DescHeadingStr=Export Freeze Frame",
     "$$$/Coachline/LumaKeyTransition/Step4/DescStr=Click 'Export' to export the frame as a still image.",
     "E_LumaExport.png", false, false},
    {LumaStep::kTransition, "$$$/Coachline/LumaKeyTransition/Step5/DescHeadingStr=Apply Transition",
     "$$$/Coachline/LumaKeyTransition/Step5/DescStr=Now, click on 'Transition' icon in the right panel.",
     "E_LumaTransition.png", true, false},
    {LumaStep::kApplyTransition, "$$$/Coachline/LumaKeyTransition/Step6/DescHeadingStr=Apply Transition",
     "$$$/Coachline/LumaKeyTransition/Step6/DescStr=1. Drag the Gradient Wipe transition onto the highlighted area "
     "of the timeline, near the playhead.\n2. Click Select Image and import the still image you exported in the "
     "step before.\n3. Once the image is added, click Ok.",
     "E_LumaGradientWipe.png", false, true},
    {LumaStep::kDragDropTransition, "$$$/Coachline/LumaKeyTransition/Step7/DescHeadingStr=Gradient Wipe Transition",
     "$$$/Coachline/LumaKeyTransition/Step7/DescStr=Raise the Duration to 2 seconds, click More and set the "
     "Alignment to Between Clips, then click Apply.\n\nNote: More shows further options of the transition.",
     "E_LumaDuration.png", true, false},
    {LumaStep::kRender, "$$$/Coachline/LumaKeyTransition/Step8/DescHeadingStr=Render for smoother playback",
     "$$$/Coachline/LumaKeyTransition/Step8_/DescStr=Rendering is recommeded for smoother playback. Click on Render.",
     "E_LumaRender.png", true, false},
    {LumaStep::kDone, "$$$/Coachline/LumaKeyTransition/HandleDoneStep/DescHeadingStr=You're Done!",
     "$$$/Coachline/LumaKeyTransition/HandleDoneStep/DescStr=Click the Play button to see the results.", "E_Done.png",
     true, true},
};

void LumaShow(std::uint32_t step) {
    for (const auto& text : kLumaStepTexts)
        if (text.step == step) {
            EditSteps::ShowStep({.heading = EditSteps::Text(text.heading),
                                 .description = EditSteps::Text(text.description),
                                 .step = step,
                                 .picture = text.picture,
                                 .next = text.next,
                                 .back = text.back});
            return;
        }
}

// The timeline in Expert, the storyboard elsewhere; nothing without a workspace.
const qelcore::utility::PlatformString* LumaTransitionView() {
    if (!EditSteps::HasCurrentWorkspace()) return nullptr;
    return EditSteps::IsExpertCurrent() ? &WSP::kTimelineViewID : &WSP::kStoryrailViewID;
}

std::int32_t LumaCount(std::size_t count) {
    return count > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(count);
}

}  // namespace

void GELumaKeyTransition::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kLumaFadeUsage, LumaStep::kPreIntro, LumaStep::kWelcome), LumaStep::kDone,
               LumaChildStep::kHighlightAddMediaButton, LumaChildStep::kDone);
    // Without a sequence there is nothing to count yet; the media step reports
    // the missing sequence when it gets there.
    const auto items = Dravo::GetActiveSequence() ? EditSteps::VideoItemsOfFreshSelection() : std::nullopt;
    sStartVideoItemCount = items ? LumaCount(items->size()) : 0;
    sCurrentVideoItemCount = sStartVideoItemCount;
}

void GELumaKeyTransition::ShowCurrentStep() {
    switch (currentStep) {
        case LumaStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                LumaStep::kWelcome, "$$$/Coachline/LumaKeyTransition/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/LumaKeyTransition/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\n"
                "Click 'Next"
                "' to switch to Classic view and get started.",
                "IntroColorpop.png");
            break;
        case LumaStep::kIntroduction: ShowExpertSwitch(); break;
        case LumaStep::kFreezeFrame: ShowFreezeFrame(); break;
        case LumaStep::kDone: ShowDone(); break;
        default: ShowPlainStep(currentStep); break;
    }
}

void GELumaKeyTransition::ShowExpertSwitch() {
    if (EditSteps::IsExpertCurrent()) {
        // Already there: on the way the user goes, without showing anything.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    LumaShow(LumaStep::kIntroduction);
}

void GELumaKeyTransition::ShowFreezeFrame() {
    const auto media = CheckMedia();
    if (!media) return;
    if (!*media) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kFilterViewID, LumaStep::kFreezeFrame);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/LumaKeyTransition/Step3/DescHeadingStr=Create Freeze Frame"),
         .description = EditSteps::Text("$$$/Coachline/LumaKeyTransition/Step3/DescStr=Click on the highlighted icon "
                                        "to open 'Freeze Frame' window."),
         .step = LumaStep::kFreezeFrame,
         .picture = "E_LumaFreeze.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GELumaKeyTransition::ShowPlainStep(std::uint32_t step) {
    switch (step) {
        case LumaStep::kTransition:
            LumaShow(step);
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            break;
        case LumaStep::kApplyTransition:
            LumaShow(step);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            break;
        case LumaStep::kDragDropTransition:
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::TellView(WSP::kStoryrailViewID, step);
            LumaShow(step);
            break;
        case LumaStep::kRender:
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            EditSteps::TellView(WSP::kFilterViewID, step);
            LumaShow(step);
            break;
        default: LumaShow(step); break;
    }
}

void GELumaKeyTransition::ShowDone() {
    if (EditSteps::IsExpertCurrent()) {
        const auto items = EditSteps::VideoItemsOfFreshSelection();
        // The middle of the first of the two clips.
        if (items && items->size() >= kLumaClipsWanted)
            PlayheadToMiddleOf((*items)[items->size() - kLumaClipsWanted]);
        EditSteps::TellView(WSP::kTimelineViewID, LumaStep::kDone);
    }
    LumaShow(LumaStep::kDone);
}

void GELumaKeyTransition::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case LumaStep::kWelcome:
        case LumaStep::kPreIntro: EditSteps::NextAtSwitchViewStep(currentStep); break;
        case LumaStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case LumaStep::kFreezeFrame:
            EditSteps::LeaveView(WSP::kFilterViewID, LumaStep::kFreezeFrame, GE::kGEWorkflowMoveNext);
            break;
        case LumaStep::kTransition:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, LumaStep::kTransition, GE::kGEWorkflowMoveNext);
            break;
        case LumaStep::kApplyTransition: NextAtApplyTransition(); break;
        case LumaStep::kDragDropTransition:
            if (const auto* view = LumaTransitionView())
                EditSteps::LeaveView(*view, LumaStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
            break;
        case LumaStep::kRender: EditSteps::PostStepDone(); break;
        case LumaStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GELumaKeyTransition::NextAtApplyTransition() {
    const auto selected = EditSteps::SelectedVideoItems();
    if (!selected) return;
    const auto info = EditSteps::Info();
    if (!selected->empty() && info && info->IsValidNextMove()) {
        EditSteps::LeaveView(WSP::kClipOptionsViewID, LumaStep::kApplyTransition, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/LumaKeyTransition/ErrorStr=Please select the Graphic "
                                                  "Object or Drop a new one!"));
}

void GELumaKeyTransition::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case LumaStep::kFreezeFrame:
        case LumaStep::kExportFreezeFrame:
        case LumaStep::kDragDropTransition:
        case LumaStep::kDone: EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveBack); break;
        case LumaStep::kApplyTransition:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GELumaKeyTransition::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep < LumaStep::kFreezeFrame || currentStep > LumaStep::kDragDropTransition) return;
    if (const auto* view = LumaTransitionView()) EditSteps::RepointView(*view, currentStep);
}

bool GELumaKeyTransition::HasRequiredMedia() { return CheckMedia().value_or(false); }

std::optional<bool> GELumaKeyTransition::CheckMedia() {
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return std::nullopt;
    const auto count = LumaCount(items->size());
    sCurrentVideoItemCount = count;
    const auto player = EditSteps::ActivePlayer();
    if (player && count >= 1) player->SetPosition(items->back()->GetEnd());
    // Compared in 64 bits: a start count near the top cannot wrap the sum.
    if (static_cast<std::int64_t>(count) < static_cast<std::int64_t>(sStartVideoItemCount) + kLumaClipsWanted)
        return false;
    if (player) player->SetPosition((*items)[items->size() - kLumaClipsWanted]->GetEnd());
    return true;
}

}  // namespace GEW
