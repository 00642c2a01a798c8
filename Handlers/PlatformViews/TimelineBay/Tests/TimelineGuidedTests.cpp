// The timeline at the guided-edit steps that point into it: each step's
// target is lit and the overlay's arrow points at it, the target takes a
// press while the step shows (the rest of the window stays disabled, as
// the active-view rule says), and the uses a step waits for are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/UndoHistoryNames.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/SharedPlayer.h"
#include "Tesk/Dialogs.h"
#include "Tesk/Launchers.h"
#include "TestMain/TempFolder.h"
#include "Tesk/Import.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Varn/EffectModules.h"
#include "Varn/GradientWipe.h"
#include "Varn/MatchNames.h"
#include "Varn/FilterModules.h"
#include "Tesk/Player.h"
#include "TimelineBay/TimelineCommandIDs.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineGuidedSteps.h"
#include "TimelineFixture.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace TimelineBay {
namespace {

using Testing::Timeline;
using Tuvex::Testing::EventDriver;
using qelmediatypes::TickTime;
namespace Steps = GE::Steps;

// A view beside the timeline that counts the presses it gets.
class PressCounter : public Tuvex::SubView {
public:
    int presses = 0;

protected:
    bool LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override {
        ++presses;
        return true;
    }
};

// The mask of A goes on the free stretch of Video 2 above it.
constexpr char kSequence[] = "V1: A[0,2)^1 B[2,4)\nV2: T[3,4)\nV3: M[0,1)\nA1: a[0,2)^1";

class TimelineGuided : public Timeline {
protected:
    void SetUp() override {
        Timeline::SetUp();
        // Below where the overlay's information window opens.
        windowBounds = Tuvex::Rect(40, 400, 900, kWindowHeight);
        Open(kSequence);
        // The timeline shares its window with a view that no step declares.
        other.Create(&window, Tuvex::Rect(0, kWindowHeight - kOtherHeight, 200, kOtherHeight));
        other.Show();
        View().SetBounds(Tuvex::Rect(0, 0, 900, kWindowHeight - kOtherHeight));
        // A guided edit runs, so the overlay has its arrow.
        GE::Testing::RegisterFakeGuidedEdits();
        manager = GE::CoachMarksManager::Instance();
        ASSERT_TRUE(manager);
        GE::Testing::RunGuidedEditAt(*manager, Steps::GettingStarted::kHighlightCTI, GE::kCmdGEGettingStarted);
        arrow = manager->GetArrowWindow();
        if (!arrow) arrow = manager->CreateArrowWindow(&window);
        PlayheadAt(1.0);
        // The overlay declares its information window before telling a step.
        Tuvex::ActiveView::ClearActiveViews();
        Tuvex::ActiveView::AddActiveView(&info);
    }
    void TearDown() override {
        panel->EndCoachMarksState();
        Tuvex::ActiveView::ClearActiveViews();
        arrow.reset();
        GE::Testing::DeleteManager(manager);
        GE::Testing::ResetFakeGuidedEdits();
        Tuvex::Testing::PopupMenuScript::Clear();
        Tesk::Testing::ResetDialogs();
        Timeline::TearDown();
    }

    void PlayheadAt(double seconds) {
        auto player = std::dynamic_pointer_cast<Tesk::Player>(Dravo::GetSharedPlayer(builder.Sequence()));
        ASSERT_TRUE(player);
        player->SetPosition(TickTime::FromSeconds(seconds));
        Tuvex::Testing::Desktop::Get().UpdateAll();
    }
    Tuvex::Point Middle(Tuvex::Rect r) {
        View().ClientToScreen(r);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    Tuvex::Rect BoxOf(const std::string& name) {
        const int box = View().GetLayout().BoxOf(builder.Item(name));
        EXPECT_GE(box, 0) << name;
        return box < 0 ? Tuvex::Rect() : View().GetLayout().Items()[std::size_t(box)].rect;
    }
    Tuvex::Rect RowOf(const BE::MediaType& type, std::int32_t index) {
        const int row = View().GetLayout().RowOf(builder.Track(type, index));
        EXPECT_GE(row, 0);
        return row < 0 ? Tuvex::Rect() : View().GetLayout().Rows()[std::size_t(row)].rect;
    }
    // Where the arrow's tip is now, from its window on the screen.
    Tuvex::Point ArrowTip() const {
        const Tuvex::Rect r = arrow->GetGlobalWindowRect();
        switch (arrow->GetDirection()) {
            case GE::kArrowUp: return {r.x + r.width / 2, r.y};
            case GE::kArrowDown: return {r.x + r.width / 2, r.y + r.height};
            case GE::kArrowLeft: return {r.x, r.y + r.height / 2};
            default: return {r.x + r.width, r.y + r.height / 2};
        }
    }
    Tuvex::Point OtherMiddle() {
        Tuvex::Point p(other.GetBounds().width / 2, other.GetBounds().height / 2);
        other.ClientToScreen(p);
        return p;
    }
    void SelectNothing() {
        builder.Sequence()->GetCurrentSelection()->Clear();
        View().Invalidate();
    }

    static constexpr int kWindowHeight = 320;
    static constexpr int kOtherHeight = 30;
    PressCounter other;
    PressCounter info;
    GE::CoachMarksManager::Ref manager;
    std::shared_ptr<GE::ArrowWindowImpl> arrow;
};

// The clip, and track, each kind of target names in the sequence above.
struct Expected {
    const char* clip;
    const BE::MediaType* type;
    std::int32_t track;
};

Expected ExpectedFor(const TimelineGuidedStep& row) {
    // The soundtrack is the audio track of its kind, the sequence's fifth.
    if (!row.track.video) return {"a", &BE::kMediaType_Audio, row.track.index == kSoundtrackTrack ? 4 : row.track.index};
    constexpr const char* kClips[] = {"A", "T", "M"};
    return {kClips[std::min<std::int32_t>(row.track.index, 2)], &BE::kMediaType_Video, row.track.index};
}

TEST_F(TimelineGuided, EveryStepLightsItsTargetPointsTheArrowThereAndLetsItBeUsed) {
    const std::string before = Describe();
    for (const TimelineGuidedStep& row : TimelineGuidedSteps()) {
        SCOPED_TRACE(testing::Message() << "step " << row.step);
        // A row for one edit serves only while it runs (the animated sky's
        // own test below); getting started runs here. The score's rows need
        // a score (their own test below).
        if (row.workflow || row.target == GuidedTarget::kScore) continue;
        SelectNothing();
        PlayheadAt(1.0);
        Tuvex::ActiveView::ClearActiveViews();
        Tuvex::ActiveView::AddActiveView(&info);
        arrow->HideArrowWindow();
        panel->SetCoachMarksState(row.step);
        EXPECT_EQ(View().GetGuidedStep(), row.step);
        const auto target = View().GetGuidedTargetRect();
        ASSERT_TRUE(target);

        // The target is where the step says.
        const Expected e = ExpectedFor(row);
        const Tuvex::Rect track = RowOf(*e.type, e.track);
        const Tuvex::Rect clip = BoxOf(e.clip);
        const int playhead = View().GetLayout().Scale().X(TickTime::FromSeconds(1.0));
        switch (row.target) {
            case GuidedTarget::kPlayhead:
                EXPECT_TRUE(target->Contains({playhead, target->y + 1}));
                EXPECT_LE(target->y + target->height, View().GetTracksTop());
                break;
            case GuidedTarget::kScissors: EXPECT_EQ(target, View().GetScissorsRect()); break;
            case GuidedTarget::kClip:
            case GuidedTarget::kNextClip:
            case GuidedTarget::kClipUnderSelection: EXPECT_EQ(*target, clip); break;
            case GuidedTarget::kClipStartEdge:
                EXPECT_TRUE(target->Contains({clip.x, clip.y + 1}));
                EXPECT_EQ(target->y, clip.y);
                break;
            case GuidedTarget::kClipEndEdge:
                EXPECT_TRUE(target->Contains({clip.x + clip.width - 1, clip.y + 1}));
                EXPECT_EQ(target->y, clip.y);
                break;
            case GuidedTarget::kTrackHeader:
                EXPECT_EQ(*target, Tuvex::Rect(0, track.y, TimelineLayout::HeaderWidth(), track.height));
                break;
            case GuidedTarget::kTrackArea:
                EXPECT_EQ(target->y, track.y);
                EXPECT_EQ(target->x, TimelineLayout::HeaderWidth());
                break;
            case GuidedTarget::kScore: break;
        }
        // The arrow's tip is at the target's side it points at, unless the
        // step's arrow is another view's.
        Tuvex::Rect screen = *target;
        View().ClientToScreen(screen);
        EXPECT_EQ(arrow->IsArrowVisible(), row.pointsArrow);
        if (row.pointsArrow) {
            EXPECT_EQ(arrow->GetDirection(), row.direction);
            const Tuvex::Point tip = ArrowTip(), want = GE::GuidedArrowTip(screen, row.direction);
            EXPECT_NEAR(tip.x, want.x, 1);
            EXPECT_NEAR(tip.y, want.y, 1);
        }

        // The view that no step declares stays disabled.
        EventDriver::Click(OtherMiddle());
        EXPECT_EQ(other.presses, 0);

        // The target takes a press: each kind does what it is for.
        const Tuvex::Point at = Middle(*target);
        switch (row.target) {
            case GuidedTarget::kPlayhead: {
                EventDriver::MouseDown(at);
                EventDriver::MouseMove({at.x + 40, at.y});
                EventDriver::MouseUp({at.x + 40, at.y});
                EXPECT_GT(View().GetPlayheadTime(), TickTime::FromSeconds(1.2));
                break;
            }
            case GuidedTarget::kScissors:
                EventDriver::Click(at);
                EXPECT_NE(Describe(), before);
                ASSERT_TRUE(Dravo::Undo());
                break;
            case GuidedTarget::kClip:
            case GuidedTarget::kNextClip:
            case GuidedTarget::kClipUnderSelection:
                EventDriver::Click(at);
                EXPECT_TRUE(IsSelected(builder.Sequence()->GetCurrentSelection(), builder.Item(e.clip)));
                break;
            case GuidedTarget::kClipStartEdge:
            case GuidedTarget::kClipEndEdge: {
                const int inward = row.target == GuidedTarget::kClipStartEdge ? 20 : -20;
                Drag(at, {at.x + inward, at.y});
                EXPECT_NE(Describe(), before);
                ASSERT_TRUE(Dravo::Undo());
                break;
            }
            case GuidedTarget::kTrackHeader:
            case GuidedTarget::kTrackArea: {
                // A press there clears the selection, as on any empty place.
                ClickSelect(builder.Sequence(), builder.Item("B"), Tuvex::kKeyModNone);
                const Tuvex::Point empty =
                    row.target == GuidedTarget::kTrackHeader ? at : Middle({target->x + target->width - 30, target->y, 20, 20});
                EventDriver::Click(empty);
                EXPECT_TRUE(builder.Sequence()->GetCurrentSelection()->IsEmpty());
                break;
            }
            case GuidedTarget::kScore: break;
        }
        EXPECT_EQ(Describe(), before);
        panel->ProcessCoachMarksState(row.step, GE::kGEWorkflowMoveNext);
        EXPECT_FALSE(View().GetGuidedTargetRect());
    }
}

// The score edit on the timeline: its drop step frames the soundtrack, named
// so in its frame, while the arrow stays with the panel the score is dragged
// from; its settings' steps frame the score and point the arrow at it while
// its settings are closed, where a double click opens them again.
TEST_F(TimelineGuided, TheScoreStepsFrameTheSoundtrackAndTheScore) {
    namespace Score = Steps::AddScore;
    {
        Tuvex::Testing::DrawRecorder recorder;
        panel->SetCoachMarksState(Score::kOpenAudioPanel);
        Tuvex::Testing::Desktop::Get().UpdateAll();
        const auto target = View().GetGuidedTargetRect();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->y, RowOf(BE::kMediaType_Audio, 4).y) << "not the soundtrack's row";
        EXPECT_FALSE(arrow->IsArrowVisible());
        bool named = false;
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString))
            named = named || (op.text == u"Soundtrack" && op.rect.y >= target->y &&
                              op.rect.y + op.rect.height <= target->y + target->height);
        EXPECT_TRUE(named) << "the soundtrack's frame does not say what it is";
        panel->ProcessCoachMarksState(Score::kOpenAudioPanel, GE::kGEWorkflowMoveNext);
    }

    BE::MediaDescription song;
    song.name = u"Song";
    song.hasVideo = false;
    builder.SetMedia("Song", song);
    auto flags = builder.Master("Song")->GetFlags();
    flags.soundScore = true;
    builder.Master("Song")->SetFlags(flags);
    ASSERT_EQ(PlaceScores(builder.Sequence(), {builder.Master("Song")}, TickTime::FromSeconds(5), 1),
              ScorePlacement::kPlaced);
    qelcore::threads::PumpMainThreadQueue();
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    for (const Steps::StepID step : {Score::kAdjustIntensity, Score::kAdjustFitToVideo}) {
        SCOPED_TRACE(step);
        View().Invalidate();
        Tuvex::ActiveView::ClearActiveViews();
        arrow->HideArrowWindow();
        panel->SetCoachMarksState(step);
        const auto target = View().GetGuidedTargetRect();
        ASSERT_TRUE(target);
        int score = -1;
        for (std::size_t i = 0; i < View().GetLayout().Items().size(); ++i)
            if (ChildClipOf(View().GetLayout().Items()[i].item) &&
                ChildClipOf(View().GetLayout().Items()[i].item)->GetName() == u"Song")
                score = int(i);
        ASSERT_GE(score, 0);
        // The score as far as the timeline shows it.
        const Tuvex::Rect box = View().GetLayout().Items()[std::size_t(score)].rect;
        EXPECT_EQ(target->x, box.x);
        EXPECT_EQ(target->y, box.y);
        EXPECT_LE(target->width, box.width);
        EXPECT_TRUE(arrow->IsArrowVisible());
        EventDriver::DoubleClick(Middle(*target));
        EXPECT_EQ(Tesk::ContextualControlLauncher::GetOpenPopup(), "ScoreSettings");
        Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
        panel->ProcessCoachMarksState(step, GE::kGEWorkflowMoveNext);
        EventDriver::Reset();
    }
}

TEST_F(TimelineGuided, AtAStepThatPointsElsewhereTheTimelineTakesNoPress) {
    panel->SetCoachMarksState(Steps::EffectMask::kAdjustMask);
    EXPECT_EQ(View().GetGuidedStep(), 0u);
    EXPECT_FALSE(View().GetGuidedTargetRect());
    EventDriver::Click(Middle(BoxOf("B")));
    EXPECT_TRUE(builder.Sequence()->GetCurrentSelection()->IsEmpty());
    // The overlay's start makes it usable until the guided edit ends.
    panel->SetCoachMarksState(Steps::kGuidedEditsStarted);
    EventDriver::Reset();
    EventDriver::Click(Middle(BoxOf("B")));
    EXPECT_FALSE(builder.Sequence()->GetCurrentSelection()->IsEmpty());
    panel->SetCoachMarksState(Steps::kGuidedEditsEnded);
    EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(&View()));
}

// Moving the playhead changes nothing in the project: the ruler takes a
// click and a drag at a step that shuts the tracks out ("Move the playhead"
// while the narration edit points at its tool).
TEST_F(TimelineGuided, TheRulerMovesThePlayheadAtAStepThatPointsElsewhere) {
    panel->SetCoachMarksState(Steps::AddNarration::kHighlightToolButton);
    ASSERT_FALSE(View().IsActiveInTree());
    auto* bar = dynamic_cast<Tuvex::TimeBarControlAppearance*>(View().GetTimeBar().GetWindow());
    ASSERT_NE(bar, nullptr);
    using Part = Tuvex::TimeBarControlAppearance;
    const int y = bar->GetItemTop(Part::partValue_Time) + bar->GetItemExtent(Part::partValue_Time).height / 2;
    auto onRuler = [&](double seconds) {
        Tuvex::Point p(bar->RulerTimeToX(TickTime::FromSeconds(seconds)), y);
        View().GetTimeBar().GetWindow()->ClientToScreen(p);
        return p;
    };
    EventDriver::Click(onRuler(3.0));
    EXPECT_NEAR(View().GetPlayheadTime().GetSeconds(), 3.0, 0.1) << "a click on the ruler";
    EventDriver::Reset();  // not a double click
    EventDriver::MouseDown(onRuler(3.0));
    EventDriver::MouseMove(onRuler(2.5), Tuvex::kKeyModLeftButton);
    EventDriver::MouseMove(onRuler(2.0), Tuvex::kKeyModLeftButton);
    EventDriver::MouseUp(onRuler(2.0));
    EXPECT_NEAR(View().GetPlayheadTime().GetSeconds(), 2.0, 0.1) << "a drag along the ruler";
    // The tracks stay shut.
    EventDriver::Click(Middle(BoxOf("B")));
    EXPECT_TRUE(builder.Sequence()->GetCurrentSelection()->IsEmpty());
}

TEST_F(TimelineGuided, TheUsesAStepWaitsForAreReportedAtThatStepOnly) {
    namespace Lapse = Steps::Timelapse;
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const auto rightClick = [&](const char* clip, Tuvex::CommandID pick) {
        Tuvex::Testing::PopupMenuScript::Push(pick);
        // A fresh press each time, not the second of a double click.
        EventDriver::Reset();
        EventDriver::Click(Middle(BoxOf(clip)), Tuvex::MouseButton::kRight);
        qelcore::threads::PumpMainThreadQueue();
    };
    struct Case {
        const char* what;
        Steps::StepID step;
        Tuvex::CommandID pick;
        std::size_t reports;
    } const cases[] = {
        {"mask at the mask step", Steps::EffectMask::kEffectMask, kCommand_EffectsMaskApply, 1},
        {"mask elsewhere", Steps::GettingStarted::kHighlightClipEdges, kCommand_EffectsMaskApply, 0},
        {"delete audio", Lapse::kRemoveAudio, kCommand_DeleteAudio, 1},
        {"delete audio at the stretch step", Lapse::kOpenTimeStretch, kCommand_DeleteAudio, 0},
        // Opening the dialog and the speed set in it: two steps on.
        {"time stretch", Lapse::kOpenTimeStretch, kCommand_TimeStretch, 2},
        {"a new speed", Lapse::kChangeDuration, kCommand_TimeStretch, 1},
        // The bounce-back edit waits for the same uses at its own steps.
        {"bounce back: delete audio", Steps::BounceBack::kDeleteAudio, kCommand_DeleteAudio, 1},
        {"bounce back: time stretch", Steps::BounceBack::kTimeStretchFirst, kCommand_TimeStretch, 2},
        {"bounce back: the second time stretch", Steps::BounceBack::kTimeStretchSecond, kCommand_TimeStretch, 2},
    };
    Tesk::Testing::GetDialogAnswers().clipSpeed.speed = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Describe();
        SelectNothing();
        Tuvex::ActiveView::ClearActiveViews();
        panel->SetCoachMarksState(c.step);
        const std::size_t was = reports.Count<GE::GEStepDoneMessage>();
        rightClick("A", c.pick);
        EXPECT_NE(Describe(), before);
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>() - was, c.reports);
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
        panel->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
    }
}

// Time Stretch cancelled where the edit waits for it: the project is as
// it was, and the step the opening moved on is taken back.
TEST_F(TimelineGuided, ACancelledTimeStretchLeavesTheProjectAndTakesTheStepBack) {
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const std::string before = Describe();
    const std::size_t steps = BE::GetUndoHistoryNames(builder.Project()).names.size();
    Tesk::Testing::GetDialogAnswers().clipSpeedConfirmed = false;
    panel->SetCoachMarksState(Steps::BounceBack::kTimeStretchFirst);
    Tuvex::Testing::PopupMenuScript::Push(kCommand_TimeStretch);
    EventDriver::Click(Middle(BoxOf("A")), Tuvex::MouseButton::kRight);
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(BE::GetUndoHistoryNames(builder.Project()).names.size(), steps);
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    EXPECT_EQ(reports.Count<GE::GEMoveToPrevStepMessage>(), 1u) << "the step opening moved on stays passed";
}

// Copy from the clip's menu and Control+V with the playhead at the clip's
// end: the copy goes in there as one undo step, and each is reported at the
// step that waits for it only.
TEST_F(TimelineGuided, CopyAndPasteAtThePlayheadAreReportedAtTheirSteps) {
    namespace Bounce = Steps::BounceBack;
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const std::string before = Describe();
    const std::size_t steps = BE::GetUndoHistoryNames(builder.Project()).names.size();
    const auto copy = [&] {
        Tuvex::Testing::PopupMenuScript::Push(Tuvex::kCmdCopy);
        EventDriver::Reset();
        EventDriver::Click(Middle(BoxOf("A")), Tuvex::MouseButton::kRight);
        qelcore::threads::PumpMainThreadQueue();
    };
    const auto paste = [&] {
        EventDriver::Reset();
        EventDriver::Click(Middle(BoxOf("A")));
        EXPECT_TRUE(EventDriver::KeyDown('V', Tuvex::kKeyModControl));
        EventDriver::KeyUp('V', Tuvex::kKeyModControl);
        qelcore::threads::PumpMainThreadQueue();
    };

    panel->SetCoachMarksState(Bounce::kPasteClip);
    copy();
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 0u) << "copy reported at the paste step";
    panel->SetCoachMarksState(Bounce::kCopyClip);
    copy();
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 1u);
    EXPECT_EQ(Describe(), before) << "copying changed the sequence";
    EXPECT_EQ(BE::GetUndoHistoryNames(builder.Project()).names.size(), steps) << "copying left an undo step";

    PlayheadAt(2.0);
    panel->SetCoachMarksState(Bounce::kPasteClip);
    paste();
    EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>(), 2u);
    const std::string pasted = Describe();
    EXPECT_NE(pasted, before);
    EXPECT_EQ(builder.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0)->GetTrackItem(
                  BE::kTrackItemType_Clip, TickTime::FromSeconds(3.0))->GetStart(),
              TickTime::FromSeconds(2.0))
        << "the copy is not at the playhead: " << pasted;
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(), before);
}

// A click that chooses a clip finishes the step waiting for a clip of its
// track, and no other: the other track's clip, a step that leaves the
// choice to the guided edit's own selection listener, a Shift-click.
TEST_F(TimelineGuided, ChoosingAClipOfTheStepsTrackFinishesTheStep) {
    namespace Fill = Steps::BackgroundFade;
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    struct Case {
        const char* what;
        Steps::StepID step;
        const char* clip;
        Tuvex::KeyModifiers mods;
        std::size_t reports;
    } const cases[] = {
        {"A on Video 1", Fill::kSelectTrackItem, "A", Tuvex::kKeyModNone, 1},
        {"T on Video 2", Fill::kSelectTrackItem, "T", Tuvex::kKeyModNone, 0},
        {"A, Shift held", Fill::kSelectTrackItem, "A", Tuvex::kKeyModShift, 0},
        {"A at colour pop's clip step", Steps::ColorPop::kSelectClip, "A", Tuvex::kKeyModNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectNothing();
        Tuvex::ActiveView::ClearActiveViews();
        panel->SetCoachMarksState(c.step);
        const std::size_t was = reports.Count<GE::GEStepDoneMessage>();
        EventDriver::Reset();
        EventDriver::Click(Middle(BoxOf(c.clip)), Tuvex::MouseButton::kLeft, c.mods);
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_TRUE(IsSelected(builder.Sequence()->GetCurrentSelection(), builder.Item(c.clip)));
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>() - was, c.reports);
        panel->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
    }
}

// The second clip of bounce back's second Time Stretch is the one after the
// selected clip; the right click that opens its menu selects it, and the
// step still means it, also when the cancelled dialog brings the step back.
TEST_F(TimelineGuided, TheNextClipStaysTheTargetOnceItsRightClickSelectsIt) {
    ASSERT_TRUE(SplitAt(builder.Sequence(), TickTime::FromSeconds(3.0)));
    const auto track = builder.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    const auto second = track->GetTrackItem(BE::kTrackItemType_Clip, TickTime::FromSeconds(2.5));
    const auto boxOf = [&](const BE::Ref<BE::ITrackItem>& item) {
        const int box = View().GetLayout().BoxOf(item);
        return box < 0 ? Tuvex::Rect() : View().GetLayout().Items()[std::size_t(box)].rect;
    };
    ClickSelect(builder.Sequence(), builder.Item("A"), Tuvex::kKeyModNone);
    panel->SetCoachMarksState(Steps::BounceBack::kTimeStretchSecond);
    ASSERT_EQ(View().GetGuidedTargetRect(), boxOf(second));
    Tuvex::Testing::PopupMenuScript::Push(0);
    EventDriver::Click(Middle(boxOf(second)), Tuvex::MouseButton::kRight);
    qelcore::threads::PumpMainThreadQueue();
    ASSERT_TRUE(IsSelected(builder.Sequence()->GetCurrentSelection(), second));
    EXPECT_EQ(View().GetGuidedTargetRect(), boxOf(second)) << "the arrow went on to the clip after it";
    panel->ProcessCoachMarksState(Steps::BounceBack::kTimeStretchSecond, GE::kGEWorkflowMoveBack);
    panel->SetCoachMarksState(Steps::BounceBack::kTimeStretchSecond);
    EXPECT_EQ(View().GetGuidedTargetRect(), boxOf(second));
}

// Fill frame's clip step asks for the user's media on 'Video 1': the clip
// under the copy of it just dropped (and chosen) on 'Video 2', not the clip
// under the playhead.
TEST_F(TimelineGuided, FillFramesClipStepFramesTheClipUnderTheChosenCopy) {
    PlayheadAt(1.0);
    ClickSelect(builder.Sequence(), builder.Item("T"), Tuvex::kKeyModNone);
    panel->SetCoachMarksState(Steps::BackgroundFade::kSelectTrackItem);
    EXPECT_EQ(View().GetGuidedTargetRect(), BoxOf("B"));
}

// Media, effects and transitions dropped on the timeline: each lands as
// one undo step, and at the step that waits for it the drop is reported
// (an effect as a drop report, the others as the step done).
TEST_F(TimelineGuided, DropsLandAsOneUndoStepAndReportTheStepThatWaitsForThem) {
    namespace Pay = Tesk::Testing;
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const auto media = Pay::DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {builder.Master("M")});
    const auto effect = Pay::DragPayloadMaker().Effects({Varn::FindFilterModule(u"Glow")});
    const auto transition =
        Pay::DragPayloadMaker().Transition(Varn::GetDefaultTransitionModule(BE::kMediaType_Video));
    struct Case {
        const char* what;
        Steps::StepID step;
        const Pay::DragPayloadMaker* payload;
        std::int32_t videoTrack;
        double seconds;
        std::size_t stepDone;
        std::size_t dropDone;
    } const cases[] = {
        {"media on Video 1, the step's track", Steps::AddMedia::kDragProjectAsset, &media, 0, 5.0, 1, 0},
        {"media on Video 3", Steps::AddMedia::kDragProjectAsset, &media, 2, 5.0, 0, 0},
        {"an effect on A", Steps::EffectMask::kOpenEffectsPanel, &effect, 0, 1.0, 0, 1},
        {"an effect at another step", Steps::EffectMask::kAdjustMask, &effect, 0, 1.0, 0, 0},
        {"an effect on A at colour pop's effect step", Steps::ColorPop::kOpenEffectsPanel, &effect, 0, 1.0, 0, 1},
        {"an effect on A at glass pane's track-matte step", Steps::GlassPan::kOpenEffectsPanelMatte, &effect, 0, 1.0,
         0, 1},
        {"an effect on A at action camera's lens step", Steps::ActionCam::kOpenEffectsPanel, &effect, 0, 1.0, 0, 1},
        {"fill frame's media on Video 2", Steps::BackgroundFade::kDragProjectAsset, &media, 1, 5.0, 1, 0},
        {"fill frame's media on Video 1", Steps::BackgroundFade::kDragProjectAsset, &media, 0, 5.0, 0, 0},
        {"glass pane's copy on Video 2", Steps::GlassPan::kDragProjectAsset, &media, 1, 5.0, 1, 0},
        {"glass pane's copy on Video 3", Steps::GlassPan::kDragProjectAsset, &media, 2, 5.0, 0, 0},
        {"a transition between A and B", Steps::GettingStarted::kOpenTransitionPanel, &transition, 0, 2.05, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectNothing();
        Tuvex::ActiveView::ClearActiveViews();
        panel->SetCoachMarksState(c.step);
        const std::string before = Describe();
        const Tuvex::Rect row = RowOf(BE::kMediaType_Video, c.videoTrack);
        const Tuvex::Point at =
            Middle({View().GetLayout().Scale().X(TickTime::FromSeconds(c.seconds)), row.y, 2, row.height});
        if (c.payload == &media) ClickSelect(builder.Sequence(), builder.Item("A"), Tuvex::kKeyModNone);
        const std::size_t steps = reports.Count<GE::GEStepDoneMessage>();
        const std::size_t drops = reports.Count<GE::GEDragNDropDoneMessage>();
        EXPECT_EQ(Tuvex::Testing::DragScript::RunOutsideDrag(c.payload->Make(),
                                                             Tuvex::Testing::DragScript().MoveTo(at).Drop()),
                  Tuvex::kDropEffectCopy);
        qelcore::threads::PumpMainThreadQueue();
        // Media that lands is chosen, and nothing chosen before stays so.
        if (c.payload == &media) {
            const auto chosen = builder.Sequence()->GetCurrentSelection();
            ASSERT_TRUE(chosen);
            const BE::Ref<BE::ITrackItemGroup> items{chosen};
            ASSERT_TRUE(items);
            EXPECT_GE(items->GetItemCount(), 1u);
            EXPECT_FALSE(IsSelected(chosen, builder.Item("A")));
        }
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>() - steps, c.stepDone);
        EXPECT_EQ(reports.Count<GE::GEDragNDropDoneMessage>() - drops, c.dropDone);
        if (c.dropDone != 0) { EXPECT_EQ(reports.Last<GE::GEDragNDropDoneMessage>()->GetValue(), 1u); }
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
        panel->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
    }
    // Nothing lands where it has no place: an effect on an empty stretch.
    const Tuvex::Rect row = RowOf(BE::kMediaType_Video, 0);
    const Tuvex::Point empty = Middle({View().GetLayout().Scale().X(TickTime::FromSeconds(7.0)), row.y, 2, row.height});
    EXPECT_EQ(Tuvex::Testing::DragScript::RunOutsideDrag(effect.Make(), Tuvex::Testing::DragScript().MoveTo(empty).Drop()),
              Tuvex::kDropEffectNone);
    EXPECT_FALSE(Dravo::Undo());
}

// A Gradient Wipe asks its settings before it lands: OK applies it with the
// still they chose as one undo step and, at the luma-fade step that waits for
// it, asks the edit to move on (the edit checks its selection itself); Cancel
// lands nothing and reports nothing.
TEST_F(TimelineGuided, AGradientWipeLandsWithTheStillItsSettingsChoose) {
    namespace Pay = Tesk::Testing;
    TestMain::TempFolder folder{"wipe-still"};
    ASSERT_TRUE(Tuvex::PixelBuffer(8, 8, 0xFF000000u).WritePNG(folder / "still.png"));
    std::string reason;
    const auto still = Tesk::ImportFile(folder.WideFile("still.png"), reason);
    ASSERT_TRUE(still) << reason;
    const auto item = BE::ProjectItemFactory::CreateClipProjectItem(still, false);
    ASSERT_TRUE(Dravo::ProjectActions::AddImportedFilesToProject(builder.Project(), {}, {}, {item}, false, false));
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    const auto wipe = Pay::DragPayloadMaker().Transition(Varn::FindTransitionModule(Varn::kMatchnameGradientWipe));
    panel->SetCoachMarksState(Steps::LumaKeyTransition::kApplyTransition);
    const Tuvex::Rect row = RowOf(BE::kMediaType_Video, 0);
    const Tuvex::Point edit = Middle({View().GetLayout().Scale().X(TickTime::FromSeconds(2.05)), row.y, 2, row.height});
    const struct {
        const char* what;
        bool confirmed;
        std::int32_t effect;
        std::size_t moves;
    } cases[] = {
        {"cancelled", false, Tuvex::kDropEffectNone, 0},
        {"OK", true, Tuvex::kDropEffectCopy, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pay::GetDialogAnswers().gradientWipeConfirmed = c.confirmed;
        const std::string before = Describe();
        const std::size_t moves = reports.Count<GE::GEMoveToNextStepMessage>();
        const std::size_t steps = reports.Count<GE::GEStepDoneMessage>();
        EXPECT_EQ(Tuvex::Testing::DragScript::RunOutsideDrag(wipe.Make(), Tuvex::Testing::DragScript().MoveTo(edit).Drop()),
                  c.effect);
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_EQ(reports.Count<GE::GEMoveToNextStepMessage>() - moves, c.moves);
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>() - steps, 0u);
        if (!c.confirmed) {
            EXPECT_EQ(Describe(), before);
            continue;
        }
        BE::Ref<BE::ITransitionTrackItem> applied;
        for (const auto& on : builder.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTracks().at(0)->GetTrackItems(
                 BE::kListClipsAndGaps | BE::kListTransitions, false))
            if (on->GetType() == BE::kTrackItemType_Transition)
                applied = qelcore::classref::QueryInterfaceRef<BE::ITransitionTrackItem>(on.get());
        ASSERT_TRUE(applied) << "no transition on the edit";
        EXPECT_EQ(Varn::GradientWipeImage(applied->GetModule()), folder.WideFile("still.png"));
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
    }
    panel->ProcessCoachMarksState(Steps::LumaKeyTransition::kApplyTransition, GE::kGEWorkflowMoveNext);
}

// While the animated sky runs, the add-media child's photo goes on 'Video
// 2' (framed there, the arrow left to Project Assets) and only a drop there
// finishes the step; at the trim step a trim of the photo on 'Video 2' is
// reported to the edit as its info-panel report, a trim on 'Video 3' not.
TEST_F(TimelineGuided, TheAnimatedSkysPhotoGoesOnVideo2AndItsTrimIsReported) {
    namespace Sky = Steps::SkyReplacement;
    arrow.reset();
    GE::Testing::DeleteManager(manager);
    manager = GE::CoachMarksManager::Instance();
    ASSERT_TRUE(manager);
    GE::Testing::RunGuidedEditAt(*manager, Sky::kTrim, GE::kCmdGESkyReplacement);
    ASSERT_STREQ(manager->GetCurrentWorkflowName(), "SkyReplacement");
    arrow = manager->GetArrowWindow();
    if (!arrow) arrow = manager->CreateArrowWindow(&window);
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());

    arrow->HideArrowWindow();
    panel->SetCoachMarksState(Steps::AddMedia::kDragProjectAsset);
    const auto target = View().GetGuidedTargetRect();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->y, RowOf(BE::kMediaType_Video, 1).y) << "the photo's track is not 'Video 2'";
    EXPECT_FALSE(arrow->IsArrowVisible()) << "the timeline took the arrow from Project Assets";
    const auto media = Tesk::Testing::DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {builder.Master("M")});
    for (const auto& [track, done] : {std::pair{1, 1u}, std::pair{0, 0u}}) {
        SCOPED_TRACE(testing::Message() << "the photo on 'Video " << track + 1 << "'");
        const std::string before = Describe();
        const Tuvex::Rect row = RowOf(BE::kMediaType_Video, track);
        const std::size_t steps = reports.Count<GE::GEStepDoneMessage>();
        EXPECT_EQ(Tuvex::Testing::DragScript::RunOutsideDrag(
                      media.Make(), Tuvex::Testing::DragScript().MoveTo(Middle({TrackAreaX(5.0), row.y, 2, row.height})).Drop()),
                  Tuvex::kDropEffectCopy);
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>() - steps, done);
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
    }
    panel->ProcessCoachMarksState(Steps::AddMedia::kDragProjectAsset, GE::kGEWorkflowMoveNext);

    panel->SetCoachMarksState(Sky::kTrim);
    for (const auto& [clip, reported] : {std::pair{"T", 1u}, std::pair{"M", 0u}}) {
        SCOPED_TRACE(clip);
        const std::string before = Describe();
        const Tuvex::Rect box = BoxOf(clip);
        const Tuvex::Point end = Middle({box.x + box.width - 1, box.y, 1, box.height});
        const std::size_t was = reports.Count<GE::GEUpdateInfoPanelMessage>();
        Drag(end, {end.x - 20, end.y});
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_NE(Describe(), before) << "the edge took no trim";
        EXPECT_EQ(reports.Count<GE::GEUpdateInfoPanelMessage>() - was, reported);
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
    }
}

// A step tells only the views it needs: the frame of the step before goes
// when that step ends, though the next step does not tell the timeline (the
// animated sky's 'Video 2' stayed framed when its media child started over).
TEST_F(TimelineGuided, AFramedTargetGoesWhenItsStepEndsUntold) {
    panel->SetCoachMarksState(Steps::GettingStarted::kHighlightCTI);
    ASSERT_TRUE(View().GetGuidedTargetRect());
    qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
    EXPECT_FALSE(View().GetGuidedTargetRect());
    EXPECT_EQ(View().GetGuidedStep(), 0u);
}

// In a view too short for its rows, a step's track scrolled out of view is
// scrolled back in, so that the framed target and the arrow are on screen.
TEST_F(TimelineGuided, AStepsTrackOutOfViewIsScrolledIntoView) {
    constexpr int kRowPitch = TimelineLayout::kRowHeight + TimelineLayout::kRowGap;
    const int top = View().GetTracksTop();
    View().SetBounds(Tuvex::Rect(0, 0, 900, top + 2 * kRowPitch));
    View().ScrollTracksTo(View().GetLayout().ContentHeight());
    ASSERT_LT(RowOf(BE::kMediaType_Video, 1).y, top) << "Video 2 should start out of view";
    panel->SetCoachMarksState(Steps::VideoTitle::kDragBlackVideo);
    const auto target = View().GetGuidedTargetRect();
    ASSERT_TRUE(target);
    const Tuvex::Rect video2 = RowOf(BE::kMediaType_Video, 1);
    EXPECT_EQ(target->y, video2.y);
    EXPECT_GE(video2.y, top);
    EXPECT_LE(video2.y + video2.height, View().GetBounds().height);
}

// An edge step whose clip was taken for where the playhead stands points at
// the nearest edge of that track the view shows when the clip's own lies out
// of view (a movie played to its end, a zoomed view); a clip the user
// selected keeps the step on its own edge.
TEST_F(TimelineGuided, AnEdgeOutOfViewGivesWayToTheNearestShownUnlessItsClipIsSelected) {
    const TimelineGuidedStep* row = FindTimelineGuidedStep(Steps::GettingStarted::kHighlightClipEdges, "");
    ASSERT_TRUE(row);
    const Tuvex::Rect a = BoxOf("A"), b = BoxOf("B");
    const int playhead = b.x + b.width / 4, top = View().GetTracksTop();
    // An edge's target has its middle a pixel inside its clip.
    const auto middle = [](const Tuvex::Rect& r) { return r.x + r.width / 2 + 1; };
    const auto target = [&](int width) {
        return GuidedTargetRect(*row, View().GetLayout(), builder.Sequence()->GetCurrentSelection(), playhead, 20, top,
                                width);
    };
    builder.Sequence()->GetCurrentSelection()->Clear();
    const int wide = b.x + b.width + 10, narrow = b.x + b.width / 2;
    ASSERT_TRUE(target(wide));
    EXPECT_EQ(middle(*target(wide)), b.x + b.width) << "B's end, all of it in view";
    ASSERT_TRUE(target(narrow));
    EXPECT_EQ(middle(*target(narrow)), a.x + a.width) << "A's end, B's out of view";
    ClickSelect(builder.Sequence(), builder.Item("B"), Tuvex::kKeyModNone);
    EXPECT_FALSE(target(narrow)) << "the selected B's edge gave way";
}

// A title of the Titles panel lands on a video track and the audio panel's
// music and scores on an audio track, each one undo step (a score new to
// the project joins its assets in that step); the steps that wait for them
// hear of it (the title as a drop report). Neither lands on the other kind
// of track; an online score that cannot be fetched, or a score whose
// assets are missing, lands nowhere, and the first tells the guided edit.
TEST_F(TimelineGuided, TitlesMusicAndScoresFromThePanelsLandOnTheirKindOfTrack) {
    namespace Pay = Tesk::Testing;
    namespace Lapse = Steps::Timelapse;
    namespace Score = Steps::AddScore;
    qelcore::testing::MessageCatcher reports(GE::GetGEManagerStation());
    BE::MediaDescription title;
    title.name = u"Default Text";
    title.content = BE::ContentType::kTitle;
    title.hasAudio = false;
    builder.SetMedia("Title", title);
    BE::MediaDescription song;
    song.name = u"Song";
    song.hasVideo = false;
    builder.SetMedia("Song", song);
    BE::MediaDescription gone = song;
    gone.name = u"Gone";
    gone.offline = true;
    builder.SetMedia("Gone", gone);
    const auto titles = Pay::DragPayloadMaker().Clips(Tuvex::kDataTypeName_TitleTemplateSelection, {builder.Master("Title")});
    const auto music = Pay::DragPayloadMaker().Music(builder.Master("Song"), false);
    const auto score = Pay::DragPayloadMaker().Music(builder.Master("Song"), true);
    const auto missing = Pay::DragPayloadMaker().Music(builder.Master("Gone"), true);
    const auto online = Pay::DragPayloadMaker().OnlineScores({u"Morning Light"});
    struct Case {
        const char* what;
        Steps::StepID step;
        const Pay::DragPayloadMaker* payload;
        BE::MediaType type;
        std::int32_t track;
        const char* lands;  // the line of the track it lands on, or null
        std::size_t stepDone;
        std::size_t dropDone;
        std::uint32_t dropValue = 1;
        bool downloads = true;
        std::size_t joinsBin = 0;  // project items the drop adds
        double seconds = 5.0;      // where it is dropped
    } const cases[] = {
        {"a title on Video 2 at its step", Lapse::kOpenTitlePanel, &titles, BE::kMediaType_Video, 1,
         "V2: T[3,4) Title[5,10)", 0, 1},
        {"a title on Video 2 in the video-title edit", Steps::VideoTitle::kDragDropTitle, &titles,
         BE::kMediaType_Video, 1, "V2: T[3,4) Title[5,10)", 0, 0},
        {"a title on Video 3 at the video-title edit's title step", Steps::VideoTitle::kOpenTitlePanel, &titles,
         BE::kMediaType_Video, 2, "V3: M[0,1) Title[5,10)", 0, 1},
        {"a title on Video 2 at that step, not its track", Steps::VideoTitle::kOpenTitlePanel, &titles,
         BE::kMediaType_Video, 1, "V2: T[3,4) Title[5,10)", 0, 0},
        {"a title on Video 3, not the step's track", Lapse::kOpenTitlePanel, &titles, BE::kMediaType_Video, 2,
         "V3: M[0,1) Title[5,10)", 0, 0},
        // Add titles asks for a title dragged onto the timeline, on no track
        // in particular.
        {"add titles: a title on Video 3", Steps::AddTitle::kOpenTitlePanel, &titles, BE::kMediaType_Video, 2,
         "V3: M[0,1) Title[5,10)", 1, 0},
        {"add titles: a title on Video 2", Steps::AddTitle::kOpenTitlePanel, &titles, BE::kMediaType_Video, 1,
         "V2: T[3,4) Title[5,10)", 1, 0},
        {"music on Audio 1 at its step", Lapse::kOpenMusicPanel, &music, BE::kMediaType_Audio, 0,
         "A1: a[0,2)^1 Song[5,15)", 1, 0},
        {"a title on Audio 1", Lapse::kOpenTitlePanel, &titles, BE::kMediaType_Audio, 0, nullptr, 0, 0},
        {"music on Video 2", Lapse::kOpenMusicPanel, &music, BE::kMediaType_Video, 1, nullptr, 0, 0},
        {"a score on Audio 1 at the time-lapse's music step", Lapse::kOpenMusicPanel, &score, BE::kMediaType_Audio, 0,
         "A1: a[0,2)^1 Song[5,15)", 1, 0},
        {"an online score on Audio 1 at the score edit's drop step", Score::kOpenAudioPanel, &online,
         BE::kMediaType_Audio, 0, "A1: a[0,2)^1 Morning Light[5,15)", 1, 0, 1, true, 1},
        {"an online score on Audio 2 at the score edit's drop step", Score::kOpenAudioPanel, &online,
         BE::kMediaType_Audio, 1, "A2: Morning Light[5,15)", 1, 0, 1, true, 1},
        {"a score over the clips' own sound on Audio 1, beside it on Audio 2", Lapse::kOpenMusicPanel, &score,
         BE::kMediaType_Audio, 0, "A2: Song[1,11)", 1, 0, 1, true, 0, 1.0},
        {"an online score on Video 2", Score::kOpenAudioPanel, &online, BE::kMediaType_Video, 1, nullptr, 0, 0},
        {"an online score that cannot be fetched", Score::kOpenAudioPanel, &online, BE::kMediaType_Audio, 0, nullptr,
         0, 1, 0, false},
        {"a score whose assets are missing", Lapse::kOpenMusicPanel, &missing, BE::kMediaType_Audio, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectNothing();
        Tuvex::ActiveView::ClearActiveViews();
        Tesk::Testing::SetDownloadSucceeds(c.downloads);
        panel->SetCoachMarksState(c.step);
        const std::string before = Describe();
        const std::size_t binBefore = builder.Project()->GetRootBin()->GetItems().size();
        const Tuvex::Rect row = RowOf(c.type, c.track);
        const Tuvex::Point at =
            Middle({View().GetLayout().Scale().X(TickTime::FromSeconds(c.seconds)), row.y, 2, row.height});
        const std::size_t steps = reports.Count<GE::GEStepDoneMessage>();
        const std::size_t drops = reports.Count<GE::GEDragNDropDoneMessage>();
        EXPECT_EQ(Tuvex::Testing::DragScript::RunOutsideDrag(c.payload->Make(),
                                                             Tuvex::Testing::DragScript().MoveTo(at).Drop()),
                  c.lands ? Tuvex::kDropEffectCopy : Tuvex::kDropEffectNone);
        qelcore::threads::PumpMainThreadQueue();
        EXPECT_EQ(reports.Count<GE::GEStepDoneMessage>() - steps, c.stepDone);
        EXPECT_EQ(reports.Count<GE::GEDragNDropDoneMessage>() - drops, c.dropDone);
        if (c.dropDone != 0) { EXPECT_EQ(reports.Last<GE::GEDragNDropDoneMessage>()->GetValue(), c.dropValue); }
        if (c.lands) {
            EXPECT_NE(Describe().find(c.lands), std::string::npos) << Describe();
            EXPECT_EQ(builder.Project()->GetRootBin()->GetItems().size(), binBefore + c.joinsBin);
            ASSERT_TRUE(Dravo::Undo());
        }
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(builder.Project()->GetRootBin()->GetItems().size(), binBefore);
        panel->ProcessCoachMarksState(c.step, GE::kGEWorkflowMoveNext);
    }
    Tesk::Testing::SetDownloadSucceeds(true);
}

}  // namespace
}  // namespace TimelineBay
