// The video-in-a-title guided edit on the bench: a black video on 'Video 2',
// a title on 'Video 3' and Track Matte Key on the black video with its
// 'Matte' and 'Reverse' settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "GuidedEditBench/ScriptedView.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/ContractRecorder.h"

namespace {

using GEW::Testing::GuidedEditBench;
using GEW::Testing::ViewLog;
using GEW::Testing::ViewLogHas;
namespace TitleSteps = GE::Steps::VideoTitle;

// Two clips are the fewest that pass the edit's media test; with one, picking the card would run
// the add-media child first.
constexpr const char* kVideoTitleQuickSequence = "V1: A[0,4) B[4,8)";

void TitleClick(GuidedEditBench& b, const char* control) { b.ClickControl(WSP::kClipOptionsViewID, control); }
// Stands in for the clip options view reporting a setting: 1 is 'Matte' set and 2 is 'Reverse'
// set, while 0xFFFFFFFF and 0xFFFFFFFE take them back.
void TitleState(GuidedEditBench& b, std::uint32_t state) { b.Post(GE::GEUpdateInfoPanelMessage(state)); }
// Reports the outcome of a drop without making one: 0 sends the edit back to the button that opens
// the panel, and the other values tested send it on.
void TitleDrop(GuidedEditBench& b, std::uint32_t value) { b.Post(GE::GEDragNDropDoneMessage(value)); }

// The drag step clears the panels: the drag from the bin is run, as the
// bench runs the drops of panels that are not on the screen.
void TitleDragBlackVideo(GuidedEditBench& b) {
    b.DropBlackVideoOnVideo2();
    // Settled here because callers outside a table check the step as soon as this returns.
    b.Settle();
}

// Covers two steps: making the item brings the drag step, and dropping it brings the duration
// step.
void TitleMakeBlackVideo(GuidedEditBench& b) {
    b.ClickControl(WSP::kProjectViewID, "Black Video");
    TitleDragBlackVideo(b);
}

// From Quick up to the title drop.
void TitleToTitleDrop(GuidedEditBench& b) {
    // Stops at the step that waits for the title, with the black video already on 'Video 2', so a
    // caller can make the drop or just report one.
    ASSERT_TRUE(b.PickCard(GE::kCmdGEVideoTitle));
    ASSERT_EQ(b.State().step, TitleSteps::kHighlightAssetsButton);
    // Next opens the project view, where the 'Black Video' item clicked below is found.
    b.ClickNext();
    TitleMakeBlackVideo(b);
    ASSERT_EQ(b.State().step, TitleSteps::kBlackVideoDuration);
    b.ClickNext();
    TitleClick(b, "Titles & Text");
    ASSERT_EQ(b.State().step, TitleSteps::kOpenTitlePanel);
}

// On to the Track Matte Key settings.
void TitleToTrackMatte(GuidedEditBench& b) {
    TitleToTitleDrop(b);
    b.DropTitleOnVideo3();
    b.Settle();
    // Three Nexts pass the title's duration, text and properties steps and arrive at the Effects
    // button.
    b.ClickNext();
    b.ClickNext();
    b.ClickNext();
    TitleClick(b, "Effects");
    // This click applies the effect to the black video, and the edit passes over 1513 to the
    // settings step.
    TitleClick(b, "Track Matte Key");
    ASSERT_EQ(b.State().step, TitleSteps::kTweakTrackMatte);
}

// Steps that explain offer Next; steps that wait for the user, such as the drags and the panel
// openings, expect it off and move on when the act is done. Three rows edit the timeline: the two
// inserts and the effect.
TEST(VideoTitleGuidedEdit, PutsTheClipInsideTheTitleFromQuick) {
    GuidedEditBench bench({.sequence = kVideoTitleQuickSequence});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.RunTable({
        {.action = "picks the card: Expert opened, 1501 passes itself",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEVideoTitle); },
         .step = TitleSteps::kHighlightAssetsButton,
         .heading = "Add a Black Video",
         .next = true,
         .back = false,
         .range = std::make_pair(TitleSteps::kIntroduction, TitleSteps::kDone),
         .description = "Click on 'Project Assets'.",
         .arrowShown = true},
        {.action = "Next: the title bar's Project Assets opens the project view",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TitleSteps::kPanelOptions,
         .next = false,
         .back = true,
         .highlight = "Project: Panel Options"},
        {.action = "New Item > Black Video",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kProjectViewID, "Black Video"); },
         .step = TitleSteps::kDragBlackVideo,
         .heading = "Move the Black Video",
         .next = false,
         .back = true},
        {.action = "drags the black video from the bin onto Video 2",
         .act = [](GuidedEditBench& b) { TitleDragBlackVideo(b); },
         .step = TitleSteps::kBlackVideoDuration,
         .heading = "Change the duration",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TitleSteps::kHighlightTitleButton,
         .heading = "Add a Title",
         .highlight = "ClipOptions: Titles & Text"},
        {.action = "opens Titles & Text",
         .act = [](GuidedEditBench& b) { TitleClick(b, "Titles & Text"); },
         .step = TitleSteps::kOpenTitlePanel,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Default Text"},
        {.action = "drops Default Text on Video 3: reported 1, on at once",
         .act = [](GuidedEditBench& b) { b.DropTitleOnVideo3(); },
         .step = TitleSteps::kTitleDuration,
         .heading = "Adjust Title duration",
         .next = true,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TitleSteps::kDragDropTitle,
         .heading = "Change Title Text"},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TitleSteps::kApplyTitleTextProperties,
         .heading = "Change Title properties"},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TitleSteps::kHighlightEffectsButton,
         .heading = "Add Track Matte key Effect",
         .highlight = "ClipOptions: Effects"},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { TitleClick(b, "Effects"); },
         .step = TitleSteps::kOpenEffectsPanel,
         .next = false,
         .highlight = "ClipOptions: Track Matte Key"},
        {.action = "drops Track Matte Key on the black video: 1513 passed over",
         .act = [](GuidedEditBench& b) { TitleClick(b, "Track Matte Key"); },
         .step = TitleSteps::kTweakTrackMatte,
         .heading = "Change Effect Properties",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Applied Effects",
         .undoName = "Apply Effect",
         .userEdits = 1,
         .description = "Select the 'Matte' dropdown menu and choose 'Video 3'.\n\nCheck the 'Reverse' option."},
        {.action = "Matte and Reverse set",
         .act =
             [](GuidedEditBench& b) {
                 // The step came up with Next off. Both settings have to be reported before it
                 // turns on, and the step stays where it is until Next is clicked.
                 TitleState(b, 1);
                 TitleState(b, 2);
             },
         .step = TitleSteps::kTweakTrackMatte,
         .next = true},
        {.action = "Next",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TitleSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true},
        {.action = "Next ends it", .act = [](GuidedEditBench& b) { b.ClickNext(); }, .step = 0u, .overlay = false},
    });
    // The clips on 'Video 1' are untouched. The black video and the title both start at 0 and keep
    // five seconds, because the duration steps are passed with Next and nothing is changed there.
    EXPECT_EQ(bench.State().describe, "V1: A[0,4) B[4,8)\nV2: Black Video[0,5)\nV3: Default Text[0,5)\n");
    // The effect must sit on the black video alone, not on the title above it or the clips below.
    EXPECT_EQ(bench.DescribeEffects(), "V2@0: Track Matte Key\n");
}

// The test wants at least two items on the first video track: none or one runs the add-media
// child, two go on. With no such track at all there is nothing to count, and the edit goes on as
// well.
TEST(VideoTitleGuidedEdit, TheMediaTestCountsTheItemsOnVideo1) {
    struct Case {
        const char* name;
        const char* sequence;
        bool noVideoTrack;
        std::uint32_t step;
    };
    const Case cases[] = {
        {"no item runs the child", "", false, GE::Steps::AddMedia::kHighlightAddMediaButton},
        {"one item runs the child", "V1: A[0,4)", false, GE::Steps::AddMedia::kHighlightAddMediaButton},
        {"two items do not", "V1: A[0,4) B[4,8)", false, TitleSteps::kHighlightAssetsButton},
        {"no first video track does not", "V1: A[0,4)", true, TitleSteps::kHighlightAssetsButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening Expert gives a sequence its tracks: the trackless one is made in it.
        GuidedEditBench bench({.sequence = c.sequence, .expert = c.noVideoTrack});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        // Has to come before the card is picked, since picking it runs the media test.
        if (c.noVideoTrack) bench.Project().KeepVideoTracks(0);
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEVideoTitle));
        EXPECT_EQ(bench.State().step, c.step) << bench.State().describe;
    }
}

// Going forward passes over this step, so the test enters it with Back from the settings. The step
// then follows the selection: it asks for 'Applied Effects' when the black video alone is
// selected, and for the black video otherwise.
TEST(VideoTitleGuidedEdit, TheAppliedEffectsStepTestsForTheBlackVideo) {
    GuidedEditBench bench({.sequence = kVideoTitleQuickSequence});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    TitleToTrackMatte(bench);
    bench.ClickBack();
    ASSERT_EQ(bench.State().step, TitleSteps::kDragDropEffects);
    EXPECT_EQ(bench.State().heading, "Change Effect Properties");
    EXPECT_TRUE(bench.State().back);

    // Adds to the selection, where SelectLastClip makes one, so a case can hold items from two
    // tracks. Tracks count from 0, so 0 is 'Video 1'.
    const auto addLastOf = [](std::int32_t track) {
        const auto sequence = Dravo::GetActiveSequence();
        const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
        // Each clip met replaces the one before it, and gaps are skipped, so the last clip on the
        // track remains. It stays null on a track without clips, so the track passed in must hold
        // one.
        BE::Ref<BE::ITrackItem> last;
        for (const auto& item :
             BE::Ref<BE::IClipTrack>(group->GetTrack(track))->GetTrackItems(BE::kListClipsAndGaps, false))
            if (item && item->GetType() == BE::kTrackItemType_Clip) last = item;
        sequence->GetCurrentSelection()->Add(last);
    };
    struct Case {
        const char* name;
        std::function<void(GuidedEditBench&)> select;
        bool fits;
    };
    // The cases share one bench and run in order. The black video comes first and again last,
    // which shows that the step recovers after selections that did not fit.
    const Case cases[] = {
        {"the black video on Video 2", [](GuidedEditBench& b) { b.SelectLastClip(1); }, true},
        {"a clip on Video 1", [](GuidedEditBench& b) { b.SelectLastClip(0); }, false},
        {"the title on Video 3", [](GuidedEditBench& b) { b.SelectLastClip(2); }, false},
        {"the black video and a clip",
         [&](GuidedEditBench& b) {
             // The black video is selected first and B from 'Video 1' is added to it. The black
             // video is then part of the selection but not all of it, and that does not fit.
             b.SelectLastClip(1);
             addLastOf(0);
         },
         false},
        {"nothing", [](GuidedEditBench& b) { b.SelectClips({}); }, false},
        {"the black video again", [](GuidedEditBench& b) { b.SelectLastClip(1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an entry logged by an earlier case could satisfy the check below; the
        // first and last cases expect the same one.
        ViewLog().clear();
        c.select(bench);
        bench.Settle();
        const auto state = bench.State();
        EXPECT_EQ(state.step, TitleSteps::kDragDropEffects);
        EXPECT_EQ(state.description, c.fits ? "Click on 'Applied Effects'." : "Click on the black video.");
        // Next is withdrawn as soon as the selection stops fitting, not just left off at the
        // start.
        EXPECT_EQ(state.next, c.fits);
        // The clip options view is told as well: 1513 when the selection fits, 2 when it does not.
        EXPECT_TRUE(ViewLogHas(c.fits ? "ClipOptions.SetCoachMarksState(1513)" : "ClipOptions.SetCoachMarksState(2)"));
    }
}

// The two settings are kept apart, and Next needs both. Taking one back is its number negated in
// 32 bits: 0xFFFFFFFF is -1 for 'Matte' and 0xFFFFFFFE is -2 for 'Reverse'.
TEST(VideoTitleGuidedEdit, BothMatteSettingsInAnyOrderEnableNext) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> states;
        bool next;
    };
    // In "withdrawn and set again", 1 and 2 turn both on, 0xFFFFFFFE turns 'Reverse' off and the
    // last 2 turns it on, so Next ends up enabled. In the last case 3 is not read as 1 and 2
    // together, and the closing 0 clears nothing.
    const Case cases[] = {
        {"Matte, then Reverse", {1, 2}, true},
        {"Reverse, then Matte", {2, 1}, true},
        {"only Matte", {1}, false},
        {"Matte withdrawn", {1, 2, 0xFFFFFFFFu}, false},
        {"Reverse withdrawn", {2, 1, 0xFFFFFFFEu}, false},
        {"withdrawn and set again", {1, 2, 0xFFFFFFFEu, 2}, true},
        {"other states change nothing", {0, 13219, 3, 1, 2, 3, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuidedEditBench bench({.sequence = kVideoTitleQuickSequence});
        ASSERT_TRUE(bench.IsReady());
        TitleToTrackMatte(bench);
        for (const auto state : c.states) TitleState(bench, state);
        // Reports alone never leave the step, even when they enable Next.
        EXPECT_EQ(bench.State().step, TitleSteps::kTweakTrackMatte);
        EXPECT_EQ(bench.State().next, c.next);
    }
}

// Only 0 counts as a failure among the values tried: 1, 2 and 0xFFFFFFFF all move on to the step
// after the drop.
TEST(VideoTitleGuidedEdit, AFailedDropReturnsToThePanelButton) {
    struct Case {
        const char* name;
        bool effects;
        std::uint32_t value;
        std::uint32_t step;
    };
    const Case cases[] = {
        {"title drop 0", false, 0, TitleSteps::kHighlightTitleButton},
        {"title drop 2", false, 2, TitleSteps::kTitleDuration},
        {"title drop 0xFFFFFFFF", false, 0xFFFFFFFFu, TitleSteps::kTitleDuration},
        {"effect drop 0", true, 0, TitleSteps::kHighlightEffectsButton},
        {"effect drop 1", true, 1, TitleSteps::kTweakTrackMatte},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuidedEditBench bench({.sequence = kVideoTitleQuickSequence});
        ASSERT_TRUE(bench.IsReady());
        TitleToTitleDrop(bench);
        // The effect cases need the title really dropped and the steps after it passed, up to the
        // open effects panel. The title cases report from where TitleToTitleDrop stopped.
        if (c.effects) {
            bench.DropTitleOnVideo3();
            bench.Settle();
            bench.ClickNext();
            bench.ClickNext();
            bench.ClickNext();
            TitleClick(bench, "Effects");
            ASSERT_EQ(bench.State().step, TitleSteps::kOpenEffectsPanel);
        }
        // The report is posted without a drop, so the undo count must be the same afterwards,
        // whichever way the edit goes.
        const auto undo = bench.State().undo;
        // Reaching the panel the first time already logged a Next for the same button step;
        // clearing leaves just the replay to be found.
        ViewLog().clear();
        TitleDrop(bench, c.value);
        const auto state = bench.State();
        EXPECT_EQ(state.step, c.step);
        EXPECT_EQ(state.undo.undoCount, undo.undoCount);
        if (c.value == 0) {
            // The step that opens the panel replayed its Next: the clip options told again.
            EXPECT_TRUE(ViewLogHas("ClipOptions.ProcessCoachMarksState(" + std::to_string(c.step) + ", next)"));
        }
    }
}

// Closing keeps both inserts and adds no undo entry of its own, so the title's "Insert" is still
// on top.
TEST(VideoTitleGuidedEdit, CancelAtTheTitleTextLeavesOnlyTheUsersEdits) {
    GuidedEditBench bench({.sequence = kVideoTitleQuickSequence});
    ASSERT_TRUE(bench.IsReady());
    TitleToTitleDrop(bench);
    bench.DropTitleOnVideo3();
            bench.Settle();
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, TitleSteps::kDragDropTitle);
    // Taken right before closing, so that a difference in the undo count can come only from the
    // close.
    const auto before = bench.State();
    bench.Close(true);
    const auto state = bench.State();
    EXPECT_EQ(state.step, 0u);
    EXPECT_EQ(state.describe, "V1: A[0,4) B[4,8)\nV2: Black Video[0,5)\nV3: Default Text[0,5)\n");
    EXPECT_EQ(state.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(state.undo.undoName, "Insert");
    // No selection listener left behind: a selection change after the end is harmless.
    EXPECT_TRUE(bench.SelectLastClip(1));
    bench.Settle();
    // Selecting the black video is what the 'Applied Effects' step reacts to; after the close it
    // must not bring a step back.
    EXPECT_EQ(bench.State().step, 0u);
}

TEST(VideoTitleGuidedEdit, TheAssetsStepSitsBelowProjectAssets) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.sequence = kVideoTitleQuickSequence});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEVideoTitle));
    ASSERT_EQ(bench.State().step, TitleSteps::kHighlightAssetsButton);
    // Written before the checks below, which do not stop the test, so there is a picture to look
    // at when one of them fails.
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1502.png").string()));
    EXPECT_TRUE(bench.State().arrowShown);
    // Shows that something covers the desktop where the information window belongs, without saying
    // what its pixels should be.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace

namespace {

// No active sequence: the media test reports the broken contract once, lets
// the edit go on, and the edit can still be closed.
TEST(VideoTitleGuidedEdit, WithoutASequenceOneReportAndTheEditCloses) {
    // Declared before the bench so that it is already recording while the bench is built and is
    // destroyed after it.
    qelcore::testing::ContractRecorder contracts;
    GuidedEditBench bench({.noSequence = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEVideoTitle));
    // The add-media child is not run: without a sequence the edit goes on, as it does without a
    // first video track.
    EXPECT_EQ(bench.State().step, TitleSteps::kHighlightAssetsButton);
    // Counts from the building of the bench up to here, so a second report from any of it would
    // fail, and so would none.
    EXPECT_EQ(contracts.Count(), 1u);
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
}

}  // namespace
