#include "Coachline/GEVideoTitle.h"

#include <algorithm>

#include "BE/ISequence.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "ClipSelectionDecider.h"
#include "Coachline/BlackVideo.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace TitleStep = GE::Steps::VideoTitle;
namespace TitleChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kVideoTitleUsage = 1210;
// The Track Matte Key settings report 'Matte' as one pair of states and
// 'Reverse' as the other; the negative state withdraws the setting.
constexpr std::int32_t kVideoTitleMatteFirst = 1;
constexpr std::int32_t kVideoTitleMatteSecond = 2;
// The step the clip options are told when the black video is not selected.
constexpr std::uint32_t kVideoTitleNotBlackVideoState = 2;
// Two clips on 'Video 1': enough to work with; fewer bring media in first.
constexpr std::size_t kVideoTitleItemsOnVideo1 = 2;

constexpr const char* kVideoTitleEffectsHeading =
    "$$$/Coachline/VideoTitle/Step13/DescHeadingStr=Change Effect Properties";

struct VideoTitleText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
};

constexpr VideoTitleText kVideoTitleTexts[] = {
    {TitleStep::kPanelOptions, "$$$/Coachline/VideoTitle/Step2/DescHeadingStr=Add a Black Video",
     "$$$/Coachline/VideoTitle/Step2/DescStr=Click on 'Panel Options' and then click on 'New Item' and then 'Black "
     "Video' to add a Black Video to your timeline.",
     "panel_option.png", false},
    {TitleStep::kDragBlackVideo, "$$$/Coachline/VideoTitle/Step3/DescHeadingStr=Move the Black Video",
     "$$$/Coachline/VideoTitle/Step3/DescStr=Drag and drop the Black Video to 'Video 2' track and place it directly "
     "above your clip on 'Video 1' track.",
     "video_dragg.png", false},
    {TitleStep::kBlackVideoDuration, "$$$/Coachline/VideoTitle/Step4/DescHeadingStr=Change the duration",
     "$$$/Coachline/VideoTitle/Step4/DescStr=Expand the duration of your Black Video so that it is atleast 10 seconds "
     "long.\n\nThen click 'Next'.",
     "video_duration.png", true},
    {TitleStep::kHighlightTitleButton, "$$$/Coachline/VideoTitle/Step5/DescHeadingStr=Add a Title",
     "$$$/Coachline/VideoTitle/Step5/DescStr=Click on 'Titles & Text' in the right panel.", "Title&Text.png", true},
    {TitleStep::kOpenTitlePanel, "$$$/Coachline/VideoTitle/Step6/DescHeadingStr=Add a Title",
     "$$$/Coachline/VideoTitle/Step6/DescStr=Drag and drop a title from the list onto 'Video 3' track just above the "
     "Black Video on 'Video 2' track.\n\nFor best results, pick the 'Default Text' title from the 'General' category.",
     "title_clip.png", false},
    {TitleStep::kTitleDuration, "$$$/Coachline/VideoTitle/Step8/DescHeadingStr=Adjust Title duration",
     "$$$/Coachline/VideoTitle/Step8/DescStr=Expand the duration of title to match the duration of Black "
     "Video.\n\nThen click 'Next'.",
     "title_clip_duration.png", true},
    {TitleStep::kDragDropTitle, "$$$/Coachline/VideoTitle/Step9/DescHeadingStr=Change Title Text",
     "$$$/Coachline/VideoTitle/Step9/DescStr=Now add your own text in the title.\n\nJust double click on the title on "
     "the monitor and start typing.",
     nullptr, true},
    {TitleStep::kApplyTitleTextProperties, "$$$/Coachline/VideoTitle/Step10/DescHeadingStr=Change Title properties",
     "$$$/Coachline/VideoTitle/Step10/DescStr=Change the font (try 'Arial') and make it 'Bold'.\n\nSet your font "
     "'Size' to make your title as big as possible while still fitting on the frame.\n\nThen click 'Next'.",
     "font-pro.png", true},
    {TitleStep::kHighlightEffectsButton, "$$$/Coachline/VideoTitle/Step11/DescHeadingStr=Add Track Matte key Effect",
     "$$$/Coachline/VideoTitle/Step11/DescStr=Click on 'Effects' in the Action Bar.", "Effects_Panel.png", true},
    {TitleStep::kOpenEffectsPanel, "$$$/Coachline/VideoTitle/Step12/DescHeadingStr=Add Track Matte Key Effect",
     "$$$/Coachline/VideoTitle/Step12/DescStr=Select the 'Track Matte Key' effect from the 'Keying' "
     "category.\n\nDrag and drop the 'Track Matte Key' effect onto the Black Video on the timeline.",
     "Mate_Effect.png", false},
    {TitleStep::kTweakTrackMatte, "$$$/Coachline/VideoTitle/Step17/DescHeadingStr=Change Effect Properties",
     "$$$/Coachline/VideoTitle/Step17/DescStr=Select the 'Matte' dropdown menu and choose 'Video 3'.\n\nCheck the "
     "'Reverse' option.",
     nullptr, false},
    {TitleStep::kDone, "$$$/Coachline/VideoTitle/Step19/DescHeadingStr=You're Done!",
     "$$$/Coachline/VideoTitle/Step19/DescStr=You have added video in a title.\n\nYou can now play around and try "
     "adding video in different shapes available in Title Adjust panel.\n\nClick 'Done'.",
     "E_Done.png", true},
};

void VideoTitleShow(std::uint32_t step, bool next) {
    for (const auto& text : kVideoTitleTexts)
        if (text.step == step) {
            EditSteps::ShowStep({.heading = EditSteps::Text(text.heading),
                                 .description = EditSteps::Text(text.description),
                                 .step = step,
                                 .picture = text.picture,
                                 .next = next,
                                 .back = true});
            return;
        }
}

void VideoTitleShow(std::uint32_t step) {
    for (const auto& text : kVideoTitleTexts)
        if (text.step == step) VideoTitleShow(step, text.next);
}

void VideoTitleTellClipOptions(std::uint32_t step) { EditSteps::TellView(WSP::kClipOptionsViewID, step); }

void VideoTitleLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

void VideoTitleBroadcast(const qelcore::messaging::Message& message) {
    qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), message);
}

// Next at a drop step: only when the overlay takes the move.
void VideoTitleNextWhenValid(std::uint32_t step) {
    const auto info = EditSteps::Info();
    if (!info || !info->IsValidNextMove()) return;
    VideoTitleLeaveClipOptions(step, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

}  // namespace

GEVideoTitle::~GEVideoTitle() { LeaveAllStations(); }

void GEVideoTitle::Start() {
    BeginSteps(EditSteps::ChooseFirstStep(kVideoTitleUsage, TitleStep::kIntroduction, TitleStep::kWelcome),
               TitleStep::kDone, TitleChildStep::kHighlightAddMediaButton, TitleChildStep::kDone);
    matteFirstSet = false;
    matteSecondSet = false;
}

void GEVideoTitle::End() {
    LeaveSequenceStation();
    Coachline::End();
}

void GEVideoTitle::ShowCurrentStep() {
    switch (currentStep) {
        case TitleStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                TitleStep::kWelcome, "$$$/Coachline/VideoTitle/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/VideoTitle/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick "
                "'Next' to switch to Classic view and get started.",
                nullptr);
            break;
        case TitleStep::kIntroduction: ShowIntroduction(); break;
        case TitleStep::kHighlightAssetsButton: ShowAssetsStep(); break;
        case TitleStep::kDragDropEffects: ShowAppliedEffectsStep(); break;
        default:
            if (currentStep > TitleStep::kHighlightAssetsButton && currentStep <= TitleStep::kDone)
                ShowPlainStep(currentStep);
            break;
    }
}

void GEVideoTitle::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    if (EditSteps::IsExpertCurrent()) {
        // Already there: on the way the user goes, without showing anything.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/VideoTitle/Step0/DescHeadingStr=Switch to Expert mode"),
         .description = EditSteps::Text("$$$/Coachline/VideoTitle/Step0/DescStr=This Guided Edit only works in "
                                        "'Expert' mode.\n\nClick 'Next' to switch to 'Expert' mode and get started."),
         .step = TitleStep::kIntroduction,
         .picture = nullptr,
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEVideoTitle::ShowAssetsStep() {
    EditSteps::HideAllPanels();
    // The title bar lights its Project Assets button and brings the
    // information window and the arrow to it.
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(TitleStep::kHighlightAssetsButton);
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/VideoTitle/Step1/DescHeadingStr=Add a Black Video"),
                         .description = EditSteps::Text("$$$/Coachline/VideoTitle/Step1/DescStr=Click on 'Project "
                                                        "Assets'."),
                         .step = TitleStep::kHighlightAssetsButton,
                         .picture = "black_video.png",
                         .next = true,
                         .back = static_cast<bool>(child)});
}

void GEVideoTitle::ShowAppliedEffectsStep() {
    JoinSequenceStation();
    if (!appliedEffectsPassed) {
        // Right after the drop the user is still where the settings are:
        // straight on to them.
        appliedEffectsPassed = true;
        EditSteps::PostStepDone();
        return;
    }
    EditSteps::ShowStep({.heading = EditSteps::Text(kVideoTitleEffectsHeading),
                         .description = EditSteps::Text("$$$/Coachline/VideoTitle/Step13A/DescStr=Click on the Black "
                                                        "Video."),
                         .step = TitleStep::kDragDropEffects,
                         .picture = "applied_effects.png",
                         .next = true,
                         .back = false});
    CheckBlackVideoSelection(Dravo::GetActiveSequence());
    if (auto info = EditSteps::Info()) info->SetBackButtonState(true);
}

void GEVideoTitle::CheckBlackVideoSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (IsInChildWorkflow() || currentStep != TitleStep::kDragDropEffects) return;
    if (!Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    const bool fits = IsBlackVideoSelected(sequence);
    if (auto info = EditSteps::Info()) {
        info->SetNextButtonState(fits, true);
        info->SetDescriptionText(
            EditSteps::Text(kVideoTitleEffectsHeading),
            EditSteps::Text(fits ? "$$$/Coachline/VideoTitle/Step13B/DescStr=Click on 'Applied Effects'."
                                 : "$$$/Coachline/VideoTitle/Step13Error/DescStr=Click on the black video."));
    }
    VideoTitleTellClipOptions(fits ? TitleStep::kDragDropEffects : kVideoTitleNotBlackVideoState);
}

void GEVideoTitle::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckBlackVideoSelection(*sequence);
}

void GEVideoTitle::ShowPlainStep(std::uint32_t step) {
    switch (step) {
        case TitleStep::kPanelOptions:
            EditSteps::OpenPanel(WSP::kProjectViewID);
            EditSteps::TellView(WSP::kProjectViewID, step);
            VideoTitleShow(step);
            break;
        case TitleStep::kDragBlackVideo:
            EditSteps::HideAllPanels();
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::SlideInfoWindowToStart();
            VideoTitleShow(step);
            break;
        case TitleStep::kBlackVideoDuration:
        case TitleStep::kDone:
            EditSteps::TellView(WSP::kTimelineViewID, step);
            VideoTitleShow(step);
            break;
        case TitleStep::kHighlightTitleButton:
            VideoTitleTellClipOptions(step);
            VideoTitleShow(step);
            break;
        case TitleStep::kOpenTitlePanel:
            EditSteps::HidePanel(WSP::kAdjustPropertiesViewID);
            VideoTitleTellClipOptions(step);
            VideoTitleShow(step);
            break;
        case TitleStep::kTitleDuration:
            EditSteps::OpenPanel(WSP::kAdjustPropertiesViewID);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::ClearError();
            VideoTitleShow(step);
            break;
        case TitleStep::kDragDropTitle:
            VideoTitleShow(step);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            VideoTitleTellClipOptions(step);
            EditSteps::TellView(WSP::kMonitorViewID, step);
            break;
        case TitleStep::kApplyTitleTextProperties:
            VideoTitleShow(step);
            VideoTitleTellClipOptions(step);
            // The monitor keeps the text editing of the step before.
            EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
            break;
        case TitleStep::kHighlightEffectsButton:
            EditSteps::CloseClipOptionsPopups();
            VideoTitleTellClipOptions(step);
            EditSteps::ClearError();
            VideoTitleShow(step);
            break;
        case TitleStep::kOpenEffectsPanel:
            if (EditSteps::HasCurrentWorkspace()) VideoTitleTellClipOptions(step);
            VideoTitleShow(step);
            break;
        case TitleStep::kTweakTrackMatte:
            VideoTitleTellClipOptions(step);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            VideoTitleShow(step, matteFirstSet && matteSecondSet);
            break;
        default: break;
    }
}

void GEVideoTitle::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case TitleStep::kWelcome: EditSteps::NextAtSwitchViewStep(currentStep); break;
        case TitleStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case TitleStep::kHighlightAssetsButton:
            // The title bar issues the Project Assets command; the workspace
            // manager moves the edit on.
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case TitleStep::kPanelOptions:
        case TitleStep::kDragBlackVideo:
        case TitleStep::kBlackVideoDuration:
        case TitleStep::kTitleDuration:
        case TitleStep::kApplyTitleTextProperties:
        case TitleStep::kTweakTrackMatte: EditSteps::PostStepDone(); break;
        case TitleStep::kHighlightTitleButton:
        case TitleStep::kHighlightEffectsButton:
        case TitleStep::kDragDropEffects: VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext); break;
        case TitleStep::kOpenTitlePanel:
        case TitleStep::kOpenEffectsPanel: VideoTitleNextWhenValid(currentStep); break;
        case TitleStep::kDragDropTitle:
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::LeaveView(WSP::kTimelineViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
            VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TitleStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEVideoTitle::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case TitleStep::kHighlightAssetsButton: EditSteps::SlideInfoWindowToStart(); break;
        case TitleStep::kOpenTitlePanel:
        case TitleStep::kTitleDuration:
        case TitleStep::kOpenEffectsPanel:
        case TitleStep::kDragDropEffects: VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack); break;
        case TitleStep::kApplyTitleTextProperties:
        case TitleStep::kTweakTrackMatte:
            if (EditSteps::HasCurrentWorkspace()) VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEVideoTitle::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    if (currentStep != TitleStep::kOpenTitlePanel && currentStep != TitleStep::kOpenEffectsPanel) return;
    if (value != 0) {
        appliedEffectsPassed = false;
        VideoTitleBroadcast(GE::GEMoveToNextStepMessage());
        return;
    }
    // A failed drop: back to the step that opens the panel, whose Next opens
    // it again.
    VideoTitleBroadcast(GE::GEMoveToPrevStepMessage());
    VideoTitleBroadcast(GE::GEMoveToNextStepMessage());
}

void GEVideoTitle::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == TitleStep::kHighlightAssetsButton) {
        if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(currentStep);
    } else if (currentStep == TitleStep::kDragDropEffects) {
        EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
    }
}

void GEVideoTitle::OnUpdateInfoPanel(std::uint32_t state) {
    if (currentStep != TitleStep::kTweakTrackMatte) return;
    // The settings report signed states in an unsigned value.
    switch (static_cast<std::int32_t>(state)) {
        case kVideoTitleMatteFirst: matteFirstSet = true; break;
        case -kVideoTitleMatteFirst: matteFirstSet = false; break;
        case kVideoTitleMatteSecond: matteSecondSet = true; break;
        case -kVideoTitleMatteSecond: matteSecondSet = false; break;
        default: break;
    }
    if (auto info = EditSteps::Info()) info->SetNextButtonState(matteFirstSet && matteSecondSet, false);
}

bool GEVideoTitle::HasRequiredMedia() {
    if (currentStep != TitleStep::kIntroduction || !EditSteps::HasCurrentWorkspace()) return true;
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return true;
    }
    // Without a first video track there is nothing to count against.
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (!group || group->GetTrackCount() < 1) return true;
    // The listing holds the gaps too; only clips are material to work with.
    const auto items = EditSteps::FirstVideoTrackItems();
    const auto clips = std::count_if(items.begin(), items.end(), [](const BE::Ref<BE::ITrackItem>& item) {
        return item && item->GetType() == BE::kTrackItemType_Clip;
    });
    return static_cast<std::size_t>(clips) >= kVideoTitleItemsOnVideo1;
}

void GEVideoTitle::JoinSequenceStation() {
    if (joinedSequence) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (sequence && ClipSelection::JoinSelectionStation(sequence, *this)) joinedSequence = sequence;
}

void GEVideoTitle::LeaveSequenceStation() {
    if (!joinedSequence) return;
    ClipSelection::LeaveSelectionStation(joinedSequence, *this);
    joinedSequence = {};
}

}  // namespace GEW
