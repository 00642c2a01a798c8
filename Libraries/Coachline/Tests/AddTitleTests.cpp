/*
 * Drives the add-title guided edit from its introduction to its end and checks step, heading,
 * buttons, highlight, undo entry and overlay along the way. A GuidedEditBench built in each test
 * presses the controls and reports the resulting state, while the log returned by ViewLog() shows
 * which calls reached the views. That log is reached through a free function rather than the
 * bench, so tests that need the calls of one action clear it just before that action. Position in
 * the walk is cumulative: a click that does not advance shifts what later clicks mean.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace TitleSteps = GE::Steps::AddTitle;

// Named so that the rows pressing Next can share one function as their .act.
void TitleNext(GuidedEditBench& b) { b.ClickNext(); }

// Counts entries equal to the whole string, arguments included, so the same call logged with
// another step number is not counted.
long CallsLogged(const std::string& call) {
    const auto& log = GEW::Testing::ViewLog();
    return std::count(log.begin(), log.end(), call);
}

// As far as changing the text, with a template on the timeline.
void ToChangeTextStep(GuidedEditBench& bench) {
    // The card lands on the introduction, Next moves to kHighlightTitleButton, the first control
    // opens kOpenTitlePanel and the second drops a template. The final check stops a caller's
    // clicks from being counted from the wrong step unnoticed, though a failed ASSERT returns from
    // this helper only and not from the calling test.
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTitle));
    bench.ClickNext();
    bench.ClickControl(WSP::kClipOptionsViewID, "Titles & Text");
    bench.ClickControl(WSP::kClipOptionsViewID, "title templates");
    ASSERT_EQ(bench.State().step, TitleSteps::kDragDropTitle);
}

TEST(AddTitleGuidedEdit, WalksFromQuickThroughADroppedTemplate) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Rows run in order on one bench, each starting from the step the previous row left. The row
    // that presses Next too early therefore expects kOpenTitlePanel again: only the dropped
    // template leads on from there.
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddTitle); },
         .step = TitleSteps::kIntroduction,
         .heading = "Adding Titles to your videos",
         .next = true,
         .back = false,
         .range = std::make_pair(TitleSteps::kIntroduction, TitleSteps::kDone)},
        {.action = "Next",
         .act = TitleNext,
         .step = TitleSteps::kHighlightTitleButton,
         .heading = "Adding Titles to your videos",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Titles & Text"},
        {.action = "opens Titles & Text",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); },
         .step = TitleSteps::kOpenTitlePanel,
         .heading = "Working with the Titles panel",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: title templates"},
        {.action = "Next before a template was dropped", .act = TitleNext, .step = TitleSteps::kOpenTitlePanel},
        {.action = "drops a template on the timeline",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "title templates"); },
         .step = TitleSteps::kDragDropTitle,
         .heading = "Changing the Text",
         .next = true,
         .back = true,
         .highlight = "Monitor: title text",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "Next",
         .act = TitleNext,
         .step = TitleSteps::kApplyTitleStyle,
         .heading = "Applying Styles to your text",
         .highlight = "ClipOptions: styles"},
        {.action = "Next",
         .act = TitleNext,
         .step = TitleSteps::kApplyTitleTextProperties,
         .heading = "Adjusting Text Properties",
         .highlight = "ClipOptions: text properties"},
        {.action = "Next",
         .act = TitleNext,
         .step = TitleSteps::kApplyTitleAnimation,
         .heading = "Applying animation to your text",
         .highlight = "ClipOptions: animations"},
        {.action = "Next",
         .act = TitleNext,
         .step = TitleSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true,
         .undoName = "Insert"},
    });
    // Every title-editing step keeps the monitor on the text.
    EXPECT_EQ(CallsLogged("Monitor.SetCoachMarksState(1254)"), 4);
    // These two views are told of the text step once, whereas the monitor gets that same state
    // again for the style, text properties and animation steps, which makes its four.
    for (const char* call : {"Timeline.SetCoachMarksState(1254)", "ClipOptions.SetCoachMarksState(1254)"})
        EXPECT_EQ(CallsLogged(call), 1) << call;
    // Emptied after the counts, which need the whole walk, and before Back, so that the first
    // entry checked below is the first call Back causes.
    GEW::Testing::ViewLog().clear();
    bench.RunTable({
        {.action = "Back from the end",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = TitleSteps::kApplyTitleAnimation,
         .heading = "Applying animation to your text"},
    });
    EXPECT_EQ(GEW::Testing::ViewLog().front(), "ClipOptions.ProcessCoachMarksState(1256, back)");
    bench.RunTable({
        {.action = "Next, Next ends the guided edit",
         .act =
             [](GuidedEditBench& b) {
                 // Back left the walk at the animation step, so the first click reaches kDone and
                 // the second ends the guided edit, which reads as step 0 with no overlay.
                 b.ClickNext();
                 b.ClickNext();
             },
         .step = 0u,
         .undoName = "Insert",
         .overlay = false},
    });
    // Requires the first "Title" to start at offset 4, after exactly four characters; a
    // description without the word gives npos and fails too.
    EXPECT_EQ(bench.State().describe.find("Title"), 4u) << bench.State().describe;
}

TEST(AddTitleGuidedEdit, RepositioningRepointsOnlyTheStyleAndAnimationSteps) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ToChangeTextStep(bench);
    // Listed in walking order, because each pass presses Next once and expects to land on the step
    // it names.
    for (std::uint32_t step : {TitleSteps::kApplyTitleStyle, TitleSteps::kApplyTitleTextProperties,
                               TitleSteps::kApplyTitleAnimation, TitleSteps::kDone}) {
        bench.ClickNext();
        ASSERT_EQ(bench.State().step, step);
        // Cleared after Next, since entering a step logs calls of its own that would spoil the
        // comparison below.
        GEW::Testing::ViewLog().clear();
        GE::CoachMarksManager::Instance()->RepositionViews({0, 0, 100, 100});
        const bool repoints = step == TitleSteps::kApplyTitleStyle || step == TitleSteps::kApplyTitleAnimation;
        // Compares the whole log, so the text properties and done steps must cause no view call at
        // all, and the other two exactly one.
        EXPECT_EQ(GEW::Testing::ViewLog(),
                  repoints ? std::vector<std::string>{"ClipOptions.UpdateCoachMarksHighlight(" + std::to_string(step) +
                                                      ")"}
                           : std::vector<std::string>{})
            << step;
    }
}

TEST(AddTitleGuidedEdit, OnlyAFailedDropAtTheTemplatesStepPointsAgain) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTitle));
    bench.ClickNext();
    bench.ClickControl(WSP::kClipOptionsViewID, "Titles & Text");
    // The order matters: the first pass tests the step already reached, and the second drops a
    // template to move on before testing again.
    for (std::uint32_t step : {TitleSteps::kOpenTitlePanel, TitleSteps::kDragDropTitle}) {
        if (step == TitleSteps::kDragDropTitle) bench.ClickControl(WSP::kClipOptionsViewID, "title templates");
        ASSERT_EQ(bench.State().step, step);
        // Zero reports the failed drop. Of the eight combinations of step and value, only zero at
        // kOpenTitlePanel should tell the view again; the largest 32-bit value shows that other
        // nonzero results stay quiet.
        for (std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            GEW::Testing::ViewLog().clear();
            bench.Post(GE::GEDragNDropDoneMessage(value));
            const bool retold = step == TitleSteps::kOpenTitlePanel && value == 0;
            const std::string retelling =
                "ClipOptions.SetCoachMarksState(" + std::to_string(TitleSteps::kOpenTitlePanel) + ")";
            EXPECT_EQ(GEW::Testing::ViewLogHas(retelling), retold) << step << " " << value;
            // The size check rules out calls to other views, which looking for the one expected
            // entry would miss.
            EXPECT_EQ(GEW::Testing::ViewLog().size(), retold ? 1u : 0u) << step << " " << value;
            EXPECT_EQ(bench.State().step, step);
        }
    }
}

TEST(AddTitleGuidedEdit, WithoutAWorkspaceTheTextStepStays) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAddTitle));
    bench.Settle();
    ASSERT_EQ(bench.State().step, TitleSteps::kIntroduction);
    bench.ClickNext();
    // Messages stand in for the control clicks used elsewhere: the first moves from
    // kHighlightTitleButton to kOpenTitlePanel, the second to kDragDropTitle.
    bench.Send(GE::GEStepDoneMessage());
    bench.Send(GE::GEStepDoneMessage());
    ASSERT_EQ(bench.State().step, TitleSteps::kDragDropTitle);
    // In the full walk one Next here leads to kApplyTitleStyle; in this workspace even two must
    // leave the step unchanged.
    bench.ClickNext();
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, TitleSteps::kDragDropTitle);
    EXPECT_EQ(bench.State().heading, "Changing the Text");
}

TEST(AddTitleGuidedEdit, MissingViewsAreSkipped) {
    for (const auto* missing : {&WSP::kClipOptionsViewID, &WSP::kMonitorViewID, &WSP::kTimelineViewID}) {
        // A new bench for each pass, so exactly one view is missing at a time and no progress
        // carries over.
        GuidedEditBench bench({.missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTitle));
        bench.ClickNext();
        // Sent as a message because the button that normally completes this step sits in the clip
        // options view, which is the missing one in the first pass.
        bench.Send(GE::GEStepDoneMessage());
        bench.DropTitleTemplate();
        bench.Settle();
        EXPECT_EQ(bench.State().heading, "Changing the Text");
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, TitleSteps::kApplyTitleStyle);
        bench.ClickBack();
        EXPECT_EQ(bench.State().step, TitleSteps::kDragDropTitle);
    }
}

TEST(AddTitleGuidedEdit, CancelAtTheTextPropertiesKeepsTheTitle) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ToChangeTextStep(bench);
    bench.ClickNext();
    bench.ClickNext();
    // Held as a copy, since auto drops any reference, so it still describes the time before
    // closing.
    const auto before = bench.State();
    ASSERT_EQ(before.step, TitleSteps::kApplyTitleTextProperties);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // An equal count and name together show that closing neither undid the inserted title nor
    // added an undo entry.
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, before.undo.undoName);
}

TEST(AddTitleGuidedEdit, SnapshotOfTheTextStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // The variable, when set, chooses where the image is kept; otherwise it goes to the test
    // framework's temporary folder. A variable set to nothing gives a path relative to the working
    // directory.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady());
    ToChangeTextStep(bench);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1254.png").string()));
    EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kMonitorViewID, "title text")),
              GEW::Testing::kScriptedHighlight);
    // Shows only that something was drawn over the ground colour in the middle of the info window,
    // not what it was.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace
