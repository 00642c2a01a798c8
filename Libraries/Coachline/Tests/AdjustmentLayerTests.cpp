/*
 * Drives the adjustment layer guided edit in a scripted editor and checks where each user action
 * leaves it. A test builds its own bench, brings the edit to a step with clicks, drags or posted
 * messages, then compares the state read back: step, window text, buttons, highlight, undo and
 * timeline. Longer walks are tables whose rows run in order, a row starting from what the one
 * before it left. Calls made on the views go to a log that outlives single actions, so tests that
 * count calls clear it just before the action they are about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GEAdjustmentLayer.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Launchers.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace LayerSteps = GE::Steps::AdjustmentLayer;
namespace LayerMediaSteps = GE::Steps::AddMedia;

// Named functions with the signature of a row's act, so that tables can use them without repeating
// a lambda.
void LayerNext(GuidedEditBench& b) { b.ClickNext(); }
void LayerBack(GuidedEditBench& b) { b.ClickBack(); }

// Counts entries equal to the whole string, arguments included; a call that was not made gives 0.
// Nothing is cleared here, so the result covers everything since the caller last cleared the log.
long LayerCalls(const std::string& call) {
    const auto& log = GEW::Testing::ViewLog();
    return std::count(log.begin(), log.end(), call);
}

// Counts the requests to close the clip options pop-ups.
class LayerCloseListener : public qelcore::messaging::Listener {
public:
    // The station is given a bare pointer to this object, so the destructor has to take it back
    // before the object is gone.
    LayerCloseListener() { qelcore::messaging::AddListener(WSP::kStation_Workspace, this); }
    ~LayerCloseListener() override { qelcore::messaging::RemoveListener(WSP::kStation_Workspace, this); }
    void ListenToMessage(const qelcore::messaging::Message& message) override {
        // Other messages on the workspace station are passed over, so the count moves for this one
        // type only.
        if (message.Is<Tesk::CloseClipOptionsHandlerMessage>()) ++closes;
    }
    int closes = 0;
};

// Expert, as far as the layer lying on 'Video 2'.
void ToStretchStep(GuidedEditBench& bench) {
    // A failed ASSERT returns from the function it stands in, which must therefore return void. It
    // ends this helper, not the calling test, though the failure still counts against that test.
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustmentLayer));
    // A single Next is enough because the introduction has passed itself in Expert. From the
    // Project Assets step it leads to the layer step, the Panel Options click to the drag step,
    // and the drop to the stretch step.
    bench.ClickNext();
    bench.ClickControl(WSP::kProjectViewID, "Panel Options");
    bench.DragControl(WSP::kProjectViewID, "layer", WSP::kTimelineViewID, "Video 2");
    ASSERT_EQ(bench.State().step, LayerSteps::kResizeLayerRight);
}

// The complete walk in Expert, from the card to the end of the edit, with one undoable edit each
// for the drop, the stretch and the preset.
TEST(AdjustmentLayerGuidedEdit, WalksFromProjectAssetsToAPreset) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Declared after the bench, so it is destroyed and unregistered before the bench goes. It
    // counts from here on, which covers the whole walk.
    LayerCloseListener closes;
    // The order of the rows is the test. The userEdits value belongs to a row and is no running
    // total: the drop, the stretch and the preset are three edits, yet each row expects 1.
    bench.RunTable({
        {.action = "picks the card: the introduction passes itself",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAdjustmentLayer); },
         .step = LayerSteps::kHighlightProjectAssetsButton,
         .heading = "Add Adjustment Layer",
         .next = true,
         .back = false,
         .range = std::make_pair(LayerSteps::kIntroduction, LayerSteps::kDone)},
        {.action = "Next: the title bar opens Project Assets",
         .act = LayerNext,
         .step = LayerSteps::kAddAdjustmentLayer,
         .heading = "Add an Adjustment Layer",
         .next = false,
         .back = true,
         .highlight = "Project: Panel Options"},
        {.action = "Panel Options > New Item > Adjustment Layer",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kProjectViewID, "Panel Options"); },
         .step = LayerSteps::kDragProjectAsset,
         .heading = "Add Adjustment Layer",
         .next = false,
         .back = true,
         .highlight = "Project: layer"},
        {.action = "drops the layer on Video 2",
         .act =
             [](GuidedEditBench& b) { b.DragControl(WSP::kProjectViewID, "layer", WSP::kTimelineViewID, "Video 2"); },
         .step = LayerSteps::kResizeLayerRight,
         .heading = "Extend Adjustment layer",
         .next = true,
         .back = true,
         .highlight = "Timeline: layer end",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "stretches the layer",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "layer end"); },
         .step = LayerSteps::kResizeLayerRight,
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "Next",
         .act = LayerNext,
         .step = LayerSteps::kHighlightAdjustmentButton,
         .heading = "Open Adjustment Panel",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Adjust"},
        {.action = "Next only leaves the clip options",
         .act = LayerNext,
         .step = LayerSteps::kHighlightAdjustmentButton},
        {.action = "opens Adjust",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Adjust"); },
         .step = LayerSteps::kHighlightTempTint,
         .heading = "Apply Adjustments",
         .highlight = "ClipOptions: Temperature & Tint"},
        {.action = "expands Temperature & Tint",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Temperature & Tint"); },
         .step = LayerSteps::kOpenAdjustmentPanel,
         .heading = "Apply Adjustments",
         .highlight = "ClipOptions: temperature preset"},
        {.action = "picks a preset",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "temperature preset"); },
         .step = LayerSteps::kDone,
         .heading = "You are done!",
         .next = true,
         .back = true,
         .undoName = "Apply Effect",
         .userEdits = 1},
    });
    // Read before the last Next, since that click ends the edit and takes the window away.
    const auto done = bench.State();
    EXPECT_EQ(done.picture, "E_Done.png");
    // The Project panel opened early in the walk must no longer be listed once the done step
    // shows.
    EXPECT_EQ(done.panels, std::vector<std::string>{}) << GEW::Testing::Print(done);
    // The request to close the pop-ups belongs to the end of the edit. It must still be 0 at the
    // done step and exactly 1 after the Next below, so both an early and a doubled request fail.
    EXPECT_EQ(closes.closes, 0);
    // Step 0 is what the bench reports when no guided edit is running.
    bench.RunTable({{.action = "Next ends it", .act = LayerNext, .step = 0u, .overlay = false}});
    EXPECT_EQ(closes.closes, 1);
    // The layer lies over both clips on 'Video 2', with its preset.
    EXPECT_NE(bench.State().describe.find("V2: Adjustment Layer[0,4)"), std::string::npos) << bench.State().describe;
}

// Stops at the drag step with the layer made but not dropped, then goes back. The layer step must
// bring its panel up again, and Next stays off because no layer lies on 'Video 2' yet.
TEST(AdjustmentLayerGuidedEdit, BackFromTheDropReopensProjectAssets) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustmentLayer));
    bench.ClickNext();
    bench.ClickControl(WSP::kProjectViewID, "Panel Options");
    ASSERT_EQ(bench.State().step, LayerSteps::kDragProjectAsset);
    // Drops what the way here has logged, so that the count of 1 below can only come from the Back
    // click.
    GEW::Testing::ViewLog().clear();
    bench.RunTable({{.action = "Back at the drag",
                     .act = LayerBack,
                     .step = LayerSteps::kAddAdjustmentLayer,
                     .next = false,
                     .back = true}});
    const auto state = bench.State();
    // Other panels may be open as well; only the presence of Project matters.
    EXPECT_NE(std::find(state.panels.begin(), state.panels.end(), "Project"), state.panels.end())
        << GEW::Testing::Print(state);
    EXPECT_EQ(LayerCalls("Project.SetCoachMarksState(1703)"), 1);
}

// Next at the layer step is usable on a revisit only with a layer on 'Video 2'.
TEST(AdjustmentLayerGuidedEdit, LayerStepNextWantsALayerOnVideo2) {
    // The track number counts from zero, so 1 is 'Video 2', and -1 stands for no drop at all.
    // Tracks 0 and 2 show that a layer on a neighbouring track does not count.
    for (const std::int32_t track : {-1, 0, 1, 2}) {
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustmentLayer));
        // The layer is made in all four cases. With -1 it exists without lying on a track, and the
        // test expects that not to be enough.
        bench.MakeAdjustmentLayer();
        if (track >= 0) {
            ASSERT_TRUE(bench.DropAdjustmentLayer(track)) << track;
        }
        bench.ClickNext();
        ASSERT_EQ(bench.State().step, LayerSteps::kAddAdjustmentLayer) << track;
        // On the first visit Next is off even when track 1 already holds the layer. That is why
        // the test goes on to the drag step and back before it looks at the button again.
        EXPECT_FALSE(bench.State().next) << track;
        // This click moves the edit to the drag step, so the Back after it makes a real revisit of
        // the layer step.
        bench.ClickControl(WSP::kProjectViewID, "Panel Options");
        bench.ClickBack();
        const auto state = bench.State();
        ASSERT_EQ(state.step, LayerSteps::kAddAdjustmentLayer) << track;
        // For track 1 this expects true, for -1, 0 and 2 false.
        EXPECT_EQ(state.next, track == 1) << track;
    }
}

// Here the layer reaches 'Video 2' through the edit's own drag step. Two Backs return to the layer
// step with Next on, and Next then leads to the drag step again, not straight to the stretch step.
TEST(AdjustmentLayerGuidedEdit, RevisitedLayerStepFindsTheDroppedLayer) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToStretchStep(bench);
    bench.RunTable({
        {.action = "Back", .act = LayerBack, .step = LayerSteps::kDragProjectAsset},
        {.action = "Back", .act = LayerBack, .step = LayerSteps::kAddAdjustmentLayer, .next = true, .back = true},
        {.action = "Next", .act = LayerNext, .step = LayerSteps::kDragProjectAsset},
    });
}

// One clip on the second video track and none on the first makes the edit begin with the Add Media
// steps. Once a clip lies on 'Video 1' the layer steps take over.
TEST(AdjustmentLayerGuidedEdit, MediaOnlyOnVideo2RunsTheChild) {
    GuidedEditBench bench({.sequence = "V2: A[0,2)", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    // After the drop Back is on at the Project Assets step, unlike in a walk that starts there,
    // because there is now a step to return to. Back lands on the child's last step, not its
    // first, and leaves the inserted clip in place: the undo name is still Insert.
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAdjustmentLayer); },
         .step = LayerMediaSteps::kHighlightAddMediaButton,
         .back = false},
        {.action = "clicks Add Media",
         .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdAddMedia); },
         .step = LayerMediaSteps::kOpenAddMediaSrc},
        {.action = "imports",
         .act =
             [](GuidedEditBench& b) {
                 // Choosing the source and importing share one row, so the step is checked only
                 // after both clicks.
                 b.ClickControl(WSP::kAddMediaViewID, "Files and folders");
                 b.ClickControl(WSP::kAddMediaViewID, "Import");
             },
         .step = LayerMediaSteps::kDragProjectAsset},
        {.action = "drags the clip to Video 1",
         .act = [](GuidedEditBench& b) { b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1"); },
         .step = LayerSteps::kHighlightProjectAssetsButton,
         .heading = "Add Adjustment Layer",
         .back = true,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Back re-enters the child through the introduction",
         .act = LayerBack,
         .step = LayerMediaSteps::kDragProjectAsset,
         .undoName = "Insert"},
    });
}

// Right after Start, as nothing in the editor asks.
TEST(AdjustmentLayerGuidedEdit, HasEnoughClipsCountsVideoItemsOnAnyTrack) {
    struct LayerCase {
        const char* sequence;
        // Tells how the case is set up: Expert at once, the bench's default for Quick, or a switch
        // to a room that leaves no workspace current.
        const char* workspace;  // "Expert", "Quick" or "" for none
        bool enough;
    };
    // In Expert two video items are needed, and their tracks do not matter: one on each of V1 and
    // V2 gives 2, and so do two on V2, while a single clip fails on either track. With no
    // workspace one clip passes.
    const LayerCase cases[] = {
        {"V1: A[0,2)", "Expert", false},
        {"V2: A[0,2)", "Expert", false},
        {"V1: A[0,2)\nV2: B[0,2)", "Expert", true},
        {"V2: A[0,2) B[2,4)", "Expert", true},
        // Start opens the Expert workspace from Quick, where the count decides.
        {"V1: A[0,2)", "Quick", false},
        {"V1: A[0,2) B[2,4)", "Quick", true},
        {"V1: A[0,2)", "", true},
    };
    for (const auto& c : cases) {
        // Quick and the empty name both start without Expert; only the empty one is switched away
        // below.
        GuidedEditBench bench({.sequence = c.sequence, .expert = std::string(c.workspace) == "Expert"});
        ASSERT_TRUE(bench.IsReady());
        if (!*c.workspace) {
            ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
        }
        // The edit is made and started by hand instead of through the card, so the count is read
        // while it still stands at the introduction. Start must come first, as it may change the
        // workspace that decides the answer.
        auto edit = qelcore::classref::MakeRef<GEW::GEAdjustmentLayer>();
        edit->Start();
        // EXPECT and not ASSERT, so that End is reached even when a check fails.
        EXPECT_EQ(edit->GetCurrentStep(), LayerSteps::kIntroduction) << c.sequence << " " << c.workspace;
        EXPECT_EQ(edit->HasEnoughClips(), c.enough) << c.sequence << " " << c.workspace;
        edit->End();
    }
}

// With no workspace current the introduction is shown (in Expert it passes
// itself over), without a picture and with Back off; Next goes on to the
// Project Assets step.
TEST(AdjustmentLayerGuidedEdit, IntroductionShowsOutsideExpert) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
    // Started by command ID instead of through the card, and followed by Settle before the state
    // is read.
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAdjustmentLayer));
    bench.Settle();
    // A copy, so these values stay those of the introduction after Next has moved on.
    const auto intro = bench.State();
    EXPECT_EQ(intro.step, LayerSteps::kIntroduction);
    EXPECT_EQ(intro.stepNumber, static_cast<int>(LayerSteps::kIntroduction));
    EXPECT_EQ(intro.heading, "Add an Adjustment Layer");
    EXPECT_FALSE(intro.description.empty());
    EXPECT_EQ(intro.picture, "");
    EXPECT_TRUE(intro.next);
    EXPECT_FALSE(intro.back);
    bench.ClickNext();
    const auto next = bench.State();
    EXPECT_EQ(next.step, LayerSteps::kHighlightProjectAssetsButton);
    EXPECT_EQ(next.heading, "Add Adjustment Layer");
    EXPECT_EQ(next.description, "Click on 'Project Assets'.");
}

// Posts the same drop reports at two neighbouring steps. The stretch step must make neither call
// on clip options, while the adjust step answers 0 by setting its state and other values by asking
// to go on.
TEST(AdjustmentLayerGuidedEdit, OnlyTheAdjustStepTakesDropReports) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToStretchStep(bench);
    // The order counts: the helper ends at the stretch step, and the second round gets to the
    // adjust step with one Next.
    for (const std::uint32_t step : {LayerSteps::kResizeLayerRight, LayerSteps::kHighlightAdjustmentButton}) {
        if (step == LayerSteps::kHighlightAdjustmentButton) bench.ClickNext();
        ASSERT_EQ(bench.State().step, step);
        // The largest value is there to show that the test is for zero or not zero, with no upper
        // limit.
        for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            // Cleared for each value, otherwise the calls of earlier reports would add up and the
            // expected 1 would fail.
            GEW::Testing::ViewLog().clear();
            bench.Post(GE::GEDragNDropDoneMessage(value));
            const bool adjust = step == LayerSteps::kHighlightAdjustmentButton;
            // The condition groups as (adjust and value is 0), so the expected count is 1 for just
            // one of the eight combinations, and 1 for three of them in the check below.
            EXPECT_EQ(LayerCalls("ClipOptions.SetCoachMarksState(1706)"), adjust && value == 0 ? 1 : 0) << value;
            EXPECT_EQ(LayerCalls("ClipOptions.ProcessCoachMarksState(1706, next)"), adjust && value != 0 ? 1 : 0)
                << value;
            // A report alone does not move the edit, even when clip options is asked to go on.
            EXPECT_EQ(bench.State().step, step) << value;
        }
    }
}

// Each view left out in turn: the steps still show and move on the reports.
TEST(AdjustmentLayerGuidedEdit, MissingViewsAreSkipped) {
    // Pointers to the view IDs, so the loop list copies none of them; the chosen one is copied
    // into the bench's set below.
    for (const auto* missing :
         {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID, &WSP::kMonitorViewID, &WSP::kProjectViewID}) {
        GuidedEditBench bench({.expert = true, .missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustmentLayer));
        bench.ClickNext();
        ASSERT_EQ(bench.State().step, LayerSteps::kAddAdjustmentLayer);
        // Relies on the step IDs running without gaps from the drag step to the done step. Each
        // posted report must move the edit by exactly one, and no control is clicked because the
        // view holding it may be the one left out.
        for (std::uint32_t step = LayerSteps::kDragProjectAsset; step <= LayerSteps::kDone; ++step) {
            bench.Post(GE::GEStepDoneMessage());
            EXPECT_EQ(bench.State().step, step);
        }
        // The done step is left by Next and not by a report.
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, 0u);
    }
}

// Closing the edit is not an undo: the timeline text and the number of undo entries must be the
// same before and after, with the drop still the latest entry.
TEST(AdjustmentLayerGuidedEdit, CancelAfterTheDropKeepsTheLayer) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ToStretchStep(bench);
    const auto before = bench.State();
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, "Insert");
}

TEST(AdjustmentLayerGuidedEdit, SnapshotOfTheLayerStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // The variable may be unset, which gives a null pointer, so it is tested before a path is
    // built from it. The test's temporary folder is used in that case.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAdjustmentLayer));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, LayerSteps::kAddAdjustmentLayer);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1703.png").string()));
    // Looks for the highlight colour at the corner of the control itself, which shows that the
    // mark is drawn around the right one and not merely reported.
    EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kProjectViewID, "Panel Options")),
              GEW::Testing::kScriptedHighlight);
    EXPECT_EQ(bench.State().picture, "Adjustmentlayer.png");
}

}  // namespace
