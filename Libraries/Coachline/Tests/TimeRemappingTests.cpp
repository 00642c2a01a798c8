// The slow and fast motion guided edit on the guided-edit bench: the walk
// from Quick through the time-remapping tool, the clip step's decisions, the
// media child, the views told on the way back and at the end, and what it
// makes of reports it has no use for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "BE/IClip.h"
#include "ClipSelectionTable.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using GEW::Testing::GuidedEditBench;
using GEW::Testing::ViewLogHas;
namespace SloMoSteps = GE::Steps::SloMo;
namespace SloMoMedia = GE::Steps::AddMedia;
using SloMoSelection = std::vector<std::string>;

// One plain clip, A, is the first item on V1, which is why selecting it reads back as "V1:0" in
// the tables below.
constexpr const char* kSloMoSequence = "V1: A[0,6)";

void SloMoNext(GuidedEditBench& b) { b.ClickNext(); }
// Back is off on every step: the back move as the overlay makes it.
void SloMoBackMove(GuidedEditBench& b) { b.Post(GE::GEMoveToPrevStepMessage()); }
void SloMoClickTool(GuidedEditBench& b, const char* control) { b.ClickControl(WSP::kTRViewID, control); }

// On to the step the way the user gets there, from the card when no guided
// edit runs.
void SloMoWalkTo(GuidedEditBench& bench, std::uint32_t step) {
    // Step 0 means that no guided edit is running. An ASSERT in here returns from this helper
    // alone, so a caller that must not go on after a failed walk has to check the step itself.
    if (bench.State().step == 0) {
        ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
    }
    // Each row pairs a step with the user action that leaves it, in step order. kWelcome has no
    // row, so a walk cannot leave that step, and kDone has none because it is where the last
    // action leads.
    const struct {
        std::uint32_t at;
        std::function<void(GuidedEditBench&)> act;
    } walk[] = {
        {SloMoSteps::kIntroduction, SloMoNext},
        {SloMoSteps::kSelectClip, [](GuidedEditBench& b) { b.SelectClips({"A"}); }},
        {SloMoSteps::kHighlightToolsButton, [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Tools"); }},
        {SloMoSteps::kHighlightTRButton,
         [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Time Remapping"); }},
        {SloMoSteps::kCreateTZButton, [](GuidedEditBench& b) { SloMoClickTool(b, "playhead"); }},
        {SloMoSteps::kCreateTZ2Button, [](GuidedEditBench& b) { SloMoClickTool(b, "Add TimeZone"); }},
        {SloMoSteps::kEditTZ, [](GuidedEditBench& b) { SloMoClickTool(b, "zone handles"); }},
        {SloMoSteps::kChangeTZSpeed, [](GuidedEditBench& b) { SloMoClickTool(b, "1/2x"); }},
    };
    // One forward pass: rows for steps already behind are skipped, so a walk can continue from the
    // middle. From kIntroduction to kCreateTZButton it makes four moves: Next, selecting A, Tools
    // and Time Remapping. A target behind the current step is never reached; the walk then carries
    // on through the remaining rows and fails below.
    for (const auto& move : walk) {
        if (bench.State().step == step) return;
        // A clip still selected passes the clip step.
        if (bench.State().step == move.at) move.act(bench);
    }
    // This also confirms a walk to kDone, since the 1/2x click is the last row and no loop turn is
    // left to notice the arrival.
    ASSERT_EQ(bench.State().step, step);
}

// Counts whole log entries that equal the text, for tests where a second call would be as wrong as
// none; ViewLogHas serves where one occurrence is enough.
long SloMoCalls(const std::string& call) {
    const auto& log = GEW::Testing::ViewLog();
    return std::count(log.begin(), log.end(), call);
}

TEST(TimeRemappingGuidedEdit, WalksFromQuickThroughTheTimeRemappingTool) {
    GuidedEditBench bench({.sequence = kSloMoSequence});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // The rows are one continuous walk, so each starts from the state the row before it left.
    // Three of them press Next where the step must not change: at the clip step, where the button
    // is off, and at the playhead and last steps, where it is on but only the tool hears of it.
    bench.RunTable({
        {.action = "picks the card: Expert opens",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGETimeRemapping); },
         .step = SloMoSteps::kIntroduction,
         .heading = "Creating a Slow or Fast Motion Effect",
         .next = true,
         .back = false,
         .range = std::make_pair(SloMoSteps::kIntroduction, SloMoSteps::kDone)},
        {.action = "Next",
         .act = SloMoNext,
         .step = SloMoSteps::kSelectClip,
         .heading = "Select a Clip",
         .next = false,
         .back = false,
         .highlight = "Timeline: clips",
         .description = "Select the clip which contains the moment you want to highlight."},
        {.action = "Next while it is off", .act = SloMoNext, .step = SloMoSteps::kSelectClip},
        {.action = "selects A",
         .act = [](GuidedEditBench& b) { b.SelectClips({"A"}); },
         .step = SloMoSteps::kHighlightToolsButton,
         .heading = "Launch Time Remapping Tool",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Tools",
         .selection = SloMoSelection{"V1:0"}},
        {.action = "opens Tools",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Tools"); },
         .step = SloMoSteps::kHighlightTRButton,
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Time Remapping",
         .description = "Select the Time Remapping Tool from the Tools panel."},
        {.action = "starts the tool",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Time Remapping"); },
         .step = SloMoSteps::kCreateTZButton,
         .heading = "Add a TimeZone",
         .next = true,
         .back = false,
         .highlight = "TimeRemapping: playhead"},
        {.action = "Next only tells the tool", .act = SloMoNext, .step = SloMoSteps::kCreateTZButton},
        {.action = "places the playhead",
         .act = [](GuidedEditBench& b) { SloMoClickTool(b, "playhead"); },
         .step = SloMoSteps::kCreateTZ2Button,
         .heading = "Add a TimeZone",
         .next = false,
         .back = false,
         .highlight = "TimeRemapping: Add TimeZone",
         .playhead = 1.0},
        {.action = "adds a zone",
         .act = [](GuidedEditBench& b) { SloMoClickTool(b, "Add TimeZone"); },
         .step = SloMoSteps::kEditTZ,
         .heading = "Adjust your TimeZone",
         .next = true,
         .back = false,
         .highlight = "TimeRemapping: zone handles"},
        {.action = "drags the zone's handles",
         .act = [](GuidedEditBench& b) { SloMoClickTool(b, "zone handles"); },
         .step = SloMoSteps::kChangeTZSpeed,
         .heading = "Modify the Play Speed",
         .highlight = "TimeRemapping: 1/2x"},
        {.action = "picks 1/2x",
         .act = [](GuidedEditBench& b) { SloMoClickTool(b, "1/2x"); },
         .step = SloMoSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = false,
         .highlight = "TimeRemapping: Done",
         .undoName = "Time Stretch",
         .userEdits = 1},
        {.action = "Next at the last step only tells the tool", .act = SloMoNext, .step = SloMoSteps::kDone},
    });
    EXPECT_EQ(bench.State().picture, "E_Done.png");
    EXPECT_EQ(bench.State().stepNumber, static_cast<int>(SloMoSteps::kDone));
    // The numbers are step ids. Step 1653 is announced to the clip options and to the timeline,
    // while Next at steps 1655 and 1659 is handed to the tool even though the step stays where it
    // is.
    for (const char* call : {"ClipOptions.SetCoachMarksState(1653)", "Timeline.SetCoachMarksState(1653)",
                             "TimeRemapping.SetCoachMarksState(1655)",
                             "TimeRemapping.ProcessCoachMarksState(1655, next)",
                             "TimeRemapping.ProcessCoachMarksState(1659, next)"})
        EXPECT_TRUE(ViewLogHas(call)) << call;
    // Checked before Done is clicked: reaching the last step must not yet end the tool's marks.
    // The count of 1 further down then belongs to the ending itself.
    EXPECT_FALSE(ViewLogHas("TimeRemapping.EndCoachMarksState()"));
    // Kept from before the ending, to show that closing the guided edit leaves the project as it
    // was.
    const auto describe = bench.State().describe;
    bench.RunTable({{.action = "the tool's Done ends the guided edit",
                     .act = [](GuidedEditBench& b) { SloMoClickTool(b, "Done"); },
                     .step = 0u,
                     .overlay = false}});
    EXPECT_EQ(SloMoCalls("TimeRemapping.EndCoachMarksState()"), 1);
    const auto state = bench.State();
    EXPECT_EQ(state.describe, describe);
    // The single undo entry is the user's own 1/2x change; the guided edit adds none, neither
    // while it runs nor when it ends.
    EXPECT_EQ(state.undo.undoCount, 1u);
    EXPECT_EQ(state.undo.undoName, "Time Stretch");
    EXPECT_EQ(state.workspace, WSP::kMasterRoomID);
    // Calling front() on an empty vector is undefined, so an empty usage log has to stop the test
    // here.
    ASSERT_FALSE(state.usage.empty());
    EXPECT_EQ(state.usage.front(), GE::UsageActions::kSloMo);
}

TEST(TimeRemappingGuidedEdit, StepScreensShowTheirPictures) {
    const struct {
        std::uint32_t step;
        const char* picture;
    } screens[] = {
        {SloMoSteps::kIntroduction, "TimeRemappingIntro.png"}, {SloMoSteps::kSelectClip, "SelectClip.png"},
        {SloMoSteps::kHighlightToolsButton, "ClickTools.png"}, {SloMoSteps::kHighlightTRButton, "LaunchTimeRemapping.png"},
        {SloMoSteps::kCreateTZButton, "MoveCTI.png"},          {SloMoSteps::kCreateTZ2Button, "AddTimezone.png"},
        {SloMoSteps::kEditTZ, "AdjustTimezone.png"},           {SloMoSteps::kChangeTZSpeed, "PlaySpeed.png"},
    };
    // A fresh bench for each screen makes every walk start at the card, so a picture cannot be
    // left over from the row before. kDone is missing from the table because the full walk above
    // checks its picture.
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.step);
        GuidedEditBench bench({.sequence = kSloMoSequence});
        ASSERT_TRUE(bench.IsReady());
        SloMoWalkTo(bench, screen.step);
        const auto state = bench.State();
        EXPECT_EQ(state.picture, screen.picture);
        EXPECT_EQ(state.stepNumber, static_cast<int>(screen.step));
        EXPECT_FALSE(state.back);
    }
}

TEST(TimeRemappingGuidedEdit, ExpertAudioModeBeginsAtTheSwitchViewStep) {
    // Audio mode puts one more step in front: the edit starts at kWelcome instead of
    // kIntroduction, and the range in the information window starts there too.
    GuidedEditBench bench({.sequence = kSloMoSequence, .expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    bench.RunTable({
        {.action = "picks the card in audio mode",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGETimeRemapping); },
         .step = SloMoSteps::kWelcome,
         .heading = "Switch to Classic view",
         .next = true,
         .back = false,
         .highlight = "Timeline: Classic view",
         .range = std::make_pair(SloMoSteps::kWelcome, SloMoSteps::kDone)},
        {.action = "Next switches the view", .act = SloMoNext, .step = SloMoSteps::kIntroduction},
    });
    // Next at the first step is passed to the timeline with the id of the step being left, 1650,
    // and the edit then moves on to the introduction.
    EXPECT_TRUE(ViewLogHas("Timeline.ProcessCoachMarksState(1650, next)"));
    EXPECT_EQ(bench.State().picture, "TimeRemappingIntro.png");
}

TEST(TimeRemappingGuidedEdit, SwitchViewStepStaysWithoutATimeline) {
    // Audio mode is needed to start at the switch-view step. The timeline is left out so that Next
    // has no view to hand the switch to, and the tool's view so that the ending has none to tell.
    GuidedEditBench bench({.sequence = kSloMoSequence,
                           .expert = true,
                           .expertAudioMode = true,
                           .missingViews = {WSP::kTimelineViewID, WSP::kTRViewID}});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
    // The edit must stay at kWelcome here, where the test above, with a timeline present, goes on
    // to the introduction.
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, SloMoSteps::kWelcome);
    // Without the tool's view the end tells nobody.
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    EXPECT_FALSE(ViewLogHas("TimeRemapping.EndCoachMarksState()"));
}

// Without a plain video clip the media child brings one in; then the
// introduction shows.
TEST(TimeRemappingGuidedEdit, WithoutAPlainClipTheMediaChildRunsFirst) {
    const struct {
        const char* what;
        const char* sequence;
        bool slowed;
    } cases[] = {
        {"an empty sequence", "", false},
        {"a slowed clip only", "V1: S[0,2)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GuidedEditBench bench({.sequence = c.sequence, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        // Half speed makes S a clip the edit cannot use, so a sequence that holds only S counts
        // like an empty one. It is slowed before the card is picked, because the choice to run the
        // media child is made at the start.
        if (c.slowed) BE::Ref<BE::IClipTrackItem>(bench.Project().Item("S"))->GetChildClip()->GetClip()->SetSpeed(0.5);
        // The first four rows belong to the media child: picking files and folders leaves the step
        // alone, and the import moves it on. Dropping the clip ends the child and brings up the
        // introduction, with the insert counted as the user's edit. The following Next stops at
        // the clip step, so the clip just inserted is not taken as already selected.
        bench.RunTable({
            {.action = "picks the card",
             .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGETimeRemapping); },
             .step = SloMoMedia::kHighlightAddMediaButton,
             .range = std::make_pair(3000, 3011)},
            {.action = "clicks Add Media",
             .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdAddMedia); },
             .step = SloMoMedia::kOpenAddMediaSrc},
            {.action = "picks files and folders",
             .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAddMediaViewID, "Files and folders"); },
             .step = SloMoMedia::kOpenAddMediaSrc},
            {.action = "imports",
             .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAddMediaViewID, "Import"); },
             .step = SloMoMedia::kDragProjectAsset},
            {.action = "drags the clip to Video 1",
             .act =
                 [](GuidedEditBench& b) {
                     b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
                 },
             .step = SloMoSteps::kIntroduction,
             .heading = "Creating a Slow or Fast Motion Effect",
             .next = true,
             .undoName = "Insert",
             .userEdits = 1},
            {.action = "Next", .act = SloMoNext, .step = SloMoSteps::kSelectClip},
        });
    }
}

TEST(TimeRemappingGuidedEdit, ClipStepDecidesEverySelection) {
    using GEW::Testing::SelectionPayload;
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = GEW::Testing::kClipSelectionSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // The clips get their kinds (titles, a slowed clip, a mask) before the edit starts, since the
    // cases below pick them by name and expect each to be judged by its kind.
    GEW::Testing::MakeClipSelectionKinds(bench.Project());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
    // Nothing is selected yet, so Next stops at the clip step instead of passing it.
    bench.ClickNext();
    // Each case gives the clips selected, the payload sent, whether the edit moves on to the tools
    // step, and the selection left afterwards. A refused selection in the active sequence is
    // emptied: A with B leaves nothing. An empty payload or another sequence is not judged at all,
    // so the selection stays, as V1:0 and V1:1 do in the first case.
    GEW::Testing::RunClipSelectionCases(
        bench, SloMoSteps::kSelectClip, SloMoSteps::kHighlightToolsButton,
        {
            {"an empty payload", {"A", "B"}, SelectionPayload::kEmpty, false, {"V1:0", "V1:1"}},
            {"another sequence", {"A"}, SelectionPayload::kOther, false, {"V1:0"}, true},
            {"the active one with nothing", {}, SelectionPayload::kActive, false, {}},
            {"one plain clip", {"A"}, SelectionPayload::kActive, true, {"V1:0"}},
            {"two clips", {"A", "B"}, SelectionPayload::kActive, false, {}},
            {"audio", {"a"}, SelectionPayload::kActive, false, {}},
            {"a title", {"T"}, SelectionPayload::kActive, false, {}},
            {"a rich title", {"R"}, SelectionPayload::kActive, false, {}},
            {"a slowed clip", {"S"}, SelectionPayload::kActive, false, {}},
            // The editing layer names no single clip here: the one under the mask counts.
            {"a clip with its effects mask", {"H", "M"}, SelectionPayload::kActive, true, {"V1:4", "V2:0"}},
            {"a clip and a mask not grouped", {"P", "Q"}, SelectionPayload::kActive, false, {}},
        });
}

TEST(TimeRemappingGuidedEdit, RefusedSelectionShowsTheClipTextsAgain) {
    GuidedEditBench bench({.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    SloMoWalkTo(bench, SloMoSteps::kSelectClip);
    // SloMoSelection{} is an expectation of its own: the edit has emptied the refused selection,
    // so neither A nor B stays selected.
    bench.RunTable({{.action = "selects two clips",
                     .act = [](GuidedEditBench& b) { b.SelectClips({"A", "B"}); },
                     .step = SloMoSteps::kSelectClip,
                     .heading = "Select a Clip",
                     .next = false,
                     .description = "Select the clip which contains the moment you want to highlight.",
                     .selection = SloMoSelection{}}});
}

TEST(TimeRemappingGuidedEdit, AClipSelectedBeforehandIsTakenForwardButNotOnTheWayBack) {
    GuidedEditBench bench({.sequence = kSloMoSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
    // A is selected while the introduction still shows, so the clip step finds its condition
    // already met when Next arrives.
    bench.SelectClips({"A"});
    // Going forward, the selected clip carries the edit past the clip step. Coming back, the same
    // selection must not do so, or the user would be thrown forward again at once; the step stays,
    // with Next turned on to leave it.
    bench.RunTable({
        {.action = "Next with A selected passes the clip step",
         .act = SloMoNext,
         .step = SloMoSteps::kHighlightToolsButton},
        {.action = "a back move only turns Next on",
         .act = SloMoBackMove,
         .step = SloMoSteps::kSelectClip,
         .next = true,
         .back = false,
         .selection = SloMoSelection{"V1:0"}},
        {.action = "Next", .act = SloMoNext, .step = SloMoSteps::kHighlightToolsButton},
    });
    // The id in a back call is that of the step being left, 1653 here, not of the clip step that
    // is reached.
    EXPECT_TRUE(ViewLogHas("ClipOptions.ProcessCoachMarksState(1653, back)"));
}

TEST(TimeRemappingGuidedEdit, BackFromTheToolsStepsTellsTheClipOptionsOnly) {
    for (const std::uint32_t step : {SloMoSteps::kCreateTZButton, SloMoSteps::kCreateTZ2Button, SloMoSteps::kEditTZ,
                                     SloMoSteps::kChangeTZSpeed}) {
        SCOPED_TRACE(step);
        GuidedEditBench bench({.sequence = kSloMoSequence, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        SloMoWalkTo(bench, step);
        // The views are told the step being left, so the id is taken before the move. From
        // kCreateTZButton, 1655, the expected call is ClipOptions.ProcessCoachMarksState(1655,
        // back) and the step afterwards is 1654.
        const std::string at = std::to_string(step);
        // Expecting step - 1 relies on the step ids being consecutive; an id added in between
        // would need this row changed.
        bench.RunTable({{.action = "a back move", .act = SloMoBackMove, .step = step - 1, .back = false}});
        EXPECT_TRUE(ViewLogHas("ClipOptions.ProcessCoachMarksState(" + at + ", back)"));
        // The tool's own view must not hear of the back move, although the step being left points
        // at one of its controls.
        EXPECT_FALSE(ViewLogHas("TimeRemapping.ProcessCoachMarksState(" + at + ", back)"));
    }
}

TEST(TimeRemappingGuidedEdit, EndAtAnyStepTellsTheTool) {
    for (const std::uint32_t step : {SloMoSteps::kWelcome, SloMoSteps::kIntroduction, SloMoSteps::kSelectClip,
                                     SloMoSteps::kHighlightTRButton, SloMoSteps::kCreateTZ2Button, SloMoSteps::kDone}) {
        SCOPED_TRACE(step);
        // The switch-view step exists only in audio mode, so that mode is on for the kWelcome
        // round and off for the others, which start at the introduction.
        GuidedEditBench bench({.sequence = kSloMoSequence,
                               .expert = true,
                               .expertAudioMode = step == SloMoSteps::kWelcome});
        ASSERT_TRUE(bench.IsReady());
        if (step == SloMoSteps::kWelcome)
            ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
        else
            SloMoWalkTo(bench, step);
        // A failed assertion inside SloMoWalkTo does not stop this test, so the step is checked
        // again before the edit is closed.
        ASSERT_EQ(bench.State().step, step);
        bench.Close(true);
        EXPECT_EQ(bench.State().step, 0u);
        // The tool is told once even at steps before it was started, such as the introduction. The
        // count also needs a log that starts empty for each bench, or the second round would find
        // two calls.
        EXPECT_EQ(SloMoCalls("TimeRemapping.EndCoachMarksState()"), 1);
    }
}

// The main window moved or resized: the views of the step re-point their marks.
TEST(TimeRemappingGuidedEdit, RepositionedViewsRepointTheStepsMark) {
    // One bench serves all the cases, so they have to stay in step order: SloMoWalkTo goes forward
    // only.
    GuidedEditBench bench({.sequence = kSloMoSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    const struct {
        std::uint32_t step;
        const char* repointed;
        const char* notRepointed;
    } cases[] = {
        {SloMoSteps::kSelectClip, "Timeline", "ClipOptions"},
        {SloMoSteps::kHighlightTRButton, "ClipOptions", "TimeRemapping"},
        {SloMoSteps::kCreateTZ2Button, "TimeRemapping", "ClipOptions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        SloMoWalkTo(bench, c.step);
        // Emptied after the walk, so that the checks below see just the calls caused by the
        // reposition.
        GEW::Testing::ViewLog().clear();
        GE::CoachMarksManager::Instance()->RepositionViews({0, 0, 100, 100});
        const std::string call = ".UpdateCoachMarksHighlight(" + std::to_string(c.step) + ")";
        EXPECT_TRUE(ViewLogHas(c.repointed + call));
        // The other view must stay silent, which shows that the call goes by the current step and
        // not to whichever views are open.
        EXPECT_FALSE(ViewLogHas(c.notRepointed + call));
    }
}

// Cancelled while the zone is being added: the user's own edit stays, the
// edit's does not exist, and selection changes after the end reach nothing.
TEST(TimeRemappingGuidedEdit, CancelAtTheZoneStepKeepsOnlyTheUsersEdits) {
    GuidedEditBench bench({.sequence = "V1: A[0,2) B[2,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
    bench.ClickNext();
    // This trim is the user's own edit and the source of the one undo entry expected below; it is
    // made at the clip step, before a clip is selected.
    ASSERT_TRUE(bench.TrimClipEnd(0.5));
    bench.Settle();
    bench.SelectClips({"A"});
    // Selecting A has already moved the edit to the tools step, so the walk picks up from there
    // and skips the first two rows.
    SloMoWalkTo(bench, SloMoSteps::kCreateTZ2Button);
    const auto before = bench.State();
    // The count is still 1 after the playhead was placed, so neither that nor starting the tool
    // leaves an undo entry.
    ASSERT_EQ(before.undo.undoCount, 1u);
    bench.Close(true);
    // While the edit runs, selecting two clips at the clip step would be refused and emptied.
    // After the close these changes must not bring back a step, the overlay or an undo entry.
    bench.SelectClips({"A", "B"});
    bench.SelectClips({});
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_FALSE(after.overlay);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, before.undo.undoName);
}

TEST(TimeRemappingGuidedEdit, ReportsItHasNoUseForChangeNothing) {
    // Next is off at both of these steps, so a report that wrongly turned it on would show in the
    // comparison below.
    for (const std::uint32_t step : {SloMoSteps::kSelectClip, SloMoSteps::kCreateTZ2Button}) {
        SCOPED_TRACE(step);
        GuidedEditBench bench({.sequence = kSloMoSequence, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        SloMoWalkTo(bench, step);
        const auto before = bench.State();
        // The values posted here and below include zero, small numbers and the top of the 32-bit
        // range, so a handler that treated one of them as an index or a state would be noticed.
        for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) bench.Post(GE::GEDragNDropDoneMessage(value));
        for (const std::uint32_t state : {0u, 13219u, 1u, 2u, 3u, 0xFFFFFFFFu, 0xFFFFFFFEu})
            bench.Post(GE::GEUpdateInfoPanelMessage(state));
        const auto after = bench.State();
        EXPECT_EQ(after.step, step);
        EXPECT_EQ(after.heading, before.heading);
        EXPECT_EQ(after.next, before.next);
    }
}

TEST(TimeRemappingGuidedEdit, NoActiveSequenceIsReportedAndTheEditCloses) {
    GuidedEditBench bench({.sequence = kSloMoSequence, .expert = true, .noSequence = true});
    ASSERT_TRUE(bench.IsReady());
    // The recorder has to exist before the card is picked, because the report it counts is made
    // while the edit starts.
    qelcore::testing::ContractRecorder recorder;
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETimeRemapping));
    EXPECT_EQ(bench.State().step, SloMoSteps::kIntroduction);
    // Exactly one report: the problem is not passed over, nor is it reported again on the way to
    // the introduction, which still shows.
    EXPECT_EQ(recorder.Reports().size(), 1u);
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    EXPECT_FALSE(bench.State().overlay);
}

TEST(TimeRemappingGuidedEdit, WithoutAWorkspaceNoViewIsTold) {
    GuidedEditBench bench({.sequence = kSloMoSequence});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
    // Started by its command instead of the card, because picking the card would open the Expert
    // workspace and the test needs the edit to run without one.
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGETimeRemapping));
    bench.Settle();
    // Calls made during the start are dropped here, so the check at the end covers the steps
    // walked below.
    GEW::Testing::ViewLog().clear();
    // The first row has no action; it only checks the state that the start above left behind.
    bench.RunTable({
        {.action = "started without a workspace",
         .step = SloMoSteps::kIntroduction,
         .heading = "Creating a Slow or Fast Motion Effect",
         .range = std::make_pair(SloMoSteps::kIntroduction, SloMoSteps::kDone)},
        {.action = "Next", .act = SloMoNext, .step = SloMoSteps::kSelectClip},
        {.action = "selects A",
         .act = [](GuidedEditBench& b) { b.SelectClips({"A"}); },
         .step = SloMoSteps::kHighlightToolsButton},
    });
    EXPECT_EQ(bench.State().workspace, WSP::kGlimsaRoomID);
    EXPECT_TRUE(bench.State().panels.empty());
    // The search text stops after 165, so it matches the ids 1650 to 1659, which take in the
    // edit's steps from kWelcome to kDone.
    for (const auto& call : GEW::Testing::ViewLog()) EXPECT_EQ(call.find("SetCoachMarksState(165"), std::string::npos) << call;
}

TEST(TimeRemappingGuidedEdit, SnapshotOfTheClipStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // Without the environment variable the picture goes to gtest's temporary folder, so the test
    // runs with no setup.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.sequence = kSloMoSequence});
    ASSERT_TRUE(bench.IsReady());
    SloMoWalkTo(bench, SloMoSteps::kSelectClip);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1652.png").string()));
    // A pixel in the middle of the information window that still had the ground colour would mean
    // that the window was not painted over the editor.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    const auto clips = bench.ControlCorner(WSP::kTimelineViewID, "clips");
    // A negative x gives no usable point, so the test stops before it samples a pixel there.
    ASSERT_GE(clips.x, 0);
    EXPECT_EQ(bench.Editor().PixelAt(clips), GEW::Testing::kScriptedHighlight);
}

}  // namespace
