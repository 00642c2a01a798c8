/*
 * Takes the picture-in-picture guided edit from its card to its end and checks steps, headings,
 * lit controls, window positions and undo entries. With platformViews set, the monitor is the real
 * MonitorView and its overlay box is dragged by mouse events; the other tests use the bench's
 * scripted monitor, whose overlay choice is a control that can be clicked. In both cases dropping
 * the foreground clip leaves the edit at the monitor step, and the reported overlay choice moves
 * it on. Positions are compared on the screen, so the helpers convert from client coordinates
 * first. They read the StageKeeper and CoachMarksManager singletons and therefore need a live
 * bench with the edit running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "MonitorBay/MonitorControls.h"
#include "MonitorBay/MonitorView.h"
#include "MonitorBay/FrameBox.h"
#include "MonitorBay/FrameHandles.h"
#include "MonitorBay/MonitorPicture.h"
#include "MonitorBay/FrameTarget.h"
#include "Tuvex/Testing/EventDriver.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Application.h"
#include "Tuvex/ScrollBar.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace PipSteps = GE::Steps::AddPip;
namespace PipMediaSteps = GE::Steps::AddMedia;

void PipNext(GuidedEditBench& b) { b.ClickNext(); }

// Passes on whether the card could be picked, so that tests can assert it; the table row that
// drops the result relies on its own step check instead.
bool PickPip(GuidedEditBench& bench) {
    return bench.PickCard(GE::kCmdGEAddPip);
}

// For the scripted monitor, whose drop target is called "picture". The platform's monitor names
// its picture by a constant, hence the second helper; the two go with different bench options.
void DropForeground(GuidedEditBench& b) {
    b.DragControl(WSP::kProjectViewID, "foreground clip", WSP::kMonitorViewID, "picture");
}

void DropForegroundOnPlatformMonitor(GuidedEditBench& b) {
    b.DragControl(WSP::kProjectViewID, "foreground clip", WSP::kMonitorViewID, MonitorBay::kControl_Picture);
}

// Gives null when the view under this ID is missing or is of another type, so callers check the
// result before using it.
MonitorBay::MonitorView* PlatformMonitor(GuidedEditBench& bench) {
    return dynamic_cast<MonitorBay::MonitorView*>(bench.Editor().FindView(WSP::kMonitorViewID));
}

// The overlay's box on the platform's monitor dragged with the mouse by
// (dx, dy): from its middle, or for a corner from a pixel inside the first
// corner that shows on the picture clear of the information window, inward
// (towards the box's middle).
void DragOverlayBox(GuidedEditBench& b, bool byCorner, int dx, int dy) {
    // The asserts in this helper return from the helper alone. The table row that called it still
    // makes its own checks afterwards, and these fail too when no drag took place.
    MonitorBay::MonitorView* monitor = PlatformMonitor(b);
    ASSERT_NE(monitor, nullptr);
    ASSERT_EQ(monitor->GetFrameHandles().GetKind(), MonitorBay::FrameTarget::Kind::kOverlay);
    const MonitorBay::MonitorPicture& picture = monitor->GetPicture();
    // The box is kept relative to the picture's frame; On() lays it over the frame's rectangle,
    // and only after that can it be turned into screen coordinates for the mouse.
    Tuvex::Rect box = monitor->GetFrameHandles().GetBox().On(picture.GetFrameRect());
    picture.ClientToScreen(box);
    Tuvex::Rect shown = picture.ClientRect();
    picture.ClientToScreen(shown);
    const Tuvex::Rect info = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetBounds();
    Tuvex::Point from(box.x + box.width / 2, box.y + box.height / 2);
    Tuvex::Point to(from.x + dx, from.y + dy);
    if (byCorner) {
        bool found = false;
        // The signs name the corner: -1, -1 is the top left, 1, 1 the bottom right. Subtracting
        // sign times distance turns one positive pair inward at each of them. With 60 and 30 the
        // top left moves by +60, +30 and the bottom right by -60, -30, so the box shrinks
        // whichever corner is taken.
        for (const auto& [sx, sy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
            const Tuvex::Point corner(sx < 0 ? box.x + 2 : box.x + box.width - 2, sy < 0 ? box.y + 2 : box.y + box.height - 2);
            // The box can reach past the visible picture or lie under the information window. A
            // press at such a corner would not land on the box, so the next corner is tried.
            if (!shown.Contains(corner) || info.Contains(corner)) continue;
            from = corner;
            to = Tuvex::Point(corner.x - sx * dx, corner.y - sy * dy);
            found = true;
            break;
        }
        // With no corner found the press would still start at the box's middle, which moves the
        // overlay where a resize was asked for.
        ASSERT_TRUE(found) << "no corner of the overlay's box shows";
    }
    // The move carries the left button flag so that it counts as a drag between press and release.
    // Settling comes last, so the caller reads the state after the drag is done.
    Tuvex::Testing::EventDriver::MouseDown(from);
    Tuvex::Testing::EventDriver::MouseMove(to, Tuvex::kKeyModLeftButton);
    Tuvex::Testing::EventDriver::MouseUp(to);
    b.Settle();
}

// Where the information window belongs at the monitor step in Expert.
Tuvex::Point PipBottomPlacement() {
    auto* main = Tuvex::Application::Instance()->GetMainWindow();
    Tuvex::Point start = GE::InfoWindow::GetStartPosition();
    main->ClientToScreen(start);
    Tuvex::Rect client = main->ClientRect();
    main->ClientToScreen(client);
    const auto titleBar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
    // A workspace without a title bar takes no height off the placement.
    const int titleBarHeight = titleBar ? titleBar->ClientRect().height : 0;
    const int infoHeight = GE::CoachMarksManager::Instance()->GetInfoWindow()->ClientRect().height;
    // Measured up from the bottom of the main window's client area. For instance, with the bottom
    // at 1000, scroll bars of 16, a title bar of 30 and an information window of 200, y is 1000 -
    // 32 - 30 - 200 = 738.
    return {start.x,
            client.y + client.height - 2 * Tuvex::ScrollBar::GetDefaultSize() - titleBarHeight - infoHeight};
}

// The start position is given relative to the main window, so it is converted before it can be
// compared with the information window's corner.
Tuvex::Point PipStartOnScreen() {
    Tuvex::Point start = GE::InfoWindow::GetStartPosition();
    Tuvex::Application::Instance()->GetMainWindow()->ClientToScreen(start);
    return start;
}

Tuvex::Point InfoWindowCorner() {
    const Tuvex::Rect r = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetBounds();
    return {r.x, r.y};
}

// The selector would end the guided edit; the manager opens Quick under it.
void ToQuickDuringTheEdit(GuidedEditBench& bench) {
    // The switch goes straight to the StageKeeper, and the message follows it so that the edit
    // takes up its state again with the new workspace already current.
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    bench.Post(GE::GEReInitStateMessage());
    ASSERT_EQ(bench.State().workspace, WSP::kBriskRoomID);
}

// On the platform's own monitor: its picture is lit where the overlay goes,
// and at the overlay's endpoint the user plays and pauses with the
// monitor's own buttons before going on.
TEST(PipGuidedEdit, WalksThroughAnOverlayInExpert) {
    GuidedEditBench bench({.expert = true, .platformViews = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    auto* monitor = PlatformMonitor(bench);
    ASSERT_NE(monitor, nullptr);
    // The state reports a lit control as the view's name, a colon and the control's name, so the
    // expected text is put together from the control's constant.
    const std::string litPicture = std::string("Monitor: ") + MonitorBay::kControl_Picture;
    // Decides where the dropped clip lands: with the playhead at 1 the overlay is found at [1,3)
    // on V2 when the walk is over.
    bench.SetPlayhead(1);
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { PickPip(b); },
         .step = PipSteps::kIntroduction,
         .heading = "Creating a Picture in Picture overlay",
         .next = true,
         .back = false,
         .range = std::make_pair(PipSteps::kIntroduction, PipSteps::kDone)},
        {.action = "Next",
         .act = PipNext,
         .step = PipSteps::kHighlightCTI,
         .heading = "Adding your PIP Video",
         .back = true,
         .highlight = "Timeline: playhead"},
        {.action = "Next: the title bar opens Project Assets",
         .act = PipNext,
         .step = PipSteps::kHighlightMonitor,
         .heading = "Get the foreground video",
         .next = false,
         .back = true,
         .highlight = litPicture},
    });
    // Read before the drop, while the monitor step still holds the information window at the
    // bottom; the later report sends it home.
    const auto atMonitor = bench.State();
    // Left the start position for the bottom of the editor.
    EXPECT_NE(InfoWindowCorner(), PipStartOnScreen());
    EXPECT_NE(std::find(atMonitor.panels.begin(), atMonitor.panels.end(), "Project"), atMonitor.panels.end())
        << GEW::Testing::Print(atMonitor);
    // At the editor's bottom: where Project Assets' panel stands there (as
    // in the bench), beside it, not under or over it.
    EXPECT_EQ(InfoWindowCorner().y, PipBottomPlacement().y);
    // The drop changes the heading and adds one undo entry but not the step, and Next stays off,
    // so only the reported choice leads on to the endpoint.
    bench.RunTable({
        {.action = "drops the foreground clip on the monitor's picture",
         .act = DropForegroundOnPlatformMonitor,
         .step = PipSteps::kHighlightMonitor,
         .heading = "Adding your PIP Video",
         .next = false,
         .undoName = "Insert",
         .userEdits = 1},
        // The platform's monitor has no overlay menu: its choice is reported
        // as the menu reports it.
        {.action = "picks Picture in Picture: the information window slides home",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEStepDoneMessage()); },
         .step = PipSteps::kPipDuration,
         .heading = "Setting the Endpoint of the Overlay",
         .next = true,
         .back = true,
         .highlight = "Timeline: clip end"},
    });
    EXPECT_EQ(InfoWindowCorner().y, PipStartOnScreen().y);
    ASSERT_TRUE(monitor->GetPlayer());
    // The label and the playhead are noted before playing, so that both can be shown to have
    // moved.
    const auto startTime = monitor->GetTimeLabel().GetString();
    const double start = bench.PlayheadSeconds();
    // The same button starts and pauses playback, so the second click has to come while the player
    // is still running.
    bench.ClickControl(WSP::kMonitorViewID, MonitorBay::kControl_PlayButton);
    EXPECT_TRUE(monitor->GetPlayer()->IsPlaying());
    bench.Editor().Advance(1000);
    bench.ClickControl(WSP::kMonitorViewID, MonitorBay::kControl_PlayButton);
    EXPECT_FALSE(monitor->GetPlayer()->IsPlaying());
    const double paused = bench.PlayheadSeconds();
    // Asks only for more than half a second of progress, not for an exact time, since the pause
    // falls on whatever position playback has reached.
    EXPECT_GT(paused, start + 0.5);
    EXPECT_NE(monitor->GetTimeLabel().GetString(), startTime);
    bench.ClickControl(WSP::kMonitorViewID, MonitorBay::kControl_StepForwardButton);
    EXPECT_GT(bench.PlayheadSeconds(), paused);
    bench.ClickControl(WSP::kMonitorViewID, MonitorBay::kControl_StepBackButton);
    // Compared exactly: one step forward and one back must return to the very position where
    // playback paused, with no drift.
    EXPECT_EQ(bench.PlayheadSeconds(), paused);
    // The overlay's box over the picture, with its handles, is lit where it
    // is moved and where it is resized; each drag of it is one undo step.
    const std::string litBox = std::string("Monitor: ") + MonitorBay::kControl_FrameHandles;
    // Neither drag ends its step; the edit waits for Next. Both leave an entry of the same name,
    // so it is the count of one user edit per row that tells the second drag from the first.
    bench.RunTable({
        {.action = "Next",
         .act = PipNext,
         .step = PipSteps::kMovePip,
         .heading = "Adjusting the Position of the Overlay",
         .highlight = litBox},
        {.action = "drags the overlay by its inside",
         .act = [](GuidedEditBench& b) { DragOverlayBox(b, false, 40, 20); },
         .step = PipSteps::kMovePip,
         .undoName = "Change Motion",
         .userEdits = 1},
        {.action = "Next",
         .act = PipNext,
         .step = PipSteps::kSizePip,
         .heading = "Adjusting the Size and Rotation",
         .highlight = litBox},
        {.action = "drags a corner of it inward",
         .act = [](GuidedEditBench& b) { DragOverlayBox(b, true, 60, 30); },
         .step = PipSteps::kSizePip,
         .undoName = "Change Motion",
         .userEdits = 1},
    });
    EXPECT_FALSE(bench.PlatformControl(WSP::kMonitorViewID, MonitorBay::kControl_Picture)->IsPaintHighlight());
    // Smaller than the frame it filled when it was dropped.
    const MonitorBay::FrameBox box = monitor->GetFrameHandles().GetBox();
    // The box's width is in its own units and not in screen pixels, so the drag of 60 pixels is
    // checked as a clear shrink and not as an exact size.
    EXPECT_LT(box.right - box.left, 95.0);
    // The arrow followed the box to its new right side.
    Tuvex::Rect handles = monitor->GetFrameHandles().ClientRect();
    // Both rectangles are on the screen now: the arrow's left edge has to be within 12 pixels of
    // the box's right edge, and their vertical middles within 2.
    monitor->GetFrameHandles().ClientToScreen(handles);
    const Tuvex::Rect arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()->GetGlobalWindowRect();
    EXPECT_NEAR(arrow.x, handles.x + handles.width, 12);
    EXPECT_NEAR(arrow.y + arrow.height / 2, handles.y + handles.height / 2, 2);
    bench.RunTable({
        {.action = "Next", .act = PipNext, .step = PipSteps::kDone, .heading = "You're Done!"},
        {.action = "Next ends it", .act = PipNext, .step = 0u, .undoName = "Change Motion", .overlay = false},
    });
    EXPECT_NE(bench.State().describe.find("V2: Overlay[1,3)"), std::string::npos) << bench.State().describe;
}

// The introduction outside Expert wants a background and an overlay on 'Video 1'.
TEST(PipGuidedEdit, OutsideExpertTheIntroductionWantsTwoClips) {
    struct PipMediaCase {
        const char* sequence;
        std::uint32_t step;
    };
    const PipMediaCase cases[] = {
        {"V1: A[0,2)", PipMediaSteps::kHighlightAddMediaButton},
        {"V1: A[0,2) B[2,4)", PipSteps::kIntroduction},
    };
    for (const auto& c : cases) {
        // The bench starts in Expert, where the introduction shows even for a single clip. Only
        // after the change to Quick do the cases part: one clip leads to the add-media step, two
        // keep the introduction.
        GuidedEditBench bench({.sequence = c.sequence, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(PickPip(bench));
        ASSERT_EQ(bench.State().step, PipSteps::kIntroduction) << c.sequence;
        ToQuickDuringTheEdit(bench);
        EXPECT_EQ(bench.State().step, c.step) << c.sequence;
    }
}

// Outside Expert the options step asks the focused view about the state's command.
TEST(PipGuidedEdit, ADisabledOptionsCommandPassesOverTheOptionsStep) {
    // kNobody means that no view answers for the command. kNoState has the monitor answer that it
    // is enabled, but no state is posted, so the edit has been given no command to ask about.
    enum class Answer { kNobody, kEnabled, kDisabled, kNoState };
    for (const Answer answer : {Answer::kNobody, Answer::kEnabled, Answer::kDisabled, Answer::kNoState}) {
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(PickPip(bench));
        ToQuickDuringTheEdit(bench);
        bench.ClickNext();
        bench.ClickNext();
        ASSERT_EQ(bench.State().step, PipSteps::kHighlightMonitor);
        if (answer != Answer::kNobody)
            bench.View(WSP::kMonitorViewID)->AnswerCommandStatus(WSP::kCmdOverlayOptions, answer != Answer::kDisabled);
        if (answer != Answer::kNoState) {
            // The posted state is the command's own ID. It also counts as a menu state other than
            // zero, which is why the heading changes along with it.
            bench.Post(GE::GEUpdateInfoPanelMessage(static_cast<std::uint32_t>(WSP::kCmdOverlayOptions)));
            EXPECT_EQ(bench.State().heading, "Adding your PIP Video");
        }
        bench.ClickControl(WSP::kMonitorViewID, "Picture in Picture");
        // Only a plain "disabled" passes over the step; no answer, or no state, leaves it in
        // place. Its heading here differs from the endpoint heading that the same step has in
        // Expert.
        const bool skipped = answer == Answer::kDisabled;
        const auto state = bench.State();
        EXPECT_EQ(state.step, skipped ? PipSteps::kMovePip : PipSteps::kPipDuration) << static_cast<int>(answer);
        if (!skipped) {
            EXPECT_EQ(state.heading, "Modifying the Overlay") << static_cast<int>(answer);
            continue;
        }
        // Back passes over the skipped step as well and goes from kMovePip straight to the monitor
        // step.
        bench.ClickBack();
        EXPECT_EQ(bench.State().step, PipSteps::kHighlightMonitor);
    }
}

TEST(PipGuidedEdit, TheMonitorStepFollowsTheMenuState) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(PickPip(bench));
    bench.ClickNext();
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, PipSteps::kHighlightMonitor);
    // Zero asks for the foreground clip and anything else for the overlay choice, so 1 and the
    // largest value give the same heading. The zeros in between show that the heading also changes
    // back, while the step stays put.
    for (const std::uint32_t state : {1u, 0u, 0xFFFFFFFFu, 0u}) {
        bench.Post(GE::GEUpdateInfoPanelMessage(state));
        EXPECT_EQ(bench.State().heading, state ? "Adding your PIP Video" : "Get the foreground video") << state;
        EXPECT_EQ(bench.State().step, PipSteps::kHighlightMonitor);
    }
}

TEST(PipGuidedEdit, EachMoveBetweenTheOverlayStepsClearsTheError) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(PickPip(bench));
    bench.ClickNext();
    bench.ClickNext();
    DropForeground(bench);
    bench.ClickControl(WSP::kMonitorViewID, "Picture in Picture");
    ASSERT_EQ(bench.State().step, PipSteps::kPipDuration);
    auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
    // Walks kPipDuration, kMovePip, kSizePip and back the same way, ending where it began. The
    // error is set anew before each move and asserted to be showing, since an empty band would
    // otherwise prove nothing.
    for (const bool forward : {true, true, false, false}) {
        info->SetErrorState(true, u"Something went wrong");
        ASSERT_EQ(bench.State().error, "Something went wrong");
        if (forward)
            bench.ClickNext();
        else
            bench.ClickBack();
        EXPECT_EQ(bench.State().error, "") << bench.State().step;
    }
    EXPECT_EQ(bench.State().step, PipSteps::kPipDuration);
}

TEST(PipGuidedEdit, CancelAfterTheDropKeepsTheOverlay) {
    GuidedEditBench bench({.expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(PickPip(bench));
    bench.ClickNext();
    bench.ClickNext();
    DropForeground(bench);
    bench.ClickControl(WSP::kMonitorViewID, "Picture in Picture");
    // Taken after the drop, whose insert is the newest undo entry. An equal sequence text and undo
    // count after closing show that the overlay is kept and that closing adds no entry.
    const auto before = bench.State();
    ASSERT_EQ(before.step, PipSteps::kPipDuration);
    ASSERT_EQ(before.undo.undoName, "Insert");
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
}

// Each view left out in turn: the steps still show and move on the reports.
TEST(PipGuidedEdit, MissingViewsAreSkipped) {
    for (const auto* missing : {&WSP::kTimelineViewID, &WSP::kMonitorViewID, &WSP::kProjectViewID}) {
        GuidedEditBench bench({.expert = true, .missingViews = {*missing}});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(PickPip(bench));
        bench.ClickNext();
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, PipSteps::kHighlightMonitor);
        // Stands in for the overlay choice, which a missing monitor could not report. From here
        // Next alone carries the edit on, and the loop relies on the step numbers running without
        // a gap from kMovePip to kDone.
        bench.Post(GE::GEStepDoneMessage());
        EXPECT_EQ(bench.State().heading, "Setting the Endpoint of the Overlay");
        for (std::uint32_t step = PipSteps::kMovePip; step <= PipSteps::kDone; ++step) {
            bench.ClickNext();
            EXPECT_EQ(bench.State().step, step);
        }
    }
}

// The platform's own monitor at the monitor step: its picture framed in the
// views' highlight colour, the arrow at the picture's right edge pointing at it.
constexpr Tuvex::Color kHighlightFrame{255, 200, 0};

TEST(PipGuidedEdit, SnapshotOfTheMonitorStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.expert = true, .platformViews = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(PickPip(bench));
    bench.ClickNext();
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, PipSteps::kHighlightMonitor);
    // Written before the checks that follow, so the picture is there to look at when one of them
    // fails.
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1303.png").string()));
    const auto state = bench.State();
    EXPECT_EQ(state.highlight, std::string("Monitor: ") + MonitorBay::kControl_Picture);
    const Tuvex::ViewBase* picture = bench.PlatformControl(WSP::kMonitorViewID, MonitorBay::kControl_Picture);
    ASSERT_NE(picture, nullptr);
    Tuvex::Rect frame = picture->ClientRect();
    picture->ClientToScreen(frame);
    const Tuvex::Rect info = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetBounds();
    // The frame's edges where no window of the overlay stands over them.
    for (const Tuvex::Point at : {Tuvex::Point(frame.x + frame.width - 1, frame.y + frame.height / 4),
                                  Tuvex::Point(frame.x + frame.width / 2, frame.y + frame.height - 1)}) {
        // A point under the information window would show that window's pixels and not the frame,
        // so it is passed over. The points lie on the last column and row inside the picture: x
        // 100 with width 400 gives 499.
        if (info.Contains(at)) continue;
        EXPECT_EQ(bench.Editor().PixelAt(at), kHighlightFrame) << at.x << "," << at.y;
    }
    // The highlight is a border and not a fill, so the middle must keep another colour.
    EXPECT_NE(bench.Editor().PixelAt({frame.x + frame.width / 2, frame.y + frame.height / 2}),
              kHighlightFrame);
    // The arrow points at the frame from a side with room in the main window
    // (the monitor ends at the window's right edge).
    ASSERT_TRUE(state.arrowShown);
    const Tuvex::Rect arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()->GetGlobalWindowRect();
    Tuvex::Rect client = Tuvex::Application::Instance()->GetMainWindow()->ClientRect();
    Tuvex::Application::Instance()->GetMainWindow()->ClientToScreen(client);
    // The intersection equals the arrow only when the whole arrow lies within the main window's
    // client area.
    EXPECT_EQ(arrow.Intersect(client), arrow);
    // The picture grown by 12 pixels on each side, hence 24 on the width and height, so an arrow
    // standing just beside the frame still counts as pointing at it.
    const Tuvex::Rect near(frame.x - 12, frame.y - 12, frame.width + 24, frame.height + 24);
    EXPECT_FALSE(arrow.Intersect(near).IsEmpty());
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    // The step's report moves the edit on and puts the picture's frame out.
    bench.Post(GE::GEStepDoneMessage());
    EXPECT_EQ(bench.State().heading, "Setting the Endpoint of the Overlay");
    EXPECT_FALSE(picture->IsPaintHighlight());
}

}  // namespace
