// "Fix brightness, color, and contrast" on the guided-edit bench: the clip
// step's decisions, the Adjust panel's steps, Back, and the listener's life.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "ClipSelectionTable.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GEAdjustColorContrast.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Messages.h"
#include "Dravo/SelectionNotify.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace AdjustSteps = GE::Steps::AdjustColorContrast;
using Selection = std::vector<std::string>;
using GEW::Testing::AnnounceSelectionOf;
using GEW::Testing::SelectQuietly;

// Compared word for word, both where the refusal must appear and where it must not, so a change to
// the text in the edit has to be made here too.
constexpr const char* kAdjustRefusal =
    "This guided edit is meant to fix only one clip at a time.\n\nSelect a single video clip.";

// Plain functions, so that the tables below can name these two moves without repeating a lambda.
void AdjustNext(GuidedEditBench& b) { b.ClickNext(); }
void AdjustBack(GuidedEditBench& b) { b.ClickBack(); }

TEST(AdjustColorContrastGuidedEdit, SelectsOneClipAndWalksTheAdjustPanel) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Selected before the card is picked, because the first row expects the start of the edit to
    // clear the selection.
    bench.SelectClips({"A", "B"});
    // Starts catching before the walk; the close message is counted from here on, and the end of
    // the test compares two counts.
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    bench.RunTable({
        {.action = "picks the card with A and B selected",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAdjustColorContrast); },
         .step = AdjustSteps::kIntroduction,
         .heading = "Brightness, Contrast and Color",
         .next = true,
         .back = false,
         .range = std::make_pair(AdjustSteps::kIntroduction, AdjustSteps::kDone),
         .selection = Selection{}},
        {.action = "Next",
         .act = AdjustNext,
         .step = AdjustSteps::kSelectClip,
         .heading = "Brightness, Contrast and Color",
         .next = false,
         .back = true,
         .highlight = "Timeline: clips"},
        {.action = "selects A and B",
         .act =
             [](GuidedEditBench& b) {
                 // The first of the two outcomes at the clip step: two clips are refused, so the
                 // selection is cleared, Next stays off and the description turns into the
                 // refusal.
                 b.SelectClips({"A", "B"});
             },
         .step = AdjustSteps::kSelectClip,
         .heading = "Adjusting Brightness+Contrast & Color",
         .next = false,
         .description = kAdjustRefusal,
         .selection = Selection{}},
        {.action = "selects A with the playhead at 3 s",
         .act =
             [](GuidedEditBench& b) {
                 // The playhead is moved before the selection because it is the selection that
                 // makes the edit look at it. At 3 s it lies in B[2,4) and outside A[0,2), so
                 // choosing A brings it to A's start, 0.0. The step moves on by itself, without
                 // Next.
                 b.MovePlayhead(3.0);
                 b.SelectClips({"A"});
             },
         .step = AdjustSteps::kHighlightAdjust,
         .heading = "Open the Adjust Panel",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Adjust",
         .selection = Selection{"V1:0"},
         .playhead = 0.0},
        {.action = "opens Adjust",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Adjust"); },
         .step = AdjustSteps::kHighlightLighting,
         .heading = "Open Lighting Section",
         .highlight = "ClipOptions: Lighting"},
        {.action = "opens Lighting",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Lighting"); },
         .step = AdjustSteps::kTweakLighting,
         .heading = "Adjusting the Brightness/Contrast",
         .highlight = "ClipOptions: brightness thumbnail"},
        {.action = "picks a brightness",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "brightness thumbnail"); },
         .step = AdjustSteps::kHighlightColor,
         .heading = "Adjusting Color",
         .highlight = "ClipOptions: Color",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "opens Color",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Color"); },
         .step = AdjustSteps::kTweakColor,
         .heading = "Adjusting Color",
         .highlight = "ClipOptions: colour preset"},
        {.action = "picks a colour preset",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "colour preset"); },
         .step = AdjustSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true,
         .userEdits = 1,
         .arrowShown = false},
    });
    const auto describe = bench.State().describe;
    // Earlier steps may have sent the same message, so the count is taken between the two tables
    // and the last Next has to add exactly one to it.
    const std::size_t closesBefore = workspace.Count<Tesk::CloseClipOptionsHandlerMessage>();
    bench.RunTable({{.action = "Next ends the guided edit",
                     .act = AdjustNext,
                     .step = 0u,
                     .undoName = "Apply Effect",
                     .overlay = false}});
    EXPECT_EQ(workspace.Count<Tesk::CloseClipOptionsHandlerMessage>(), closesBefore + 1);
    // One entry for the brightness and one for the colour preset. The steps themselves and the end
    // of the edit add none.
    EXPECT_EQ(bench.State().undo.undoCount, 2u);
    EXPECT_EQ(bench.State().describe, describe);
}

// At the Adjust step with A selected and the playhead moved into it.
void ToAdjustWithA(GuidedEditBench& bench) {
    // A failed ASSERT here leaves this helper and not the test that called it, so the test goes on
    // from the wrong step; when several failures are reported, the first one is the one to read.
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
    bench.ClickNext();
    // Choosing one plain clip completes the clip step, which is why no Next follows before the
    // check.
    bench.SelectClips({"A"});
    ASSERT_EQ(bench.State().step, AdjustSteps::kHighlightAdjust);
}

TEST(AdjustColorContrastGuidedEdit, BackFindsTheClipSelectedAndTheListenerStopsAtLighting) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ToAdjustWithA(bench);
    // Another place inside A[0,2). Going back to the clip step with A still selected turns Next on
    // but does not jump forward, and 1.5 is kept because the playhead is already in the clip.
    bench.MovePlayhead(1.5);
    bench.RunTable({
        {.action = "Back with A selected",
         .act = AdjustBack,
         .step = AdjustSteps::kSelectClip,
         .heading = "Brightness, Contrast and Color",
         .next = true,
         .back = true,
         .selection = Selection{"V1:0"},
         .playhead = 1.5},
        {.action = "Next", .act = AdjustNext, .step = AdjustSteps::kHighlightAdjust},
        {.action = "selects A and B at the Adjust step",
         .act =
             [](GuidedEditBench& b) {
                 // The clip step would clear these two; at the Adjust step they stay selected. The
                 // last row goes further: at the Lighting step B[2,4) is chosen, and a check still
                 // at work would bring the playhead from 1.5 to 2.0.
                 b.SelectClips({"A", "B"});
             },
         .step = AdjustSteps::kHighlightAdjust,
         .selection = Selection{"V1:0", "V1:1"},
         .playhead = 1.5},
        {.action = "opens Adjust",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Adjust"); },
         .step = AdjustSteps::kHighlightLighting},
        {.action = "selects B at the Lighting step",
         .act = [](GuidedEditBench& b) { b.SelectClips({"B"}); },
         .step = AdjustSteps::kHighlightLighting,
         .selection = Selection{"V1:1"},
         .playhead = 1.5},
    });
}

// Enters the clip step several times and then counts the effects of one selection, since a
// listener that joined once per visit would react more than once.
TEST(AdjustColorContrastGuidedEdit, ThreeVisitsOfTheClipStepListenOnce) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ToAdjustWithA(bench);
    // Two more visits of the clip step, each joining its station again.
    for (int visit = 0; visit < 2; ++visit) {
        // The first Back goes from the Adjust step to the clip step, the second to the
        // introduction. A stays selected all the while, so Next is on at the clip step and leads
        // to Adjust again.
        bench.ClickBack();
        bench.ClickBack();
        ASSERT_EQ(bench.State().step, AdjustSteps::kIntroduction);
        bench.ClickNext();
        ASSERT_EQ(bench.State().step, AdjustSteps::kSelectClip);
        bench.ClickNext();
    }
    bench.ClickBack();
    // Empties the selection so that choosing B is a fresh choice. B[2,4) starts at 2, which is
    // where the playhead must then be.
    bench.SelectClips({});
    // One check per message: a second step-done would pass the Adjust step.
    bench.RunTable({{.action = "selects B",
                     .act = [](GuidedEditBench& b) { b.SelectClips({"B"}); },
                     .step = AdjustSteps::kHighlightAdjust,
                     .playhead = 2.0}});
    bench.ClickBack();
    bench.SelectClips({"A", "B"});
    bench.RunTable({{.action = "a burst of 1,000 messages without a sequence",
                     .act =
                         [](GuidedEditBench& b) {
                             // Selects without announcing it, so the clip step has not judged
                             // these two clips yet. If one of the messages that follow led to a
                             // check, A and B would be cleared.
                             SelectQuietly(b, {"A", "B"});
                             const auto sequence = b.Project().Sequence();
                             // These announcements carry no sequence, and the clip step passes
                             // over such messages: the selection stays and Next stays off, however
                             // many arrive.
                             for (int i = 0; i < 1000; ++i) AnnounceSelectionOf(sequence, {});
                             // Lets the whole burst be handled before the row looks at the step
                             // and the selection.
                             b.Settle();
                         },
                     .step = AdjustSteps::kSelectClip,
                     .next = false,
                     .selection = Selection{"V1:0", "V1:1"}}});
    bench.Close(true);
    ASSERT_EQ(bench.State().step, 0u);
    bench.RunTable({{.action = "selects A and B after the end",
                     .act =
                         [](GuidedEditBench& b) {
                             // While the clip step listened, two clips were cleared at once. That
                             // they now stay selected shows that the edit stopped listening when
                             // it closed.
                             b.SelectClips({"A", "B"});
                         },
                     .step = 0u,
                     .selection = Selection{"V1:0", "V1:1"}}});
}

TEST(AdjustColorContrastGuidedEdit, ClipStepDecidesEverySelection) {
    using GEW::Testing::SelectionPayload;
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = GEW::Testing::kClipSelectionSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Gives the clips of the shared sequence their kinds, such as title or mask, before the card
    // is picked; the cases below name clips by letter and depend on these kinds.
    GEW::Testing::MakeClipSelectionKinds(bench.Project());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
    bench.ClickNext();
    // A case gives the clips to select, what the message carries, whether the step moves on to
    // Adjust, and the selection left afterwards, as track and position from zero. There are two
    // ways to be turned down: a message that is not about the active sequence leaves A and B as
    // they are, while the active one clears them. H with its mask M passes as one clip and both
    // stay selected; P and Q, which are not grouped, are cleared like any two clips.
    GEW::Testing::RunClipSelectionCases(
        bench, AdjustSteps::kSelectClip, AdjustSteps::kHighlightAdjust,
        {
            {"an empty payload", {"A", "B"}, SelectionPayload::kEmpty, false, {"V1:0", "V1:1"}},
            {"another sequence", {"A"}, SelectionPayload::kOther, false, {"V1:0"}, true},
            {"the active one with nothing", {}, SelectionPayload::kActive, false, {}},
            {"one plain clip", {"A"}, SelectionPayload::kActive, true, {"V1:0"}},
            {"two clips", {"A", "B"}, SelectionPayload::kActive, false, {}},
            {"audio", {"a"}, SelectionPayload::kActive, false, {}},
            {"a title", {"T"}, SelectionPayload::kActive, false, {}},
            {"a rich title", {"R"}, SelectionPayload::kActive, false, {}},
            {"a clip with its effects mask", {"H", "M"}, SelectionPayload::kActive, true, {"V1:4", "V2:0"}},
            {"a clip and a mask not grouped", {"P", "Q"}, SelectionPayload::kActive, false, {}},
            {"a clip slowed down", {"S"}, SelectionPayload::kActive, true, {"V1:6"}},
        });
}

TEST(AdjustColorContrastGuidedEdit, AMaskedClipBringsThePlayheadUnderTheMask) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: X[0,2) H[2,6)&1\nV2: M[2,6)&1", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Makes M a mask before anything is selected. As a plain clip it would count as a second one,
    // and H and M together would be refused.
    Dravo::Testing::SetClipKind(bench.Project().Master("M"), Dravo::Testing::ClipKind::kEffectsMask);
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
    bench.ClickNext();
    // 0.5 lies in X[0,2), outside the range [2,6) that H and M share, so the selection has to
    // bring the playhead to 2.0.
    bench.MovePlayhead(0.5);
    bench.RunTable({{.action = "selects the clip with its mask",
                     .act =
                         [](GuidedEditBench& b) {
                             b.SelectClips({"H", "M"});
                         },
                     .step = AdjustSteps::kHighlightAdjust,
                     .playhead = 2.0}});
    // A playhead at the clip's end is inside it.
    bench.ClickBack();
    // With the clip still selected, Back would only turn Next on. Clearing it first makes the next
    // selection count as a new choice that is checked again.
    bench.SelectClips({});
    // The sequence text writes the range as [2,6), but for the playhead the end counts as inside:
    // it stays at 6.0 and does not go back to 2.0.
    bench.MovePlayhead(6.0);
    bench.RunTable({{.action = "selects it with the playhead at its end",
                     .act =
                         [](GuidedEditBench& b) {
                             b.SelectClips({"H", "M"});
                         },
                     .step = AdjustSteps::kHighlightAdjust,
                     .playhead = 6.0}});
}

TEST(AdjustColorContrastGuidedEdit, WithoutAPlayerThePlayheadStays) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
    bench.ClickNext();
    bench.MovePlayhead(3.0);
    // Refused only once the playhead stands at 3 s, a place the edit would want to change: for
    // A[0,2) it would normally go to 0.0. The step must move on all the same.
    Tesk::Testing::SetSequencePlayersRefused(true);
    bench.RunTable({{.action = "selects A with no player to move",
                     .act = [](GuidedEditBench& b) { b.SelectClips({"A"}); },
                     .step = AdjustSteps::kHighlightAdjust}});
    // The refusal is a switch outside the bench and would last beyond this test, so it is taken
    // back here for the ones that follow.
    Tesk::Testing::SetSequencePlayersRefused(false);
    EXPECT_EQ(bench.PlayheadSeconds(), 3.0);
}

// Without media the child runs first; once it has, Back at the introduction
// is on and goes into the child from behind, the clip it placed kept.
TEST(AdjustColorContrastGuidedEdit, BackAtTheIntroductionReentersTheChildThatRan) {
    namespace MediaSteps = GE::Steps::AddMedia;
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // The table crosses from the child's steps to the edit's own. Back is off when the child
    // starts, yet on at the introduction, where an edit that began with clips has it off. The last
    // row returns to the child's drag step, and Insert is still on top of the undo stack, so going
    // back did not undo the placed clip.
    bench.RunTable({
        {.action = "picks the card with no clip",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAdjustColorContrast); },
         .step = MediaSteps::kHighlightAddMediaButton,
         .back = false},
        {.action = "clicks Add Media",
         .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdAddMedia); },
         .step = MediaSteps::kOpenAddMediaSrc},
        {.action = "imports",
         .act =
             [](GuidedEditBench& b) {
                 // Two clicks make up one row because the step changes after the import, not after
                 // the choice of the source.
                 b.ClickControl(WSP::kAddMediaViewID, "Files and folders");
                 b.ClickControl(WSP::kAddMediaViewID, "Import");
             },
         .step = MediaSteps::kDragProjectAsset},
        {.action = "drags the clip to Video 1",
         .act = [](GuidedEditBench& b) { b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1"); },
         .step = AdjustSteps::kIntroduction,
         .heading = "Brightness, Contrast and Color",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1,
         .description = "This guided edit will help you in fixing the lighting & colors in your video clip.\n\nClick "
                        "Next to get started."},
        {.action = "Back",
         .act = AdjustBack,
         .step = MediaSteps::kDragProjectAsset,
         .undoName = "Insert"},
    });
}

// Two clips selected when the clip step is entered: the check clears them
// and turns Next off, but the step keeps its own texts, not the refusal.
TEST(AdjustColorContrastGuidedEdit, TwoClipsSelectedOnEntryAreClearedWithoutTheRefusal) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
    ASSERT_EQ(bench.State().step, AdjustSteps::kIntroduction);
    // Nothing listens yet at the introduction: the selection stays.
    ASSERT_TRUE(bench.SelectClips({"A", "B"}));
    // Makes sure the edit enters the clip step with both clips still selected; had they been
    // cleared before, the checks below would hold without testing anything.
    ASSERT_EQ(bench.State().selection, (Selection{"V1:0", "V1:1"}));
    const auto state = [&] {
        bench.ClickNext();
        return bench.State();
    }();
    EXPECT_EQ(state.step, AdjustSteps::kSelectClip);
    EXPECT_EQ(state.selection, Selection{});
    EXPECT_FALSE(state.next);
    EXPECT_TRUE(state.back);
    EXPECT_EQ(state.heading, "Brightness, Contrast and Color");
    // The refusal belongs to a selection made while the step is open. On entry the two clips are
    // cleared quietly, and the user sees the step's normal request to select a clip.
    EXPECT_NE(state.description, kAdjustRefusal);
    // An empty description would also differ from the refusal, so the text must be there as well.
    EXPECT_FALSE(state.description.empty());
    EXPECT_EQ(state.picture, "E_SelectClip.png");
}

TEST(AdjustColorContrastGuidedEdit, MediaTestAsksTheExpertTimelineOnly) {
    {
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: R[0,2)", .expert = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        Dravo::Testing::SetClipKind(bench.Project().Master("R"), Dravo::Testing::ClipKind::kRichTitle);
        // Asked of a fresh edit that was never started: the answer comes from what the editor has
        // open at the moment, not from anything the edit has stored.
        EXPECT_FALSE(GEW::GEAdjustColorContrast().HasRequiredMedia());
        // Only motion titles there: the add-media child comes first.
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
        EXPECT_EQ(bench.State().step, GE::Steps::AddMedia::kHighlightAddMediaButton);
    }
    // The first bench ended with its block, so the editor is set up anew here, this time outside
    // Expert.
    GuidedEditBench quick(GuidedEditBench::Options{.sequence = "V1: A[0,2)"});
    ASSERT_TRUE(quick.IsReady()) << quick.Editor().GetError();
    // A is a plain clip that would do in Expert, and the answer is still no. The add-transition
    // edit differs here: outside Expert its media test answers yes.
    EXPECT_FALSE(GEW::GEAdjustColorContrast().HasRequiredMedia());
}

// Stops in the middle of the walk, after one change: cancelling must leave that effect and its
// single undo entry in place.
TEST(AdjustColorContrastGuidedEdit, CancelAfterABrightnessKeepsTheUsersEdit) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ToAdjustWithA(bench);
    bench.ClickControl(WSP::kClipOptionsViewID, "Adjust");
    bench.ClickControl(WSP::kClipOptionsViewID, "Lighting");
    bench.ClickControl(WSP::kClipOptionsViewID, "brightness thumbnail");
    const auto before = bench.State();
    ASSERT_EQ(before.step, AdjustSteps::kHighlightColor);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, 1u);
    EXPECT_EQ(after.undo.undoName, "Apply Effect");
}

TEST(AdjustColorContrastGuidedEdit, SnapshotOfTheRefusal) {
    // The variable names a folder to keep the picture in. When it is not set, getenv gives null,
    // which must not reach the path constructor, so the test's temporary folder is used.
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustColorContrast));
    bench.ClickNext();
    bench.SelectClips({"A", "B"});
    ASSERT_EQ(bench.State().description, kAdjustRefusal);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1052.png").string()));
    // Checks that something was drawn where the info window belongs, since its middle no longer
    // has the colour of the ground. The wording itself is covered by the description check above.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

// Hears the request to close the clip options' pop-ups and the end of a
// guided edit, in the order they come.
class CloseThenCompleteRecorder : public qelcore::messaging::Listener {
public:
    CloseThenCompleteRecorder() {
        // One listener joins both stations, so that messages from either land in one list and
        // their order can be compared.
        qelcore::messaging::AddListener(WSP::kStation_Workspace, this);
        qelcore::messaging::AddListener(GE::GetGEManagerStation(), this);
    }
    // Leaves the stations while the object is still complete, so that no message can reach it
    // after its list is gone.
    ~CloseThenCompleteRecorder() override { LeaveAllStations(); }
    // Other messages on the two stations are ignored, so unrelated traffic cannot disturb the
    // comparison.
    void ListenToMessage(const qelcore::messaging::Message& message) override {
        if (message.Is<Tesk::CloseClipOptionsHandlerMessage>()) heard.push_back("close");
        if (message.Is<GE::GEWorkflowCompleteMessage>()) heard.push_back("complete");
    }
    std::vector<std::string> heard;
};

// The last Next of the edits that work in the clip options closes their
// pop-ups first, then ends the edit.
TEST(ClipOptionsGuidedEdits, LastNextClosesThePopUpsBeforeTheEditEnds) {
    // Pairs a card with the last step of its own edit, because the edits have different steps but
    // must end in the same way.
    const struct {
        std::int32_t command;
        std::uint32_t last;
    } cases[] = {{GE::kCmdGEAdjustColorContrast, AdjustSteps::kDone},
                 {GE::kCmdGEAdjustmentLayer, GE::Steps::AdjustmentLayer::kDone},
                 {GE::kCmdGEColorPop, GE::Steps::ColorPop::kDone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(c.command));
        // Completes steps by message until the last one is reached. The loop also stops when the
        // edit ends early, at step 0, and after 20 moves, so an edit that is stuck fails the check
        // below and does not hang the run. Comparing with < relies on step ids that grow towards
        // the last.
        for (int moves = 0; moves < 20 && bench.State().step != 0 && bench.State().step < c.last; ++moves)
            bench.Send(GE::GEStepDoneMessage());
        ASSERT_EQ(bench.State().step, c.last);
        // Made only now, so that close requests sent by earlier steps are not heard. Being
        // declared after the bench, it also goes before the bench does.
        CloseThenCompleteRecorder recorder;
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, 0u);
        // The whole list is compared: one close, then one complete. A missing message, a repeated
        // one or the reverse order fails.
        EXPECT_EQ(recorder.heard, (std::vector<std::string>{"close", "complete"}));
    }
}

}  // namespace
