/*
 * Drives the add-transition guided edit, along with start, close and lifetime rules of guided
 * edits in general, through a bench that plays the user's part. A typical test builds a bench,
 * makes sure it is ready, starts the edit from its card, moves it on with clicks, drops or
 * messages, and then compares a State snapshot with the expected step, texts and undo. The steps
 * follow from what was done before, so the order of the clicks is part of the test. Step 0 stands
 * for no guided edit running. The log of calls to the views is not tied to a bench object, so some
 * tests clear it just before the action they watch.
 */
#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/IGEWorkflow.h"
#include "Coachline/GuidedEdit.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Quist/Quist.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Application.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace TransitionSteps = GE::Steps::AddTransition;

// The name expected on top of the undo stack from the drop until after the edit has closed. An
// undo entry added by Back, Next or the end of the edit would cover it and fail the row.
constexpr const char* kApplyTransition = "Apply Transition";

// The result of PickCard is dropped because the table row checks the step straight after: a card
// that did not start the edit shows up as a wrong step.
void PickTransitionsCard(GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddTransition); }

// The walk later guided edits copy: from the Quick workspace over two clips,
// every step reached the way the user reaches it.
TEST(AddTransitionGuidedEdit, WalksFromQuickThroughADroppedTransition) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Taken before the card is picked, so that the comparison after the table covers the whole
    // walk and not just the drop.
    const std::string before = bench.State().describe;
    std::string afterDrop;
    // The rows share one bench and build on each other: a row starts from the step, sequence and
    // undo stack the row before it left. Moving or removing a row changes what the later ones
    // mean.
    bench.RunTable({
        {.action = "picks the card",
         .act = PickTransitionsCard,
         .step = TransitionSteps::kHighlightTransitionButton,
         .heading = "Creating Transitions between clips",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Transitions",
         .undoName = ""},
        {.action = "clicks Transitions",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Transitions"); },
         .step = TransitionSteps::kOpenTransitionPanel,
         .heading = "Working with the Transitions Panel",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: transition list",
         .undoName = ""},
        {.action = "Next before anything was dropped",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TransitionSteps::kOpenTransitionPanel},
        {.action = "drops a transition between A and B",
         .act =
             [&afterDrop](GuidedEditBench& b) {
                 // One click on the list does the whole drop in this bench. The sequence is noted
                 // right after it, before Back, Next and Done, so that the check after the table
                 // can tell whether those moves changed it.
                 b.ClickControl(WSP::kClipOptionsViewID, "transition list");
                 afterDrop = b.State().describe;
             },
         .step = TransitionSteps::kDragDropTransition,
         .heading = "Tweaking the transition",
         .next = true,
         .back = true,
         .highlight = "Timeline: transition",
         .undoName = kApplyTransition,
         .userEdits = 1},
        {.action = "Back",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = TransitionSteps::kOpenTransitionPanel,
         .heading = "Working with the Transitions Panel",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: transition list",
         .undoName = kApplyTransition},
        {.action = "Next, now that the user has been further",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TransitionSteps::kDragDropTransition,
         .highlight = "Timeline: transition"},
        {.action = "Next at the tweak step, then Done in the adjustment panel",
         .act =
             [](GuidedEditBench& b) {
                 // Done alone also leads from the tweak step to the last one, as
                 // AddMediaAtTheLastStepKeepsItThere relies on. Here Next comes first, and the two
                 // clicks together must still end at kDone and not run past it.
                 b.ClickNext();
                 b.ClickControl(WSP::kTimelineViewID, "Done");
             },
         .step = TransitionSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true,
         .highlight = "",
         .undoName = kApplyTransition},
        {.action = "Next ends the guided edit",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = 0u,
         .undoName = kApplyTransition,
         .overlay = false},
    });
    // Gives the next check its worth: if the drop had done nothing, the two texts would be equal
    // from start to end and the walk would pass for the wrong reason.
    EXPECT_NE(afterDrop, before);
    EXPECT_EQ(bench.State().describe, afterDrop);
    // A[0,2) and B[2,4) meet at 2, and both keep their ranges; the part in braces is the
    // transition between A and B.
    EXPECT_EQ(afterDrop, "V1: A[0,2) B[2,4) {A|B 1 0.5}\n");
}

}  // namespace

namespace {

using GEW::Testing::ViewLog;
using GEW::Testing::ViewLogHas;

// What the workspace manager tells the views when guided-edit mode ends.
constexpr std::uint32_t kGuidedModeLeft = 2;

// Asks edits made by the class factory for two interfaces, their own and one they do not have, and
// checks the result code, the pointer and the reference count.
TEST(GuidedEditAnatomy, AnswersOnlyItsOwnInterfaceAndGoesWithItsLastReference) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    for (const auto* classID : {&GE::kGEAddTransitionClassID, &GE::kGEAddMediaClassID}) {
        auto made = qelcore::classref::CreateClassInstanceRef(*classID);
        ASSERT_TRUE(made);
        auto* edit = dynamic_cast<GEW::GuidedEdit*>(made.get());
        ASSERT_NE(edit, nullptr);
        // The count is read before the query so that the later comparison shows whether
        // QueryInterface added a reference. It must not: the test never releases the pointer it
        // gets, and an added reference would keep the edit alive.
        const auto count = edit->GetRefCount();
        void* out = nullptr;
        EXPECT_EQ(made->QueryInterface(GE::IGEWorkflow::GetIID(), &out), qelcore::classref::kResult_OK);
        // The cast gives the address of the IGEWorkflow part of the object, which is what the
        // query has to return. With several base classes that address can differ from the one of
        // the edit itself.
        EXPECT_EQ(out, static_cast<GE::IGEWorkflow*>(edit));
        EXPECT_EQ(edit->GetRefCount(), count);
        // Puts a pointer that is not null into out first, so that the null check below proves that
        // a refused query clears it and does not merely leave it as it was.
        out = edit;
        EXPECT_EQ(made->QueryInterface(WSP::IWSPView::GetIID(), &out), qelcore::classref::kResult_NoInterface);
        EXPECT_EQ(out, nullptr);
    }
}

// A guided edit that counts its living instances, made by the class factory
// under an id of its own when it is the child.
class AnatomyProbeEdit final : public GEW::GuidedEdit {
public:
    AnatomyProbeEdit() { ++Alive(); }
    ~AnatomyProbeEdit() override { --Alive(); }
    // Returns a reference to one counter, which the constructor raises and the destructor lowers,
    // so parent and child count together.
    static int& Alive() {
        static int alive = 0;
        return alive;
    }
};

const qelcore::utility::Guid kAnatomyProbeClassID("{5E0C7A1D-3B92-4F4E-8C61-0D2A9B7E4C15}");

TEST(GuidedEditAnatomy, TheLastReleaseTakesTheEditAndItsChild) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    // A static local runs the registration once per process, so repeating the test in the same run
    // does not register the same id a second time.
    static const bool registered = qelcore::classref::ClassFactory::RegisterClassW(
        kAnatomyProbeClassID, "kAnatomyProbeClassID", "AnatomyProbeEdit", [] {
            // The returned reference is built while probe still holds the object, so the new edit
            // is not without an owner on its way to the factory's caller.
            auto probe = qelcore::classref::MakeRef<AnatomyProbeEdit>();
            return qelcore::classref::InterfaceRef<>(probe->GetUnknown());
        });
    ASSERT_TRUE(registered);
    {
        // The inner block decides the lifetimes: parent and self both end at its closing brace,
        // and the count after it is read when nothing in the test refers to the edits any more.
        auto parent = qelcore::classref::MakeRef<AnatomyProbeEdit>();
        parent->StartChildWorkflow(kAnatomyProbeClassID, false);
        ASSERT_TRUE(parent->IsInChildWorkflow());
        // Two instances: the parent made here and the child that StartChildWorkflow had the
        // factory make from the registered id.
        EXPECT_EQ(AnatomyProbeEdit::Alive(), 2);
        // The edit's own reference to itself goes with the others.
        auto self = parent->GetSelfRef();
        // Still two, because GetSelfRef gives another reference to the parent and not a new edit.
        EXPECT_EQ(AnatomyProbeEdit::Alive(), 2);
    }
    // Zero needs both destructors to have run. A child that outlived its parent would leave 1, and
    // a reference cycle between the two would leave 2.
    EXPECT_EQ(AnatomyProbeEdit::Alive(), 0);
}

TEST(GuidedEditAnatomy, StartFromQuickOpensExpertInGuidedModeWithoutPanels) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    // A panel is opened first and checked to be there; otherwise the empty panel list after the
    // start would prove nothing.
    bench.Editor().Command(WSP::kCmdProjectAssets);
    ASSERT_FALSE(bench.State().panels.empty());
    // Forgets the actions recorded during the setup, so that the front of the list is the first
    // action the card itself caused.
    Quist::Testing::ClearRecordedActions();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    const auto actions = Quist::Testing::GetRecordedActions();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.front(), GE::UsageActions::kAddTransition);
    const auto state = bench.State();
    EXPECT_EQ(state.workspace, WSP::kMasterRoomID);
    EXPECT_TRUE(state.panels.empty());
    EXPECT_EQ(state.step, TransitionSteps::kHighlightTransitionButton);
    // The range runs from the highlight step to the last one and leaves out the switch-view step,
    // which this start does not need. Back is off because the edit stands at the first step of
    // that range.
    EXPECT_EQ(std::make_pair(state.rangeFirst, state.rangeLast),
              (std::pair<int, int>(TransitionSteps::kHighlightTransitionButton, TransitionSteps::kDone)));
    EXPECT_FALSE(state.back);
    auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    ASSERT_TRUE(titleBar);
    EXPECT_TRUE(titleBar->IsExpertToggled());
    // The application follows the switch: Quick is not shown selected too.
    EXPECT_FALSE(titleBar->IsQuickToggled());
    EXPECT_FALSE(Tuvex::Application::Instance()->IsQuickMode());
}

TEST(GuidedEditAnatomy, StartInExpertShowsExpertSelectedInGuidedMode) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    ASSERT_TRUE(titleBar);
    // Moves to the guided edits first, so that the Guided button is the selected one before the
    // card is picked. The checks at the end then show a real change from Guided to Expert.
    bench.ClickTitleBarButton(WSP::kCmdGuidedEdits);
    ASSERT_TRUE(titleBar->IsGuidedToggled());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    EXPECT_EQ(bench.State().workspace, WSP::kMasterRoomID);
    EXPECT_EQ(bench.State().step, TransitionSteps::kHighlightTransitionButton);
    EXPECT_TRUE(titleBar->IsExpertToggled());
    EXPECT_FALSE(titleBar->IsGuidedToggled());
    EXPECT_FALSE(titleBar->IsQuickToggled());
}

// In this mode the edit puts a step in front of its usual first one, asking the user to switch the
// timeline's view before the transition steps can begin.
TEST(GuidedEditAnatomy, ExpertAudioModeBeginsAtTheSwitchViewStep) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    auto state = bench.State();
    EXPECT_EQ(state.step, TransitionSteps::kWelcome);
    EXPECT_EQ(state.heading, "Switch to Classic view");
    EXPECT_EQ(state.stepNumber, static_cast<int>(TransitionSteps::kWelcome));
    EXPECT_EQ(state.highlight, "Timeline: Classic view");
    EXPECT_TRUE(state.next);
    EXPECT_FALSE(state.back);
    bench.ClickNext();
    // Next at this step is passed to the timeline, and the edit then moves on to its usual first
    // step. SwitchViewStepStaysWithoutATimeline shows the other side: with no timeline to take it,
    // the step stays.
    EXPECT_TRUE(ViewLogHas("Timeline.ProcessCoachMarksState(1000, next)"));
    EXPECT_EQ(bench.State().step, TransitionSteps::kHighlightTransitionButton);
}

TEST(GuidedEditAnatomy, SwitchViewStepStaysWithoutATimeline) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true, .missingViews = {WSP::kTimelineViewID}});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    ASSERT_EQ(bench.State().step, TransitionSteps::kWelcome);
    // Clicked twice so that a second Next cannot slip past the step either.
    bench.ClickNext();
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, TransitionSteps::kWelcome);
    // Next leads nowhere here, so closing is the way out and has to work without the timeline as
    // well.
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
}

TEST(GuidedEditAnatomy, WithoutAWorkspaceBeginsAtTheUsualStepAndOpensNone) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
    // This check is the point of the setup: after the switch there is no current workspace, so the
    // edit cannot ask one which mode it is in.
    ASSERT_FALSE(WM::StageKeeper::Instance()->GetCurrentWorkspace());
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAddTransition));
    // The edit was started on the editor directly and not by a click on the bench, so the test
    // itself lets pending work finish before it reads the state.
    bench.Settle();
    const auto state = bench.State();
    EXPECT_EQ(state.step, TransitionSteps::kHighlightTransitionButton);
    EXPECT_EQ(state.workspace, WSP::kGlimsaRoomID);
    EXPECT_TRUE(state.panels.empty());
}

// Outside Expert the media test answers yes: an empty sequence starts no
// add-media child at the first step, which shows its own texts.
TEST(AddTransitionGuidedEdit, EmptySequenceOutsideExpertStartsNoChild) {
    GuidedEditBench bench({.sequence = ""});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAddTransition));
    bench.Settle();
    const auto state = bench.State();
    // A running add-media child would report a step of its own, so the edit's own step, texts and
    // range show that none was started.
    EXPECT_EQ(state.step, TransitionSteps::kHighlightTransitionButton);
    EXPECT_EQ(state.heading, "Creating Transitions between clips");
    EXPECT_EQ(state.picture, "E_GeneralTransition.png");
    EXPECT_EQ(state.rangeFirst, static_cast<int>(TransitionSteps::kHighlightTransitionButton));
    EXPECT_EQ(state.rangeLast, static_cast<int>(TransitionSteps::kDone));
    EXPECT_FALSE(state.back);
}

// Missing views are passed over: each step still shows.
TEST(AddTransitionGuidedEdit, MissingViewsAreSkipped) {
    for (const auto* missing : {&WSP::kClipOptionsViewID, &WSP::kTimelineViewID}) {
        // The view ids are UTF-16 and the trace takes narrow text; with it a failure names the
        // view that was missing in that pass.
        SCOPED_TRACE(qelcore::utility::UTF16to8(*missing));
        GuidedEditBench bench({.expert = true, .missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
        EXPECT_EQ(bench.State().heading, "Creating Transitions between clips");
        // Sends the step-done message in place of a click, because in one of the passes the view
        // with the Transitions button is the one that is missing.
        bench.Send(GE::GEStepDoneMessage());
        EXPECT_EQ(bench.State().heading, "Working with the Transitions Panel");
        // Drops without going through the transition list, for the same reason. 2.0 is where the
        // bench's default clips A[0,2) and B[2,4) meet.
        bench.DropTransition(2.0);
        bench.Settle();
        EXPECT_EQ(bench.State().heading, "Tweaking the transition");
        bench.ClickBack();
        EXPECT_EQ(bench.State().step, TransitionSteps::kOpenTransitionPanel);
    }
}

TEST(AddTransitionGuidedEdit, OnlyAFailedDropAtThePanelStepPointsAgain) {
    struct Case {
        std::uint32_t value;
        // Whether the clip options view must be told its state again, which makes it point at the
        // transition list once more.
        bool retold;
    };
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    bench.ClickControl(WSP::kClipOptionsViewID, "Transitions");
    ASSERT_EQ(bench.State().step, TransitionSteps::kOpenTransitionPanel);
    // Of the four values only 0 counts as a failed drop. The largest value is there to show that
    // the edit tests for zero and does not take a high or negative-looking number for a failure.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{0xFFFFFFFF, false}}) {
        SCOPED_TRACE(c.value);
        // Without this the entry from the pass with 0 would still be in the log and the passes
        // after it would seem to have pointed again.
        ViewLog().clear();
        bench.Post(GE::GEDragNDropDoneMessage(c.value));
        EXPECT_EQ(ViewLogHas("ClipOptions.SetCoachMarksState(1002)"), c.retold);
        EXPECT_EQ(bench.State().step, TransitionSteps::kOpenTransitionPanel);
    }
    bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
    ASSERT_EQ(bench.State().step, TransitionSteps::kDragDropTransition);
    // The same values one step later: now even 0 may not cause a single call to a view, since the
    // panel step that reacts to it has been left.
    for (std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        ViewLog().clear();
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_TRUE(ViewLog().empty()) << value;
        EXPECT_EQ(bench.State().step, TransitionSteps::kDragDropTransition);
    }
}

TEST(AddTransitionGuidedEdit, ARefusedDropLeavesThePanelStep) {
    // With a single clip there is no second one for a transition to join, so the click on the list
    // changes nothing: no undo entry, the same sequence, and the edit waits at the panel step.
    GuidedEditBench bench({.sequence = "V1: A[0,2)"});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    bench.ClickControl(WSP::kClipOptionsViewID, "Transitions");
    bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
    const auto state = bench.State();
    EXPECT_EQ(state.step, TransitionSteps::kOpenTransitionPanel);
    EXPECT_EQ(state.undo.undoCount, 0u);
    EXPECT_EQ(state.describe, "V1: A[0,2)\n");
}

TEST(AddTransitionGuidedEdit, NoActiveSequenceInExpertIsReportedAndTheEditCloses) {
    GuidedEditBench bench({.expert = true, .noSequence = true});
    ASSERT_TRUE(bench.IsReady());
    // Made after the bench is ready, so that the one report counted below comes from starting the
    // edit and not from the setup.
    qelcore::testing::ContractRecorder recorder;
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    EXPECT_EQ(bench.State().step, TransitionSteps::kHighlightTransitionButton);
    EXPECT_EQ(recorder.Reports().size(), 1u);
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    EXPECT_FALSE(bench.State().overlay);
}

TEST(AddTransitionGuidedEdit, AddMediaAtTheLastStepKeepsItThere) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    bench.ClickControl(WSP::kClipOptionsViewID, "Transitions");
    bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
    bench.ClickControl(WSP::kTimelineViewID, "Done");
    ASSERT_EQ(bench.State().step, TransitionSteps::kDone);
    // Add Media is a button that guided edits react to at other times. At the last step it must
    // neither move the edit nor replace its texts, and Next must still end it.
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    EXPECT_EQ(bench.State().step, TransitionSteps::kDone);
    EXPECT_EQ(bench.State().heading, "You're Done!");
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, 0u);
}

TEST(AddTransitionGuidedEdit, CancelAtTheTweakStepKeepsTheUsersEdit) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    bench.ClickControl(WSP::kClipOptionsViewID, "Transitions");
    bench.ClickControl(WSP::kClipOptionsViewID, "transition list");
    const auto before = bench.State();
    ASSERT_EQ(before.step, TransitionSteps::kDragDropTransition);
    // Cleared just before closing, so that the entries looked for below come from the cancel and
    // not from an earlier step.
    ViewLog().clear();
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_FALSE(after.overlay);
    // Cancel ends the guidance and leaves the work: the transition stays in the sequence, and the
    // undo stack keeps its size and its top name.
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, before.undo.undoName);
    // The manager tells the views that guided-edit mode is over.
    EXPECT_TRUE(ViewLogHas("Timeline.SetCoachMarksState(" + std::to_string(kGuidedModeLeft) + ")"));
    EXPECT_TRUE(ViewLogHas("ClipOptions.SetCoachMarksState(" + std::to_string(kGuidedModeLeft) + ")"));
}

}  // namespace
