// The storyboard view inside its handler window: the rows it stacks, the
// current time it keeps with the player, its refresh rule, its messages and
// the guided-edit pulse.
#include <string>

#include "BE/ISelection.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "StoryrailBay/StoryrailAudioTrackView.h"
#include "StoryrailBay/StoryrailDVDMarkersView.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailTitleTrackView.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/ToolTipWindow.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/WindowImpl.h"
#include "Varn/PlayerMessages.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

namespace Steps = GE::Steps;
using qelmediatypes::TickTime;

// Fixture for tests that open the view in a real handler window. The launch records and the
// "ShowRemoveFadesForDurationChange" entry live outside the fixture, so both are cleared before
// and after each test; a count left by one test would otherwise decide whether the tip shows in
// the next.
class StoryrailViewTest : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        Tesk::Testing::ResetLaunchers();
        qelcore::debug::DebugDatabase::Instance().RemoveEntry("ShowRemoveFadesForDurationChange");
    }
    // Undoes SetUp in reverse: the shared records are cleared first, and the base class takes its
    // windows down last.
    void TearDown() override {
        Tesk::Testing::ResetLaunchers();
        qelcore::debug::DebugDatabase::Instance().RemoveEntry("ShowRemoveFadesForDurationChange");
        StoryrailWindowTest::TearDown();
    }
    // The view belongs to the handler that OpenHandler made, so the reference is good until
    // Close(). A test that opens a second project closes the first one before it.
    StoryrailView& Open(ProjectBuilder& b, const Rect& bounds = Rect(0, 0, 800, 300)) {
        return *OpenHandler(b, bounds).GetStoryrailView();
    }
    // Scrolls so that the current time stands at view x.
    static void PutCurrentTimeAt(std::int32_t viewX) {
        const auto model = GetCommonInfo();
        // View x is content x plus the scroll offset, so the offset needed is the difference. With
        // the current time at content x 500 and viewX 3 the offset is -497, and 500 - 497 gives 3.
        model->SetScrollOffset(viewX - model->GetCurrentTimeX());
    }
};

TEST_F(StoryrailViewTest, RowsStackAsTheModelLaysThemOutAtTheViewScale) {
    struct Sizes {
        double scale;
        std::int32_t strip, titleOffset, title, audio;
    };
    // Sizes are the ones at scale 1.0 times the scale, with the fraction cut off, not rounded: at
    // 1.25 the strip is 14 * 1.25 = 17.5, so 17, and the audio row 39 * 1.25 = 48.75, so 48.
    const Sizes table[] = {{1.0, 14, 15, 38, 39}, {1.25, 17, 18, 47, 48}, {1.5, 21, 22, 57, 58}};
    const double scale = Tuvex::GetViewScaleFactor();
    const Sizes* expected = nullptr;
    // Comparing doubles with == works here because 1.0, 1.25 and 1.5 are exact in binary.
    for (const auto& row : table)
        if (row.scale == scale) expected = &row;
    // A scale without a row in the table stops the test here and prints the scale, before the null
    // pointer is used.
    ASSERT_NE(expected, nullptr) << scale;
    ProjectBuilder b(Clips(3));
    auto& view = Open(b);
    const Rect strip = view.GetDiscMarkerStrip()->GetBounds();
    const Rect title = view.GetTitleRow()->GetBounds();
    const Rect video = view.GetVideoRow()->GetBounds();
    const Rect audio = view.GetAudioRow()->GetBounds();
    EXPECT_EQ(strip.height, expected->strip);
    EXPECT_EQ(title.y, strip.y + expected->titleOffset);
    EXPECT_EQ(title.height, expected->title);
    EXPECT_EQ(video.y, title.y + title.height);
    EXPECT_EQ(audio.height, expected->audio);
    // The audio row is tied to the bottom of the content and the title row to the strip at the
    // top. The video row gets what is left between them, less two s1 gaps, so its height is
    // derived and has no column in the table.
    EXPECT_EQ(audio.y + audio.height, GetCommonInfo()->GetContentRect().height);
    EXPECT_EQ(video.height, audio.y - Metrics().s1 * 2 - video.y);
    for (const Rect& r : {strip, title, video, audio}) EXPECT_EQ(r.width, view.ClientRect().width);
}

// Fewer than two video tracks: the model adds tracks up to three; two stay
// two, and the title row then stands over no track. The rows are laid out
// the same in every case.
TEST_F(StoryrailViewTest, FewerThanTwoVideoTracksGrowToThreeAndTwoStayTwo) {
    ProjectBuilder full(Clips(1));
    // Copied by value, because the view it comes from is gone after Close(). It is the yardstick
    // for the video row in each case below.
    const Rect fullVideo = Open(full).GetVideoRow()->GetBounds();
    Close();
    const struct {
        std::int32_t kept, expected;
    } cases[] = {{0, 3}, {1, 3}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        ProjectBuilder b;
        b.KeepVideoTracks(c.kept);
        auto& view = Open(b);
        // The tracks are counted after Open, since opening the project in the view is what makes
        // the model add them: one kept track becomes three, while two stay as they are.
        EXPECT_EQ(b.Sequence()->GetTrackGroup(BE::kMediaType_Video)->GetTrackCount(), c.expected);
        ASSERT_NE(view.GetTitleRow(), nullptr);
        EXPECT_EQ(view.GetVideoRow()->GetBounds(), fullVideo);
        Close();
    }
}

TEST_F(StoryrailViewTest, WithoutASequenceTheViewMakesNoChildAndJoinsNoStation) {
    // The active sequence has to be cleared before the model is initialized, so that neither the
    // model nor the view finds one to work with.
    Dravo::SetActiveSequence({});
    qelcore::testing::ContractRecorder reports;
    // This test builds its own bare window instead of calling OpenHandler, so it must also start
    // the shared model itself and end it below.
    StoryrailCommonInfo::Instance()->Initialize();
    Tuvex::WindowImpl window;
    window.CreateTopLevel("Bare", Rect(0, 0, 600, 200));
    StoryrailView view(&window);
    view.Create(&window, Rect(0, 0, 600, 200));
    // The editor starts without a project: that is no caller's fault.
    EXPECT_EQ(reports.Count(), 0u);
    // The row objects exist even without a sequence, which is why they can be asked; what is
    // missing is their windows.
    EXPECT_FALSE(view.GetVideoRow()->IsCreated());
    EXPECT_FALSE(view.GetDiscMarkerStrip()->IsCreated());
    // A message on its stations reaches no listener of the view.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleTrackChanges, Dravo::TitleTrackDurationChangedMessage(3));
    // The view goes before the model is uninitialized, the reverse of the order in which they were
    // set up.
    view.Destroy();
    StoryrailCommonInfo::Instance()->Uninitialize();
}

TEST_F(StoryrailViewTest, CenteringAndInViewFollowTheCurrentTimesViewX) {
    ProjectBuilder b(Clips(30));
    auto& view = Open(b);
    const std::int32_t w = GetCommonInfo()->GetOverallBounds().width;
    // Left of the view's usable range the delta is the distance to its first pixel: x 3 gives 3 -
    // 5 = -2. Right of the middle it is the distance from the middle, so w / 2 + 7 gives 7.
    // Exactly in the middle there is nothing to do.
    const struct {
        std::int32_t x;
        bool centers;
        std::int32_t delta;
    } centering[] = {{3, true, -2}, {w / 2, false, 0}, {w / 2 + 7, true, 7}};
    for (const auto& c : centering) {
        SCOPED_TRACE(c.x);
        PutCurrentTimeAt(c.x);
        // Starts at a value no case expects, so the middle case also proves that the delta is
        // written as 0 when the method returns false.
        std::int32_t delta = 99;
        EXPECT_EQ(view.GetCenteringScrollOffset(delta), c.centers);
        EXPECT_EQ(delta, c.delta);
    }
    // Both ends count as in view: the range runs from 5 to w - 5, and one pixel further out on
    // either side is outside.
    const std::pair<std::int32_t, bool> inView[] = {{4, false}, {5, true}, {w - 5, true}, {w - 4, false}};
    for (const auto& [x, in] : inView) {
        SCOPED_TRACE(x);
        PutCurrentTimeAt(x);
        EXPECT_EQ(view.IsCurrentTimeInView(), in);
    }
}

TEST_F(StoryrailViewTest, PlayerPositionsNearAnEdgeAskForAScroll) {
    ProjectBuilder b(Clips(40));
    auto& view = Open(b);
    const auto model = GetCommonInfo();
    const std::int32_t w = view.ClientRect().width;
    const TickTime target = Seconds(30);
    const std::int32_t targetX = model->TimeToPixel(target, false);
    // The margin is 80 pixels on each side, and a position exactly on it is still quiet. The delta
    // gives a direction, -1 for left and 1 for right, not a distance in pixels.
    const struct {
        std::int32_t viewX;
        std::size_t messages;
        std::int32_t delta;
    } cases[] = {{79, 1, -1}, {80, 0, 0}, {w - 80, 0, 0}, {w - 79, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewX);
        // Back to zero before each case, so that the move to the target is a real change; the
        // previous case left the time at the target.
        model->ViewState().SetCurrentTime(qelmediatypes::kTime_Zero);
        model->SetScrollOffset(c.viewX - targetX);
        // Made after the offset is set and anew for each case, so it counts just what this one
        // position change sends.
        qelcore::testing::MessageCatcher scrolls(kStoryrailStation);
        view.OnPlayerPositionChanged(target, 0);
        EXPECT_EQ(scrolls.Count<AutoScrollDueToCTIMoveMessage>(), c.messages);
        // Last is asked only when a message is expected, since the quiet cases have none to
        // return.
        if (c.messages) { EXPECT_EQ(scrolls.Last<AutoScrollDueToCTIMoveMessage>()->GetDelta(), c.delta); }
        EXPECT_EQ(model->ViewState().GetCurrentTime(), target);
    }
    // The same pixel, an invalid position and a strip drag move nothing.
    model->ViewState().SetCurrentTime(qelmediatypes::kTime_Zero);
    // One catcher spans the three calls below, and the time and the message count are checked once
    // at the end: if one of the calls had moved the time or sent anything, it would show there.
    qelcore::testing::MessageCatcher scrolls(kStoryrailStation);
    view.OnPlayerPositionChanged(TickTime(1), 0);
    view.OnPlayerPositionChanged(qelmediatypes::kTime_Invalid, 0);
    // While the disc marker strip is being dragged, the player's position must not move the
    // current time, even to a target that is a valid change. The drag is cancelled afterwards so
    // that it does not stay active in the mouse handler.
    GetMouseEventHandler()->BeginDrag({10, 5, kRowKindNone, kDragActionDiscMarker, 0, 0});
    view.OnPlayerPositionChanged(target, 0);
    GetMouseEventHandler()->CancelDrag();
    EXPECT_EQ(model->ViewState().GetCurrentTime(), qelmediatypes::kTime_Zero);
    EXPECT_EQ(scrolls.Count(), 0u);
}

TEST_F(StoryrailViewTest, PanEventsWhileThePointerIsOverEmptySpaceAndNothingPlays) {
    ProjectBuilder b(Clips(3));
    auto& view = Open(b);
    const auto model = GetCommonInfo();
    const auto player = model->GetPlayer();
    ASSERT_TRUE(player);
    // Both conditions are needed: empty space under the pointer and a player at rest. The second
    // row differs from the first in playing alone, the third in the pointer alone, so each
    // condition is seen to matter by itself.
    const struct {
        bool overEmptySpace, playing, wants;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        model->SetPointerOverEmptySpace(c.overEmptySpace);
        // The player's own announcements set the playing flag.
        if (c.playing)
            qelcore::messaging::BroadcastMessage(player->GetStationID(), Varn::PlayerIsPlayingMessage(player->GetPlayerID()));
        else
            qelcore::messaging::BroadcastMessage(player->GetStationID(),
                                                 Varn::PlayerIsStoppedMessage(player->GetPlayerID(), Seconds(1)));
        EXPECT_EQ(view.WantsPanEvents(), c.wants) << c.overEmptySpace << c.playing;
        // The handler must give the same answer as its view.
        EXPECT_EQ(mHandler->WantsPanEvents(), c.wants);
    }
    model->SetPointerOverEmptySpace(false);
}

TEST_F(StoryrailViewTest, RefreshStateKeepsAFullOrSuspendedRefresh) {
    ProjectBuilder b(Clips(3));
    auto& view = Open(b);
    // A lower request does not weaken a stronger one: 3 then 2 stays 3, while 2 then 3 rises to 3.
    // State 4 holds against 3 but gives way to 1.
    const struct {
        int first, second, stays;
    } cases[] = {{3, 2, 3}, {4, 1, 1}, {4, 3, 4}, {2, 3, 3}, {0, 2, 2}};
    for (const auto& c : cases) {
        // Brings each case to the same start. The 1 comes first because state 4, which the third
        // case leaves behind, yields to it, as the second row shows.
        view.SetRefreshState(1);
        view.SetRefreshState(0);
        view.SetRefreshState(c.first);
        view.SetRefreshState(c.second);
        EXPECT_EQ(view.RefreshState(), c.stays) << c.first << " then " << c.second;
    }
    // Moving the current time repaints only around the indicator.
    view.SetRefreshState(1);
    view.SetRefreshState(0);
    view.InvalidateTimeMarkerAt(GetCommonInfo()->GetCurrentTimeX());
    // From 0 the marker raises the state to 2 and not to 3, so the rest of the view is left alone.
    EXPECT_EQ(view.RefreshState(), 2);
}

// Keeps the areas the desktop repaints, window by window.
TEST_F(StoryrailViewTest, MovingTheTimeMarkerRepaintsOnlyTheLineAndTheThumbAroundIt) {
    ProjectBuilder b(Clips(4));
    auto& view = Open(b);
    auto backend = std::make_unique<PaintedAreas>();
    // The desktop takes ownership of the backend, so this plain pointer is good only until
    // SetBackend is called again at the end of the test.
    auto* painted = backend.get();
    Tuvex::Testing::Desktop::Get().SetBackend(std::move(backend));
    // Flushes the painting still due from opening the window; the areas are then cleared so that
    // just the marker's repaint is recorded.
    Tuvex::Testing::Desktop::Get().UpdateAll();
    painted->areas.clear();
    const auto model = GetCommonInfo();
    const std::int32_t modelX = model->GetCurrentTimeX() + 100;
    view.InvalidateTimeMarkerAt(modelX);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    // The line, the thumb over it and the item marker at it, and nothing else.
    Tuvex::Bitmap thumb;
    model->GetCurrentTimeThumbBitmap(thumb);
    const Tuvex::Extent size = thumb.GetSize();
    // The invalidation takes a content x, while the line, the thumb and the item marker are
    // measured in view x.
    const std::int32_t v = modelX + model->scrollOffset();
    bool flipped = false;
    const Rect marker = model->GetItemMarkerRectAtX(v, flipped);
    const Rect client = view.ClientRect();
    // The line is one pixel wide at v. The thumb's part starts half its width to the left but
    // reaches its full width to the right: a thumb 12 wide at v = 200 gives 194 to 212.
    std::int32_t left = std::min(v, v - size.width / 2), right = std::max(v + 1, v + size.width);
    std::int32_t top = client.y, bottom = client.y + client.height;
    // An empty item marker is left out, because its x and y would still pull the union towards
    // them.
    if (marker.width > 0 && marker.height > 0) {
        left = std::min(left, marker.x);
        right = std::max(right, marker.x + marker.width);
        top = std::min(top, marker.y);
        bottom = std::max(bottom, marker.y + marker.height);
    }
    // Painted areas are recorded against the handler window, so the corner goes from the view to
    // the screen and from there to the handler's origin.
    Point corner(left, top);
    view.ClientToScreen(corner);
    Point origin(0, 0);
    mHandler->ClientToScreen(origin);
    ASSERT_EQ(painted->areas.size(), 1u);
    EXPECT_EQ(painted->areas[0].first, mHandler);
    const float s = float(Tuvex::GetScaleFactor());
    // Position and size are scaled separately and each is cut to an integer: at a factor of 1.25
    // an offset of 150 becomes 187.5, so 187.
    EXPECT_EQ(painted->areas[0].second, Rect(int(float(corner.x - origin.x) * s), int(float(corner.y - origin.y) * s),
                                             int(float(right - left) * s), int(float(bottom - top) * s)));
    // Keeps the expectation itself honest: an area as wide as the view could match the computed
    // rectangle and still not be a small repaint.
    EXPECT_LT(right - left, client.width / 4);
    // A marker left of the view repaints nothing.
    painted->areas.clear();
    // Adding the scroll offset back puts this marker at view x -50, far enough out that its thumb
    // does not reach the view either.
    view.InvalidateTimeMarkerAt(-model->scrollOffset() - 50);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_TRUE(painted->areas.empty());
    // Ends the backend's life, so the recorded areas have to be read before this.
    Tuvex::Testing::Desktop::Get().SetBackend(nullptr);
}

TEST_F(StoryrailViewTest, TheRemoveFadesTipShowsWhileTheCountIsAtMostThree) {
    ProjectBuilder b(Clips(3));
    auto& view = Open(b);
    // The stored text is read as a number; up to 3 the tip shows and the number goes up by one.
    // Without an entry the count starts at 1, so "2" is stored; text that is no number counts as
    // 0, so "abc" becomes "1". When the tip is not shown the entry stays untouched, which also
    // keeps 2147483647 from being raised past the 32-bit limit.
    const struct {
        const char* stored;  // null: no entry
        bool shown;
        const char* after;
    } cases[] = {{nullptr, true, "2"}, {"3", true, "4"},     {"4", false, "4"},
                 {"abc", true, "1"},  {"", true, "1"},       {"-5", true, "-4"},
                 {"2147483647", false, "2147483647"},         {"99999999999", false, "99999999999"}};
    auto& database = qelcore::debug::DebugDatabase::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // The launches are cleared for each case, so the size checked below is this message's own.
        Tesk::Testing::ResetLaunchers();
        database.RemoveEntry("ShowRemoveFadesForDurationChange");
        if (c.stored) database.SetEntry("ShowRemoveFadesForDurationChange", c.stored);
        qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString(kStoryrailStation),
                                             Tesk::ShowRemoveFadesForDurationChange(120, 80));
        const auto launches = Tesk::Testing::GetToolTipLaunches();
        ASSERT_EQ(launches.size(), c.shown ? 1u : 0u);
        // Checked for hidden tips too, where the text must come back exactly as it was stored.
        EXPECT_EQ(database.GetEntry("ShowRemoveFadesForDurationChange", "(none)"), c.after);
        if (!c.shown) continue;
        EXPECT_EQ(launches[0].header, u"Duration changed:");
        EXPECT_EQ(launches[0].message, u"Fade in/Fade out has been removed. Please reapply.");
        EXPECT_EQ(launches[0].point, Point(120, 80));
        EXPECT_EQ(launches[0].milliseconds, 4500);
        EXPECT_EQ(launches[0].pointerPosition, Tuvex::ToolTipWindow::kPointerBottomCenter);
    }
    (void)view;
}

TEST_F(StoryrailViewTest, ATitleDurationChangesTheOneSelectedItemInOneStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV3: T[0,2)");
    Open(b);
    const auto sequence = b.Sequence();
    // Replaces the selection rather than adding to it, so each call leaves exactly the named items
    // selected.
    auto select = [&](std::initializer_list<const char*> names) {
        sequence->GetCurrentSelection()->Clear();
        for (const char* name : names) sequence->GetCurrentSelection()->Add(b.Item(name));
    };
    auto send = [](std::uint32_t seconds) {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleTrackChanges,
                                             Dravo::TitleTrackDurationChangedMessage(seconds));
    };
    select({"T"});
    // The builder's own edits may already have left undo steps, so the test compares with this
    // count instead of with a fixed number.
    const std::size_t before = UndoCount(sequence);
    send(3);
    EXPECT_EQ(UndoCount(sequence), before + 1);
    EXPECT_EQ(UndoName(sequence), "Change Title Duration");
    // T starts at 0, so a duration of three seconds moves its end from 2 to 3.
    EXPECT_EQ(b.Item("T")->GetEnd(), Seconds(3));
    // The same duration, a duration that does not fit, two items: nothing.
    for (const std::uint32_t seconds : {3u, 40'000'000u}) send(seconds);
    select({"A", "B"});
    send(5);
    // One check covers all three refused messages: T already lasts 3 seconds, 40,000,000 seconds
    // do not fit, and 5 seconds comes while two items are selected. Still one step more than
    // before.
    EXPECT_EQ(UndoCount(sequence), before + 1);
}

TEST_F(StoryrailViewTest, ThePulseRepeatsItsOpacitiesAndStartsAgainWhenSwitchedOn) {
    ProjectBuilder b(Clips(3));
    auto& view = Open(b);
    GE::Testing::RunGuidedEditAt(*mManager, Steps::GettingStarted::kHighlightCTI, GE::kCmdGEGettingStarted);
    Tuvex::Testing::DrawRecorder recorder;
    std::vector<float> opacities;
    auto paint = [&](int times) {
        for (int i = 0; i < times; ++i) {
            view.Invalidate();
            view.Redraw();
        }
        // The view may frame other things as well, so only frames in the coach mark colour are
        // taken as the pulse.
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kFrameRect))
            if (op.color == Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks)) opacities.push_back(op.opacity);
    };
    view.SetPaintHighlight(true);
    EXPECT_TRUE(view.IsHighlightTimerOn());
    paint(14);
    // Four full frames, a dip over five frames down to 0.6 and back to 0.8, then five full ones.
    // Comparing whole vectors also demands exactly one highlight frame for each of the 14 paints.
    const std::vector<float> pulse = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.7f, 0.6f, 0.7f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(opacities, pulse);
    view.SetPaintHighlight(false);
    EXPECT_FALSE(view.IsHighlightTimerOn());
    view.SetPaintHighlight(true);
    // The paints above had moved the phase on; switching off and on brings it back to the start
    // instead of resuming in the middle of a dip.
    EXPECT_EQ(view.GetBlinkPhase(), 0);
    view.SetPaintHighlight(false);
}

TEST_F(StoryrailViewTest, TheArrowPointsAtTheFirstClipsEdgeByStep) {
    ProjectBuilder b(Clips(3));
    auto& view = Open(b);
    Rect right, left;
    ASSERT_TRUE(view.GetVideoRow()->GetClipEdgeRect(right, 0, true));
    ASSERT_TRUE(view.GetVideoRow()->GetClipEdgeRect(left, 0, false));
    const struct {
        std::uint32_t step;
        const Rect* edge;  // null: hidden
    } cases[] = {{Steps::GettingStarted::kHighlightClipEdges, &right},
                 {Steps::TrimClips::kTrimFromBeginning, &left},
                 {Steps::TrimClips::kTrimFromMiddle, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        GE::Testing::RunGuidedEditAt(*mManager, c.step, GE::kCmdGEGettingStarted);
        auto arrow = mManager->GetArrowWindow();
        // The manager may still have the arrow window of the previous step, so one is made only
        // when there is none.
        if (!arrow) arrow = mManager->CreateArrowWindow(&mMain);
        ASSERT_TRUE(arrow);
        // Shown elsewhere before, as the guided edit leaves it.
        arrow->ShowArrowWindow({5, 5}, GE::kArrowUp);
        view.GetVideoRow()->SetPaintHighlight(true);
        view.Invalidate();
        view.Redraw();
        EXPECT_EQ(arrow->IsArrowVisible(), c.edge != nullptr);
        if (c.edge) {
            // Two pixels right of the edge and 30 below its vertical middle: an edge at x 100, y
            // 60, 4 wide and 80 high gives x 106 and y (120 + 80) / 2 + 30 = 130. The rectangle is
            // in the video row's coordinates, so the row converts the point to the screen.
            Point expected(c.edge->x + c.edge->width + 2, (2 * c.edge->y + c.edge->height) / 2 + 30);
            view.GetVideoRow()->ClientToScreen(expected);
            EXPECT_EQ(view.GetArrowPoint(), expected);
            EXPECT_EQ(arrow->GetDirection(), GE::kArrowLeft);
        }
        view.GetVideoRow()->SetPaintHighlight(false);
    }
}

TEST_F(StoryrailViewTest, TheSelectClipPulseWaitsForAnEmptySelectionOfTheSequence) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV2: P[0,1)");
    auto& view = Open(b);
    GE::Testing::RunGuidedEditAt(*mManager, Steps::AdjustColorContrast::kSelectClip, GE::kCmdGEGettingStarted);
    // The order of the rows matters: the selection is not cleared between them, so the case with
    // nothing selected has to come first. An overlay on V2 is enough to stop the pulse, although
    // no clip on V1 is selected.
    const struct {
        const char* what;
        bool selectOverlay;
        bool pulses;
    } cases[] = {{"nothing selected", false, true}, {"only the overlay above A selected", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.selectOverlay) b.Sequence()->GetCurrentSelection()->Add(b.Item("P"));
        // A new recorder for each case, so frames drawn in the first are not counted in the
        // second.
        Tuvex::Testing::DrawRecorder recorder;
        view.GetVideoRow()->SetPaintHighlight(true);
        view.Invalidate();
        view.Redraw();
        std::size_t frames = 0;
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kFrameRect))
            frames += op.color == Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks) ? 1 : 0;
        EXPECT_EQ(frames > 0, c.pulses);
        // Switched off so that the next case turns the highlight on afresh.
        view.GetVideoRow()->SetPaintHighlight(false);
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
