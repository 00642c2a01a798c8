/*
 * Runs the Getting Started tour on the guided-edit bench, from its card to an exported movie, and
 * then its side paths: missing media, audio mode, failed drops, cancel, and Back at the share
 * step. Each test builds its own bench, drives it with clicks or posted messages, and compares the
 * state read back with the expected step, buttons and sequence. ToTransitionDrop gives several
 * tests a common start with two edits already made. The view log and the posted commands are
 * shared by the process, so tests clear them just before the action they measure. A last test
 * sends title bar commands to three edits in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Quist/Quist.h"
#include "ShareBay/ShareView.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/TransportView.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/ZoomControl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace TourSteps = GE::Steps::GettingStarted;

// Long enough for the quick export of the tour's few seconds to finish.
constexpr int kTourSaveMilliseconds = 20000;

// Lets table rows name the click as their act without a lambda each time.
void TourNext(GuidedEditBench& b) { b.ClickNext(); }
void TourBack(GuidedEditBench& b) { b.ClickBack(); }

// Finds the monitor's filter view through the view factory. The result is null when there is no
// factory, no such view, or a view of another type, so the tour asserts it once before using it.
// It is looked up anew on each call.
WCV::FilterView* Filter() {
    auto factory = WSP::ViewFactory::Instance();
    auto view = factory ? factory->GetView(WSP::kFilterViewID) : WSP::IWSPViewRef();
    return view ? dynamic_cast<WCV::FilterView*>(view->GetView()) : nullptr;
}

// Screen rectangle of the arrow, or an empty one when there is no arrow window or it is hidden. A
// hidden arrow therefore shows up as a failed position check and not as a crash.
Tuvex::Rect ArrowRect() {
    auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    return arrow && arrow->IsArrowVisible() ? arrow->GetGlobalWindowRect() : Tuvex::Rect();
}

// The tour as far as its transition drop, in Expert over two clips.
void ToTransitionDrop(GuidedEditBench& bench) {
    // A failed ASSERT here returns from the helper and not from the test, so callers assert the
    // step or the undo count themselves before relying on it.
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEGettingStarted));
    // Four clicks: introduction to playing, to the timeline, to zooming, to the clip edges.
    for (int i = 0; i < 4; ++i) bench.ClickNext();
    // The trim changes the sequence but does not move the tour, so Next follows. The split further
    // down does move it, and so does opening the transitions.
    bench.ClickControl(WSP::kTimelineViewID, "clip end");
    bench.ClickNext();
    // One second lies inside clip A, which runs from 0 to 2 s, so the scissors have something to
    // cut. Together with the trim this leaves two undo entries when the helper returns.
    bench.SetPlayhead(1.0);
    bench.ClickControl(WSP::kTimelineViewID, "scissors");
    bench.ClickControl(WSP::kClipOptionsViewID, "Transitions");
    ASSERT_EQ(bench.State().step, TourSteps::kOpenTransitionPanel);
}

// Through the platform's own Share page: the tour lights its destination and
// Save, and the user's clicks on them move it on.
TEST(GettingStartedGuidedEdit, ToursTheEditorToAnExportedMovie) {
    // One walk through the whole tour, on the platform's own views instead of scripted ones, since
    // the export has to write a real file.
    GuidedEditBench bench({.expert = true, .platformViews = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEGettingStarted); },
         .step = TourSteps::kIntroduction,
         .heading = "Guided Editing",
         .next = true,
         .back = false,
         .range = std::make_pair(TourSteps::kIntroduction, TourSteps::kDone)},
        {.action = "Next", .act = TourNext, .step = TourSteps::kPlayPauseVideo, .heading = "Playing Your Video"},
    });
    // Starting the tour is recorded once. The check comes after a Next, so a step change that
    // recorded the action again would be caught.
    const auto actions = Quist::Testing::GetRecordedActions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), GE::UsageActions::kGettingStarted), 1);
    ASSERT_NE(Filter(), nullptr);
    ASSERT_NE(Filter()->GetTransportView(), nullptr);
    // The transport controls light up for the playing step. The matching check two steps later
    // makes sure that the light goes out again once the tour has moved on.
    EXPECT_TRUE(Filter()->GetTransportView()->IsPaintHighlight());
    bench.RunTable({
        {.action = "Next",
         .act = TourNext,
         .step = TourSteps::kHighlightCTI,
         .heading = "Using the Timeline",
         .highlight = "Timeline: playhead"},
        {.action = "Next", .act = TourNext, .step = TourSteps::kHighlightZoom, .heading = "Zooming the Timeline"},
    });
    EXPECT_FALSE(Filter()->GetTransportView()->IsPaintHighlight());
    {
        // Down at the middle of the zoom control's top edge.
        auto& zoom = Filter()->GetZoomControl();
        // Brought to screen coordinates first, because the arrow's rectangle is in those.
        Tuvex::Rect zr = zoom.ClientRect();
        zoom.ClientToScreen(zr);
        const Tuvex::Rect arrow = ArrowRect();
        EXPECT_EQ(bench.State().arrowDirection, static_cast<int>(GE::kArrowDown));
        // Centred on the control to within one pixel, with the arrow's lower edge at most six
        // pixels from the control's top. For a control at x = 200, 80 wide, the arrow's middle
        // must lie between 239 and 241.
        EXPECT_NEAR(arrow.x + arrow.width / 2, zr.x + zr.width / 2, 1);
        EXPECT_NEAR(arrow.y + arrow.height, zr.y, 6);
    }
    // Three user edits are made in this table: trim, split and transition, each with its own undo
    // name. The drop at 0.5 s is refused because no clips meet there; the cuts are at 1 s, made by
    // the split, and at 2 s, where B begins. The refusal leaves both the step and the last undo
    // name alone.
    bench.RunTable({
        {.action = "Next",
         .act = TourNext,
         .step = TourSteps::kHighlightClipEdges,
         .heading = "Trimming a Clip",
         .highlight = "Timeline: clip end"},
        {.action = "trims B's end, Next",
         .act =
             [](GuidedEditBench& b) {
                 // Next is needed because the trim by itself leaves the step where it is.
                 b.ClickControl(WSP::kTimelineViewID, "clip end");
                 b.ClickNext();
             },
         .step = TourSteps::kHighlightSplitIcon,
         .heading = "Splitting a Clip",
         .highlight = "Timeline: scissors",
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "splits A at 1 s with the scissors",
         .act =
             [](GuidedEditBench& b) {
                 // No Next here: the split is reported to the tour, which goes on by itself.
                 b.SetPlayhead(1.0);
                 b.ClickControl(WSP::kTimelineViewID, "scissors");
             },
         .step = TourSteps::kHighlightTransitionButton,
         .heading = "Creating Transitions between clips",
         .highlight = "ClipOptions: Transitions",
         .undoName = "Split Clip",
         .userEdits = 1},
        {.action = "opens the transitions",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Transitions"); },
         .step = TourSteps::kOpenTransitionPanel,
         .heading = "Working with the Transitions Panel",
         .next = false,
         .back = true},
        {.action = "Next before a drop", .act = TourNext, .step = TourSteps::kOpenTransitionPanel},
        {.action = "a drop where no clips meet is refused",
         .act = [](GuidedEditBench& b) { EXPECT_FALSE(b.DropTransition(0.5)); },
         .step = TourSteps::kOpenTransitionPanel,
         .undoName = "Split Clip"},
        {.action = "drops a transition between the clips",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "transition list"); },
         .step = TourSteps::kDragDropTransition,
         .heading = "Tweaking the transition",
         .undoName = "Apply Transition",
         .userEdits = 1},
        {.action = "Done in the adjustment panel",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Done"); },
         .step = TourSteps::kHighlightPublishPanel,
         .heading = "Export your Movie",
         .next = true,
         .back = true},
    });
    {
        // Up at Export & Share, twelve pixels below it.
        const Tuvex::Rect button =
            WM::StageKeeper::Instance()->GetWorkspaceTitleBar()->GetButtonScreenRect(WSP::kCmdExportAndShare);
        // The arrow must start exactly twelve pixels under the button. A button at y = 10 that is
        // 30 high puts the arrow's top at 52.
        const Tuvex::Rect arrow = ArrowRect();
        EXPECT_EQ(bench.State().arrowDirection, static_cast<int>(GE::kArrowUp));
        EXPECT_EQ(arrow.y, button.y + button.height + 12);
    }
    // From here the user's clicks on the lit controls drive the tour, and Next is off at the Save
    // step. The share page opened by the first row is the one the later rows click in.
    bench.RunTable({
        {.action = "clicks Export & Share",
         .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdExportAndShare); },
         .step = TourSteps::kOpenPublishPanel,
         .heading = "Export your Movie",
         .highlight = "Share: Local computer"},
        {.action = "picks the local computer",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Local computer"); },
         .step = TourSteps::kSaveToLocalComputer,
         .heading = "Export to local computer",
         .next = false,
         .back = true,
         .highlight = "Share: Save"},
    });
    // The page is hidden at the last step, its save going on.
    auto* share = dynamic_cast<ShareBay::ShareView*>(bench.Editor().FindView(WSP::kShareViewID));
    // The pointer is taken while the page is open. After Save the page can no longer be found by
    // its ID, yet its saving state and the finished path are still read through this pointer.
    ASSERT_NE(share, nullptr);
    bench.RunTable({
        {.action = "Save",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Save"); },
         .step = TourSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true},
    });
    // Gives the export time to finish. Without it the checks below could still find the save
    // running and no finished path.
    bench.Editor().Advance(kTourSaveMilliseconds);
    EXPECT_EQ(bench.Editor().FindView(WSP::kShareViewID), nullptr) << "the page stays over the monitor's Play";
    EXPECT_FALSE(share->IsSaving());
    // The path comes as UTF-16 and is converted for the suffix test and the failure message. Both
    // conditions matter: a path with the right ending must also lead to a file that exists.
    const std::string saved = qelcore::utility::UTF16to8(share->GetFinishedPath());
    EXPECT_TRUE(saved.ends_with(".mp4") && std::filesystem::is_regular_file(saved)) << saved;
    // Back from the last step does not return to Save, whose export is already done, but to the
    // step where the destination is chosen.
    bench.RunTable({
        {.action = "Back passes over Save to the share view",
         .act = TourBack,
         .step = TourSteps::kOpenPublishPanel,
         .heading = "Export your Movie",
         .highlight = "Share: Local computer"},
    });
    // On the second visit an earlier export does not count: Next stays off until Save is clicked
    // again. The Next after that Save ends the tour without waiting for the export, and the last
    // undo name is still the transition's, as exporting is no edit.
    bench.RunTable({
        {.action = "picks the local computer again",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Local computer"); },
         .step = TourSteps::kSaveToLocalComputer,
         .next = false},
        {.action = "Next stays off", .act = TourNext, .step = TourSteps::kSaveToLocalComputer},
        {.action = "Save, then Next ends the tour",
         .act =
             [](GuidedEditBench& b) {
                 b.ClickControl(WSP::kShareViewID, "Save");
                 b.ClickNext();
             },
         .step = 0u,
         .undoName = "Apply Transition",
         .overlay = false},
    });
    // The sum of the user's edits and nothing else: A is cut at 1 s into 0 to 1 and 1 to 2, B's
    // end is trimmed to 3 s, and a transition joins A and B. Two exports and the steps back have
    // left no trace in the sequence.
    EXPECT_EQ(bench.State().describe, "V1: A[0,1) A[1,2) B[2,3) {A|B 1 0.5}\n");
}

// With an empty sequence in Expert, the Next from the introduction enters the Add Media child. The
// range shown goes with the edit in charge: 2999 to 3014 in the child, 1151 to 1166 in the tour.
// Leaving the child by Back and entering it again must switch the range each time.
TEST(GettingStartedGuidedEdit, BringsMediaInWithBackOutToTheIntroduction) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    bench.RunTable({
        {.action = "picks the card, Next",
         .act =
             [](GuidedEditBench& b) {
                 b.PickCard(GE::kCmdGEGettingStarted);
                 b.ClickNext();
             },
         .step = GE::Steps::AddMedia::kHighlightAddMediaButton,
         .back = true,
         .range = std::make_pair(2999, 3014)},
        {.action = "Back leaves the child",
         .act = TourBack,
         .step = TourSteps::kIntroduction,
         .heading = "Guided Editing",
         .range = std::make_pair(1151, 1166)},
        {.action = "Next re-enters it",
         .act = TourNext,
         .step = GE::Steps::AddMedia::kHighlightAddMediaButton,
         .range = std::make_pair(2999, 3014)},
    });
}

// Shows that the check for video belongs to Expert. With audio alone Expert goes to the Add Media
// child, while outside Expert an empty or audio-only sequence goes straight on to the playing
// step.
TEST(GettingStartedGuidedEdit, OnlyVideoInExpertPassesThePlayingStep) {
    struct Case {
        const char* sequence;
        bool expert;
        std::uint32_t step;
    };
    for (const Case& c : {Case{"A1: a[0,2)", true, GE::Steps::AddMedia::kHighlightAddMediaButton},
                          Case{"", false, TourSteps::kPlayPauseVideo},
                          Case{"A1: a[0,2)", false, TourSteps::kPlayPauseVideo}}) {
        SCOPED_TRACE(c.sequence);
        GuidedEditBench bench({.sequence = c.sequence, .expert = c.expert});
        ASSERT_TRUE(bench.IsReady());
        // The two starts differ on purpose. The card is picked in Expert; for the other cases the
        // workspace is changed first and the edit is then started through the editor.
        if (c.expert) {
            ASSERT_TRUE(bench.PickCard(GE::kCmdGEGettingStarted));
        } else {
            // Another workspace than Expert: none at all, so none is opened.
            ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
            ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEGettingStarted));
            bench.Settle();
        }
        // From the introduction, this one click shows which way the tour takes.
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, c.step);
    }
}

// Audio mode puts the switch-view step in front of the introduction, with Back off because nothing
// comes before it. The second pass removes the timeline view, and Next must then stay where it is.
TEST(GettingStartedGuidedEdit, ExpertAudioModeBeginsAtTheSwitchViewStep) {
    for (bool timeline : {true, false}) {
        GuidedEditBench bench({.expert = true,
                               .expertAudioMode = true,
                               .missingViews = timeline ? std::vector<GEW::Testing::PlatformString>{}
                                                        : std::vector{WSP::kTimelineViewID}});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEGettingStarted));
        ASSERT_EQ(bench.State().step, TourSteps::kWelcome);
        EXPECT_FALSE(bench.State().back);
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, timeline ? TourSteps::kIntroduction : TourSteps::kWelcome) << timeline;
    }
}

// A drop report of 0 means a failed drop, and at the step waiting for a drop the tour points at
// the transitions once more. Other values, and any value at the following step, must cause no call
// to a view. None of the reports moves this tour, so a real drop is needed to go on.
TEST(GettingStartedGuidedEdit, OnlyAFailedDropAtTheDropStepPointsAgain) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToTransitionDrop(bench);
    for (std::uint32_t step : {TourSteps::kOpenTransitionPanel, TourSteps::kDragDropTransition}) {
        // The second pass needs the tour one step further, so a real transition is applied first.
        // The order of the steps in the loop matters, since both passes share one bench.
        if (step == TourSteps::kDragDropTransition) bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
        ASSERT_EQ(bench.State().step, step);
        for (std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            // Cleared for each value, as the checks below count the calls that this single report
            // causes.
            GEW::Testing::ViewLog().clear();
            bench.Post(GE::GEDragNDropDoneMessage(value));
            const bool retold = step == TourSteps::kOpenTransitionPanel && value == 0;
            // The size is checked as well as the entry, so a report that is told to a second view
            // fails even when the expected call is there.
            EXPECT_EQ(GEW::Testing::ViewLog().size(), retold ? 1u : 0u) << step << " " << value;
            EXPECT_EQ(GEW::Testing::ViewLogHas("ClipOptions.SetCoachMarksState(1158)"), retold);
            EXPECT_EQ(bench.State().step, step);
        }
    }
}

// Cancels with three user edits in place and expects all of them to survive, with the sequence,
// the undo count and the last undo name unchanged.
TEST(GettingStartedGuidedEdit, CancelAfterTheTransitionKeepsTheUsersEdits) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToTransitionDrop(bench);
    bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
    const auto before = bench.State();
    ASSERT_EQ(before.step, TourSteps::kDragDropTransition);
    // Trim and split from ToTransitionDrop, then the transition just applied. The assert makes
    // sure there is something to lose before the cancel.
    ASSERT_EQ(before.undo.undoCount, 3u);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, before.undo.undoName);
}

TEST(GettingStartedGuidedEdit, SnapshotOfTheZoomStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // Falls back to the test's temporary folder when the variable is not set.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEGettingStarted));
    // Three clicks from the introduction: playing, timeline, zooming.
    for (int i = 0; i < 3; ++i) bench.ClickNext();
    ASSERT_EQ(bench.State().step, TourSteps::kHighlightZoom);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1154.png").string()));
    EXPECT_TRUE(bench.State().arrowShown);
    // A pixel in the middle of the info window must differ from the scripted ground, which shows
    // that the window was really painted over it.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

// The title bar's commands (from the menu or the keyboard: the overlay keeps
// the buttons out of reach) at steps that do not ask for them open their
// panels and move nothing, at a middle step as at the last.
// Back at the share step: the title bar's Export & Share runs once the tour
// has landed on the step before and closes the page, so the step that asks
// for Export & Share shows with the page closed; Export & Share opens it
// again.
TEST(GettingStartedGuidedEdit, BackAtTheShareStepClosesTheSharePageOnceLanded) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToTransitionDrop(bench);
    bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
    bench.ClickControl(WSP::kTimelineViewID, "Done");
    ASSERT_EQ(bench.State().step, TourSteps::kHighlightPublishPanel);
    bench.ClickTitleBarButton(WSP::kCmdExportAndShare);
    ASSERT_EQ(bench.State().step, TourSteps::kOpenPublishPanel);
    // Opening the page above used the same command. Clearing the record here leaves just what Back
    // posts to be counted.
    Tuvex::Testing::ClearPostedCommands();
    bench.ClickBack();
    const auto state = bench.State();
    EXPECT_EQ(state.step, TourSteps::kHighlightPublishPanel);
    EXPECT_EQ(state.heading, "Export your Movie");
    // The page's window is checked in addition to the step, because the tour could land correctly
    // and still leave the page covering the editor.
    EXPECT_FALSE(bench.View(WSP::kShareViewID)->GetWindow().IsWindowVisible());
    std::size_t exports = 0;
    for (const auto& record : Tuvex::Testing::GetPostedCommands())
        exports += record.id == WSP::kCmdExportAndShare ? 1 : 0;
    // Exactly one matters, because the same command both closes and opens the page: a second one
    // would bring it back up. The click below uses this to open it again.
    EXPECT_EQ(exports, 1u);
    bench.ClickTitleBarButton(WSP::kCmdExportAndShare);
    EXPECT_EQ(bench.State().step, TourSteps::kOpenPublishPanel);
    EXPECT_TRUE(bench.View(WSP::kShareViewID)->GetWindow().IsWindowVisible());
}

TEST(BasicsGuidedEdits, TitleBarCommandsAtStepsThatDoNotAskForThem) {
    // The command that starts an edit, with its first and last step. The middle step is not
    // listed; it is read from the bench after one Next, as it differs from edit to edit.
    struct Case {
        std::int32_t command;
        std::uint32_t first;
        std::uint32_t last;
    };
    for (const Case& c : {Case{GE::kCmdGEGettingStarted, TourSteps::kIntroduction, TourSteps::kDone},
                          Case{GE::kCmdGETrimClips, GE::Steps::TrimClips::kIntroduction, GE::Steps::TrimClips::kDone},
                          Case{GE::kCmdGEAddTitle, GE::Steps::AddTitle::kIntroduction, GE::Steps::AddTitle::kDone}}) {
        SCOPED_TRACE(c.command);
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(c.command));
        ASSERT_EQ(bench.State().step, c.first);
        bench.ClickNext();
        const std::uint32_t middle = bench.State().step;
        // Sent as a command and not as a click on the button. Both panels must open while the step
        // stays the same, so the edit may not take a command it did not ask for as the user's
        // progress.
        bench.Editor().Command(WSP::kCmdAddMedia);
        bench.Settle();
        EXPECT_EQ(bench.State().step, middle);
        EXPECT_TRUE(bench.View(WSP::kAddMediaViewID)->GetWindow().IsWindowVisible());
        bench.Editor().Command(WSP::kCmdExportAndShare);
        bench.Settle();
        EXPECT_EQ(bench.State().step, middle);
        EXPECT_TRUE(bench.View(WSP::kShareViewID)->GetWindow().IsWindowVisible());
        while (bench.State().step != 0 && bench.State().step < c.last) bench.Send(GE::GEStepDoneMessage());
        // Step-done reports carry the edit from the middle step to the last one. The loop also
        // stops at 0, so an edit that ends too early fails here instead of looping on.
        ASSERT_EQ(bench.State().step, c.last);
        bench.Editor().Command(WSP::kCmdAddMedia);
        bench.Settle();
        EXPECT_EQ(bench.State().step, c.last);
        // After the stray command at the last step, Next must still end the edit as usual.
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, 0u);
    }
}

}  // namespace
