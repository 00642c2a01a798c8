/*
 * Drives a guided edit that walks the user through adding a motion title to a clip and then
 * exporting or sharing it. Steps() is the hub: it ties each step id to its texts and picture and
 * to the member functions that react when the step is shown, left by Next or Back, or re-pointed.
 * Start() picks the first row, and from there the reactions tell the views which step is on, hand
 * moves to them, or post that the step is done. Many Next reactions post nothing and leave it to a
 * panel to move the edit on. The one piece of state kept here is joinedSequence, the sequence
 * whose selection changes the resize step listens to, held from that step until End().
 */
#include "Coachline/GESocialPostable.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "ClipSelectionDecider.h"
#include "Coachline/TitleSelection.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Kasp/Language.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace PostStep = GE::Steps::SocialPostable;

// The language whose users export to their computer instead of a social
// platform: the code exactly, asked afresh each time.
bool PostExportsLocally() { return Kasp::GetLanguageString() == u"zh_CN"; }

// The title bar may be absent; then nothing is pointed at, but the caller still goes on to show
// its step in the information window.
void PostTellTitleBar(std::uint32_t step) {
    if (const auto bar = EditSteps::TitleBar()) bar->SetCoachMarksState(step);
}

// Passes on the step being left together with the direction, so the caller has to give the id of
// the step the edit is still on. Without a title bar the call does nothing and posts nothing in
// its place.
void PostLeaveTitleBar(std::uint32_t step, GE::GEWorkflowMove move) {
    if (const auto bar = EditSteps::TitleBar()) bar->ProcessCoachMarksState(step, move);
}

// Heading first, then two descriptions: the second repeats the first and adds a closing line about
// selecting the title to go back. ShowResize and ListenToMessage both pass this set, so the first
// display and later refreshes cannot drift apart in wording.
constexpr TitleSelectionTexts kPostResizeTexts{
    "$$$/Coachline/SocialPostable/HandleResizeStep/DescHeadingStr=Resize or move the title",
    "$$$/Coachline/SocialPostable/HandleResizeStep/DescStr=Right click on the monitor and click 'Select > Title "
    "name'.\nResize/move the title to different location.",
    "$$$/Coachline/SocialPostable/HandleResizeStep/DescStr1=Right click on the monitor and click 'Select > Title "
    "name'.\nResize/move the title to different location.\n\n\n\nSelect the title to go back and edit."};

// Shared by the step that points at the Titles & Text button and the step that picks a template,
// so a change shows in both. The key lies under MTFreezeFrame, not under this edit's own
// SocialPostable path.
constexpr const char* kPostTitleButtonHeading =
    "$$$/Coachline/MTFreezeFrame/HandleHighlightTitleButtonStep/DescHeadingStr=Add a motion title";
// Shared by the two background steps, kDragDropTitle and kSelectTransparentBackground; its key
// lies under MTFreezeFrame as well.
constexpr const char* kPostBackgroundHeading =
    "$$$/Coachline/MTFreezeFrame/HandleHighlightBGStep/DescHeadingStr=Change the background";
// The heading of the share panel's first page when the clip is not exported locally;
// ShowSharePanel picks it.
constexpr const char* kPostShareHeading =
    "$$$/Coachline/SocialPostable/HandleOpenPublishPanelStep/DescHeadingStr=Share on social platform";

}  // namespace

// The steps before the title exists tell their views first, since those
// point at the control the step is about; the title's editing steps show the
// information window first, so that the title tool panels, told afterwards,
// have the last word on its buttons. Export & Share: the title bar's button
// first, then the share panel's pages, worded by where the clip goes.
std::span<const StepRow<GESocialPostable>> GESocialPostable::Steps() {
    using E = GESocialPostable;
    // Static because the returned span points into this array and must outlive the call. The rows
    // are filled once, so nothing that can change between displays belongs here: rows without a
    // heading (kResizeTitle, kEnablePublishPanel, kOpenPublishPanel and kWebSharing) get their
    // texts from their beforeShow function. Such a function shows the step itself and returns
    // false, while one that returns true leaves the showing to the row.
    static const StepRow<E> kSteps[] = {
        {.id = PostStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/SocialPostable/WelcomeStep/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/SocialPostable/WelcomeStep/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick \'Next\' to switch to Classic view and get started.",
         .picture = "E_Welcome.png"},
        {.id = PostStep::kIntroduction,
         .heading = "$$$/Coachline/SocialPostable/HandleIntroductionStep/DescHeadingStr=Create an animated social "
                    "post",
         .description = "$$$/Coachline/SocialPostable/HandleIntroductionStep/DescStr=Learn how to add a motion title "
                        "to your photo or video and share it on social platform.",
         .picture = "E_SocialPostableTemplate.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutVideo},
        {.id = PostStep::kHighlightCTI,
         .heading = "$$$/Coachline/SocialPostable/HandleHighlightCTIStep/DescHeadingStr=Choose the starting point",
         .description = "$$$/Coachline/SocialPostable/HandleHighlightCTIStep/DescStr=Move the Playhead to the place "
                        "where you want the motion title to begin.",
         .picture = "E_SocialPostableCTI.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline},
        {.id = PostStep::kHighlightTitleButton,
         .heading = kPostTitleButtonHeading,
         .description = "$$$/Coachline/SocialPostable/HandleHighlightTitleButtonStep/DescStr=Open the Titles & Text "
                        "panel.",
         .picture = "E_GeneralTitle.png",
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtTitleButton,
         .onBack = &E::BackAtTitleButton},
        {.id = PostStep::kOpenTitlePanel,
         .heading = kPostTitleButtonHeading,
         .description = "$$$/Coachline/SocialPostable/HandleOpenTitleStep/DescStr=Choose a template and drag and drop "
                        "it on the monitor window.",
         .picture = "E_DragDropMotionTitle.png",
         .next = false,
         .beforeShow = &E::PointAtTitleTemplates,
         .onNext = &E::NextAtTitlePanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtTitlePanel},
        {.id = PostStep::kDragDropTitle,
         .heading = kPostBackgroundHeading,
         .description = "$$$/Coachline/SocialPostable/HandleHighlightBGStep/DescStr=To select the background for the "
                        "title, click the highlighted area.\nSee background options in the right panel.",
         .picture = "E_SocialPostableBGmakeTransparent.png",
         .next = false,
         .back = BackButton::kOff,
         .afterShow = &E::TellTitleEditingViews,
         .onBack = &E::BackLeavingClipOptions},
        {.id = PostStep::kSelectTransparentBackground,
         .heading = kPostBackgroundHeading,
         .description = "$$$/Coachline/SocialPostable/HandleSelectTransparentStep/DescStr=Select \"Transparent\" from "
                        "the list.",
         .picture = "E_transparent.png",
         .next = false,
         .afterShow = &E::TellTitleEditingViews},
        {.id = PostStep::kCustomizeText,
         .heading = "$$$/Coachline/SocialPostable/HandleCustomizeTextStep/DescHeadingStr=Customize the text",
         .description = "$$$/Coachline/SocialPostable/HandleCustomizeTextStep/DescStr=Type your text into the default "
                        "text box, and add styles and animation if you wish.\n\nSelect other text layers in the "
                        "monitor to customize them too.",
         .picture = "E_SocialPostableCustomizeText.png",
         .afterShow = &E::TellTitleEditingViews,
         .onNext = &E::NextAtCustomizeText,
         .onBack = &E::BackLeavingClipOptions},
        // Its texts follow the selection (kPostResizeTexts).
        {.id = PostStep::kResizeTitle, .beforeShow = &E::ShowResize, .onBack = &E::BackLeavingClipOptions},
        {.id = PostStep::kTrimClipLeft,
         .heading = "$$$/Coachline/SocialPostable/HandleTrimClipLeft/DescHeadingStr=Trim the clip to the length of "
                    "the title",
         .description = "$$$/Coachline/SocialPostable/HandleTrimClipLeft/DescStr=Drag the left edge of the clip to the "
                        "beginning of the title.",
         .picture = "E_TrimLeft.png",
         .afterShow = &E::TellTimelineAfterTexts,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline},
        {.id = PostStep::kTrimClipRight,
         .heading = "$$$/Coachline/SocialPostable/HandleTrimClipRight/DescHeadingStr=Trim the clip to the length of "
                    "the title",
         .description = "$$$/Coachline/SocialPostable/HandleTrimClipRight/DescStr=Drag the right edge of the clip to "
                        "the end of the title.\n\nClick the Play button to preview the final output.",
         .picture = "E_TrimRight.png",
         .afterShow = &E::TellTimelineAfterTexts,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline},
        {.id = PostStep::kEnablePublishPanel,
         .beforeShow = &E::ShowExportButton,
         .onNext = &E::NextAtExportButton,
         .onBack = &E::BackLeavingTitleBar,
         .onHighlight = &E::RepointTitleBar},
        {.id = PostStep::kOpenPublishPanel,
         .beforeShow = &E::ShowSharePanel,
         .onNext = &E::NextAtSharePanel,
         .onBack = &E::BackLeavingTitleBar,
         .onHighlight = &E::RepointSharePanel},
        {.id = PostStep::kWebSharing,
         .beforeShow = &E::ShowSharing,
         .onNext = &E::NextAtSharing,
         .onBack = &E::BackLeavingSharePanel},
        {.id = PostStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/SocialPostable/HandleDoneStep/DescHeadingStr=You're Done",
         .description = "$$$/Coachline/SocialPostable/HandleDoneStep/DescStr=You're Done.",
         .picture = "E_Done.png",
         .views = {&WSP::kShareViewID},
         .onNext = &E::NextAtDone,
         .onBack = &E::BackAtDone},
    };
    return kSteps;
}

// Leaves the stations while this class's part of the object still exists, since a message arriving
// after that would call ListenToMessage on something already destroyed.
GESocialPostable::~GESocialPostable() { LeaveAllStations(); }

// The base class starts first, then the usage of this edit's command decides between the
// introduction and the step that switches to Classic view. BeginSteps gets kDone as the last step,
// and also the span of the add-media steps, the child workflow that StartChildWithoutVideo may
// start.
void GESocialPostable::Start() {
    Coachline::Start();
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGESocialPostable), PostStep::kIntroduction,
                                                  PostStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), PostStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Returns true when there is video, so the introduction shows. Otherwise it starts the add-media
// child and returns false, because the child now has the user's attention and the introduction
// must not be drawn over it.
bool GESocialPostable::StartChildWithoutVideo() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

// Returns true whatever happens, as the row carries its own texts; NextLeavingTimeline is the
// matching call when the step is left.
bool GESocialPostable::TellTimeline() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

// The id is fixed because a single row uses this function. Next is off in that row, so the user
// gets on by dropping a template, which DropAtTitlePanel hears about.
bool GESocialPostable::PointAtTitleTemplates() {
    EditSteps::TellView(WSP::kClipOptionsViewID, PostStep::kOpenTitlePanel);
    // A refused drop may have left its message.
    EditSteps::ClearError();
    return true;
}

// The step is read once, so the timeline, the clip options and the titler are told the same id. It
// runs as afterShow; moved to beforeShow, the window shown later would override the buttons the
// panels have set.
void GESocialPostable::TellTitleEditingViews() {
    const auto step = CurrentStep();
    EditSteps::TellTimelineInExpert(step);
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellView(WSP::kRichTitleMainViewID, step);
}

// Gives up the selection subscription before the base class ends the edit. joinedSequence is empty
// when the resize step was never reached or the join failed, and then there is nothing to leave.
// Clearing it lets ShowResize join afresh if the edit is started again.
void GESocialPostable::End() {
    if (joinedSequence) ClipSelection::LeaveSelectionStation(joinedSequence, *this);
    joinedSequence = {};
    Coachline::End();
}

// The subscription made in ShowResize lasts until End(), so messages also arrive at later steps,
// after a move back, and while a child workflow runs. The test of the step and the child keeps
// those from replacing another step's window with the resize texts.
void GESocialPostable::ListenToMessage(const qelcore::messaging::Message& message) {
    // In Expert the storyboard, which follows the selection at this step in
    // Quick, is not there: the title chosen on the monitor or the timeline
    // turns Back on (and its text) here.
    if (!ClipSelection::SelectionMessageSequence(message) || IsInChildWorkflow() ||
        CurrentStep() != PostStep::kResizeTitle)
        return;
    // The result is ignored because this refreshes the window alone; telling the views is left to
    // ShowResize.
    ShowTitleSelectionStep(PostStep::kResizeTitle, kPostResizeTexts, "E_ResizeMoveMovieTitle.png");
}

// Shows the resize step itself, which is why both ways out return false: the row has no texts of
// its own to show. The order matters: join the selection, close the titler, show the window, then
// tell the views.
bool GESocialPostable::ShowResize() {
    // Joins once per run. Coming back to this step finds joinedSequence set and does not subscribe
    // a second time; if there was no active sequence or the join failed, it stays empty and the
    // next display tries again.
    if (!joinedSequence)
        if (const auto sequence = Dravo::GetActiveSequence();
            sequence && ClipSelection::JoinSelectionStation(sequence, *this))
            joinedSequence = sequence;
    // The step works on the monitor, which the titler (opened for the text
    // before) would cover: it closes, keeping what was typed.
    EditSteps::HidePanel(WSP::kRichTitleMainViewID);
    // The views are told only once the step shows what the selection calls for.
    if (!ShowTitleSelectionStep(PostStep::kResizeTitle, kPostResizeTexts, "E_ResizeMoveMovieTitle.png")) return false;
    // The clip options, the monitor and the timeline are told the same fixed id, while Back from
    // this step is handed to the clip options alone.
    EditSteps::TellView(WSP::kClipOptionsViewID, PostStep::kResizeTitle);
    EditSteps::TellView(WSP::kMonitorViewID, PostStep::kResizeTitle);
    EditSteps::TellTimelineInExpert(PostStep::kResizeTitle);
    return false;
}

// Does the same as TellTimeline, but returns nothing, as the afterShow slot needs, and runs once
// the trim texts are already up.
void GESocialPostable::TellTimelineAfterTexts() { EditSteps::TellTimelineInExpert(CurrentStep()); }

// Tells the title bar first, then shows the window. The heading depends on where the clip goes
// while the description is the same for both, since the button to click does not change.
bool GESocialPostable::ShowExportButton() {
    PostTellTitleBar(PostStep::kEnablePublishPanel);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(
             PostExportsLocally()
                 ? "$$$/Coachline/SocialPostable/HandleEnablePublishPanelStep/DescHeadingStrCN=Export your clip"
                 : "$$$/Coachline/SocialPostable/HandleEnablePublishPanelStep/DescHeadingStr=Share on social "
                   "platform"),
         .description = EditSteps::Text(
             "$$$/Coachline/SocialPostable/HandleEnablePublishPanelStep/DescStr=Click \"Export & Share\" in the top "
             "right."),
         .step = PostStep::kEnablePublishPanel,
         .picture = "E_Publish.png",
         .next = true,
         .back = true});
    return false;
}

// Shows the share panel's first page. Next is off, so the user goes on by clicking in the panel
// itself; Back stays on and goes through the title bar.
bool GESocialPostable::ShowSharePanel() {
    EditSteps::TellView(WSP::kShareViewID, PostStep::kOpenPublishPanel);
    EditSteps::StepContent content{.step = PostStep::kOpenPublishPanel, .next = false, .back = true};
    // Asked at display time and not stored, so a step shown again follows the language of that
    // moment. With "zh_CN" the window speaks of Quick Export with E_PublishLocal.png; with any
    // other code, "zh_TW" included, it shows the online sharing texts.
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
    EditSteps::ShowStep(content);
    return false;
}

// Built like ShowSharePanel but for the page after it, with the same split by language. Keep the
// two in step when the destination rule changes, because the user sees them one after the other.
bool GESocialPostable::ShowSharing() {
    EditSteps::TellView(WSP::kShareViewID, PostStep::kWebSharing);
    // Only the share panel ends this step, also after a return from the next.
    EditSteps::StepContent content{.step = PostStep::kWebSharing, .next = false, .back = true, .forceNext = true};
    if (PostExportsLocally()) {
        content.heading =
            EditSteps::Text("$$$/Coachline/SocialPostable/HandleWebSharingStep/DescHeadingStrCN=Export to computer");
        content.description = EditSteps::Text(
            "$$$/Coachline/SocialPostable/HandleWebSharingStep/DescStrCN=Click on Save to export as video clip to "
            "your computer.");
        content.picture = "E_PublishPresets.png";
    } else {
        content.heading = EditSteps::Text(
            "$$$/Coachline/SocialPostable/HandleWebSharingStep/DescHeadingStr=Share on social platform");
        content.description =
            EditSteps::Text("$$$/Coachline/SocialPostable/HandleWebSharingStep/DescStr=Click Online > Begin Share.");
        content.picture = "E_Postable.png";
    }
    EditSteps::ShowStep(content);
    return false;
}

// For steps where the user alone decides when to go on, namely the playhead and the two trims. The
// timeline is told first, while CurrentStep() still names the step being left; then the step is
// posted as done, as no panel would report it.
void GESocialPostable::NextLeavingTimeline() {
    EditSteps::LeaveTimelineInExpert(CurrentStep(), GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GESocialPostable::NextAtTitleButton() {
    // The panel moves the edit on once the user opens Titles & Text.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, PostStep::kHighlightTitleButton, GE::kGEWorkflowMoveNext);
}

void GESocialPostable::NextAtTitlePanel() {
    // Only a move the overlay takes: the drop report moves the step on.
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, PostStep::kOpenTitlePanel);
}

void GESocialPostable::NextAtCustomizeText() {
    // Without a workspace there is no title being edited: the step stays.
    if (!EditSteps::HasCurrentWorkspace()) return;
    // Both views got this step's id from TellTitleEditingViews, so both are released before the
    // step is posted as done. The titler needs no call here, because ShowResize hides its panel
    // when the next step comes up.
    EditSteps::LeaveView(WSP::kTimelineViewID, PostStep::kCustomizeText, GE::kGEWorkflowMoveNext);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, PostStep::kCustomizeText, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GESocialPostable::NextAtExportButton() {
    // As a click on Export & Share: the manager moves the step on once the panel opens.
    PostLeaveTitleBar(PostStep::kEnablePublishPanel, GE::kGEWorkflowMoveNext);
}

// Hands the move to the share panel and posts nothing, so a further PostStepDone here would add a
// second move to whatever the panel reports.
void GESocialPostable::NextAtSharePanel() {
    EditSteps::LeaveView(WSP::kShareViewID, PostStep::kOpenPublishPanel, GE::kGEWorkflowMoveNext);
}

void GESocialPostable::NextAtSharing() {
    // Nothing: only the share panel ends this step.
}

// kDone is the last step given to BeginSteps, so there is no step to go on to: the whole workflow
// is posted as complete instead.
void GESocialPostable::NextAtDone() {
    EditSteps::LeaveTimelineInExpert(PostStep::kDone, GE::kGEWorkflowMoveNext);
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

// Both the timeline and the clip options hear of the move back: the clip options hold this step's
// control, and the timeline is what the previous step, the playhead, points at.
void GESocialPostable::BackAtTitleButton() {
    EditSteps::LeaveTimelineInExpert(PostStep::kHighlightTitleButton, GE::kGEWorkflowMoveBack);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, PostStep::kHighlightTitleButton, GE::kGEWorkflowMoveBack);
}

// Serves several rows, from the template panel to the resize step, so the id comes from
// CurrentStep() and not from a constant.
void GESocialPostable::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GESocialPostable::BackLeavingTimeline() {
    EditSteps::LeaveTimelineInExpert(CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GESocialPostable::BackLeavingTitleBar() {
    // From the share panel's first page the title bar opens the panel again.
    PostLeaveTitleBar(CurrentStep(), GE::kGEWorkflowMoveBack);
}

// The sharing page is left through the share panel, unlike the page before it, which goes back
// through the title bar.
void GESocialPostable::BackLeavingSharePanel() {
    EditSteps::LeaveView(WSP::kShareViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// The share panel hears of the move back in every case, the title bar only for local export. With
// "zh_CN" two calls are made; with "en_US" the first alone.
void GESocialPostable::BackAtDone() {
    EditSteps::LeaveView(WSP::kShareViewID, PostStep::kDone, GE::kGEWorkflowMoveBack);
    if (PostExportsLocally()) PostLeaveTitleBar(PostStep::kDone, GE::kGEWorkflowMoveBack);
}

// Zero leaves the step as it is, so the user can try another drop; any other value moves on. A
// report of 0 followed by one of 1 therefore posts a single step done.
void GESocialPostable::DropAtTitlePanel(std::uint32_t value) {
    if (value != 0) EditSteps::PostStepDone();
}

// Points again at the button of the export step after the windows are re-placed; the id is fixed
// since one row uses it.
void GESocialPostable::RepointTitleBar() {
    if (const auto bar = EditSteps::TitleBar()) bar->UpdateCoachMarksHighlight(PostStep::kEnablePublishPanel);
}

void GESocialPostable::RepointSharePanel() { EditSteps::RepointView(WSP::kShareViewID, PostStep::kOpenPublishPanel); }

// Nothing but a plain kMissing counts as lacking video. Any other answer lets the introduction
// show without starting the add-media child.
bool GESocialPostable::HasRequiredMedia() {
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
