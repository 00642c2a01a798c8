// The glass-pane guided edit on the bench: the same clip on two tracks, a
// matte overlay above, Track Matte Key, an optional Fast Blur and a
// temperature-and-tint pick.
#include <gtest/gtest.h>

#include <filesystem>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/CommandIDs.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using GEW::Testing::FramedClip;
using GEW::Testing::GuidedEditBench;
namespace GlassSteps = GE::Steps::GlassPan;
namespace GlassMediaSteps = GE::Steps::AddMedia;

// With A on [0,4) this clip lands at [4,6) on 'Video 1'; its copy later goes to the same time on
// 'Video 2'.
const FramedClip kGlassClip{.name = "B", .selected = true};
// Expected when Next is clicked at the overlay step with nothing selected, and also when there is
// no active sequence to find a selection in.
constexpr const char* kGlassOverlayError = "Please select the Graphic Object or Drop a new one!";

// Clicks a clip-options control by its label. On the bench a click on an item such as 'matte
// overlay' or 'Fast Blur' counts as dropping it: the timeline is edited and an undo step appears.
void GlassClick(GuidedEditBench& b, const char* control) { b.ClickControl(WSP::kClipOptionsViewID, control); }
// The state is posted as unsigned although it is read as signed, so a withdrawal is written as its
// two's complement: 0xFFFFFFFE is -2 and takes back state 2.
void GlassState(GuidedEditBench& b, std::uint32_t state) { b.Post(GE::GEUpdateInfoPanelMessage(state)); }
// Posts the drop report alone, with no change to the timeline, so a test can send a failed drop
// (0), an odd value or a repeat when it likes.
void GlassDrop(GuidedEditBench& b, std::uint32_t value) { b.Post(GE::GEDragNDropDoneMessage(value)); }

// Inside the add-media child: Add Media, the source, then the clip placed.
void GlassBringIn(GuidedEditBench& b) {
    // ASSERT_* returns from this helper only, and the calling test runs on with the failure
    // recorded. The step checks at each stage then show where the walk first went wrong.
    ASSERT_EQ(b.State().step, GlassMediaSteps::kHighlightAddMediaButton);
    b.ClickTitleBarButton(WSP::kCmdAddMedia);
    b.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(b.State().step, GlassMediaSteps::kDragProjectAsset);
    ASSERT_TRUE(b.PlaceFramedClips({kGlassClip}));
}

// Expert, A on 'Video 1': up to the overlay step, B copied onto 'Video 2'.
void GlassToOverlay(GuidedEditBench& b) {
    ASSERT_TRUE(b.PickCard(GE::kCmdGEGlassPan));
    b.ClickNext();
    GlassBringIn(b);
    // This is the edit's own copy step, not the child's step of the same name in GlassMediaSteps;
    // reaching it shows that the child has ended.
    ASSERT_EQ(b.State().step, GlassSteps::kDragProjectAsset);
    // The look needs B twice at the same time: the lower clip gets the blur and the tint, the
    // upper copy gets the matte key.
    b.DragControl(WSP::kProjectViewID, "same media", WSP::kTimelineViewID, "Video 2");
    GlassClick(b, "Graphics");
    ASSERT_EQ(b.State().step, GlassSteps::kOpenGraphicsPanel);
}

// On to the track-matte properties with the matte dropped.
void GlassToTrackMatte(GuidedEditBench& b) {
    GlassToOverlay(b);
    GlassClick(b, "matte overlay");
    // Next at the overlay step is refused while nothing is selected, so the overlay is clicked in
    // the timeline first.
    b.ClickControl(WSP::kTimelineViewID, "overlay");
    b.ClickNext();
    GlassClick(b, "Effects");
    GlassClick(b, "Track Matte Key");
    ASSERT_EQ(b.State().step, GlassSteps::kTweakTrackMatte);
}

// Goes on from the matte properties to the blur drop. States 1 and 3 are both reported first,
// because Next stays off without them. No blur is dropped here, so callers can try Next with and
// without one.
void GlassToBlurDrop(GuidedEditBench& b) {
    GlassToTrackMatte(b);
    GlassState(b, 1);
    GlassState(b, 3);
    b.ClickNext();
    GlassClick(b, "Effects");
    ASSERT_EQ(b.State().step, GlassSteps::kOpenEffectsPanelBlur);
}

// A fills [0,4), which fixes the times the tests expect: new media goes in at 4.0, and the
// two-second B ends at 6.0.
GuidedEditBench::Options GlassExpert() { return {.sequence = "V1: A[0,4)", .expert = true}; }

// Walks the whole edit on one bench, a row per user action, so each row starts from what the rows
// before it left and the order matters. Rows that change the timeline name the undo step and count
// one user edit; the others leave these out.
TEST(GlassPaneGuidedEdit, WalksThroughTheGlassPaneLook) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEGlassPan); },
         .step = GlassSteps::kPreIntro,
         .heading = "Glass Pane",
         .next = true,
         .back = false,
         .range = std::make_pair(GlassSteps::kPreIntro, GlassSteps::kDone)},
        {.action = "Next: 1952 passes itself, the child runs although video is there, playhead behind A",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = GlassMediaSteps::kHighlightAddMediaButton,
         .description = "Click \"Add Media\" to add a video or a photo.",
         .playhead = 4.0},
        {.action = "adds B: the media step shows and moves on to the copy step",
         .act = [](GuidedEditBench& b) { GlassBringIn(b); },
         .step = GlassSteps::kDragProjectAsset,
         .heading = "Add Media to timeline",
         .next = false,
         .back = false,
         .highlight = "Project: same media",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "drags B from Project Assets onto Video 2",
         .act =
             [](GuidedEditBench& b) {
                 b.DragControl(WSP::kProjectViewID, "same media", WSP::kTimelineViewID, "Video 2");
             },
         .step = GlassSteps::kHighlightGraphicsButton,
         .heading = "Add overlay",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Graphics",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "opens Graphics",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Graphics"); },
         .step = GlassSteps::kOpenGraphicsPanel,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: matte overlay"},
        {.action = "drops a matte overlay on Video 3: Next on, playhead in the overlay's middle",
         .act = [](GuidedEditBench& b) { GlassClick(b, "matte overlay"); },
         .step = GlassSteps::kOpenGraphicsPanel,
         .next = true,
         .undoName = "Insert",
         .userEdits = 1,
         .playhead = 6.0},
        {.action = "selects the overlay, Next",
         .act =
             [](GuidedEditBench& b) {
                 b.ClickControl(WSP::kTimelineViewID, "overlay");
                 b.ClickNext();
             },
         .step = GlassSteps::kHighlightEffectsButtonMatte,
         .heading = "Track matte effect",
         .highlight = "ClipOptions: Effects"},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Effects"); },
         .step = GlassSteps::kOpenEffectsPanelMatte,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Track Matte Key"},
        {.action = "drops Track Matte Key on the copy: its properties at once",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Track Matte Key"); },
         .step = GlassSteps::kTweakTrackMatte,
         .heading = "Trackmatte effect",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Applied Effects",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Matte and Composite Using set",
         .act =
             [](GuidedEditBench& b) {
                 // State 1 alone leaves Next off; with 3 as well it turns on. Neither report moves
                 // the step, which waits for the user's Next.
                 GlassState(b, 1);
                 GlassState(b, 3);
             },
         .step = GlassSteps::kTweakTrackMatte,
         .next = true},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = GlassSteps::kHighlightEffectsButtonBlur,
         .heading = "Add Blur effect",
         .highlight = "ClipOptions: Effects"},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Effects"); },
         .step = GlassSteps::kOpenEffectsPanelBlur,
         .next = true,
         .highlight = "ClipOptions: Fast Blur"},
        {.action = "drops Fast Blur on B: its settings shown",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Fast Blur"); },
         .step = GlassSteps::kAdjustEffectBlur,
         .next = true,
         .back = true,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = GlassSteps::kHighlightAdjustmentButton,
         .heading = "Add Adjustments",
         .highlight = "ClipOptions: Adjust"},
        {.action = "opens Adjust",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Adjust"); },
         .step = GlassSteps::kHighlightTempTint,
         .highlight = "ClipOptions: Temperature & Tint"},
        {.action = "expands Temperature and Tint",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Temperature & Tint"); },
         .step = GlassSteps::kOpenAdjustmentPanel,
         .next = false,
         .highlight = "ClipOptions: temperature pick"},
        {.action = "picks an adjustment",
         .act = [](GuidedEditBench& b) { GlassClick(b, "temperature pick"); },
         .step = GlassSteps::kDone,
         .heading = "You're Done",
         .next = true,
         .back = false,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next ends it", .act = [](GuidedEditBench& b) { b.ClickNext(); }, .step = 0u, .overlay = false},
    });
    // B starts where A ends, so both copies span [4,6). The overlay starts there too but runs to
    // 8, and its middle, (4 + 8) / 2 = 6, is where the playhead went after the drop.
    EXPECT_EQ(bench.State().describe, "V1: A[0,4) B[4,6)\nV2: B[4,6)\nV3: Matte Overlay[4,8)\n");
    // Effects are listed by track and clip start, so 'V1@4' is B and not A. An effect that landed
    // on the wrong clip would show here even if the steps had all passed.
    EXPECT_EQ(bench.DescribeEffects(), "V1@4: Fast Blur Temperature & Tint\nV2@4: Track Matte Key\n");
}

// The edit keeps the reports it gets: Next is on while 1 and 3 are set and 2 is not. Traced: 1
// off, 3 on, 2 off, -2 on, four unknown values leave it on, -3 off, 3 on, -1 off.
TEST(GlassPaneGuidedEdit, TrackMatteStatesDecideNext) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToTrackMatte(bench);
    struct Case {
        std::uint32_t state;
        // The expected Next after this report on top of those before it, so moving or removing a
        // case changes what the later ones should expect.
        bool next;
    };
    // Read as signed: 0xFFFFFFFE withdraws 2; unknown values change nothing.
    const Case cases[] = {{1, false}, {3, true},  {2, false}, {0xFFFFFFFEu, true}, {4, true},
                          {0, true},  {0x80000000u, true}, {13219, true}, {0xFFFFFFFDu, false}, {3, true},
                          {0xFFFFFFFFu, false}};
    for (const auto& c : cases) {
        GlassState(bench, c.state);
        EXPECT_EQ(bench.State().next, c.next) << c.state;
        EXPECT_EQ(bench.State().step, GlassSteps::kTweakTrackMatte);
    }
}

// Back from the blur button skips the matte properties and lands on the drop before them. Going on
// takes a new drop, which is a further undo step and opens the properties with no state set, so
// Next is off once more.
TEST(GlassPaneGuidedEdit, BackFromTheBlurButtonPassesOverTheProperties) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToTrackMatte(bench);
    GlassState(bench, 1);
    GlassState(bench, 3);
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, GlassSteps::kHighlightEffectsButtonBlur);
    bench.RunTable({
        {.action = "Back from 1960 lands on the matte drop, which waits for a drop again",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = GlassSteps::kOpenEffectsPanelMatte,
         .heading = "Track matte effect",
         .next = false,
         .highlight = "ClipOptions: Track Matte Key"},
        {.action = "Next there is refused",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = GlassSteps::kOpenEffectsPanelMatte},
        {.action = "the matte dropped again: the properties, their states cleared",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Track Matte Key"); },
         .step = GlassSteps::kTweakTrackMatte,
         .heading = "Trackmatte effect",
         .next = false,
         .undoName = "Apply Effect",
         .userEdits = 1},
    });
}

// The blur settings show right after a Fast Blur drop and are passed over otherwise. Going Back to
// the drop step forgets the earlier drop, so the last row passes the settings although a blur was
// applied before.
TEST(GlassPaneGuidedEdit, TheBlurSettingsShowOnlyAfterABlurDrop) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToBlurDrop(bench);
    bench.RunTable({
        {.action = "Next without a drop passes the blur settings",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = GlassSteps::kHighlightAdjustmentButton},
        {.action = "Back lands on the blur drop",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = GlassSteps::kOpenEffectsPanelBlur},
        {.action = "a failed drop does nothing",
         .act = [](GuidedEditBench& b) { GlassDrop(b, 0); },
         .step = GlassSteps::kOpenEffectsPanelBlur},
        {.action = "the blur dropped: its settings",
         .act = [](GuidedEditBench& b) { GlassClick(b, "Fast Blur"); },
         .step = GlassSteps::kAdjustEffectBlur,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next", .act = [](GuidedEditBench& b) { b.ClickNext(); }, .step = GlassSteps::kHighlightAdjustmentButton},
        {.action = "a failed drop at 1963 tells clip options again",
         .act = [](GuidedEditBench& b) { GlassDrop(b, 0); },
         .step = GlassSteps::kHighlightAdjustmentButton,
         .highlight = "ClipOptions: Adjust"},
        {.action = "Back from 1963 passes the settings back to the drop",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = GlassSteps::kOpenEffectsPanelBlur},
        {.action = "Next again without a drop: the settings are passed (first state restored)",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = GlassSteps::kHighlightAdjustmentButton},
    });
}

// The first overlay report turns Next on and puts the playhead at 6.0, the middle of [4,8). A
// later report leaves the playhead where the user has moved it.
TEST(GlassPaneGuidedEdit, OverlayStepNeedsASelectionAndMovesThePlayheadOnce) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToOverlay(bench);
    bench.RunTable({
        {.action = "a drop report of 2 does nothing",
         .act = [](GuidedEditBench& b) { GlassDrop(b, 2); },
         .step = GlassSteps::kOpenGraphicsPanel,
         .next = false},
        {.action = "the user clears the selection",
         .act = [](GuidedEditBench& b) { b.SelectClips({}); },
         .step = GlassSteps::kOpenGraphicsPanel},
        {.action = "the overlay dropped",
         .act = [](GuidedEditBench& b) { GlassClick(b, "matte overlay"); },
         .next = true,
         .undoName = "Insert",
         .userEdits = 1,
         .playhead = 6.0},
        {.action = "the user moves the playhead, a second overlay report leaves it",
         .act = [](GuidedEditBench& b) {
             // 1.0 is well away from 6.0, so a second move by the edit would be seen. The report
             // is posted by hand and adds no second overlay.
             b.MovePlayhead(1);
             GlassDrop(b, 1);
         },
         .step = GlassSteps::kOpenGraphicsPanel,
         .playhead = 1.0},
    });
    // The drop has turned Next on, but the selection is looked at when Next is clicked: with none,
    // the step stays and the error is set.
    bench.SelectClips({});
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, GlassSteps::kOpenGraphicsPanel);
    EXPECT_EQ(bench.State().error, kGlassOverlayError);
    const std::filesystem::path dir = ::testing::TempDir();
    EXPECT_TRUE(bench.WriteSnapshot((dir / "glass-pane-1956.png").string()));
    ASSERT_TRUE(bench.SelectLastClip(2));
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, GlassSteps::kHighlightEffectsButtonMatte);
    EXPECT_EQ(bench.State().error, "");
}

// The first Back, still in Expert, is a plain step back to the Graphics button; the second, after
// the change of workspace, is the one under test.
TEST(GlassPaneGuidedEdit, TheCopyStepPassesItselfBackwardsOutsideExpert) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToOverlay(bench);
    bench.ClickBack();
    ASSERT_EQ(bench.State().step, GlassSteps::kHighlightGraphicsButton);
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    bench.Settle();
    bench.ClickBack();
    // Back passes 1954 over to the media step, which finds the clip twice on
    // 'Video 1' and goes on again; outside Expert 1954 then shows nothing
    // new, so the media step's texts stay.
    const auto state = bench.State();
    EXPECT_EQ(state.step, GlassSteps::kDragProjectAsset);
    // The step the edit is at and the number it shows differ here: the workflow is at the copy
    // step, while the shown number is still the media step's.
    EXPECT_EQ(state.stepNumber, static_cast<int>(GlassSteps::kHighlightProjectAssetsButton));
    EXPECT_EQ(state.heading, "Add Media to timeline");
}

// A late step report at the last step must neither end the edit nor lose its text. The user's Next
// ends it, after which the step reads 0.
TEST(GlassPaneGuidedEdit, AStepDoneAtTheLastStepKeepsItAndNextEnds) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToBlurDrop(bench);
    // No blur was dropped, so this Next passes the blur settings and lands on the Adjust button
    // that is clicked next.
    bench.ClickNext();
    GlassClick(bench, "Adjust");
    GlassClick(bench, "Temperature & Tint");
    GlassClick(bench, "temperature pick");
    ASSERT_EQ(bench.State().step, GlassSteps::kDone);
    bench.Post(GE::GEStepDoneMessage());
    EXPECT_EQ(bench.State().step, GlassSteps::kDone);
    EXPECT_EQ(bench.State().heading, "You're Done");
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, 0u);
}

// Closing the edit takes back nothing the user did and adds no undo step of its own. The state is
// read before closing, when the timeline already holds all three inserts.
TEST(GlassPaneGuidedEdit, CancelMidwayLeavesOnlyTheUsersEdits) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToOverlay(bench);
    GlassClick(bench, "matte overlay");
    const auto before = bench.State();
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // B brought in, its copy on 'Video 2', the overlay: three user steps.
    EXPECT_EQ(after.undo.undoCount, 3u);
    EXPECT_EQ(after.undo.undoName, "Insert");
}

TEST(GlassPaneGuidedEdit, BadReportsAtEveryStepChangeNothingTheyShouldNot) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEGlassPan));
    bench.ClickNext();
    // Inside the child: drops and states are not the edit's.
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) GlassDrop(bench, value);
    EXPECT_EQ(bench.State().step, GlassMediaSteps::kHighlightAddMediaButton);
    GlassBringIn(bench);
    // 1 is not in this list, as it reports a finished drop. The others go out both as a drop and
    // as a property state, and neither may move the copy step.
    for (const std::uint32_t value : {0u, 2u, 0xFFFFFFFFu, 13219u, 0x80000000u}) {
        GlassDrop(bench, value);
        GlassState(bench, value);
    }
    EXPECT_EQ(bench.State().step, GlassSteps::kDragProjectAsset);
}

// Takes the active sequence away once the overlay is dropped and Next is on. The edit must treat
// this like an empty selection: same step, same error.
TEST(GlassPaneGuidedEdit, NoActiveSequenceAtTheOverlayNextCountsAsNothingSelected) {
    GuidedEditBench bench(GlassExpert());
    ASSERT_TRUE(bench.IsReady());
    GlassToOverlay(bench);
    GlassClick(bench, "matte overlay");
    const auto sequence = Dravo::GetActiveSequence();
    Dravo::SetActiveSequence({});
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, GlassSteps::kOpenGraphicsPanel);
    EXPECT_EQ(bench.State().error, kGlassOverlayError);
    // The checks above are EXPECT and not ASSERT, so this line is reached even when they fail, and
    // the sequence is back before the bench is destroyed.
    Dravo::SetActiveSequence(sequence);
}

}  // namespace
