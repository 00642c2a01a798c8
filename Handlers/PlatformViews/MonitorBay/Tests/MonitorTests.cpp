// The monitor on the headless desktop: the active sequence's frame fitted
// into the picture, following play, frame steps and scrubbing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "Captionsmith/Captions.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "DravoMedia/Media.h"
#include "Dravo/Stations.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Tesk/Player.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "CoachMarks/GEStepIDs.h"
#include "BaySupport/ColourPick.h"
#include "BaySupport/FrameFit.h"
#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/ActiveView.h"
#include "CoachMarks/GEMessages.h"
#include "MonitorBay/MonitorCommandIDs.h"
#include "MonitorBay/MonitorControls.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Varn/FilterModules.h"
#include "MonitorBay/MonitorView.h"
#include "MonitorBay/FrameBox.h"
#include "MonitorBay/FrameHandles.h"
#include "MonitorBay/FrameTarget.h"
#include "BE/IComponent.h"
#include "Dravo/EffectsMaskActions.h"
#include "Varn/EffectMaskParams.h"
#include "Varn/FilterParams.h"
#include "Varn/MatchNames.h"
#include <algorithm>
#include <string>
#include <string_view>
#include "SharedPanes/TransportView.h"
#include "Tuvex/Application.h"
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace MonitorBay {
namespace {

using qelmediatypes::TickTime;

TEST(FrameFit, KeepsTheShownShapeCentredInTheArea) {
    struct Case {
        Tuvex::Rect area;
        int width, height;
        qelmediatypes::PixelAspectRatio pixelAspect;
        Tuvex::Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 400, 300}, 1280, 720, {1, 1}, {0, 37, 400, 225}},       // letterboxed
        {{0, 0, 400, 100}, 1280, 720, {1, 1}, {111, 0, 178, 100}},      // pillarboxed
        {{10, 20, 320, 240}, 320, 240, {1, 1}, {10, 20, 320, 240}},     // exact
        {{0, 0, 352, 240}, 352, 240, {10, 11}, {16, 0, 320, 240}},      // narrow pixels shown narrower
        {{0, 0, 200, 100}, 720, 480, {32, 27}, {11, 0, 178, 100}},      // wide pixels shown wider
        {{0, 0, 0, 100}, 1280, 720, {1, 1}, {0, 50, 0, 0}},             // no area
        {{0, 0, 100, 100}, 0, 720, {1, 1}, {50, 50, 0, 0}},             // no frame
        {{0, 0, 100, 100}, 1280, 720, {1, 0}, {50, 50, 0, 0}},          // no aspect
        {{0, 0, 100, 100}, 2000000000, 1, {2000000000, 1}, {0, 49, 100, 1}},  // products past 32 bits
    };
    for (const auto& c : cases) {
        const Tuvex::Rect fitted = BaySupport::FitFrame(c.area, c.width, c.height, c.pixelAspect);
        EXPECT_EQ(fitted, c.expected) << c.width << "x" << c.height << " in " << c.area.width << "x" << c.area.height;
    }
}

class MonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        BE::MediaDescription clip;
        ASSERT_EQ(Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), clip),
                  Dravo::Media::kMedia_OK);
        mBuilder.SetMedia("s", clip);
        mBuilder.Add("V1: s[0,2)");
        Dravo::SetProject(mBuilder.Project());
        Dravo::SetActiveSequence(mBuilder.Sequence());
    }
    void TearDown() override {
        if (mWindow && mWindow->IsCreated()) mWindow->Destroy();
        mView.Reset();
        Tesk::SequencePlayer::ReleaseAll();
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
        Tuvex::Testing::EventDriver::Reset();
    }
    MonitorView& Open(const Tuvex::Rect& screen = {50, 50, 400, 340}) {
        mView = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(WSP::kMonitorClassID);
        EXPECT_TRUE(mView);
        mView->Init(nullptr);
        mWindow = dynamic_cast<MonitorView*>(mView->GetView());
        EXPECT_NE(mWindow, nullptr);
        mWindow->CreateTopLevel("Monitor", screen);
        mWindow->Show();
        return *mWindow;
    }
    Tuvex::PixelBuffer Pixels() { return Tuvex::Testing::Desktop::Get().SnapshotWindow(*mWindow); }
    // The pixel at the frame's point (fractions of its width and height).
    Tuvex::Color FramePixel(const Tuvex::PixelBuffer& pixels, double fx, double fy) {
        Tuvex::Rect frame = mWindow->GetPicture().GetFrameRect();
        const Tuvex::Rect picture = mWindow->GetPicture().ClientRect(true);
        return pixels.At(picture.x + frame.x + int(frame.width * fx), picture.y + frame.y + int(frame.height * fy));
    }
    void Advance(int milliseconds) {
        Tuvex::Testing::Loop::AdvanceBy(mClock, milliseconds);
        Tuvex::Testing::Loop::RunUntilIdle();
    }

    qelcore::testing::FakeClock mClock;
    BE::Testing::ProjectBuilder mBuilder;
    qelcore::classref::InterfaceRef<WSP::IWSPView> mView;
    MonitorView* mWindow = nullptr;
};

bool IsBlack(const Tuvex::Color& c) { return c.red < 8 && c.green < 8 && c.blue < 8; }
bool Differs(const Tuvex::Color& a, const Tuvex::Color& b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 24;
}

TEST_F(MonitorTest, ShowsTheActiveSequencesFrameFittedWithBlackBars) {
    MonitorView& monitor = Open();
    EXPECT_EQ(monitor.GetSequence(), mBuilder.Sequence());
    ASSERT_TRUE(monitor.GetPlayer());
    const Tuvex::Rect picture = monitor.GetPicture().ClientRect(true);
    const Tuvex::Rect frame = monitor.GetPicture().GetFrameRect();
    ASSERT_GT(frame.width, 0);
    const auto pixels = Pixels();
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(pixels.WritePNG(::testing::TempDir() + "monitor.png"));
    }
    // Bars on the frame's short sides are black; the clip's pattern fills the frame.
    if (frame.y > 2) {
        EXPECT_TRUE(IsBlack(pixels.At(picture.x + picture.width / 2, picture.y + frame.y / 2)));
    }
    if (frame.x > 2) {
        EXPECT_TRUE(IsBlack(pixels.At(picture.x + frame.x / 2, picture.y + picture.height / 2)));
    }
    int lit = 0;
    for (double f : {0.25, 0.5, 0.75})
        if (!IsBlack(FramePixel(pixels, f, f))) ++lit;
    EXPECT_GE(lit, 2);
    // The controls the guided edits point at are there by name.
    for (const char* name : {kControl_Picture, kControl_PlayButton, kControl_StepBackButton, kControl_StepForwardButton,
                             kControl_Scrubber, kControl_TimeLabel})
        EXPECT_NE(GE::FindNamedControl(monitor, name), nullptr) << name;
}

// The guided steps told to the monitor: the picture, or the box of the
// overlay or mask at the playhead, is lit at the steps that point at it and
// goes out at any other, on leaving and at the end; a step keeps the
// monitor usable beside the guided edit's window.
TEST_F(MonitorTest, GuidedStepsLightThePictureOrTheBoxOverIt) {
    namespace Steps = GE::Steps;
    MonitorView& monitor = Open();
    struct Call {
        const char* what;
        std::function<void(WSP::IWSPView&)> call;
        const char* lit;  // null: nothing
    };
    const Call calls[] = {
        {"the overlay step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kHighlightMonitor); }, kControl_Picture},
        {"a step it has no mark for", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kPipDuration); }, nullptr},
        {"the move step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kMovePip); }, kControl_FrameHandles},
        {"repointed", [](WSP::IWSPView& v) { v.UpdateCoachMarksHighlight(Steps::AddPip::kMovePip); }, kControl_FrameHandles},
        {"left", [](WSP::IWSPView& v) { v.ProcessCoachMarksState(Steps::AddPip::kMovePip, GE::kGEWorkflowMoveNext); }, nullptr},
        {"repointing a step left", [](WSP::IWSPView& v) { v.UpdateCoachMarksHighlight(Steps::AddPip::kMovePip); }, nullptr},
        {"the size step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kSizePip); }, kControl_FrameHandles},
        {"the mask step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::EffectMask::kAdjustMask); }, kControl_FrameHandles},
        {"the photo's resize step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::SkyReplacement::kResizeImage); }, kControl_FrameHandles},
        {"the end", [](WSP::IWSPView& v) { v.EndCoachMarksState(); }, nullptr},
    };
    for (const Call& c : calls) {
        c.call(*mView);
        EXPECT_EQ(monitor.GetGuidedMarks().GetLit(), c.lit ? c.lit : "") << c.what;
        EXPECT_EQ(monitor.GetPicture().IsPaintHighlight(), c.lit == kControl_Picture) << c.what;
        EXPECT_EQ(monitor.GetFrameHandles().IsPaintHighlight(), c.lit == kControl_FrameHandles) << c.what;
    }
    // Told a step, the monitor takes clicks while a guided edit limits them.
    mView->SetCoachMarksState(GE::Steps::kGuidedEditsStarted);
    EXPECT_TRUE(Tuvex::ActiveView::IsActiveViewRegistered(&monitor));
    mView->SetCoachMarksState(GE::Steps::kGuidedEditsEnded);
    EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(&monitor));
}

TEST(FrameBoxDrag, AnOverlayScalesAboutTheOppositeCornerAndAMaskKeepsInsideTheFrame) {
    struct Case {
        const char* what;
        bool mask;
        FrameBox box;
        Grip grip;
        double dx, dy;
        FrameBox expected;
    };
    const FrameBox full{0, 0, 100, 100}, mid{25, 25, 75, 75};
    const Case cases[] = {
        {"overlay moved, off the frame too", false, full, Grip::kMove, 10, -20, {10, -20, 110, 80}},
        {"overlay's bottom right pulled in", false, full, Grip::kBottomRight, -50, -50, {0, 0, 50, 50}},
        {"overlay's top left pulled in: the bottom right stays", false, full, Grip::kTopLeft, 20, 40, {30, 30, 100, 100}},
        {"overlay's corner dragged along a side: half the travel", false, mid, Grip::kTopRight, 20, 0, {25, 15, 85, 75}},
        {"overlay no smaller than its least", false, mid, Grip::kBottomRight, -90, -90, {25, 25, 30, 30}},
        {"overlay no larger than its most", false, full, Grip::kBottomRight, 300, 300, {0, 0, 200, 200}},
        {"mask moved stays whole in the frame", true, mid, Grip::kMove, 40, -40, {50, 0, 100, 50}},
        {"mask's corner moves alone", true, mid, Grip::kTopLeft, -5, 10, {20, 35, 75, 75}},
        {"mask's corner stops short of the opposite one", true, mid, Grip::kBottomRight, -80, -80, {25, 25, 27, 27}},
        {"mask's corner stays in the frame", true, mid, Grip::kTopRight, 60, -60, {25, 0, 100, 75}},
        {"nothing held", false, mid, Grip::kNone, 10, 10, mid},
    };
    for (const Case& c : cases) {
        const FrameBox got = c.mask ? DragMask(c.box, c.grip, c.dx, c.dy) : DragOverlay(c.box, c.grip, c.dx, c.dy);
        EXPECT_EQ(got, c.expected) << c.what << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    // A corner within reach of its handle is taken before the inside.
    const Tuvex::Rect box(10, 10, 100, 50);
    EXPECT_EQ(GripAt(box, {13, 7}, 4), Grip::kTopLeft);
    EXPECT_EQ(GripAt(box, {112, 8}, 4), Grip::kTopRight);
    EXPECT_EQ(GripAt(box, {107, 58}, 4), Grip::kBottomRight);
    EXPECT_EQ(GripAt(box, {9, 63}, 4), Grip::kBottomLeft);
    EXPECT_EQ(GripAt(box, {60, 30}, 4), Grip::kMove);
    EXPECT_EQ(GripAt(box, {4, 30}, 4), Grip::kNone);
}

// A drag on the monitor's picture, from and to points of the frame (percent
// of its width and height; 100 is taken a pixel inside).
class FrameDragTest : public MonitorTest {
protected:
    Tuvex::Point At(double fx, double fy) {
        const Tuvex::Rect frame = mWindow->GetPicture().GetFrameRect();
        Tuvex::Point p(frame.x + std::min(frame.width - 2, int(frame.width * fx / 100)),
                       frame.y + std::min(frame.height - 2, int(frame.height * fy / 100)));
        mWindow->GetPicture().ClientToScreen(p);
        return p;
    }
    void Drag(const Tuvex::Point& from, const Tuvex::Point& to) {
        Tuvex::Testing::EventDriver::MouseDown(from);
        Tuvex::Testing::EventDriver::MouseMove(to, Tuvex::kKeyModLeftButton);
        Tuvex::Testing::EventDriver::MouseUp(to);
        Advance(10);
        qelcore::threads::PumpMainThreadQueue();
    }
    static float Param(const BE::Ref<BE::ITrackItem>& item, std::u16string_view matchName, std::u16string_view name) {
        const BE::Ref<BE::IComponentOwner> owner{item};
        for (const auto& component : owner->GetComponentChain()->GetComponents())
            if (component->GetMatchName() == matchName)
                if (const auto param = component->FindParam(qelcore::utility::PlatformString(name)))
                    return param->GetValueAt(TickTime(0));
        return -1000.0f;
    }
    bool UndoOnce() {
        const bool undone = Dravo::Undo();
        Advance(10);
        qelcore::threads::PumpMainThreadQueue();
        return undone;
    }
};

void ExpectBox(const FrameBox& got, const FrameBox& expected, const char* what) {
    // A pixel of the frame is a fraction of a percent.
    EXPECT_NEAR(got.left, expected.left, 1.5) << what;
    EXPECT_NEAR(got.top, expected.top, 1.5) << what;
    EXPECT_NEAR(got.right, expected.right, 1.5) << what;
    EXPECT_NEAR(got.bottom, expected.bottom, 1.5) << what;
}

// The overlay at the playhead shows its box with handles: a drag of a
// corner scales it about the opposite corner and a drag inside moves it
// (its Motion), each one undo step, and the picture shows it there. At the
// photo's resize step a drag is reported to the guided edit.
TEST_F(FrameDragTest, TheOverlaysBoxScalesAndMovesItAsOneUndoStepEach) {
    namespace Steps = GE::Steps;
    mBuilder.Add("V2: o[0,2)");
    MonitorView& monitor = Open();
    const FrameHandles& handles = monitor.GetFrameHandles();
    ASSERT_EQ(handles.GetKind(), FrameTarget::Kind::kOverlay);
    EXPECT_EQ(handles.GetBox(), (FrameBox{0, 0, 100, 100}));
    const auto overlayColour = FramePixel(Pixels(), 0.75, 0.75);
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    mView->SetCoachMarksState(Steps::SkyReplacement::kResizeImage);

    Drag(At(100, 100), At(50, 50));
    ExpectBox(handles.GetBox(), {0, 0, 50, 50}, "scaled");
    const auto overlay = mBuilder.Item("o");
    EXPECT_NEAR(Param(overlay, Varn::kMatchnameMotion, Varn::kMotionScale), 50, 1.5);
    EXPECT_NEAR(Param(overlay, Varn::kMatchnameMotion, Varn::kMotionPositionX), 25, 1.5);
    EXPECT_NEAR(Param(overlay, Varn::kMatchnameMotion, Varn::kMotionPositionY), 25, 1.5);
    EXPECT_EQ(reports.Count<GE::GEUpdateInfoPanelMessage>(), 1u);
    const auto scaled = Pixels();
    EXPECT_FALSE(Differs(FramePixel(scaled, 0.2, 0.2), overlayColour));
    EXPECT_TRUE(Differs(FramePixel(scaled, 0.75, 0.75), overlayColour));
    // The box's handles: white squares on its corners, drawn over the picture.
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(scaled.WritePNG(::testing::TempDir() + "monitor-overlay-handles.png"));
    }
    const double side = handles.GetBox().right / 100.0;
    for (const double f : {0.0, side}) {
        const auto handle = FramePixel(scaled, side, f);
        EXPECT_TRUE(handle.red > 230 && handle.green > 230 && handle.blue > 230) << "no handle at " << side << "," << f;
    }

    mView->SetCoachMarksState(Steps::AddPip::kMovePip);
    Drag(At(25, 25), At(75, 75));
    ExpectBox(handles.GetBox(), {50, 50, 100, 100}, "moved");
    EXPECT_NEAR(Param(overlay, Varn::kMatchnameMotion, Varn::kMotionPositionX), 75, 1.5);
    EXPECT_EQ(reports.Count<GE::GEUpdateInfoPanelMessage>(), 1u);
    const auto moved = Pixels();
    EXPECT_TRUE(Differs(FramePixel(moved, 0.2, 0.2), overlayColour));
    EXPECT_FALSE(Differs(FramePixel(moved, 0.8, 0.8), overlayColour));

    // Outside the box a press takes nothing.
    Drag(At(10, 10), At(40, 40));
    ExpectBox(handles.GetBox(), {50, 50, 100, 100}, "pressed outside");

    ASSERT_TRUE(UndoOnce());
    ExpectBox(handles.GetBox(), {0, 0, 50, 50}, "move undone");
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(handles.GetBox(), (FrameBox{0, 0, 100, 100}));
    EXPECT_FALSE(UndoOnce());
    mView->EndCoachMarksState();
}

// An effects mask shows its rectangle: each corner moves alone and the
// whole keeps inside the frame, one undo step a drag. Without an overlay or
// mask at the playhead the handles lie over the frame and hold nothing.
TEST_F(FrameDragTest, TheEffectsMasksRectangleIsDraggedByItsCornersAndInside) {
    ASSERT_TRUE(Dravo::EffectsMask::ApplyEffectsMask(mBuilder.Sequence(), mBuilder.Item("s")));
    MonitorView& monitor = Open();
    const FrameHandles& handles = monitor.GetFrameHandles();
    ASSERT_EQ(handles.GetKind(), FrameTarget::Kind::kMask);
    EXPECT_EQ(handles.GetBox(), (FrameBox{25, 25, 75, 75}));

    Drag(At(25, 25), At(10, 40));
    ExpectBox(handles.GetBox(), {10, 40, 75, 75}, "corner");
    const auto mask = FrameTarget::At(mBuilder.Sequence(), TickTime(0)).GetItem();
    EXPECT_NEAR(Param(mask, Varn::kMatchnameEffectMasking, Varn::kMaskLeft), 10, 1.5);
    EXPECT_NEAR(Param(mask, Varn::kMatchnameEffectMasking, Varn::kMaskTop), 40, 1.5);
    Drag(At(50, 60), At(95, 60));
    ExpectBox(handles.GetBox(), {35, 40, 100, 75}, "moved to the frame's edge");

    ASSERT_TRUE(UndoOnce());
    ExpectBox(handles.GetBox(), {10, 40, 75, 75}, "move undone");
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(handles.GetBox(), (FrameBox{25, 25, 75, 75}));
    ASSERT_TRUE(UndoOnce());  // the mask itself
    EXPECT_EQ(handles.GetKind(), FrameTarget::Kind::kNone);
    EXPECT_EQ(handles.GetBounds(), monitor.GetPicture().GetFrameRect());
    const std::string before = BE::Testing::Describe(mBuilder.Sequence());
    Drag(At(50, 50), At(70, 70));
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
    EXPECT_FALSE(UndoOnce());
}

// An eye dropper's pick: asked for, the monitor hides the overlay's box so
// that the whole picture takes the press, answers the next press on the
// frame with the colour shown there, once, and shows the box again; the
// press changes nothing in the sequence. Off the frame a press answers
// nothing and the pick stays armed.
TEST_F(FrameDragTest, AnEyeDroppersPickAnswersWithTheColourShownWherePressed) {
    mBuilder.Add("V2: o[0,2)");
    MonitorView& monitor = Open();
    Drag(At(100, 100), At(50, 50));
    const FrameHandles& handles = monitor.GetFrameHandles();
    ASSERT_EQ(handles.GetKind(), FrameTarget::Kind::kOverlay);
    const std::string before = BE::Testing::Describe(mBuilder.Sequence());
    const auto shown = Pixels();
    qelcore::testing::MessageCatcher picks(WSP::kStation_Workspace);

    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, BaySupport::ColourPickWantedMessage());
    EXPECT_FALSE(handles.IsVisible()) << "the box stays over the picture while picking";
    const Tuvex::Rect frame = monitor.GetPicture().GetFrameRect();
    if (frame.y > 2) {
        Tuvex::Point bar(frame.x + frame.width / 2, frame.y / 2);
        monitor.GetPicture().ClientToScreen(bar);
        Tuvex::Testing::EventDriver::Click(bar);
        EXPECT_EQ(picks.Count<BaySupport::ColourPickedMessage>(), 0u) << "a press off the frame picked";
    }
    // Inside the overlay's box (top left quarter), then outside it.
    for (const auto& [fx, fy] : {std::pair{20.0, 20.0}, std::pair{80.0, 80.0}}) {
        if (fx > 50) qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, BaySupport::ColourPickWantedMessage());
        Tuvex::Testing::EventDriver::Click(At(fx, fy));
        Advance(10);
        const auto* picked = picks.Last<BaySupport::ColourPickedMessage>();
        ASSERT_NE(picked, nullptr) << fx;
        const Tuvex::Color want = FramePixel(shown, fx / 100, fy / 100);
        const std::uint32_t rgb = picked->GetRGB();
        EXPECT_NEAR(int(rgb >> 16 & 0xFF), want.red, 2) << fx;
        EXPECT_NEAR(int(rgb >> 8 & 0xFF), want.green, 2) << fx;
        EXPECT_NEAR(int(rgb & 0xFF), want.blue, 2) << fx;
        EXPECT_TRUE(handles.IsVisible()) << "the box did not come back";
    }
    EXPECT_EQ(picks.Count<BaySupport::ColourPickedMessage>(), 2u);
    // Without an ask a press picks nothing again.
    Tuvex::Testing::EventDriver::Click(At(80, 80));
    EXPECT_EQ(picks.Count<BaySupport::ColourPickedMessage>(), 2u);
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
}

// What is dropped on the picture: a clip goes over the picture from the
// playhead once its menu's Picture in Picture is picked (at half the
// frame's size, ending with the clip under it), an effect onto the clip
// shown, each one undo step; the picture-in-picture step hears the menu
// open and close unpicked and is reported done, the effect steps get their
// drop report.
TEST_F(MonitorTest, DropsOnThePictureGoOverItOrOntoTheClipShownAndReportTheirSteps) {
    namespace Steps = GE::Steps;
    using Tuvex::Testing::DragScript;
    using Tuvex::Testing::PopupMenuScript;
    MonitorView& monitor = Open();
    Tuvex::Rect picture = monitor.GetPicture().GetBounds();
    Tuvex::Point middle(picture.x + picture.width / 2, picture.y + picture.height / 2);
    monitor.ClientToScreen(middle);
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const auto clip = Tesk::Testing::DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {mBuilder.Master("s")});
    const auto effect = Tesk::Testing::DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")});
    const std::string before = BE::Testing::Describe(mBuilder.Sequence());
    const auto drop = [&](const Tesk::Testing::DragPayloadMaker& payload) {
        const auto effectTaken = DragScript::RunOutsideDrag(payload.Make(), DragScript().MoveTo(middle).Drop());
        qelcore::threads::PumpMainThreadQueue();
        return effectTaken;
    };

    const auto options = [&] {
        std::vector<std::uint32_t> states;
        for (const auto& message : reports.Messages())
            if (const auto* update = message->As<GE::GEUpdateInfoPanelMessage>()) states.push_back(update->GetState());
        return states;
    };
    mView->SetCoachMarksState(Steps::AddPip::kHighlightMonitor);
    // The menu dismissed: nothing lands, nothing is done; the step heard the
    // menu open and close.
    PopupMenuScript::Push(0);
    EXPECT_EQ(drop(clip), Tuvex::kDropEffectNone);
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 0u);
    EXPECT_EQ(options(), (std::vector<std::uint32_t>{std::uint32_t(kCommand_PictureInPicture), 0u}));
    // From the playhead at 0.5 s the 2 s clip would run past the clip under
    // it (and the movie's end at 2 s): it ends with it, at half size.
    ASSERT_TRUE(monitor.GetPlayer());
    monitor.GetPlayer()->SetPosition(TickTime::FromSeconds(0.5));
    PopupMenuScript::Push(kCommand_PictureInPicture);
    EXPECT_EQ(drop(clip), Tuvex::kDropEffectCopy);
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), "V1: s[0,2)\nV2: s[0.5,2)^1\nA2: s[0.5,2)^1\n");
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    EXPECT_EQ(options().size(), 3u);
    {
        const auto overlay = mBuilder.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(1)->GetTrackItem(
            BE::kTrackItemType_Clip, TickTime::FromSeconds(1));
        const auto motion = FindClipComponent(overlay, Varn::kMatchnameMotion);
        const auto scale = motion ? motion->FindParam(qelcore::utility::PlatformString(Varn::kMotionScale))
                                  : BE::Ref<BE::IComponentParam>();
        ASSERT_TRUE(scale);
        EXPECT_FLOAT_EQ(scale->GetValueAt(qelmediatypes::kTime_Zero), 50.0f);
    }
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
    // At another step the overlay lands unreported.
    mView->SetCoachMarksState(Steps::AddPip::kMovePip);
    PopupMenuScript::Push(kCommand_PictureInPicture);
    EXPECT_EQ(drop(clip), Tuvex::kDropEffectCopy);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    EXPECT_EQ(options().size(), 3u);
    ASSERT_TRUE(Dravo::Undo());

    mView->SetCoachMarksState(Steps::EffectMask::kOpenEffectsPanel);
    EXPECT_EQ(drop(effect), Tuvex::kDropEffectCopy);
    ASSERT_EQ(reports.Count<GE::GEDragNDropDoneMessage>(), 1u);
    EXPECT_EQ(reports.Last<GE::GEDragNDropDoneMessage>()->GetValue(), 1u);
    EXPECT_TRUE(Dravo::Undo());
    EXPECT_FALSE(Dravo::Undo());
    mView->EndCoachMarksState();
    PopupMenuScript::Clear();
}

// Where a play stops, at the sequence's end, the last frame stays in view.
TEST_F(MonitorTest, ShowsTheLastFrameAtTheEnd) {
    MonitorView& monitor = Open();
    ASSERT_TRUE(monitor.GetPlayer());
    const TickTime end = mBuilder.Sequence()->GetEnd();
    const TickTime last = end.AddFrames(-1, mBuilder.Sequence()->GetVideoFrameRate());
    monitor.GetPlayer()->SetPosition(last);
    Advance(10);
    const auto lastPixels = Pixels();
    monitor.GetPlayer()->SetPosition(end);
    Advance(10);
    ASSERT_EQ(monitor.GetPicture().GetTime(), end);
    const auto endPixels = Pixels();
    for (double f : {0.25, 0.5, 0.75}) {
        EXPECT_FALSE(IsBlack(FramePixel(endPixels, f, f))) << f;
        EXPECT_FALSE(Differs(FramePixel(endPixels, f, f), FramePixel(lastPixels, f, f))) << f;
    }
}

TEST_F(MonitorTest, FollowsPlayFrameStepsAndScrubbing) {
    MonitorView& monitor = Open();
    const auto player = monitor.GetPlayer();
    ASSERT_TRUE(player);
    const auto before = Pixels();
    const Tuvex::PlatformString startTime = monitor.GetTimeLabel().GetString();

    // Play: the button says Pause while playing; half a second on the picture changed.
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_PlayPause)));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(monitor.GetPlayButton().GetText(), u"Pause");
    Advance(500);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(monitor.GetPicture().GetTime(), player->GetCurrentPosition());
    EXPECT_GT(player->GetCurrentPosition(), TickTime::FromSeconds(0.4));
    const auto playing = Pixels();
    bool changed = false;
    for (double f : {0.2, 0.4, 0.6, 0.8})
        changed = changed || Differs(FramePixel(before, f, 0.5), FramePixel(playing, f, 0.5));
    EXPECT_TRUE(changed);
    EXPECT_NE(monitor.GetTimeLabel().GetString(), startTime);
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_PlayPause)));
    Advance(50);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(monitor.GetPlayButton().GetText(), u"Play");

    // Frame steps from the buttons.
    const TickTime stopped = player->GetCurrentPosition();
    const auto rate = mBuilder.Sequence()->GetVideoFrameRate();
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_StepForward)));
    Advance(10);
    EXPECT_EQ(monitor.GetPicture().GetTime(), stopped.AddFrames(1, rate));
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_StepBack)));
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_StepBack)));
    Advance(10);
    EXPECT_EQ(monitor.GetPicture().GetTime(), stopped.AddFrames(-1, rate));

    // Scrubbing: a press and drag on the bar moves the player and tells the storyboard.
    qelcore::testing::MessageCatcher scrubs(Dravo::kStation_MonitorScrubbing);
    ScrubBar& bar = monitor.GetScrubBar();
    Tuvex::Point from(bar.XOf(TickTime::FromSeconds(0.5)), bar.ClientRect().height / 2);
    Tuvex::Point to(bar.XOf(TickTime::FromSeconds(1.5)), from.y);
    bar.ClientToScreen(from);
    bar.ClientToScreen(to);
    Tuvex::Testing::EventDriver::MouseDown(from);
    EXPECT_TRUE(player->IsScrubbing());
    Tuvex::Testing::EventDriver::MouseMove(to, Tuvex::kKeyModLeftButton);
    Tuvex::Testing::EventDriver::MouseUp(to);
    Advance(10);
    EXPECT_FALSE(player->IsScrubbing());
    EXPECT_NEAR(player->GetCurrentPosition().GetSeconds(), 1.5, 0.1);
    EXPECT_EQ(monitor.GetPicture().GetTime(), player->GetCurrentPosition());
    ASSERT_GE(scrubs.Count<Dravo::ScrubbingByMonitor>(), 2u);
    EXPECT_EQ(scrubs.Last<Dravo::ScrubbingByMonitor>()->GetTime(), player->GetCurrentPosition());
}

class ModeApplication : public Tuvex::Application {
public:
    explicit ModeApplication(bool quick) : Tuvex::Application(u"Monitor", 0), mQuick(quick) {}
    bool IsQuickMode() const override { return mQuick; }

private:
    bool mQuick;
};

// During play the monitor's time and the transport bar's time under it say
// the same: whole seconds in the quick workspace, frames in the expert one.
TEST_F(MonitorTest, TheTimeReadsAsTheTransportBarsDoes) {
    const auto rate = mBuilder.Sequence()->GetVideoFrameRate();
    const TickTime position = TickTime::FromSeconds(1).AddFrames(17, rate);
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "expert");
        ModeApplication application(quick);
        MonitorView& monitor = Open();
        ASSERT_TRUE(monitor.GetPlayer());
        monitor.GetPlayer()->SetPosition(position);
        Advance(10);
        const auto text = qelcore::utility::UTF16to8(monitor.GetTimeLabel().GetString());
        if (quick) {
            EXPECT_EQ(text, "00:02");
            EXPECT_EQ(monitor.GetTimeLabel().GetString(), WCV::TransportView::FormatTimeText(position));
        } else {
            EXPECT_EQ(text.size(), 11u) << text;
            EXPECT_EQ(text.substr(text.size() - 5), "01:17") << text;
        }
        mWindow->Destroy();
        mView.Reset();
        mWindow = nullptr;
    }
}

// A caption the storyboard asks for shows over the picture at once.
TEST_F(MonitorTest, ShowsACaptionMadeFromTheStoryboard) {
    MonitorView& monitor = Open();
    const auto before = Pixels();
    const Captionsmith::CaptionRequests requests;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::AddCaptionInStoryrailWithDuration(BE::Testing::Seconds(1)));
    Advance(10);
    const auto after = Pixels();
    const Tuvex::Rect frame = monitor.GetPicture().GetFrameRect();
    int changed = 0;
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x < 20; ++x)
            changed += Differs(FramePixel(before, x / 20.0, y / 20.0), FramePixel(after, x / 20.0, y / 20.0)) ? 1 : 0;
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(after.WritePNG(::testing::TempDir() + "monitor-caption.png"));
    }
    EXPECT_GT(changed, 3) << "the caption's text is not over the " << frame.width << "-pixel picture";
}

TEST_F(MonitorTest, FollowsTheSequenceTheEditorOpensAndClosesAndDecodesOnlyNewFrames) {
    MonitorView& monitor = Open();
    const auto pixels = Pixels();
    const auto renders = monitor.GetPicture().GetFrames().GetRenderCount();
    Pixels();  // the same time and size: nothing decoded again
    EXPECT_EQ(monitor.GetPicture().GetFrames().GetRenderCount(), renders);

    BE::Testing::ProjectBuilder other("V1: A[0,1)");
    Dravo::SetActiveSequence(other.Sequence());
    Advance(10);
    EXPECT_EQ(monitor.GetSequence(), other.Sequence());
    Dravo::SetProject({});
    Advance(10);
    EXPECT_FALSE(monitor.GetSequence());
    EXPECT_FALSE(monitor.GetPlayer());
    // Without a sequence the picture is black and the buttons do nothing.
    const auto empty = Pixels();
    EXPECT_TRUE(IsBlack(FramePixel(empty, 0.5, 0.5)));
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_PlayPause)));
    EXPECT_TRUE(monitor.ObeyCommand(Tuvex::Command(kCommand_StepForward)));
}

}  // namespace
}  // namespace MonitorBay
