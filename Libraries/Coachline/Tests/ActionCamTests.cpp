// "Fix action cam footage" on the guided-edit bench: the clip step, Trimwise,
// the lens effect, the colour presets, Back, and the media test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ClipSelectionTable.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GEActionCam.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/Launchers.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/PlatformString.h"

namespace {

using GEW::Testing::GuidedEditBench;
using qelcore::utility::PlatformString;
namespace CamSteps = GE::Steps::ActionCam;
using CamSelection = std::vector<std::string>;

void CamNext(GuidedEditBench& b) { b.ClickNext(); }
void CamBack(GuidedEditBench& b) { b.ClickBack(); }
// The view id is copied into the returned function, but the control name is kept as a bare
// pointer. It must outlive the table that runs it, which the string literals passed below do.
std::function<void(GuidedEditBench&)> CamClick(const PlatformString& view, const char* control) {
    return [view, control](GuidedEditBench& b) { b.ClickControl(view, control); };
}

GuidedEditBench::Options CamExpert() { return {.sequence = "V1: A[0,4)", .expert = true}; }

// Takes one clip along the whole path. The rows run in order on one bench, so each starts from the
// state the row before it left, and a row cannot be moved or dropped without changing what the
// next one means. The path is cut into several tables so that values can be read between them.
TEST(ActionCamGuidedEdit, FixesOneClipFromTrimwiseToColour) {
    GuidedEditBench bench(CamExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEActionCam); },
         .step = CamSteps::kIntroduction,
         .heading = "Fix an action cam clip",
         .next = true,
         .back = false,
         .range = std::make_pair(CamSteps::kIntroduction, CamSteps::kDone),
         .description = "Find the best scenes, adjust color and remove lens distortion from an action cam "
                        "clip.\n\nClick \'Next\' to get started."},
        {.action = "Next",
         .act = CamNext,
         .step = CamSteps::kSelectClip,
         .heading = "Select a clip",
         .next = false,
         .back = true,
         .highlight = "Timeline: clips"},
        {.action = "selects A",
         .act = [](GuidedEditBench& b) { b.SelectClips({"A"}); },
         .step = CamSteps::kHighlightToolsButton,
         .heading = "Find the best scenes in the clip",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Tools",
         .selection = CamSelection{"V1:0"}},
        {.action = "opens Tools",
         .act = CamClick(WSP::kClipOptionsViewID, "Tools"),
         .step = CamSteps::kHighlightFMButton,
         .highlight = "ClipOptions: Trimwise"},
        {.action = "picks Trimwise",
         .act = CamClick(WSP::kClipOptionsViewID, "Trimwise"),
         .step = CamSteps::kMarkZodazEvors,
         .heading = "Modify selected scenes",
         .next = true,
         .back = false,
         .highlight = "MomentTrimming: best scenes"},
        {.action = "Next",
         .act = CamNext,
         .step = CamSteps::kPreviewZodazEvors,
         .heading = "Preview the best scenes",
         .back = true,
         .highlight = "MomentTrimming: Preview"},
        {.action = "Next",
         .act = CamNext,
         .step = CamSteps::kHighlightDoneButton,
         .heading = "Export clips to the Timeline",
         .highlight = "MomentTrimming: Export Merged"},
        {.action = "Next waits for the export", .act = CamNext, .step = CamSteps::kHighlightDoneButton},
        {.action = "Export Merged",
         .act = CamClick(WSP::kMTViewID, "Export Merged"),
         .step = CamSteps::kHighlightEffectsButton,
         .heading = "Remove lens distortion",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Effects",
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "opens Effects",
         .act = CamClick(WSP::kClipOptionsViewID, "Effects"),
         .step = CamSteps::kOpenEffectsPanel,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: effects list"},
        {.action = "drops Lens Distortion on A",
         .act = CamClick(WSP::kClipOptionsViewID, "effects list"),
         .step = CamSteps::kHighlightLensDistortion,
         .next = true,
         .highlight = "ClipOptions: curvature",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next",
         .act = CamNext,
         .step = CamSteps::kHighlightAdjustmentButton,
         .heading = "Adjust color",
         .highlight = "ClipOptions: Adjust",
         .description = "Click adjustments to the right."},
        {.action = "opens the adjustments",
         .act = CamClick(WSP::kClipOptionsViewID, "Adjust"),
         .step = CamSteps::kHighlightColor,
         .heading = "Adjust color",
         .description = "Click on 'Color'."},
        {.action = "opens Color",
         .act = CamClick(WSP::kClipOptionsViewID, "Color"),
         .step = CamSteps::kOpenAdjustmentPanel,
         .heading = "Adjust color",
         .highlight = "ClipOptions: colour preset"},
    });
    // The count is taken just before the click and compared as a difference, because opening and
    // closing panels in the earlier rows may already have posted such messages. The click has to
    // add exactly one and must not leave the step, which waits for a preset.
    const auto closes = workspace.Count<Tesk::CloseClipOptionsHandlerMessage>();
    bench.RunTable(
        {{.action = "Next closes the pop-ups and waits", .act = CamNext, .step = CamSteps::kOpenAdjustmentPanel}});
    EXPECT_EQ(workspace.Count<Tesk::CloseClipOptionsHandlerMessage>(), closes + 1);
    bench.RunTable({
        {.action = "picks a colour preset",
         .act = CamClick(WSP::kClipOptionsViewID, "colour preset"),
         .step = CamSteps::kDone,
         .heading = "You're Done!",
         .userEdits = 1},
    });
    // Read after the last edit and before the guided edit ends, so the comparison shows that
    // ending it leaves the result of the user's edits as it was.
    const auto describe = bench.State().describe;
    bench.RunTable({{.action = "Next ends the guided edit", .act = CamNext, .step = 0u, .overlay = false}});
    EXPECT_EQ(bench.State().describe, describe);
    // The three edits are the trim from Export Merged, the dropped effect and the colour preset.
    // Moving between steps must add no undo entry of its own.
    EXPECT_EQ(bench.State().undo.undoCount, 3u);
}

// Covers the ways back. Returning to the clip step with A still selected expects Next to be
// enabled, whereas the first test reaches the same step without a selection and expects it
// disabled. Going back from another workspace leads to the introduction, now with the text about
// the Expert mode.
TEST(ActionCamGuidedEdit, BackAndTheClipAlreadySelected) {
    // Quick's media test asks for two clips.
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4) B[4,6)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEActionCam));
    bench.ClickNext();
    bench.SelectClips({"A"});
    // The table below begins with Back, so it is meaningful only from this step; the assertion
    // stops the test here instead of letting every row fail.
    ASSERT_EQ(bench.State().step, CamSteps::kHighlightToolsButton);
    bench.RunTable({
        {.action = "Back with A selected",
         .act = CamBack,
         .step = CamSteps::kSelectClip,
         .next = true,
         .selection = CamSelection{"V1:0"}},
        {.action = "the user opens Quick and goes back",
         .act =
             [](GuidedEditBench& b) {
                 WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
                 b.Settle();
                 b.ClickBack();
             },
         .step = CamSteps::kIntroduction,
         .next = true,
         .back = false,
         .description = "Find the best scenes, adjust color and remove lens distortion from an action cam "
                        "clip.\n\nThis guided edit works only in the Expert mode: click \'Next\' to switch to it "
                        "and get started."},
        {.action = "Next opens Expert", .act = CamNext, .step = CamSteps::kSelectClip, .next = true},
    });
    // Next on the introduction has to switch the workspace as well as the step, and the table
    // above looked at the step alone.
    EXPECT_EQ(bench.State().workspace, WSP::kMasterRoomID);
    // On to the effect step, then back from it.
    bench.ClickNext();
    bench.ClickControl(WSP::kClipOptionsViewID, "Tools");
    bench.ClickControl(WSP::kClipOptionsViewID, "Trimwise");
    // The first Next goes from the marked scenes to the preview, the second on to the export step.
    // There Next would only wait, so the export itself has to be clicked.
    bench.ClickNext();
    bench.ClickNext();
    bench.ClickControl(WSP::kMTViewID, "Export Merged");
    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    ASSERT_EQ(bench.State().step, CamSteps::kOpenEffectsPanel);
    // A report of 0 while the effect step is open must not move it on. Further down 0xFFFFFFFF
    // does so at the same step, so the outcome depends on zero or not zero rather than on the
    // value 1.
    for (const std::uint32_t value : {0u}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, CamSteps::kOpenEffectsPanel);
    }
    // Back is expected to be off after this, just as when the step is first reached from the
    // export: the way back ends at the finished trim.
    bench.RunTable({{.action = "Back from the effect step",
                     .act = CamBack,
                     .step = CamSteps::kHighlightEffectsButton,
                     .back = false}});
    // Reports away from the effect step change nothing.
    for (const std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, CamSteps::kHighlightEffectsButton) << value;
    }
    // The loop above ran one step earlier, so the effects have to be opened again before the last
    // report can count.
    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    bench.RunTable({{.action = "report 0xFFFFFFFF at the effect step",
                     .act = [](GuidedEditBench& b) { b.Post(GE::GEDragNDropDoneMessage(0xFFFFFFFFu)); },
                     .step = CamSteps::kHighlightLensDistortion}});
}

// Each case names the items to select, the kind of payload, whether the step should move on, and
// the selection expected afterwards. Only a single plain clip in the active sequence moves on. A
// refused choice in the active sequence ends with nothing selected, while an empty payload or one
// for another sequence leaves the selection as it was.
TEST(ActionCamGuidedEdit, ClipStepTakesOnlyAPlainVideoClip) {
    using GEW::Testing::SelectionPayload;
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = GEW::Testing::kClipSelectionSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    GEW::Testing::MakeClipSelectionKinds(bench.Project());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEActionCam));
    bench.ClickNext();
    GEW::Testing::RunClipSelectionCases(
        bench, CamSteps::kSelectClip, CamSteps::kHighlightToolsButton,
        {
            {"an empty payload", {"A", "B"}, SelectionPayload::kEmpty, false, {"V1:0", "V1:1"}},
            {"another sequence", {"A"}, SelectionPayload::kOther, false, {"V1:0"}, true},
            {"the active one with nothing", {}, SelectionPayload::kActive, false, {}},
            {"one plain clip", {"A"}, SelectionPayload::kActive, true, {"V1:0"}},
            {"two clips", {"A", "B"}, SelectionPayload::kActive, false, {}},
            {"audio", {"a"}, SelectionPayload::kActive, false, {}},
            {"a title", {"T"}, SelectionPayload::kActive, false, {}},
            {"a rich title", {"R"}, SelectionPayload::kActive, false, {}},
            {"a clip with its effects mask", {"H", "M"}, SelectionPayload::kActive, false, {}},
            {"a clip and a mask not grouped", {"P", "Q"}, SelectionPayload::kActive, false, {}},
            {"a motion title", {"W"}, SelectionPayload::kActive, false, {}},
            {"a clip slowed down", {"S"}, SelectionPayload::kActive, false, {}},
        });
}

// Asks the media test directly, without picking a card, so the answer rests on the sequence and
// the mode alone. The same single clip is enough in Expert and too little in Quick, and two clips
// on the second video track do not count in Quick.
TEST(ActionCamGuidedEdit, MediaTestOutsideExpertNeedsTwoItemsOnePlain) {
    const struct {
        const char* what;
        const char* sequence;
        bool expert;
        bool present;
    } cases[] = {
        {"Expert with a clip", "V1: A[0,2)", true, true},
        {"Expert with audio only", "A1: a[0,2)", true, false},
        {"Quick with one clip", "V1: A[0,2)", false, false},
        {"Quick with two clips", "V1: A[0,2) B[2,4)", false, true},
        {"Quick with nothing on the first video track", "V2: A[0,2) B[2,4)", false, false},
    };
    // Every case gets its own bench, so neither mode nor sequence carries over. A bench that is
    // not ready ends the whole test, since ASSERT returns from it, while a wrong answer is noted
    // with the name of the case and the loop goes on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = c.sequence, .expert = c.expert});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        EXPECT_EQ(GEW::GEActionCam().HasRequiredMedia(), c.present);
    }
}

TEST(ActionCamGuidedEdit, CancelAfterTheTrimKeepsTheUsersEdit) {
    GuidedEditBench bench(CamExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // The baseline for the two checks after the card is picked: starting the guided edit must by
    // itself change neither the project nor the undo history.
    const auto start = bench.State();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEActionCam));
    EXPECT_EQ(bench.State().describe, start.describe);
    EXPECT_EQ(bench.State().undo.undoCount, start.undo.undoCount);
    bench.ClickNext();
    bench.SelectClips({"A"});
    bench.ClickControl(WSP::kClipOptionsViewID, "Tools");
    bench.ClickControl(WSP::kClipOptionsViewID, "Trimwise");
    bench.ClickNext();
    bench.ClickNext();
    bench.ClickControl(WSP::kMTViewID, "Export Merged");
    // Taken after the export, so that it already holds the trim and the comparison further down
    // measures only what closing does.
    const auto before = bench.State();
    ASSERT_EQ(before.step, CamSteps::kHighlightEffectsButton);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // An absolute count, not a difference: it expects a fresh bench to start with no undo entries
    // and the trim to be the one edit made so far.
    EXPECT_EQ(after.undo.undoCount, 1u);
    EXPECT_EQ(after.undo.undoName, "Trim");
}

TEST(ActionCamGuidedEdit, SnapshotOfTheClipStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // getenv returns null for a variable that is not set, and the picture then goes to the
    // temporary folder of the test run. The folder is not created here.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(CamExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEActionCam));
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, CamSteps::kSelectClip);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1902.png").string()));
    // The picture is not compared with a stored one. This pixel is the actual check of the
    // drawing: a middle that still has the ground colour would mean that the info window was not
    // painted over it.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace
