// The timeline header during guided edits: the zoom control's highlight and
// arrow, the freeze-frame button's blinking frame and its enabling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "GuidedEditFixture.h"
#include "SharedPanes/BlinkTable.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/TransportView.h"
#include "Tesk/Player.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Scale.h"
#include "Workspace/WorkspaceMessages.h"
#include "Tuvex/Color.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/ZoomControl.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "CoachMarks/GEMessages.h"
#include "SharedPanes/SharedPanesCommandIDs.h"

namespace WCV {
namespace {

using Tuvex::Testing::DrawOpKind;

// Drives a real FilterView inside the guided-edit scene's main window, with a project and a
// sequence set. The tests enter a step with SetCoachMarksState, leave it with
// ProcessCoachMarksState, and in between look at the shared ActiveView set, the scene's arrow, the
// highlights, the posted commands or the recorded drawing. Blinking and message delivery move on
// only when a test advances the fake clock. Much of this state is global, so SetUp and TearDown
// have to mirror each other.
class FilterViewCoachMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The station has to exist before the header is built, because the header reacts to the
        // splitter messages broadcast on it. Project and sequence are set first too, so the header
        // finds them when it is created.
        qelcore::messaging::RegisterStation(WSP::kStation_Workspace);
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        header.emplace(nullptr);
        // Lower in the window than the editor's header: an arrow above its
        // controls has room there.
        header->Create(&scene.main, Tuvex::Rect(0, 100, 1300, 44));
        header->Show();
        // Drops whatever was posted up to here, so that Posted() starts from an empty list.
        Tuvex::Testing::ClearPostedCommands();
    }
    void TearDown() override {
        // The header goes first, while its parent window, the sequence and the workspace station
        // still exist. The global state is emptied after it so that the next test does not inherit
        // it.
        header.reset();
        Tuvex::ActiveView::ClearActiveViews();
        Dravo::SetActiveSequence({});
        Dravo::SetProject({});
        Tesk::SequencePlayer::ReleaseAll();
        qelcore::messaging::DisposeStation(WSP::kStation_Workspace);
    }
    // The zoom band (Fit to Visible Timeline and the zoom control) on the
    // screen, grown 3 up.
    // The zoom slider, or with Fit to Visible Timeline the whole band, grown
    // 3 up, on the screen.
    Tuvex::Rect ZoomOnScreen(bool withFit) {
        // The rectangle is in the header's client coordinates until the last step, so the union
        // with the fit button and the growth are worked out there and converted once.
        Tuvex::Rect r = header->GetZoomControl().GetBounds();
        if (withFit) {
            const Tuvex::Rect fit = header->GetFitButton().GetBounds();
            // The width must grow before x moves, as it uses the old x. With the slider at x 100,
            // width 80, and the button at x 60, the width becomes 120 and x 60, and the right edge
            // stays at 180.
            r.width += r.x - fit.x;
            r.x = fit.x;
        }
        // Moving the top up by 3 and adding 3 to the height leaves the bottom edge where it was.
        r.y -= 3;
        r.height += 3;
        header->ClientToScreen(r);
        return r;
    }
    // Keeps the order of posting and any duplicates, so comparing the whole list also proves that
    // nothing else was posted.
    std::vector<Tuvex::CommandID> Posted() const {
        std::vector<Tuvex::CommandID> ids;
        for (const auto& record : Tuvex::Testing::GetPostedCommands()) ids.push_back(record.id);
        return ids;
    }

    BE::Testing::ProjectBuilder builder{"V1: A[0,4)"};
    testing::GuidedEditScene scene;
    // Optional so that SetUp can build it after the global state is in place and TearDown can
    // destroy it ahead of the other members.
    std::optional<FilterView> header;
    qelcore::testing::FakeClock clock;
};

TEST_F(FilterViewCoachMarksTest, GuidedEditModeMakesTheControlsActiveAndHoldsFreezeUntilStepTwo) {
    auto& freeze = header->GetFreezeButton();
    header->SetCoachMarksState(1);
    EXPECT_TRUE(Tuvex::ActiveView::IsActiveViewSet());
    EXPECT_TRUE(header->GetZoomControl().IsActiveView());
    EXPECT_TRUE(header->GetFitButton().IsActiveView());
    EXPECT_TRUE(header->GetTransportView()->IsActiveView());
    EXPECT_TRUE(freeze.IsActiveView());
    EXPECT_FALSE(header->GetDeleteButton().IsActiveView());
    EXPECT_FALSE(freeze.IsEnabled());
    header->SetCoachMarksState(2);
    EXPECT_TRUE(freeze.IsEnabled());
    // Entering the freeze-frame step enables it as well.
    header->SetCoachMarksState(1);
    // Step 1, at which the button was seen disabled, is set again just before, so this does not
    // simply carry on from step 2.
    header->SetCoachMarksState(GE::Steps::LumaKeyTransition::kFreezeFrame);
    EXPECT_TRUE(freeze.IsEnabled());
}

// Each step that points into the header: after the manager left only its
// information window active, the control the step asks the user to use takes
// presses again, and the header's other controls still do not.
TEST_F(FilterViewCoachMarksTest, TheControlAStepPointsAtTakesPressesAndTheOthersDoNot) {
    enum class Control { kTransport, kZoom, kFreeze };
    struct Case {
        std::uint32_t step;
        Control control;
    };
    const Case cases[] = {
        {GE::Steps::GettingStarted::kPlayPauseVideo, Control::kTransport},
        {GE::Steps::Timelapse::kCheckPreview, Control::kTransport},
        {GE::Steps::LumaKeyTransition::kRender, Control::kTransport},
        {GE::Steps::GettingStarted::kHighlightZoom, Control::kZoom},
        {GE::Steps::BounceBack::kFitToScreen, Control::kZoom},
        {GE::Steps::LumaKeyTransition::kFreezeFrame, Control::kFreeze},
    };
    // The transport view comes as a pointer and the loop dereferences it in each case, so a null
    // has to end the test here.
    ASSERT_NE(header->GetTransportView(), nullptr);
    for (const Case& c : cases) {
        scene.Start(c.step);
        // Empties the set after the scene has started the step, so that the information window
        // added below is its sole member when the header takes the step.
        Tuvex::ActiveView::ClearActiveViews();
        Tuvex::WindowImpl info;  // the information window, alone in the set
        Tuvex::ActiveView::AddActiveView(&info);
        header->SetCoachMarksState(c.step);
        // Asks the play button, a child of the transport bar, whether it is active through its
        // tree; that is what decides for a control inside the bar.
        EXPECT_EQ(header->GetTransportView()->GetPlayButton().IsActiveInTree(), c.control == Control::kTransport)
            << c.step;
        EXPECT_EQ(header->GetZoomControl().IsActiveInTree(), c.control == Control::kZoom) << c.step;
        EXPECT_EQ(header->GetFreezeButton().IsActiveInTree(), c.control == Control::kFreeze) << c.step;
        EXPECT_FALSE(header->GetDeleteButton().IsActiveInTree()) << c.step;
        header->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
        // The information window was added by address and is destroyed at the end of this pass, so
        // the set is emptied while it still exists.
        Tuvex::ActiveView::ClearActiveViews();
    }
}

// Both ways of showing the highlight are tried for both steps. The rectangles already reach 3
// above the slider, so the expected tip, 2 higher still, is 5 above it. For the zoom step it is
// centred: x 100 and width 81 give 281 / 2 = 140. For the fit step it is 12 from the band's left
// edge on entry but 5 on an update.
TEST_F(FilterViewCoachMarksTest, ZoomStepsPlaceTheArrowAboveTheZoomControl) {
    scene.Start(GE::Steps::GettingStarted::kHighlightZoom);
    const Tuvex::Rect zr = ZoomOnScreen(false);
    const Tuvex::Rect band = ZoomOnScreen(true);
    struct Case {
        bool update;
        std::uint32_t step;
        Tuvex::Point expected;
    };
    const Case cases[] = {
        {false, GE::Steps::GettingStarted::kHighlightZoom, {(2 * zr.x + zr.width) / 2, zr.y - 2}},
        {false, GE::Steps::BounceBack::kFitToScreen, {band.x + 12, band.y - 2}},
        {true, GE::Steps::BounceBack::kFitToScreen, {band.x + 5, band.y - 2}},
        {true, GE::Steps::GettingStarted::kHighlightZoom, {(2 * zr.x + zr.width) / 2, zr.y - 2}},
    };
    for (const Case& c : cases) {
        // Hides the arrow and unlights the slider, so that each case has to bring them back itself
        // instead of passing on what the previous one left.
        scene.arrow->HideArrowWindow();
        header->GetZoomControl().SetPaintHighlight(false);
        if (c.update) header->UpdateCoachMarksHighlight(c.step);
        else header->SetCoachMarksState(c.step);
        EXPECT_TRUE(scene.arrow->IsArrowVisible()) << c.step;
        EXPECT_EQ(scene.ArrowPoint(), c.expected) << c.step << " update " << c.update;
        // Fit to timeline lights its button, where the arrow's tip is.
        const bool fit = c.step == GE::Steps::BounceBack::kFitToScreen;
        EXPECT_EQ(header->GetFitButton().IsPaintHighlight(), fit) << c.step;
        if (fit) {
            Tuvex::Rect button = header->GetFitButton().GetBounds();
            header->ClientToScreen(button);
            // Compares x alone, as a half-open range: the button's first column counts, the one
            // just past its right edge does not.
            EXPECT_GE(c.expected.x, button.x) << c.step;
            EXPECT_LT(c.expected.x, button.x + button.width) << c.step;
        } else {
            EXPECT_TRUE(header->GetZoomControl().IsPaintHighlight()) << c.step;
        }
        // The top of the loop unlights only the slider. The fourth case expects the fit button
        // unlit, right after the third has lit it.
        header->GetFitButton().SetPaintHighlight(false);
    }
    // Only next and back end the zoom highlight.
    header->ProcessCoachMarksState(GE::Steps::GettingStarted::kHighlightZoom, GE::GEWorkflowMove(2));
    // The loop's last case left the slider lit, so this shows that move value 2 did not touch it.
    EXPECT_TRUE(header->GetZoomControl().IsPaintHighlight());
    header->ProcessCoachMarksState(GE::Steps::GettingStarted::kHighlightZoom, GE::kGEWorkflowMoveBack);
    EXPECT_FALSE(header->GetZoomControl().IsPaintHighlight());
}

// Fit to Visible Timeline finishes the step that asks for it, and only that.
TEST_F(FilterViewCoachMarksTest, FitToVisibleTimelineFinishesTheFitStep) {
    for (const std::uint32_t step : {GE::Steps::BounceBack::kFitToScreen, GE::Steps::GettingStarted::kHighlightZoom}) {
        scene.Start(step);
        header->SetCoachMarksState(step);
        // Open again if a manager before this test's disposed of it.
        qelcore::messaging::RegisterStation(GE::GetGEManagerStation());
        // A new catcher for each step starts its count at zero.
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        EXPECT_TRUE(header->ObeyCommand(Tuvex::Command(kCmdFilterViewFitTimeline)));
        // The message is counted after the loop has run, as it need not arrive within ObeyCommand,
        // which returns true for both steps.
        Tuvex::Testing::Loop::AdvanceBy(clock, 1);
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), step == GE::Steps::BounceBack::kFitToScreen ? 1u : 0u)
            << step;
        header->ProcessCoachMarksState(step, GE::kGEWorkflowMoveNext);
    }
}

TEST_F(FilterViewCoachMarksTest, ASplitterDragEndingInStep1856CentresTheArrow) {
    scene.Start(GE::Steps::BounceBack::kFitToScreen);
    header->SetCoachMarksState(GE::Steps::BounceBack::kFitToScreen);
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ViewContainerResizingStartMessage());
    EXPECT_FALSE(scene.arrow->IsArrowVisible());
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ViewContainerResizingEndMessage());
    // Measured after the resize has ended. The tip is now over the middle of the slider, not at
    // the 12 or 5 from the band's left edge that entering or updating this same step gives.
    const Tuvex::Rect zr = ZoomOnScreen(false);
    ASSERT_TRUE(scene.arrow->IsArrowVisible());
    EXPECT_EQ(scene.ArrowPoint(), Tuvex::Point((2 * zr.x + zr.width) / 2, zr.y - 2));
}

TEST_F(FilterViewCoachMarksTest, LeavingTheFreezeStepEitherWayFreezesTheFrame) {
    for (GE::GEWorkflowMove move : {GE::kGEWorkflowMoveNext, GE::kGEWorkflowMoveBack}) {
        scene.Start(GE::Steps::LumaKeyTransition::kFreezeFrame);
        header->SetCoachMarksState(GE::Steps::LumaKeyTransition::kFreezeFrame);
        EXPECT_TRUE(header->IsPaintHighlight());
        // Cleared after the step is entered, so that the list compared below holds just what
        // leaving it posts.
        Tuvex::Testing::ClearPostedCommands();
        header->ProcessCoachMarksState(GE::Steps::LumaKeyTransition::kFreezeFrame, move);
        EXPECT_FALSE(header->IsPaintHighlight());
        EXPECT_EQ(Posted(), std::vector<Tuvex::CommandID>{WSP::kCmdFreezeFrame}) << move;
        EXPECT_FALSE(scene.arrow->IsArrowVisible());
    }
}

TEST_F(FilterViewCoachMarksTest, TheFreezeFrameBlinksThroughItsOpacitiesAndPlacesTheArrowOnce) {
    scene.Start(GE::Steps::LumaKeyTransition::kFreezeFrame);
    header->SetCoachMarksState(GE::Steps::LumaKeyTransition::kFreezeFrame);
    const Tuvex::Rect freeze = header->GetFreezeButton().GetBounds();
    const Tuvex::Rect client = header->ClientRect();
    // Centred over the button but 4 above the header's client area, not above the button: x 600
    // and width 31 give (31 + 1200) / 2 = 615.
    Tuvex::Point point((freeze.width + 2 * freeze.x) / 2, client.y - 4);
    header->ClientToScreen(point);

    Tuvex::Testing::DrawRecorder recorder;
    std::vector<float> opacities;
    // The blink table has 12 phases, so 14 ticks run past its end and show that it starts over.
    for (int tick = 0; tick < 14; ++tick) {
        Tuvex::Testing::Loop::AdvanceBy(clock, 70);
        const auto frames = recorder.Ops(DrawOpKind::kFrameRect);
        for (const auto& frame : frames)
            if (frame.color == Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks)) {
                // The frame stands 2 outside the button at left and right, but takes its height
                // from the header. Its top comes from the header's bounds in the window: created
                // at y 100, it gives 98.
                EXPECT_EQ(frame.rect, Tuvex::Rect(freeze.x - 2, header->GetBounds().y - 2, freeze.width + 4,
                                                  client.height + 4));
                opacities.push_back(frame.opacity);
            }
        // Without this the next tick would read the same frames again and add their opacities
        // twice.
        recorder.Clear();
        if (tick == 0) {
            ASSERT_TRUE(scene.arrow->IsArrowVisible());
            EXPECT_EQ(scene.ArrowPoint(), point);
            // Moved away by someone else: later blinks leave it alone.
            scene.arrow->PositionArrowWindow({300, 200}, GE::kArrowDown, false);
        }
    }
    // Guards the indexing below. Extra paints are allowed, and only the first 14 are compared:
    // entries 12 and 13 must match phases 0 and 1.
    ASSERT_GE(opacities.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_FLOAT_EQ(opacities[i], kBlinkTable[i % 12]) << i;
    EXPECT_EQ(scene.ArrowPoint(), Tuvex::Point(300, 200));
}

TEST_F(FilterViewCoachMarksTest, TheBlinkFrameIsDrawnInTheGuidanceColour) {
    scene.Start(GE::Steps::LumaKeyTransition::kFreezeFrame);
    header->SetCoachMarksState(GE::Steps::LumaKeyTransition::kFreezeFrame);
    const Tuvex::Rect freeze = header->GetFreezeButton().GetBounds();
    // The seventh paint draws the palest phase, 0.6.
    Tuvex::Testing::DrawRecorder recorder;
    // The blink's frames, among the buttons' own.
    auto frames = [&] {
        std::vector<Tuvex::Testing::DrawOp> blinks;
        for (const auto& op : recorder.Ops(DrawOpKind::kFrameRect))
            if (op.color == Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks)) blinks.push_back(op);
        return blinks;
    };
    while (frames().size() < 6) Tuvex::Testing::Loop::AdvanceBy(clock, 70);
    // The loop could overshoot if one advance painted twice; the snapshot would then show another
    // phase.
    ASSERT_EQ(frames().size(), 6u);
    // The snapshot repaints, so it is that seventh paint.
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(scene.main);
    ASSERT_EQ(frames().size(), 7u);
    EXPECT_FLOAT_EQ(frames().back().opacity, 0.6f);
    // Writes a picture for viewing only when the variable is set; the checks do not depend on it.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/header_blink.png");
    const float s = Tuvex::GetScaleFactor();
    const Tuvex::Color mark = Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks);
    const Tuvex::Color strip(219, 219, 219);
    // Samples the frame's left edge, in its second column since it starts at freeze.x - 2, and 22
    // down, away from the corners. Adding 0.5 aims at the middle of a unit before scaling to
    // pixels: x 599 at scale 1.5 gives 899.25, so pixel 899.
    const Tuvex::Color seen = shot.At(int((freeze.x - 1 + 0.5f) * s), int((header->GetBounds().y + 22 + 0.5f) * s));
    // The mark at opacity 0.6 over the strip's grey, rounded by the added 0.5. A channel of 100
    // over 219 gives 60 + 87.6, so 148. The checks allow 3 either way.
    auto blend = [](int a, int b) { return int(a * 0.6f + b * 0.4f + 0.5f); };
    EXPECT_NEAR(seen.red, blend(mark.red, strip.red), 3);
    EXPECT_NEAR(seen.green, blend(mark.green, strip.green), 3);
    EXPECT_NEAR(seen.blue, blend(mark.blue, strip.blue), 3);
}

}  // namespace
}  // namespace WCV
