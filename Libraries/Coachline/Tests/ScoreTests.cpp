/*
 * Plays a user through the add-score guided edit on a bench and checks, after each move, the step
 * shown, its texts and buttons, the calls the views received and the resulting timeline. Each test
 * builds its own bench, picks the score card and then goes on by clicks on Next, Back and panel
 * controls, or by posted messages where a click is not possible or not the point. The view log and
 * the call record live outside the bench, so tests that count entries clear them just before the
 * moves they measure. Step 0 stands for no edit running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Testing/CallLog.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace ScoreSteps = GE::Steps::AddScore;
namespace ScoreMediaSteps = GE::Steps::AddMedia;

void ScoreNext(GuidedEditBench& b) { b.ClickNext(); }

// Hands back the bench's answer so that callers can assert it. The table rows drop it, because the
// step they expect next already fails when the pick did not work.
bool PickScore(GuidedEditBench& bench) {
    return bench.PickCard(GE::kCmdGEAddScore);
}

// Counts entries equal to the whole string, arguments included, so the same call with another step
// number is not counted. Nothing is cleared here; the caller clears the log first.
long ScoreViewCalls(const std::string& call) {
    const auto& log = GEW::Testing::ViewLog();
    return std::count(log.begin(), log.end(), call);
}

// Audio mode on, as far as the dropped score's intensity.
void ToIntensityStep(GuidedEditBench& bench) {
    // A failed ASSERT leaves only this helper. The test is marked as failed, but the caller
    // carries on after the call.
    ASSERT_TRUE(PickScore(bench));
    // With audio mode on, the card opens at the introduction instead of the welcome step, so a
    // single Next reaches the step that waits for the Music tab.
    bench.ClickNext();
    bench.ClickControl(WSP::kClipOptionsViewID, "Music");
    bench.ClickControl(WSP::kClipOptionsViewID, "scores");
    ASSERT_EQ(bench.State().step, ScoreSteps::kAdjustIntensity);
}

TEST(ScoreGuidedEdit, WalksFromTheAudioViewThroughTheScoreSettings) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Cleared after the bench is up, so the launcher calls read further down come from the walk
    // and not from the setup.
    Dravo::Testing::ClearCalls();
    // The rows build on one another. At the audio panel step a Next leaves the step unchanged,
    // because only dropping a score moves the edit on the first time through.
    bench.RunTable({
        {.action = "picks the card with the audio mode off",
         .act = [](GuidedEditBench& b) { PickScore(b); },
         .step = ScoreSteps::kWelcome,
         .heading = "Switch to Audio view",
         .next = true,
         .back = false,
         .highlight = "Timeline: Audio view",
         .range = std::make_pair(ScoreSteps::kWelcome, ScoreSteps::kDone)},
        {.action = "Next switches the timeline",
         .act = ScoreNext,
         .step = ScoreSteps::kIntroduction,
         .heading = "Adding a score to your video",
         .next = true,
         .back = false},
        {.action = "Next",
         .act = ScoreNext,
         .step = ScoreSteps::kHighlightAudioButton,
         .back = true,
         .highlight = "ClipOptions: Music"},
        {.action = "opens the Music tab",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Music"); },
         .step = ScoreSteps::kOpenAudioPanel,
         .heading = "Working with the audio panel",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: scores"},
        {.action = "Next before a score was dropped", .act = ScoreNext, .step = ScoreSteps::kOpenAudioPanel},
        {.action = "drops a score on the soundtrack",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "scores"); },
         .step = ScoreSteps::kAdjustIntensity,
         .heading = "Adjusting Intensity",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Next", .act = ScoreNext, .step = ScoreSteps::kAdjustFitToVideo, .heading = "Fit Entire Video"},
        {.action = "Next", .act = ScoreNext, .step = ScoreSteps::kDone, .heading = "You're Done!"},
    });
    auto launcherSteps = Dravo::Testing::GetCalls("ContextualControlLauncher::");
    // The launcher gets other calls during the walk; only those naming CoachMarks count in the
    // comparison below.
    std::erase_if(launcherSteps, [](const std::string& call) { return call.find("CoachMarks") == std::string::npos; });
    // The vectors compare in order and in length, so a missing, extra or swapped call fails. Each
    // of the two steps is announced by a Set and followed by its Process before the next Set.
    EXPECT_EQ(launcherSteps,
              (std::vector<std::string>{"ContextualControlLauncher::SetCoachMarksState(1404)",
                                        "ContextualControlLauncher::ProcessCoachMarksState(1404, 0)",
                                        "ContextualControlLauncher::SetCoachMarksState(1405)",
                                        "ContextualControlLauncher::ProcessCoachMarksState(1405, 0)"}));
    bench.RunTable({
        {.action = "Back to the Music tab's panel",
         .act =
             [](GuidedEditBench& b) {
                 // From the end the three Backs go to the fit step, the intensity step and then
                 // the audio panel. Next is offered there now, although it was not on the way in.
                 b.ClickBack();
                 b.ClickBack();
                 b.ClickBack();
             },
         .step = ScoreSteps::kOpenAudioPanel,
         .next = true},
        {.action = "Next, now that the user was past it", .act = ScoreNext, .step = ScoreSteps::kAdjustIntensity},
        {.action = "Next, Next, Next ends it",
         .act =
             [](GuidedEditBench& b) {
                 // From the intensity step these lead to the fit step, the done step and out of
                 // the edit. The top undo entry is still the user's own Insert.
                 b.ClickNext();
                 b.ClickNext();
                 b.ClickNext();
             },
         .step = 0u,
         .undoName = "Insert",
         .overlay = false},
    });
    // The score stays on the first audio track from 0 up to 4 after the edit has ended. A search
    // is used because the description lists the other tracks too.
    EXPECT_NE(bench.State().describe.find("A1: Score[0,4)"), std::string::npos) << bench.State().describe;
}

// With nothing on the timeline, the card opens the add-media steps first, and dropping the clip
// brings the score edit to its introduction. Back is offered there, whereas the walk from the
// audio view finds it switched off at the same step.
TEST(ScoreGuidedEdit, AnEmptyTimelineRunsTheChildFirst) {
    GuidedEditBench bench({.sequence = "", .expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { PickScore(b); },
         .step = ScoreMediaSteps::kHighlightAddMediaButton,
         .back = false},
        {.action = "adds a clip",
         .act =
             [](GuidedEditBench& b) {
                 b.ClickTitleBarButton(WSP::kCmdAddMedia);
                 b.ClickControl(WSP::kAddMediaViewID, "Files and folders");
                 b.ClickControl(WSP::kAddMediaViewID, "Import");
                 b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
             },
         .step = ScoreSteps::kIntroduction,
         .heading = "Adding a score to your video",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1},
    });
}

// Any non-zero state passes over the fit step both ways; 0 shows it.
TEST(ScoreGuidedEdit, AStateSkipsTheFitStepInTheDirectionOfTravel) {
    // The values take in both ends of the range and points between, so a test for 1 alone, or a
    // signed comparison, would fail for some of them.
    for (const std::uint32_t state : {0u, 1u, 13219u, 0xFFFFFFFFu}) {
        GuidedEditBench bench({.expert = true, .expertAudioMode = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(PickScore(bench));
        bench.ClickNext();
        // Sent two steps before the intensity step, so the edit has to remember the state until it
        // reaches the fit step.
        bench.Post(GE::GEUpdateInfoPanelMessage(state));
        bench.ClickControl(WSP::kClipOptionsViewID, "Music");
        bench.ClickControl(WSP::kClipOptionsViewID, "scores");
        ASSERT_EQ(bench.State().step, ScoreSteps::kAdjustIntensity) << state;
        bench.ClickNext();
        // With state 1, Next goes from intensity straight to done; with state 0 it stops at the
        // fit step.
        EXPECT_EQ(bench.State().step, state ? ScoreSteps::kDone : ScoreSteps::kAdjustFitToVideo) << state;
        if (state) {
            bench.ClickBack();
            EXPECT_EQ(bench.State().step, ScoreSteps::kAdjustIntensity) << state;
            bench.ClickNext();
            ASSERT_EQ(bench.State().step, ScoreSteps::kDone) << state;
            // A 0 now lets the step show again.
            bench.Post(GE::GEUpdateInfoPanelMessage(0));
            bench.ClickBack();
        } else {
            // The fit step is already showing here, and a repeated 0 must leave it in place.
            bench.Post(GE::GEUpdateInfoPanelMessage(0));
        }
        EXPECT_EQ(bench.State().step, ScoreSteps::kAdjustFitToVideo) << state;
        EXPECT_EQ(bench.State().heading, "Fit Entire Video") << state;
    }
}

TEST(ScoreGuidedEdit, AFailedScoreDropPointsAtThePanelAgain) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(PickScore(bench));
    bench.ClickNext();
    // One bench serves both steps, so the Music tab is opened only on the second turn.
    for (const std::uint32_t step : {ScoreSteps::kHighlightAudioButton, ScoreSteps::kOpenAudioPanel}) {
        if (step == ScoreSteps::kOpenAudioPanel) bench.ClickControl(WSP::kClipOptionsViewID, "Music");
        ASSERT_EQ(bench.State().step, step);
        for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            // Emptied for each value, so the counts below belong to a single report.
            GEW::Testing::ViewLog().clear();
            bench.Post(GE::GEDragNDropDoneMessage(value));
            // Of the eight pairs of step and value, only a 0 at the audio panel step makes the
            // edit tell the panel again.
            const bool retold = step == ScoreSteps::kOpenAudioPanel && value == 0;
            const std::string retelling =
                "ClipOptions.SetCoachMarksState(" + std::to_string(ScoreSteps::kOpenAudioPanel) + ")";
            EXPECT_EQ(ScoreViewCalls(retelling), retold ? 1 : 0) << step << " " << value;
            // The total size also rules out calls to any other view.
            EXPECT_EQ(GEW::Testing::ViewLog().size(), retold ? 1u : 0u) << step << " " << value;
            // Non-zero reports do not move this edit on either.
            EXPECT_EQ(bench.State().step, step);
        }
    }
}

// Each view left out in turn: the steps still show and move on.
TEST(ScoreGuidedEdit, MissingViewsAreSkipped) {
    for (const auto* missing : {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID}) {
        GuidedEditBench bench({.expert = true, .expertAudioMode = true, .missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(PickScore(bench));
        bench.ClickNext();
        // The tab and the score cannot be clicked in a view that is absent, so two step-done
        // messages stand in for them: Music button to audio panel, then audio panel to intensity.
        bench.Post(GE::GEStepDoneMessage());
        bench.Post(GE::GEStepDoneMessage());
        EXPECT_EQ(bench.State().step, ScoreSteps::kAdjustIntensity);
        bench.ClickNext();
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, ScoreSteps::kDone);
    }
}

TEST(ScoreGuidedEdit, CancelAfterTheScoreKeepsIt) {
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    ToIntensityStep(bench);
    const auto before = bench.State();
    // Cancelling must neither take the score back nor add an undo entry, hence the comparison with
    // the state taken just before.
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, "Insert");
}

TEST(ScoreGuidedEdit, SnapshotOfTheIntensityStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // The variable chooses where the picture is kept; when it is unset, getenv gives null and the
    // test's temporary folder is used.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.expert = true, .expertAudioMode = true});
    ASSERT_TRUE(bench.IsReady());
    ToIntensityStep(bench);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1404.png").string()));
    // A middle pixel that differs from the plain ground shows that the info window was really
    // drawn.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    EXPECT_EQ(bench.State().heading, "Adjusting Intensity");
}

}  // namespace
