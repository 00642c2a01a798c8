// The monitor on the headless desktop: the active sequence's frame fitted
// into the picture, following play, frame steps and scrubbing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "BE/Testing/ModelTesting.h"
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
#include "Workspace/IWSPView.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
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

// The guided steps told to the monitor: the picture is lit at those that
// point at it and goes out at any other, on leaving and at the end; a step
// keeps the monitor usable beside the guided edit's window.
TEST_F(MonitorTest, GuidedStepsLightThePicture) {
    namespace Steps = GE::Steps;
    MonitorView& monitor = Open();
    const auto& picture = monitor.GetPicture();
    struct Call {
        const char* what;
        std::function<void(WSP::IWSPView&)> call;
        bool lit;
    };
    const Call calls[] = {
        {"the overlay step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kHighlightMonitor); }, true},
        {"a step it has no mark for", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kPipDuration); }, false},
        {"the move step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::AddPip::kMovePip); }, true},
        {"repointed", [](WSP::IWSPView& v) { v.UpdateCoachMarksHighlight(Steps::AddPip::kMovePip); }, true},
        {"left", [](WSP::IWSPView& v) { v.ProcessCoachMarksState(Steps::AddPip::kMovePip, GE::kGEWorkflowMoveNext); }, false},
        {"repointing a step left", [](WSP::IWSPView& v) { v.UpdateCoachMarksHighlight(Steps::AddPip::kMovePip); }, false},
        {"the mask step", [](WSP::IWSPView& v) { v.SetCoachMarksState(Steps::EffectMask::kAdjustMask); }, true},
        {"the end", [](WSP::IWSPView& v) { v.EndCoachMarksState(); }, false},
    };
    for (const Call& c : calls) {
        c.call(*mView);
        EXPECT_EQ(picture.IsPaintHighlight(), c.lit) << c.what;
        EXPECT_EQ(monitor.GetGuidedMarks().GetLit().empty(), !c.lit) << c.what;
    }
    // Told a step, the monitor takes clicks while a guided edit limits them.
    mView->SetCoachMarksState(GE::Steps::kGuidedEditsStarted);
    EXPECT_TRUE(Tuvex::ActiveView::IsActiveViewRegistered(&monitor));
    mView->SetCoachMarksState(GE::Steps::kGuidedEditsEnded);
    EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(&monitor));
}

// What is dropped on the picture: a clip goes over the picture from the
// playhead once its menu's Picture in Picture is picked, an effect onto the
// clip shown, each one undo step; the picture-in-picture step is reported
// done and the effect steps get their drop report.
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

    mView->SetCoachMarksState(Steps::AddPip::kHighlightMonitor);
    // The menu dismissed: nothing lands, nothing is reported.
    PopupMenuScript::Push(0);
    EXPECT_EQ(drop(clip), Tuvex::kDropEffectNone);
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 0u);
    PopupMenuScript::Push(kCommand_PictureInPicture);
    EXPECT_EQ(drop(clip), Tuvex::kDropEffectCopy);
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), "V1: s[0,2)\nV2: s[0,2)^1\nA2: s[0,2)^1\n");
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(BE::Testing::Describe(mBuilder.Sequence()), before);
    // At another step the overlay lands unreported.
    mView->SetCoachMarksState(Steps::AddPip::kMovePip);
    PopupMenuScript::Push(kCommand_PictureInPicture);
    EXPECT_EQ(drop(clip), Tuvex::kDropEffectCopy);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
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
