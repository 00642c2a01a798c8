/*
 * Walks the "Fill Frame" guided edit by pressing the editor's controls on a bench and reading back
 * the step, the arrow, the undo state and the project, and checks the comparison of display
 * aspects on its own. The helpers build on one another: one starts the edit and enters its
 * add-media child, one brings clips in there, and one goes on to the blur drop, so they work only
 * in that order. Each test, and each case in a loop, gets a fresh bench. The view log is reached
 * outside the bench, so the test that counts its lines clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/FrameShape.h"
#include "Coachline/ChildContext.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::FramedClip;
using GEW::Testing::GuidedEditBench;
namespace FillSteps = GE::Steps::BackgroundFade;
namespace FillMediaSteps = GE::Steps::AddMedia;

// 1080 / 1920 is about 0.56 against the project's 1920 / 1080, about 1.78, so this clip leaves
// bars and lets the edit move on. It is marked selected because the media step judges the
// selection.
const FramedClip kFillPortrait{.name = "Tall", .width = 1080, .height = 1920, .selected = true};
// Smaller than the project but of the same shape, as 1280 / 720 and 1920 / 1080 are both 16:9.
// There are no bars to fill, so the media step refuses it.
const FramedClip kFillWide{.name = "Wide", .width = 1280, .height = 720, .selected = true};

// Has the signature of a table row's act, so the rows can name it directly instead of wrapping the
// click in a lambda.
void FillNext(GuidedEditBench& b) { b.ClickNext(); }
void FillClick(GuidedEditBench& b, const char* control) { b.ClickControl(WSP::kClipOptionsViewID, control); }

// Inside the add-media child: Add Media, an import, then the clips placed.
void FillBringIn(GuidedEditBench& b, const std::vector<FramedClip>& clips) {
    // A failed ASSERT leaves only this helper and the calling test carries on, which is why the
    // callers check the step again afterwards.
    ASSERT_EQ(b.State().step, FillMediaSteps::kHighlightAddMediaButton);
    b.ClickTitleBarButton(WSP::kCmdAddMedia);
    // Reports the source step as done, which takes the child on to its drag step.
    b.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(b.State().step, FillMediaSteps::kDragProjectAsset);
    // Placing the clips makes the media step judge them. Where the edit goes next depends on their
    // shape and selection, so the end step is left to the caller.
    ASSERT_TRUE(b.PlaceFramedClips(clips));
}

// Ends inside the child: the card shows the introduction, and the one Next leaves it.
void FillToMediaChild(GuidedEditBench& b) {
    ASSERT_TRUE(b.PickCard(GE::kCmdGEBackgroundFade));
    b.ClickNext();
}

// Up to the blur drop with a portrait clip.
void FillToBlurDrop(GuidedEditBench& b) {
    FillToMediaChild(b);
    FillBringIn(b, {kFillPortrait});
    // From here on each action ends the step it belongs to, in the order of the full walk below,
    // so none can be left out or moved. Only the last step is checked, and a wrong turn on the way
    // shows up there.
    b.DragControl(WSP::kProjectViewID, "same media", WSP::kTimelineViewID, "Video 2");
    b.ClickControl(WSP::kTimelineViewID, "Video 1 media");
    FillClick(b, "Applied Effects");
    FillClick(b, "scale");
    FillClick(b, "Effects");
    ASSERT_EQ(b.State().step, FillSteps::kOpenEffectsPanelBlur);
}

// Runs in Expert because the drop onto Video 2 is a step only there.
TEST(FillFrameGuidedEdit, WalksThroughFillingTheBarsOfAPortraitClip) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Away from the end of the clips, so the 4.0 expected after the first Next shows that the
    // playhead really moved.
    bench.MovePlayhead(1);
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEBackgroundFade); },
         .step = FillSteps::kPreIntro,
         .heading = "Fill Frame",
         .next = true,
         .back = false,
         .range = std::make_pair(FillSteps::kPreIntro, FillSteps::kDone),
         .description = "Fill in the black bars at the edges to match your video frame."},
        {.action = "Next: the child runs first, the playhead behind the clips",
         .act = FillNext,
         .step = FillMediaSteps::kHighlightAddMediaButton,
         .heading = "Get started",
         .playhead = 4.0},
        {.action = "brings in a portrait clip, selected",
         .act = [](GuidedEditBench& b) { FillBringIn(b, {kFillPortrait}); },
         .step = FillSteps::kDragProjectAsset,
         .heading = "Add Media to timeline",
         .next = false,
         .back = false,
         .highlight = "Project: same media",
         .undoName = "Insert",
         .userEdits = 1},
    });
    // The table is split to look at the panels between two steps: the next drag starts in the
    // Project panel, so it must be open by now, and Add Media must have given way.
    const auto panels = bench.State().panels;
    EXPECT_NE(std::find(panels.begin(), panels.end(), "Project"), panels.end());
    EXPECT_EQ(std::find(panels.begin(), panels.end(), "AddMedia"), panels.end());
    bench.RunTable({
        {.action = "drags the same media onto Video 2",
         .act = [](GuidedEditBench& b) {
             b.DragControl(WSP::kProjectViewID, "same media", WSP::kTimelineViewID, "Video 2");
         },
         .step = FillSteps::kSelectTrackItem,
         .heading = "Select Media in Timeline",
         .next = false,
         .back = false,
         .highlight = "Timeline: Video 1 media",
         .undoName = "Insert",
         .userEdits = 1},
        {.action = "selects the clip on Video 1",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Video 1 media"); },
         .step = FillSteps::kHighlightAppliedEffectsButton,
         .heading = "Apply Effect",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Applied Effects"},
        {.action = "opens Applied Effects",
         .act = [](GuidedEditBench& b) { FillClick(b, "Applied Effects"); },
         .step = FillSteps::kAdjustScale,
         .heading = "Increase Scale",
         .highlight = "ClipOptions: scale"},
        {.action = "scales the clip up",
         .act = [](GuidedEditBench& b) { FillClick(b, "scale"); },
         .step = FillSteps::kHighlightEffectsButtonBlur,
         .heading = "Add Gaussian Blur Effect",
         .highlight = "ClipOptions: Effects",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { FillClick(b, "Effects"); },
         .step = FillSteps::kOpenEffectsPanelBlur,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Gaussian Blur"},
        {.action = "drops the blur: the report shows the blurriness",
         .act = [](GuidedEditBench& b) { FillClick(b, "Gaussian Blur"); },
         .step = FillSteps::kAdjustEffectBlur,
         .heading = "Adjust Effect",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: blurriness",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "sets the blurriness",
         .act = [](GuidedEditBench& b) { FillClick(b, "blurriness"); },
         .step = FillSteps::kAdjustEffectBlur,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next", .act = FillNext, .step = FillSteps::kDone, .heading = "You're Done", .back = false},
        {.action = "Next ends it", .act = FillNext, .step = 0u, .overlay = false},
    });
    // The edit is over by now, so this shows that the copy on the second track stays in the
    // project.
    EXPECT_NE(bench.State().describe.find("V2: Tall"), std::string::npos) << bench.State().describe;
}

// After the child, in a 1920 x 1080 square-pixel project.
TEST(FillFrameGuidedEdit, TheMediaStepJudgesTheSelectedClipsShape) {
    struct FillShapeCase {
        const char* name;
        std::vector<FramedClip> clips;
        // False means the child stays and is back at its Add Media button.
        bool movesOn;
        // True only for a clip that was judged and found to have the project's shape. Clips that
        // cannot be judged give false as well, and it is this flag that decides whether the advice
        // is expected.
        bool aspectMatch;
    };
    // The refusals have different causes: the wide clip fits already, while two selected portrait
    // clips are refused for their number and not their shape. A height of 0 or a pixel aspect of
    // 0/0 gives no ratio to compare.
    const FillShapeCase cases[] = {
        {"one portrait clip", {kFillPortrait}, true, false},
        {"one clip of the project's shape", {kFillWide}, false, true},
        {"nothing selected", {{.name = "Tall", .width = 1080, .height = 1920}}, false, false},
        {"two selected", {kFillPortrait, {.name = "Tall2", .width = 1080, .height = 1920, .selected = true}}, false,
         false},
        {"a frame without height", {{.name = "Flat", .width = 1080, .height = 0, .selected = true}}, false, false},
        {"a pixel aspect without denominator",
         {{.name = "Odd", .width = 1080, .height = 1920, .pixelAspect = {0, 0}, .selected = true}}, false, false},
    };
    for (const auto& c : cases) {
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady()) << c.name;
        FillToMediaChild(bench);
        FillBringIn(bench, c.clips);
        const auto state = bench.State();
        EXPECT_EQ(state.step, c.movesOn ? FillSteps::kDragProjectAsset : FillMediaSteps::kHighlightAddMediaButton)
            << c.name;
        EXPECT_EQ(bench.Context()->sFillFrameAspectMatch, c.aspectMatch) << c.name;
        if (c.movesOn) continue;
        EXPECT_FALSE(state.back) << c.name;
        // The advice belongs to the fitting clip alone; the other refusals leave the error empty.
        EXPECT_EQ(state.error, c.aspectMatch ? "Add vertical video or a photo" : "") << c.name;
    }
}

TEST(FillFrameGuidedEdit, TheFirstArrivalBringsMediaInAndMovesThePlayheadBehindIt) {
    struct FillPlayheadCase {
        const char* sequence;
        double playhead;
        double expected;
    };
    // The ranges are half-open, and the latest end on any track counts. In the second case A ends
    // at 2 and C on V2 ends at 5, so the playhead goes to 5; in an empty sequence it goes from 3
    // back to 0.
    const FillPlayheadCase cases[] = {
        {"V1: A[0,2) B[2,4)", 1, 4},
        {"V1: A[0,2)\nV2: C[1,5)", 0, 5},
        {"", 3, 0},
    };
    for (const auto& c : cases) {
        GuidedEditBench bench({.sequence = c.sequence, .expert = true});
        ASSERT_TRUE(bench.IsReady()) << c.sequence;
        bench.MovePlayhead(c.playhead);
        FillToMediaChild(bench);
        EXPECT_EQ(bench.State().step, FillMediaSteps::kHighlightAddMediaButton) << c.sequence;
        EXPECT_EQ(bench.PlayheadSeconds(), c.expected) << c.sequence;
    }
}

// Only a report other than 0 at the drop step shows the blurriness step.
TEST(FillFrameGuidedEdit, DropReportsAndNextAtTheBlurDrop) {
    // Includes 2 and the largest value to show that the report is tested against 0 and not against
    // 1.
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        FillToBlurDrop(bench);
        bench.Send(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, value ? FillSteps::kAdjustEffectBlur : FillSteps::kOpenEffectsPanelBlur) << value;
    }
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    FillToBlurDrop(bench);
    // Moving on without a drop leaves no blur to adjust, so the blurriness step is passed over and
    // the edit goes straight to its end.
    bench.Post(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(bench.State().step, FillSteps::kDone);
}

TEST(FillFrameGuidedEdit, BackPassesOverStepsItDoesNotNeed) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    FillToBlurDrop(bench);
    bench.ClickBack();
    EXPECT_EQ(bench.State().step, FillSteps::kHighlightEffectsButtonBlur);
    bench.ClickBack();
    // The scale step lies between these two on the way forward, but Back skips it.
    EXPECT_EQ(bench.State().step, FillSteps::kHighlightAppliedEffectsButton);
}

// Outside Expert the drop on 'Video 2' has no step: a back move goes on to
// the media step, which judges the selection again; the fitting clip sends
// the edit forward once more.
TEST(FillFrameGuidedEdit, InQuickABackMoveIntoTheDropStepGoesOnBack) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    FillToBlurDrop(bench);
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    bench.Post(GE::GEReInitStateMessage());
    // Compares steps by number, which relies on later steps having larger IDs. Three clicks lead
    // over the Effects and Applied Effects buttons to the selection step, and the limit keeps a
    // Back that does not move from looping for ever.
    for (int i = 0; i < 3 && bench.State().step > FillSteps::kSelectTrackItem; ++i) bench.ClickBack();
    ASSERT_EQ(bench.State().step, FillSteps::kSelectTrackItem);
    // Drops the lines of the walk so far, so the count below covers the one back move only.
    GEW::Testing::ViewLog().clear();
    bench.Post(GE::GEMoveToPrevStepMessage());
    // Compares whole lines, so a change to the log's wording would bring the count to 0. The count
    // is needed because the end step alone proves little: a back move that simply stopped at the
    // drop step would end there too.
    const auto& log = GEW::Testing::ViewLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "AddMedia.ProcessCoachMarksState(2103, next)"), 2)
        << GEW::Testing::Print(bench.State());
    EXPECT_EQ(bench.State().step, FillSteps::kDragProjectAsset);
}

TEST(FillFrameGuidedEdit, CancelAfterTheCopyKeepsTheProject) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    FillToMediaChild(bench);
    FillBringIn(bench, {kFillPortrait});
    bench.DragControl(WSP::kProjectViewID, "same media", WSP::kTimelineViewID, "Video 2");
    const auto before = bench.State();
    ASSERT_EQ(before.step, FillSteps::kSelectTrackItem);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    // Closing neither takes the copy back nor adds an undo entry of its own.
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
}

TEST(FillFrameGuidedEdit, SnapshotOfTheChildsAdvice) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // Without the environment variable the picture goes to GoogleTest's temporary folder.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    FillToMediaChild(bench);
    // The wide clip is refused, which is what makes the child show its advice for the picture.
    FillBringIn(bench, {kFillWide});
    ASSERT_EQ(bench.State().error, "Add vertical video or a photo");
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_3000_FillFrame.png").string()));
    // A pixel that differs from the bare ground shows that the information window was drawn, so
    // the picture is not an empty one.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

// Display aspects compared as the media step does, both sides unjudgeable alike.
TEST(FillFrameDisplayAspect, ComparesShapesWithoutDividingByZeroOrWrapping) {
    using GEW::FrameShape;
    const FrameShape project{1920, 1080, {1, 1}};
    struct AspectCase {
        FrameShape clip;
        FrameShape project;
        // Empty when either side has no usable shape, which is not the same answer as false.
        std::optional<bool> same;
    };
    // With 4:3 pixels 1440 x 1080 shows as 1920 x 1080 and matches, while 720 x 480 at 10/11 comes
    // to about 1.36 and does not. In the cases with 2147483647, multiplying crosswise gives about
    // 2.1e19, more than 64 bits hold, so plain integer products would wrap. A width of 0 still
    // counts as a shape, unlike a height or denominator of 0 or a negative width.
    const AspectCase cases[] = {
        {{1080, 1920, {1, 1}}, project, false},
        {{1280, 720, {1, 1}}, project, true},
        {{1440, 1080, {4, 3}}, project, true},
        {{720, 480, {10, 11}}, project, false},
        {{1920, 0, {1, 1}}, project, std::nullopt},
        {project, {1920, 0, {1, 1}}, std::nullopt},
        {{1920, 1080, {0, 0}}, project, std::nullopt},
        {project, {1920, 1080, {1, 0}}, std::nullopt},
        {{-1920, 1080, {1, 1}}, project, std::nullopt},
        {{100000, 100000, {40, 33}}, {100000, 100000, {40, 33}}, true},
        {{100000, 100000, {2147483647, 1}}, {100000, 100000, {2147483647, 1}}, true},
        {{100000, 100000, {2147483647, 1}}, project, false},
        {{0, 1080, {1, 1}}, {0, 720, {1, 1}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GEW::SameDisplayAspect(c.clip, c.project), c.same)
            << c.clip.width << "x" << c.clip.height << " " << c.clip.pixelAspect.numerator << "/"
            << c.clip.pixelAspect.denominator << " against " << c.project.width << "x" << c.project.height;
}

}  // namespace
