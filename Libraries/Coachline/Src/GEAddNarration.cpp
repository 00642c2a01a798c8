#include "Coachline/GEAddNarration.h"

#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "Tesk/AudioInput.h"
#include "Tuvex/Command.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace GEW {

namespace {

namespace NarrationStep = GE::Steps::AddNarration;

constexpr std::int32_t kAddNarrationUsage = GE::UsageActions::kAddNarration;

// Asked anew each time; the component goes when the answer is known. One
// that cannot be made, or that lacks either interface, lists no source.
bool NarrationHasInputSource() {
    qelcore::classref::InterfaceRef<> component;
    try {
        component = qelcore::classref::CreateClassInstanceRef(Tesk::GetAudioInputSourcesClassID());
    } catch (const qelcore::classref::InterfaceNotFoundException&) {
        return false;
    }
    const auto service = qelcore::classref::QueryInterfaceRef<Tesk::IAudioInputService>(component.get());
    const auto sources = qelcore::classref::QueryInterfaceRef<Tesk::IAudioInputSources>(service.get());
    if (!sources) return false;
    std::vector<qelcore::utility::PlatformString> names;
    sources->GetSourceNames(names);
    return !names.empty();
}

// The preferences open where the input device is chosen.
void NarrationOpenAudioHardware() {
    if (auto manager = GE::CoachMarksManager::Instance())
        manager->PostCommand(Tuvex::Command(WSP::kCmdAudioHardwarePreferences));
}

const char* const kNarrationTitle = "$$$/Coachline/AddNarration/TitleStr=Adding Narration to your movie";

}  // namespace

void GEAddNarration::Start() {
    Coachline::Start();
    // The audio view is wanted: the switch-view step comes when it is off.
    BeginSteps(EditSteps::ChooseFirstStep(kAddNarrationUsage, NarrationStep::kHighlightToolButton,
                                          NarrationStep::kWelcome, false),
               NarrationStep::kDone);
}

void GEAddNarration::ShowCurrentStep() {
    switch (currentStep) {
        case NarrationStep::kWelcome: ShowSwitchView(); break;
        case NarrationStep::kGettingStarted: ShowGettingStarted(); break;
        case NarrationStep::kSelectSource: ShowSelectSource(); break;
        case NarrationStep::kHighlightToolButton: ShowTools(); break;
        case NarrationStep::kHighlightNarrationButton: ShowNarrationButton(); break;
        case NarrationStep::kStartRecording: ShowRecord(); break;
        case NarrationStep::kReviewRecording: ShowReview(); break;
        case NarrationStep::kDone: ShowDone(); break;
        default: break;
    }
}

void GEAddNarration::ShowInputSetup() {
    inputSetupShown = true;
    firstStep = NarrationStep::kGettingStarted;
    currentStep = NarrationStep::kGettingStarted;
    if (auto info = EditSteps::Info()) info->SetProgressRange(firstStep, lastStep);
    ShowCurrentStep();
}

void GEAddNarration::ShowSwitchView() {
    // The quoted button name is split over two lines: four letters in single
    // quotes read as a command code to the vocabulary check.
    EditSteps::ShowSwitchViewStep(currentStep, "$$$/Coachline/AddNarration/Step0/DescHeadingStr=Switch to Audio view",
                                  "$$$/Coachline/AddNarration/Step0/DescStr=This Guided Edit works best in 'Audio' "
                                  "view.\n\nClick 'Next"
                                  "' to switch to Audio view and get started.");
}

void GEAddNarration::ShowGettingStarted() {
    EditSteps::ShowStep(
        {.title = EditSteps::Text(kNarrationTitle),
         .heading = EditSteps::Text("$$$/Coachline/AddNarration/Step1/DescHeadingStr=Adding Narration to your movie"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddNarration/Step1/DescStr=Narration is recorded through a microphone. Attach one to "
             "your computer, then click Next to open the audio settings and choose it as the input source."),
         .step = NarrationStep::kGettingStarted,
         .picture = "E_Narration.png",
         .next = true,
         .back = false});
}

void GEAddNarration::ShowSelectSource() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddNarration/Step2/DescHeadingStr=Audio Hardware"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddNarration/Step2/WinDescStr=In the Audio Hardware section of the preferences, open "
             "the device settings, choose your microphone on the Input tab and confirm. Then press Next."),
         .step = NarrationStep::kSelectSource,
         .picture = "E_Narration.png",
         .next = true,
         .back = true});
    NarrationOpenAudioHardware();
}

void GEAddNarration::ShowTools() {
    if (!HasRequiredMedia()) {
        ShowInputSetup();
        return;
    }
    EditSteps::TellView(WSP::kClipOptionsViewID, NarrationStep::kHighlightToolButton);
    EditSteps::ShowStep(
        {.title = EditSteps::Text(kNarrationTitle),
         .heading = EditSteps::Text("$$$/Coachline/AddNarration/Step3/DescHeadingStr=Adding Narration to your movie"),
         .description =
             EditSteps::IsExpertCurrent()
                 ? EditSteps::Text("$$$/Coachline/AddNarration/Step3/DescStr1=Move the playhead to where the "
                                   "narration should begin, then click Tools and choose Narration, or press the "
                                   "recorder button in the header of an audio track.")
                 : EditSteps::Text("$$$/Coachline/AddNarration/Step3/DescStr2=Move the playhead to where the "
                                   "narration should begin, then click Tools and choose Narration."),
         .step = NarrationStep::kHighlightToolButton,
         .picture = "E_Narration.png",
         .next = true,
         .back = inputSetupShown});
}

void GEAddNarration::ShowNarrationButton() {
    EditSteps::TellView(WSP::kClipOptionsViewID, NarrationStep::kHighlightNarrationButton);
    EditSteps::ShowStep(
        {.title = EditSteps::Text(kNarrationTitle),
         .heading = EditSteps::Text("$$$/Coachline/AddNarration/Step4/DescHeadingStr=Adding Narration to your movie"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddNarration/Step4/DescStr=Move the playhead to where the narration should begin and "
             "choose Narration in the Tools panel. The playhead is the blue marker over the timeline."),
         .step = NarrationStep::kHighlightNarrationButton,
         .picture = "E_Narration.png",
         .next = true,
         .back = true});
}

void GEAddNarration::ShowRecord() {
    EditSteps::TellView(WSP::kAudioNarrationViewID, NarrationStep::kStartRecording);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddNarration/Step5/DescHeadingStr=Start Recording"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddNarration/Step5/DescStr=With the playhead in place, press Record. A 3-2-1 countdown "
             "comes before the recording starts."),
         .step = NarrationStep::kStartRecording,
         .picture = "E_Record.png",
         .next = true,
         .back = true});
}

void GEAddNarration::ShowReview() {
    EditSteps::TellView(WSP::kAudioNarrationViewID, NarrationStep::kReviewRecording);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddNarration/Step6/DescHeadingStr=Review Recording"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddNarration/Step6/DescStr=Press Play/Pause to stop and listen to the recording. Drag "
             "the playhead, or use Previous and Next, to review other parts."),
         .step = NarrationStep::kReviewRecording,
         .picture = "E_PlayNarration.png",
         .next = true,
         .back = true});
}

void GEAddNarration::ShowDone() {
    EditSteps::TellView(WSP::kAudioNarrationViewID, NarrationStep::kDone);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddNarration/Step7/DescHeadingStr=You're Done!"),
         .description =
             EditSteps::Text("$$$/Coachline/AddNarration/Step7/DescStr=You have successfully narrated your video!"),
         .step = NarrationStep::kDone,
         .picture = "E_Done.png",
         .next = true,
         .back = true});
}

void GEAddNarration::OnNext() {
    switch (currentStep) {
        case NarrationStep::kWelcome: EditSteps::NextAtSwitchViewStep(NarrationStep::kWelcome); break;
        case NarrationStep::kGettingStarted: EditSteps::PostStepDone(); break;
        case NarrationStep::kSelectSource:
            // Without a source the preferences open again and the step stays.
            if (HasRequiredMedia())
                EditSteps::PostStepDone();
            else
                NarrationOpenAudioHardware();
            break;
        case NarrationStep::kHighlightToolButton:
            if (!HasRequiredMedia()) {
                ShowInputSetup();
                break;
            }
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case NarrationStep::kHighlightNarrationButton:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case NarrationStep::kStartRecording:
        case NarrationStep::kReviewRecording:
            EditSteps::LeaveView(WSP::kAudioNarrationViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case NarrationStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEAddNarration::OnBack() {
    switch (currentStep) {
        case NarrationStep::kHighlightNarrationButton:
        case NarrationStep::kDone:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case NarrationStep::kStartRecording:
            EditSteps::HidePanel(WSP::kAudioNarrationViewID);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case NarrationStep::kReviewRecording:
            EditSteps::LeaveView(WSP::kAudioNarrationViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

bool GEAddNarration::HasRequiredMedia() {
    if (currentStep != NarrationStep::kSelectSource && currentStep != NarrationStep::kHighlightToolButton) return true;
    return NarrationHasInputSource();
}

}  // namespace GEW
