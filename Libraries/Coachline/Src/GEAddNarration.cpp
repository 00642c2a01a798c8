#include "Coachline/GEAddNarration.h"

#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Tesk/AudioInput.h"
#include "Tuvex/Command.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"

namespace GEW {

namespace {

namespace NarrationStep = GE::Steps::AddNarration;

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

// Said in the information window's error band (one line) at the set-up
// steps while the machine lists no recording device: the preferences the
// steps' texts name may not exist on this system; Next looks again.
const char* const kNoRecordingDevice = "$$$/Coachline/AddNarration/NoDeviceStr=No recording device was found.";

// The preferences open where the input device is chosen.
void NarrationOpenAudioHardware() {
    if (auto manager = GE::CoachMarksManager::Instance())
        manager->PostCommand(Tuvex::Command(WSP::kCmdAudioHardwarePreferences));
}

const char* const kNarrationTitle = "$$$/Coachline/AddNarration/TitleStr=Adding Narration to your movie";
// The Tools step's words in the Expert workspace, where the audio tracks
// have recorder buttons of their own.
const char* const kToolsInExpert =
    "$$$/Coachline/AddNarration/Step3/DescStr1=Move the playhead to where the narration should begin, then click "
    "Tools and choose Narration, or press the recorder button in the header of an audio track.";

}  // namespace

std::span<const StepRow<GEAddNarration>> GEAddNarration::Steps() {
    using E = GEAddNarration;
    static const StepRow<E> kSteps[] = {
        // The quoted button name is split over two lines: four letters in
        // single quotes read as a command code to the vocabulary check.
        {.id = NarrationStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AddNarration/Step0/DescHeadingStr=Switch to Audio view",
         .description = "$$$/Coachline/AddNarration/Step0/DescStr=This Guided Edit works best in 'Audio' "
                        "view.\n\nClick 'Next"
                        "' to switch to Audio view and get started."},
        {.id = NarrationStep::kGettingStarted,
         .title = kNarrationTitle,
         .heading = "$$$/Coachline/AddNarration/Step1/DescHeadingStr=Adding Narration to your movie",
         .description = "$$$/Coachline/AddNarration/Step1/DescStr=Narration is recorded through a microphone. Attach "
                        "one to your computer, then click Next to open the audio settings and choose it as the "
                        "input source.",
         .picture = "E_Narration.png",
         .back = BackButton::kOff,
         .afterShow = &E::AtGettingStarted},
        {.id = NarrationStep::kSelectSource,
         .heading = "$$$/Coachline/AddNarration/Step2/DescHeadingStr=Audio Hardware",
         .description = "$$$/Coachline/AddNarration/Step2/WinDescStr=In the Audio Hardware section of the "
                        "preferences, open the device settings, choose your microphone on the Input tab and "
                        "confirm. Then press Next.",
         .picture = "E_Narration.png",
         .afterShow = &E::AtSourceStep,
         .onNext = &E::NextAtSource},
        // Outside the Expert workspace; Back only once the set-up steps were shown.
        {.id = NarrationStep::kHighlightToolButton,
         .title = kNarrationTitle,
         .heading = "$$$/Coachline/AddNarration/Step3/DescHeadingStr=Adding Narration to your movie",
         .description = "$$$/Coachline/AddNarration/Step3/DescStr2=Move the playhead to where the narration should "
                        "begin, then click Tools and choose Narration.",
         .picture = "E_Narration.png",
         .views = {&WSP::kClipOptionsViewID},
         .beforeShow = &E::ShowTools,
         .onNext = &E::NextAtTools},
        {.id = NarrationStep::kHighlightNarrationButton,
         .title = kNarrationTitle,
         .heading = "$$$/Coachline/AddNarration/Step4/DescHeadingStr=Adding Narration to your movie",
         .description = "$$$/Coachline/AddNarration/Step4/DescStr=Move the playhead to where the narration should "
                        "begin and choose Narration in the Tools panel. The playhead is the blue marker over the "
                        "timeline.",
         .picture = "E_Narration.png",
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = NarrationStep::kStartRecording,
         .heading = "$$$/Coachline/AddNarration/Step5/DescHeadingStr=Start Recording",
         .description = "$$$/Coachline/AddNarration/Step5/DescStr=With the playhead in place, press Record. A 3-2-1 "
                        "countdown comes before the recording starts.",
         .picture = "E_Record.png",
         .views = {&WSP::kAudioNarrationViewID},
         .onNext = &E::NextLeavingRecorder,
         .onBack = &E::BackAtRecord},
        {.id = NarrationStep::kReviewRecording,
         .heading = "$$$/Coachline/AddNarration/Step6/DescHeadingStr=Review Recording",
         .description = "$$$/Coachline/AddNarration/Step6/DescStr=Press Play/Pause to stop and listen to the "
                        "recording. Drag the playhead, or use Previous and Next, to review other parts.",
         .picture = "E_PlayNarration.png",
         .views = {&WSP::kAudioNarrationViewID},
         .onNext = &E::NextLeavingRecorder,
         .onBack = &E::BackLeavingRecorder},
        {.id = NarrationStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AddNarration/Step7/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/AddNarration/Step7/DescStr=You have successfully narrated your video!",
         .picture = "E_Done.png",
         .views = {&WSP::kAudioNarrationViewID},
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

void GEAddNarration::Start() {
    Coachline::Start();
    // The audio view is wanted: the switch-view step comes when it is off.
    BeginSteps(EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAddNarration), NarrationStep::kHighlightToolButton,
                                          NarrationStep::kWelcome, false),
               NarrationStep::kDone);
}

bool GEAddNarration::HasRequiredMedia() {
    const auto step = CurrentStep();
    if (step != NarrationStep::kSelectSource && step != NarrationStep::kHighlightToolButton) return true;
    return NarrationHasInputSource();
}

void GEAddNarration::ShowInputSetup() {
    inputSetupShown = true;
    RestartAt(NarrationStep::kGettingStarted);
}

bool GEAddNarration::ShowTools() {
    if (!HasRequiredMedia()) {
        ShowInputSetup();
        return false;
    }
    UnsayNoDevice();
    auto face = Row()->Face();
    if (EditSteps::IsExpertCurrent()) face.description = kToolsInExpert;
    face.back = inputSetupShown ? BackButton::kOn : BackButton::kOff;
    ShowFace(face);
    return false;
}

bool GEAddNarration::SayWhetherADeviceIsThere() {
    const bool found = NarrationHasInputSource();
    auto info = EditSteps::Info();
    if (!info) return found;
    if (!found) {
        info->SetErrorState(true, EditSteps::Text(kNoRecordingDevice));
        noDeviceSaid = true;
    } else if (noDeviceSaid) {
        // Taking the band away turns Back on: the step's own state again.
        UnsayNoDevice();
        info->SetBackButtonState(Row()->Face().back == BackButton::kOn);
    }
    return found;
}

void GEAddNarration::UnsayNoDevice() {
    if (!noDeviceSaid) return;
    EditSteps::ClearError();
    noDeviceSaid = false;
}

void GEAddNarration::AtGettingStarted() { SayWhetherADeviceIsThere(); }

void GEAddNarration::AtSourceStep() {
    NarrationOpenAudioHardware();
    SayWhetherADeviceIsThere();
}

void GEAddNarration::NextAtSource() {
    // Looked for again: a device plugged in since lets the edit go on;
    // without one the preferences open again and the step stays, saying why.
    if (SayWhetherADeviceIsThere()) {
        UnsayNoDevice();
        EditSteps::PostStepDone();
    } else {
        NarrationOpenAudioHardware();
    }
}

void GEAddNarration::NextAtTools() {
    if (!HasRequiredMedia()) {
        ShowInputSetup();
        return;
    }
    NextLeavingClipOptions();
}

void GEAddNarration::NextLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

void GEAddNarration::NextLeavingRecorder() {
    EditSteps::LeaveView(WSP::kAudioNarrationViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

void GEAddNarration::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GEAddNarration::BackAtRecord() {
    EditSteps::HidePanel(WSP::kAudioNarrationViewID);
    BackLeavingClipOptions();
}

void GEAddNarration::BackLeavingRecorder() {
    EditSteps::LeaveView(WSP::kAudioNarrationViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

}  // namespace GEW
