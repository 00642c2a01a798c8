/*
 * Drives the animate graphics guided edit in a scripted editor, from the introduction through
 * dropping a graphic and setting keyframes to the preview. Tables of actions and expected states
 * cover the long walk, while shorter tests go straight to one step and try Back, drop reports, a
 * missing selection or another workspace there. Several start from a helper that stops at the
 * Applied Effects step, with the graphic already dropped. The information window, the workspace
 * keeper and the view log are reached through global access, so a bench must be running before
 * they are used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Application.h"
#include "Tuvex/ScrollBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace AnimateSteps = GE::Steps::AnimateGraphics;
namespace AnimateMediaSteps = GE::Steps::AddMedia;

// One clip on the first video track is enough in Expert for the introduction to stay up without
// asking for media.
constexpr const char* kAnimateOneClip = "V1: A[0,4)";
// Compared with the shown error as a whole, so it has to match to the last character.
constexpr const char* kAnimateError = "Please select the Graphic Object or Drop a new one!";

void AnimateNext(GuidedEditBench& b) { b.ClickNext(); }
void AnimateBack(GuidedEditBench& b) { b.ClickBack(); }
// The controls clicked in this edit all belong to clip options, so callers give only the control's
// name.
void AnimateClick(GuidedEditBench& b, const char* control) { b.ClickControl(WSP::kClipOptionsViewID, control); }
// The Graphics panel is a pop-up of clip options that is not on the screen
// here: the drop goes straight to the monitor.
void DropGraphic(GuidedEditBench& b) {
    // Settle comes before anything reads the step, since the drop itself is what moves the edit
    // on.
    b.DropGraphicOnMonitor();
    b.Settle();
}

Tuvex::Point AnimateInfoCorner() {
    // Read anew on each call, as the window changes its place between steps. Only the top left
    // corner is kept, because the placement fixes the position and not the size.
    const Tuvex::Rect r = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetBounds();
    return {r.x, r.y};
}

// The bottom placement, from the main window, the scroll bars, the title bar
// and the information window's own height.
Tuvex::Point AnimateBottomPlacement() {
    auto* main = Tuvex::Application::Instance()->GetMainWindow();
    // ClientToScreen changes its argument in place. Both the start position and the client area
    // are converted, so that the result can be compared with the window's bounds.
    Tuvex::Point start = GE::InfoWindow::GetStartPosition();
    main->ClientToScreen(start);
    Tuvex::Rect client = main->ClientRect();
    main->ClientToScreen(client);
    const auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    // Without a title bar its height counts as 0 and the window sits lower by that much.
    const int titleBarHeight = titleBar ? titleBar->ClientRect().height : 0;
    // The window's present height goes into the result, so this has to be called while the step
    // under test is showing.
    const int infoHeight = GE::CoachMarksManager::Instance()->GetInfoWindow()->ClientRect().height;
    // The left edge is that of the start position; only the top is worked out, upwards from the
    // bottom of the client area. For instance, a client top of 100, a height of 900, scroll bars
    // of 16, a title bar of 40 and a window height of 200 give 100 + 900 - 32 - 40 - 200 = 728.
    return {start.x,
            client.y + client.height - 2 * Tuvex::ScrollBar::GetDefaultSize() - titleBarHeight - infoHeight};
}

// Up to the Applied Effects panel with a graphic dropped at one second.
void AnimateToAppliedEffects(GuidedEditBench& bench) {
    // The playhead is set before the card is picked, so that it is in place when the graphic is
    // dropped.
    bench.SetPlayhead(1);
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAnimateGraphics));
    // Unlike the adjustment layer edit, this one stops at its introduction in Expert too, so a
    // Next is needed before clip options can be used.
    bench.ClickNext();
    AnimateClick(bench, "Graphics");
    DropGraphic(bench);
    ASSERT_EQ(bench.State().step, AnimateSteps::kHighlightAppliedEffectsButton);
}

// The whole walk on one clip, including both ways in which Back to the preview treats the
// playhead.
TEST(AnimateGraphicsGuidedEdit, WalksThroughKeyframingAGraphicInExpert) {
    GuidedEditBench bench({.sequence = kAnimateOneClip, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.SetPlayhead(1);
    // Moving back to 0 makes the later jump to 1.0 visible. The graphic still starts at 1, as the
    // last check of this test shows.
    bench.MovePlayhead(0);
    // The drop leaves the graphic selected as the first item on V2, and the step moves on without
    // Next.
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAnimateGraphics); },
         .step = AnimateSteps::kIntroduction,
         .heading = "Animating a Graphic",
         .next = true,
         .back = false,
         .range = std::make_pair(AnimateSteps::kIntroduction, AnimateSteps::kDone),
         .description = "You can easily animate a graphic across your video.\n\nClick Next to get started."},
        {.action = "Next",
         .act = AnimateNext,
         .step = AnimateSteps::kHighlightGraphicsButton,
         .heading = "Animating a Graphic",
         .back = true,
         .highlight = "ClipOptions: Graphics"},
        {.action = "opens Graphics",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "Graphics"); },
         .step = AnimateSteps::kOpenGraphicsPanel,
         .heading = "Adding a Graphic",
         .next = false,
         .highlight = "ClipOptions: graphic"},
        {.action = "drops a graphic on the monitor: the panel asks to go on",
         .act = DropGraphic,
         .step = AnimateSteps::kHighlightAppliedEffectsButton,
         .heading = "Animating the Graphic",
         .highlight = "ClipOptions: Applied Effects",
         .undoName = "Insert",
         .userEdits = 1,
         .selection = std::vector<std::string>{"V2:0"}},
        {.action = "opens Applied Effects: the window goes to the bottom",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "Applied Effects"); },
         .step = AnimateSteps::kOpenAppliedEffectsPanel,
         .heading = "Animation Controls",
         .highlight = "ClipOptions: keyframe controls"},
    });
    // The walk is cut in two here because the placement can only be checked while the Applied
    // Effects step is up; the next row leaves it.
    EXPECT_EQ(AnimateInfoCorner(), AnimateBottomPlacement());
    // Steps that want an action first keep Next off until it is done: moving the mini-timeline's
    // playhead turns it on at one step, setting the new position at another. The edits made on the
    // way each count 1 in their own row.
    bench.RunTable({
        {.action = "shows the keyframe controls: the playhead goes to the graphic",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "keyframe controls"); },
         .step = AnimateSteps::kHighlightMotionKeyFrameButton,
         .heading = "Enabling Animation Parameters",
         .highlight = "ClipOptions: toggle animation",
         .playhead = 1.0},
        {.action = "toggles animation",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "toggle animation"); },
         .step = AnimateSteps::kHighlightMotionPositionX,
         .heading = "Animating the Graphic",
         .next = true,
         .highlight = "ClipOptions: position",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "sets the start position",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "position"); },
         .step = AnimateSteps::kHighlightMotionPositionX,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next: Next waits for the mini-timeline",
         .act = AnimateNext,
         .step = AnimateSteps::kHighlightCTI,
         .heading = "Adding Keyframes",
         .next = false,
         .highlight = "ClipOptions: mini playhead"},
        {.action = "moves the mini-timeline's playhead",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "mini playhead"); },
         .step = AnimateSteps::kHighlightCTI,
         .next = true,
         .playhead = 2.0},
        {.action = "Next",
         .act = AnimateNext,
         .step = AnimateSteps::kHighlightPositionKeyFrameButton,
         .highlight = "ClipOptions: Add Keyframe"},
        {.action = "Add Keyframe",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "Add Keyframe"); },
         .step = AnimateSteps::kHighlightNewPositionX,
         .next = false,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "sets the new position",
         .act = [](GuidedEditBench& b) { AnimateClick(b, "position"); },
         .step = AnimateSteps::kHighlightNewPositionX,
         .next = true,
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "Next",
         .act = AnimateNext,
         .step = AnimateSteps::kPreviewAnimation,
         .heading = "Previewing the Animation"},
        {.action = "Next", .act = AnimateNext, .step = AnimateSteps::kDone, .heading = "You're Done"},
        {.action = "Back with the playhead on the graphic: it stays",
         .act =
             [](GuidedEditBench& b) {
                 // The graphic covers 1 up to 6, so 3.5 lies on it and Back must leave the
                 // playhead alone.
                 b.MovePlayhead(3.5);
                 b.ClickBack();
             },
         .step = AnimateSteps::kPreviewAnimation,
         .playhead = 3.5},
        {.action = "Next", .act = AnimateNext, .step = AnimateSteps::kDone},
        {.action = "Back with the playhead before the graphic: it goes to the graphic's end",
         .act =
             [](GuidedEditBench& b) {
                 // 0.5 lies before the graphic's start at 1, so Back moves the playhead to 6.0,
                 // where the graphic ends.
                 b.MovePlayhead(0.5);
                 b.ClickBack();
             },
         .step = AnimateSteps::kPreviewAnimation,
         .playhead = 6.0},
        {.action = "Next", .act = AnimateNext, .step = AnimateSteps::kDone},
        {.action = "Next ends it", .act = AnimateNext, .step = 0u, .undoName = "Apply Effect", .overlay = false},
    });
    // The keyframe edits change neither the start nor the length of the graphic.
    EXPECT_NE(bench.State().describe.find("V2: Graphic[1,6)"), std::string::npos) << bench.State().describe;
}

// Going on from the drop step depends on the selection at the moment of the click, not on a
// graphic having been dropped earlier.
TEST(AnimateGraphicsGuidedEdit, NextAtTheDropStepWantsASelectedVideoItem) {
    GuidedEditBench bench({.sequence = kAnimateOneClip, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    // The drop made here leaves the graphic selected, which is why the selection is emptied before
    // Next is tried.
    AnimateToAppliedEffects(bench);
    bench.RunTable({
        {.action = "Back", .act = AnimateBack, .step = AnimateSteps::kOpenGraphicsPanel},
        {.action = "deselects, Next: the error shows and the step stays",
         .act =
             [](GuidedEditBench& b) {
                 b.SelectClips({});
                 // The drop step shows with Next off, so the button is turned on by hand.
                 // Otherwise the click would not get as far as the check of the selection.
                 GE::CoachMarksManager::Instance()->GetInfoWindow()->SetNextButtonState(true, true);
                 b.ClickNext();
             },
         .step = AnimateSteps::kOpenGraphicsPanel,
         .selection = std::vector<std::string>{}},
    });
    EXPECT_EQ(bench.State().error, kAnimateError);
    // A is the clip on V1 and not the graphic: a selected video item is enough to go on.
    bench.SelectClips({"A"});
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, AnimateSteps::kHighlightAppliedEffectsButton);
    // Moving on also clears the message, so it does not stay up at the next step.
    EXPECT_EQ(bench.State().error, "");
}

// Only a report of 0 at the drop step tells clip options again.
TEST(AnimateGraphicsGuidedEdit, DropReportsAtTheDropStep) {
    // A new bench for each value, so that no report can profit from an earlier one. The largest
    // value stands with 1 and 2 as not zero.
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        GuidedEditBench bench({.sequence = kAnimateOneClip, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEAnimateGraphics));
        bench.ClickNext();
        AnimateClick(bench, "Graphics");
        ASSERT_EQ(bench.State().step, AnimateSteps::kOpenGraphicsPanel);
        auto& log = GEW::Testing::ViewLog();
        // Coming to this step may have logged the same call already, so the log is emptied before
        // the report is posted.
        log.clear();
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(GEW::Testing::ViewLogHas("ClipOptions.SetCoachMarksState(1453)"), value == 0) << value;
        // The report alone does not finish the step, whatever its value.
        EXPECT_EQ(bench.State().step, AnimateSteps::kOpenGraphicsPanel);
    }
}

TEST(AnimateGraphicsGuidedEdit, OneBackFromTheStartPositionLandsOnTheKeyframeControls) {
    GuidedEditBench bench({.sequence = kAnimateOneClip, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    AnimateToAppliedEffects(bench);
    // Three clicks, each moving the edit one step, from the Applied Effects button to the start
    // position.
    AnimateClick(bench, "Applied Effects");
    AnimateClick(bench, "keyframe controls");
    AnimateClick(bench, "toggle animation");
    ASSERT_EQ(bench.State().step, AnimateSteps::kHighlightMotionPositionX);
    // The toggle animation step lies between the two and is passed over: a single Back must land
    // two steps earlier.
    bench.ClickBack();
    EXPECT_EQ(bench.State().step, AnimateSteps::kOpenAppliedEffectsPanel);
    EXPECT_EQ(bench.State().heading, "Animation Controls");
}

// The media question of the introduction, with the workspace switched under
// the edit; without a workspace nothing is asked and nothing opened.
TEST(AnimateGraphicsGuidedEdit, TheIntroductionAsksForMediaByWorkspace) {
    // The workspace the introduction is judged in, which for Quick is not the one the edit was
    // started in.
    enum class Room { kExpert, kQuick, kNone };
    struct AnimateMediaCase {
        const char* sequence;
        Room room;
        // The step expected at the end: the introduction when nothing is asked, or the first Add
        // Media step when media is wanted.
        std::uint32_t step;
    };
    // In Expert a video clip on any of the tracks tried will do, even on V2 alone, but sound alone
    // will not. Quick wants two clips on V1, so one leads to Add Media. With no workspace even the
    // sequence without video stays at the introduction.
    const AnimateMediaCase cases[] = {
        {"V2: A[0,2)", Room::kExpert, AnimateSteps::kIntroduction},
        {"A1: a[0,2)", Room::kExpert, AnimateMediaSteps::kHighlightAddMediaButton},
        {"V1: A[0,2)", Room::kQuick, AnimateMediaSteps::kHighlightAddMediaButton},
        {"V1: A[0,2) B[2,4)", Room::kQuick, AnimateSteps::kIntroduction},
        {"A1: a[0,2)", Room::kNone, AnimateSteps::kIntroduction},
    };
    for (const auto& c : cases) {
        // Names the case in failure messages, for instance "A1: a[0,2) room 2" for the last one.
        const std::string name = std::string(c.sequence) + " room " + std::to_string(static_cast<int>(c.room));
        // Quick cases start in Expert as well and are switched only after the card has been
        // picked.
        GuidedEditBench bench({.sequence = c.sequence, .expert = c.room != Room::kNone});
        ASSERT_TRUE(bench.IsReady()) << name;
        if (c.room == Room::kNone) {
            ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
            ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAnimateGraphics));
            bench.Settle();
            const auto state = bench.State();
            EXPECT_EQ(state.rangeFirst, static_cast<int>(AnimateSteps::kIntroduction));
            EXPECT_EQ(state.rangeLast, static_cast<int>(AnimateSteps::kDone));
            // The edit must not open a workspace of its own accord when none is current, so the
            // room stays as it was.
            EXPECT_EQ(state.workspace, WSP::kGlimsaRoomID);
            EXPECT_EQ(state.description, "");
            EXPECT_FALSE(state.back);
        } else {
            ASSERT_TRUE(bench.PickCard(GE::kCmdGEAnimateGraphics)) << name;
        }
        if (c.room == Room::kQuick) {
            // The edit has already begun in Expert, where one clip on V1 is enough. The message
            // posted after the switch makes it judge again by the new workspace, which is how that
            // same clip leads to Add Media.
            WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
            bench.Post(GE::GEReInitStateMessage());
        }
        EXPECT_EQ(bench.State().step, c.step) << name;
    }
}

// Ending the edit early keeps the user's work: timeline text and undo count must not change.
TEST(AnimateGraphicsGuidedEdit, CancelAfterTheDropKeepsTheGraphic) {
    GuidedEditBench bench({.sequence = kAnimateOneClip, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    AnimateToAppliedEffects(bench);
    const auto before = bench.State();
    // Makes sure that the drop is the latest undo entry, so that the comparison below is really
    // about the graphic.
    ASSERT_EQ(before.undo.undoName, "Insert");
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
}

TEST(AnimateGraphicsGuidedEdit, SnapshotOfTheKeyframeControlsStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.sequence = kAnimateOneClip, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    AnimateToAppliedEffects(bench);
    AnimateClick(bench, "Applied Effects");
    // The placement and the picture belong to this step, so the test stops if it was not reached.
    ASSERT_EQ(bench.State().step, AnimateSteps::kOpenAppliedEffectsPanel);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1455.png").string()));
    // The window sits at the bottom placement, over the editor's ground.
    EXPECT_EQ(AnimateInfoCorner(), AnimateBottomPlacement());
    // A pixel in the middle of the window must differ from the ground colour, which shows that the
    // window is drawn there and not only reported to be.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace
