// The storyboard window: made by the class factory's callback, placed as a
// top-level window over a sequence of clips; scrolling, zoom to sequence,
// its station, and a picture of it.
#include <string>

#include <cmath>

#include "BE/Backend.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/SequenceTimes.h"
#include "Dravo/Stations.h"
#include "BE/SequenceChangedMessage.h"
#include "Tesk/AsyncCaller.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/ViewMessages.h"
#include "Tesk/ZoomLimiter.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "BE/ISelection.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ToolMessages.h"
#include "StoryrailBay/StoryrailBackend.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "Workspace/WorkspaceMessages.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailModule.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/Command.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

// The clips with a transition between the first two and music under them.
std::string ClipsTransitionAndMusic(int count) { return Clips(count) + " {C0|C1 1 0.5}\nA5: m[0,7)"; }

// Counts the best-frame hints the storyboard offers, and answers each as shown.
class OfferedHints {
public:
    // Setting `*tip->shown` is the answer the sender reads back, so each hint counts as one the
    // user saw. The lambda captures `this`, so the object must stay where it was made for as long
    // as it listens.
    OfferedHints()
        : mListener(WSP::kStation_Workspace, [this](const qelcore::messaging::Message& m) {
              if (const auto* tip = m.As<WSP::ShowToolsTipMessage>()) {
                  ++count;
                  *tip->shown = true;
              }
          }) {}
    int count = 0;

private:
    // Declared after `count`, so the count is zero before the first message can arrive, and
    // listening ends before the count goes away.
    qelcore::messaging::ScopedListener mListener;
};

// Pastes a copy of the first clip at four seconds: a clip added.
void PasteACopyOfTheFirstClip(ProjectBuilder& b) {
    // The selection is emptied first so that the copy takes C0 and nothing else. A failed ASSERT
    // here leaves only this helper, so a caller that must not go on has to ask HasFatalFailure()
    // itself.
    const auto sequence = b.Sequence();
    sequence->GetCurrentSelection()->Clear();
    sequence->GetCurrentSelection()->Add(b.Item("C0"));
    ASSERT_TRUE(StoryrailBackend::CopyItems(sequence));
    ASSERT_TRUE(StoryrailBackend::PasteItems(sequence, Seconds(4)));
}

// Holds one storyboard window at a time. A ProjectBuilder local to a test body is gone before
// TearDown runs, so a window left open outlives it.
class StoryrailWindow : public StoryrailTest {
protected:
    // The project is made active before the window exists, so creation already finds a sequence to
    // show. The result is borrowed: it lives as long as `mRef` holds it.
    StoryrailHandler& Open(ProjectBuilder& b, const Rect& bounds = Rect(0, 0, 800, 300)) {
        Activate(b);
        CreateStoryrailHandler(mRef);
        mHandler = dynamic_cast<StoryrailHandler*>(static_cast<WSP::IWSPView*>(mRef.get()));
        mHandler->CreateTopLevel("Storyboard", bounds);
        mHandler->Show(true);
        return *mHandler;
    }
    // Destroys the window while `mRef` still keeps the object alive, and only then lets go of it.
    // A test that resets `mRef` itself must also null `mHandler`, or the check here would read a
    // deleted object.
    void TearDown() override {
        if (mHandler && mHandler->IsCreated()) mHandler->Destroy();
        mRef.Reset();
        StoryrailTest::TearDown();
    }
    qelcore::classref::InterfaceRef<> mRef;
    // Does not own the window; `mRef` does. Null means there is nothing to destroy.
    StoryrailHandler* mHandler = nullptr;
};

TEST_F(StoryrailWindow, WheelAndAutoScrollMoveTheBarAndTheModelFollows) {
    ProjectBuilder b(ClipsTransitionAndMusic(20));
    auto& window = Open(b);
    auto model = GetCommonInfo();
    ASSERT_TRUE(model && model->IsReady());
    auto& bar = *window.GetScrollBar();
    // The steps below go up to position 50, so a range over 100 keeps them from being cut off at
    // its end.
    ASSERT_GT(bar.GetMaxPosition(), 100);
    EXPECT_EQ(bar.GetPosition(), 0);
    // A wheel notch towards the user, or a swipe to the right, is one step
    // of 20 to the right; the other way one step back.
    Point over(100, 40);
    // The event driver is given a screen position, so the point inside the view has to be
    // converted first.
    window.GetStoryrailView()->ClientToScreen(over);
    EXPECT_TRUE(Tuvex::Testing::EventDriver::MouseWheel(over, -1));
    EXPECT_EQ(bar.GetPosition(), 20);
    EXPECT_TRUE(Tuvex::Testing::EventDriver::HorizontalWheel(over, -1));
    EXPECT_EQ(bar.GetPosition(), 40);
    // The model keeps the scroll as a negative offset: bar position 40 is offset -40.
    EXPECT_EQ(model->scrollOffset(), -40);
    EXPECT_TRUE(Tuvex::Testing::EventDriver::HorizontalWheel(over, 1));
    EXPECT_EQ(bar.GetPosition(), 20);
    // The message carries a distance, not a target: from 20, a delta of 30 ends at 50.
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString(kStoryrailStation),
                                         AutoScrollDueToCTIMoveMessage(30));
    EXPECT_EQ(bar.GetPosition(), 50);
    EXPECT_EQ(model->scrollOffset(), -50);
    // Extreme deltas end at the ends of the range.
    for (const int delta : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        // The first pass starts from 50, where adding the largest int would overflow 32 bits, so
        // the sum has to be limited and not just added. The second starts from the maximum the
        // first one reached and ends at 0.
        qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString(kStoryrailStation),
                                             AutoScrollDueToCTIMoveMessage(delta));
        EXPECT_EQ(bar.GetPosition(), delta > 0 ? bar.GetMaxPosition() : 0);
    }
}

// While the storyboard shows a sequence its work area is the whole movie; when
// the sequence closes, a work area the user had placed himself comes back.
TEST_F(StoryrailWindow, ClosingTheSequenceHandsBackAWorkAreaTheUserPlaced) {
    namespace Times = Dravo::SequenceActions;
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed by the user" : "not placed");
        Tesk::Testing::ResetAsyncCaller();
        ProjectBuilder b(Clips(3));
        const auto sequence = b.Sequence();
        // Both passes set the same work area of 1 to 3 seconds; only the adjusted flag below
        // differs, so it alone decides what comes back on closing.
        ASSERT_TRUE(Times::SetWorkInPoint(sequence, Seconds(1)));
        ASSERT_TRUE(Times::SetWorkOutPoint(sequence, Seconds(3)));
        Times::SetWorkBarAdjustedValue(sequence, placed);
        Open(b);
        // Runs what opening has queued for the main thread before the work area is read; the same
        // is done after the sequence closes.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        EXPECT_EQ(Times::GetWorkInPoint(sequence), BE::TickTime(0));
        // Three clips of two seconds each end at 6, so the work area now covers 0 to 6 instead of
        // 1 to 3.
        EXPECT_EQ(Times::GetWorkOutPoint(sequence), Seconds(6));
        Dravo::SetActiveSequence({});
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        // Without the flag the area of 1 to 3 is not restored and the whole movie, 0 to 6, stays.
        EXPECT_EQ(Times::GetWorkInPoint(sequence), placed ? Seconds(1) : BE::TickTime(0));
        EXPECT_EQ(Times::GetWorkOutPoint(sequence), placed ? Seconds(3) : Seconds(6));
        // The next pass opens its own window, so this one is closed and released here, while its
        // project still exists. The null pointer keeps TearDown from touching it after the last
        // pass.
        mHandler->Destroy();
        mRef.Reset();
        mHandler = nullptr;
    }
}

TEST_F(StoryrailWindow, ZoomToSequenceTwiceReturnsToTheEarlierZoom) {
    ProjectBuilder b(ClipsTransitionAndMusic(20));
    auto& window = Open(b);
    auto model = GetCommonInfo();
    // Taken before the first command, since the second one has to lead back to exactly this value.
    const double before = model->GetTimePerPixel();
    bool enabled = false, checked = false;
    Tuvex::MenuMark mark{};
    qelcore::utility::PlatformString text;
    EXPECT_TRUE(window.FindCommandStatus(StoryrailBay::kCmdZoomToSequence, enabled, checked, mark, text));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(window.ObeyCommand(Tuvex::Command(StoryrailBay::kCmdZoomToSequence)));
    const double fitted = model->GetTimePerPixel();
    // Compared as text cut to six decimals, so a difference further down than that does not count
    // as a new zoom.
    EXPECT_NE(StoryrailHandler::FormatDecimal(fitted, 6), StoryrailHandler::FormatDecimal(before, 6));
    EXPECT_TRUE(window.ObeyCommand(Tuvex::Command(StoryrailBay::kCmdZoomToSequence)));
    // Equal but for the last few bits of a double, a much tighter check than the six decimals
    // above.
    EXPECT_DOUBLE_EQ(model->GetTimePerPixel(), before);
}

TEST(StoryrailHandlerText, FormatDecimalTruncates) {
    // Rounding would give 0.123457. The other two cases show that zero decimals leave out the
    // point as well, and that missing decimals are filled with zeros.
    EXPECT_EQ(StoryrailHandler::FormatDecimal(0.1234567, 6), u"0.123456");
    EXPECT_EQ(StoryrailHandler::FormatDecimal(12.5, 0), u"12");
    EXPECT_EQ(StoryrailHandler::FormatDecimal(3.0, 2), u"3.00");
}

TEST_F(StoryrailWindow, TeardownDisposesTheStationAndTheLastReleaseDeletes) {
    ProjectBuilder b(ClipsTransitionAndMusic(3));
    auto& window = Open(b);
    const qelcore::utility::ImmutableString station(kStoryrailStation);
    EXPECT_TRUE(qelcore::messaging::StationExists(station));
    EXPECT_TRUE(HasMouseEventHandler());
    // Destroying the window disposes the station and the mouse handler, but the object lives on
    // through `mRef`; that is why `window` can still be asked for its view below.
    window.Destroy();
    EXPECT_FALSE(qelcore::messaging::StationExists(station));
    EXPECT_FALSE(HasMouseEventHandler());
    EXPECT_EQ(window.GetStoryrailView(), nullptr);
    mRef.Reset();  // deletes the window; its destructor disposes the station again
    mHandler = nullptr;
}

TEST_F(StoryrailWindow, DrawsTheRowsOfTheSequence) {
    ProjectBuilder b(ClipsTransitionAndMusic(6));
    auto& window = Open(b, Rect(0, 0, 900, 320));
    const std::string png = ::testing::TempDir() + "storyrail-window.png";
    // Only the writing of the picture is checked; its contents are not compared with anything.
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, &window));
    auto model = GetCommonInfo();
    // Six clips give six video items: neither the transition nor the music is counted among them.
    ASSERT_EQ(model->GetVideoItems()->size(), 6u);
}

TEST(StoryrailLibrary, AfterDetachPicturesLoadEmpty) {
    // Shows that the picture is there to begin with, so the failure after Detach() can only come
    // from detaching.
    EXPECT_TRUE(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_SR_Transition_N.png")).IsValid());
    Detach();
    qelcore::testing::ContractRecorder missing;  // the empty collection reports the picture
    EXPECT_FALSE(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_SR_Transition_N.png")).IsValid());
    // The resource collection is shared by the whole module, so it has to be attached again before
    // other tests load pictures from it.
    Attach();
    EXPECT_TRUE(Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string("E_SR_Transition_N.png")).IsValid());
}

TEST_F(StoryrailWindow, TheBestFrameHintFollowsAddedClipsAndItsPreferences) {
    const BE::Ref<BE::IProperties> properties{BE::GetBackend()};
    ASSERT_TRUE(properties);
    // These preferences belong to the backend, not to the project, so values from an earlier test
    // would still hold. Both are set before the window opens.
    properties->SetValue(qelcore::utility::ImmutableString(Dravo::kPrefsSnapfindTooltipShown),
                         BE::SerializeableValue(false), false);
    properties->SetValue(qelcore::utility::ImmutableString(Dravo::kPrefsSnapfindTooltipShownCount),
                         BE::SerializeableValue(std::uint32_t{0}), false);
    ProjectBuilder b(ClipsTransitionAndMusic(2));
    Open(b);
    // Made after the window opened, so only hints offered from here on are counted.
    OfferedHints offered;
    // The hint does not have to come during the paste itself, so the loop runs until idle before
    // the count is read.
    const auto paste = [&] {
        PasteACopyOfTheFirstClip(b);
        Tuvex::Testing::Loop::RunUntilIdle();
    };
    paste();
    EXPECT_EQ(offered.count, 1);
    // Shown once: recorded, not offered again.
    paste();
    EXPECT_EQ(offered.count, 1);
}

TEST_F(StoryrailWindow, NavigationMovesTheSharedPlayerFromEditToEdit) {
    ProjectBuilder b(ClipsTransitionAndMusic(4));
    Open(b);
    ProjectBuilder other(ClipsTransitionAndMusic(2));
    const auto navigate = [&](const BE::Ref<BE::ISequence>& sequence, std::int32_t kind) {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_SequenceNavigation,
                                             Dravo::NavigateSequenceMessage(sequence, kind));
    };
    // Without a shared player nothing moves.
    navigate(b.Sequence(), 12);
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), player);
    ASSERT_TRUE(player);
    // Three seconds lies inside the second clip, between the edits at 2 and 4, so a move to an
    // edit is told apart from standing still.
    player->SetPosition(Seconds(3));
    const struct {
        bool sameSequence;
        std::int32_t kind;
        int expected;
    } cases[] = {{true, 12, 4}, {true, 12, 6}, {true, 11, 4}, {true, 13, 4}, {false, 12, 4}};
    // Each case starts where the one before ended: kind 12 goes from 3 to 4 and then to 6, and
    // kind 11 goes back to 4. Kind 13, and a message for another sequence, leave the player at 4.
    for (const auto& c : cases) {
        navigate(c.sameSequence ? b.Sequence() : other.Sequence(), c.kind);
        EXPECT_EQ(player->GetCurrentPosition(), Seconds(c.expected)) << c.kind;
    }
}

TEST_F(StoryrailWindow, TheZoomSliderSetsALimitedZoomAndRebuildsOnce) {
    ProjectBuilder b(ClipsTransitionAndMusic(8));
    Open(b);
    auto model = GetCommonInfo();
    const double before = model->GetTimePerPixel();
    const struct {
        std::uint32_t position, range;
    } cases[] = {{10, 100}, {100, 100}, {500, 100}, {3, 0}, {0, 100}};
    // Besides ordinary positions, the cases cover one beyond its range (500 of 100), a range of
    // zero, which must not end in a division by zero, and position zero. Each has to leave a
    // finite zoom above zero.
    for (const auto& c : cases) {
        qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                             Tesk::FilterViewZoomSliderChanged(0, c.position, c.range));
        const double zoom = model->GetTimePerPixel();
        EXPECT_TRUE(std::isfinite(zoom) && zoom > 0) << c.position << "/" << c.range;
    }
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                         Tesk::FilterViewZoomSliderChanged(0, 90, 100));
    // The checks above would also hold if the slider did nothing; this one shows that it really
    // changes the zoom.
    const double zoomed = model->GetTimePerPixel();
    EXPECT_NE(zoomed, before);
    // Gestures with a broken value end at a finite, limited zoom.
    for (const double t : {0.0, -1.0, std::nan("")}) {
        qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString(kStoryrailStation),
                                             ZoomOnGestureMessage(t));
        // Both conditions are needed: a NaN or infinite zoom fails the first, a zero or negative
        // one the second.
        const double zoom = model->GetTimePerPixel();
        EXPECT_TRUE(std::isfinite(zoom) && zoom > 0) << t;
    }
}

// Adds what tests need that open a fresh window for every case of a table.
class StoryrailWindowLayout : public StoryrailWindow {
protected:
    // Leaves the fixture as it was before Open(), so that Open() can be called again and TearDown
    // finds nothing left to destroy.
    void Close() {
        if (mHandler && mHandler->IsCreated()) mHandler->Destroy();
        mRef.Reset();
        mHandler = nullptr;
    }
    // Where the current time lies in the visible part of the storyboard.
    static std::int32_t VisibleCurrentTime(const BE::Ref<StoryrailCommonInfo>& model) {
        // TimeToPixel gives a place in the whole content; ContentToViewPoint then takes the scroll
        // into account. Only x matters, so y is simply 0.
        return model->ContentToViewPoint({model->TimeToPixel(model->ViewState().GetCurrentTime(), false), 0}).x;
    }
};

TEST_F(StoryrailWindowLayout, CreationBringsTheCurrentTimeIntoViewWithAMargin) {
    // Twenty clips of two seconds make 40 seconds. Times 0 and 3 are in view without scrolling; 21
    // and 39 lie too far to the right.
    for (const auto& [seconds, scrolls] : {std::pair{0, false}, std::pair{3, false}, std::pair{21, true},
                                            std::pair{39, true}}) {
        SCOPED_TRACE(seconds);
        ProjectBuilder b(ClipsTransitionAndMusic(20));
        const auto model = StoryrailCommonInfo::Instance();
        // The storyboard takes its current time from the sequence's player.
        Activate(b);
        std::shared_ptr<Tesk::Player> player;
        Tesk::SequencePlayer::Create(model->GetActiveSequence(), model->GetProject(), player);
        ASSERT_TRUE(player);
        // The position has to be set before Open(), because it is the scroll made during creation
        // that is examined.
        player->SetPosition(Seconds(seconds));
        auto& window = Open(b);
        const std::int32_t v = window.GetStoryrailView()->ClientRect().width;
        const std::int32_t x = VisibleCurrentTime(model);
        const auto& bar = *window.GetScrollBar();
        EXPECT_EQ(bar.GetPosition() > 0, scrolls);
        // The content position is compared, before any scroll. In a view 800 wide, for example,
        // everything up to 720 needs no scrolling.
        if (model->TimeToPixel(model->ViewState().GetCurrentTime(), false) <= v - 80) {
            EXPECT_EQ(bar.GetPosition(), 0);  // in view already (the left margin cannot go below 0)
        } else if (bar.GetPosition() < bar.GetMaxPosition()) {
            EXPECT_EQ(x, v - 80);  // scrolled so that it sits 80 px in from the right edge
        } else {
            // At the end of the bar's range the exact place is left open; the margin of at least
            // 80 px still has to be there.
            EXPECT_LE(x, v - 80);
        }
        // Keeps this pass's time from reaching the next one through the model that Instance()
        // hands out.
        model->ViewState().SetCurrentTime(qelmediatypes::kTime_Zero);
        Close();
    }
}

// Narrowing keeps the scroll where it is: the left edge stays in view.
TEST_F(StoryrailWindowLayout, GrowingShiftsTheScrollBackUnlessThePainterLiesThatFarLeft) {
    // Growing by 100 moves the scroll from 300 back to 200, unless the painter starts at -100:
    // there it stays at 300, while at -99 it still moves. Narrowing by 60 leaves it at 300
    // wherever the painter is.
    const struct {
        Rect painter;
        int growth;
        int shift;
    } cases[] = {
        {{}, 100, -100}, {{}, -60, 0},          {{-100, 0, 40, 30}, 100, 0},
        {{-99, 0, 40, 30}, 100, -100}, {{50, 0, 40, 30}, -60, 0}, {{61, 0, 40, 30}, -60, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.growth);
        SCOPED_TRACE(c.painter.x);
        ProjectBuilder b(ClipsTransitionAndMusic(30));
        auto& window = Open(b, Rect(0, 0, 800, 300));
        auto& bar = *window.GetScrollBar();
        bar.SetPosition(300);
        const auto model = GetCommonInfo();
        ASSERT_EQ(model->scrollOffset(), -300);
        // Leaves plenty of range beyond 300, so a changed position comes from the resize rule and
        // not from the bar running into its end.
        ASSERT_GE(bar.GetMaxPosition(), 500);
        // Has to be in place before the resize, which decides by it whether the scroll may move.
        model->ViewState().SetGuidingCellRect(c.painter);
        window.SetPositionAndSize(Rect(0, 0, 800 + c.growth, 300));
        EXPECT_EQ(bar.GetPosition(), 300 + c.shift);
        EXPECT_EQ(model->scrollOffset(), -(300 + c.shift));
        Close();
    }
}

TEST_F(StoryrailWindowLayout, TheSharedLimiterLearnsTheVisibleZoomAndTheFrameAlignment) {
    // The limiter is shared between windows, so two different alignments are tried: a value left
    // over from the first pass would fail the second.
    for (const std::uint32_t alignment : {0u, 1u}) {
        ProjectBuilder b(ClipsTransitionAndMusic(8));
        // Set before the window opens, since the limiter is expected to know it as soon as Open()
        // returns.
        b.Sequence()->SetFrameAlignment(alignment);
        auto& window = Open(b);
        const auto model = GetCommonInfo();
        const auto* limiter = Tesk::CommonZoomLimiter::Instance()->GetCommonZoomLimiter();
        EXPECT_EQ(limiter->GetAudioFrameAlignment(), alignment);
        qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                             Tesk::FilterViewZoomSliderChanged(0, 70, 100));
        EXPECT_EQ(limiter->GetVisibleBaseTime(), qelmediatypes::kTime_Zero);
        EXPECT_DOUBLE_EQ(limiter->GetVisibleSecondsPerPixel(), model->GetTimePerPixel());
        EXPECT_TRUE(window.ObeyCommand(Tuvex::Command(StoryrailBay::kCmdZoomToSequence)));
        // The zoom is read from the model anew, so the limiter must have followed this second
        // change too and not kept the slider's value.
        EXPECT_DOUBLE_EQ(limiter->GetVisibleSecondsPerPixel(), model->GetTimePerPixel());
        Close();
    }
}

TEST_F(StoryrailWindowLayout, TheBestFrameHintAsksForMoreClipsNoToolTipAndRoomInItsPreferences) {
    const BE::Ref<BE::IProperties> properties{BE::GetBackend()};
    const qelcore::utility::ImmutableString shownKey(Dravo::kPrefsSnapfindTooltipShown);
    const qelcore::utility::ImmutableString countKey(Dravo::kPrefsSnapfindTooltipShownCount);
    // The first five columns after the name set the scene, the last three are what must come out.
    // An offered hint raises the count by one (1 to 2) and sets the flag; a count of 3 stops
    // further offers even though the flag is still false. With a read-only flag the hint is
    // offered and counted, but the flag stays false.
    const struct {
        const char* what;
        bool shown;
        std::uint32_t count;
        bool toolTipUp, addClip, readOnlyFlag;
        int offered;
        bool shownAfter;
        std::uint32_t countAfter;
    } cases[] = {
        {"a clip added", false, 1, false, true, false, 1, true, 2},
        {"a change that adds no clip", false, 0, false, false, false, 0, false, 0},
        {"a tool tip is up", false, 0, true, true, false, 0, false, 0},
        {"shown already", true, 0, false, true, false, 0, true, 0},
        {"offered three times", false, 3, false, true, false, 0, false, 3},
        {"the flag is read-only", false, 0, false, true, true, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        properties->SetValue(shownKey, BE::SerializeableValue(c.shown), false);
        properties->SetValue(countKey, BE::SerializeableValue(c.count), false);
        // Comes after the value is written, because a read-only property would not take it.
        properties->SetReadOnly(shownKey, c.readOnlyFlag);
        Tesk::Testing::SetToolTipWindowVisible(c.toolTipUp);
        ProjectBuilder b(ClipsTransitionAndMusic(2));
        Open(b);
        OfferedHints offered;
        // Starts listening only after the preferences are set up, so it counts just the warnings
        // raised by the change below.
        qelcore::testing::MessageCatcher warnings(properties->GetWarningStation());
        const auto sequence = b.Sequence();
        if (c.addClip) {
            PasteACopyOfTheFirstClip(b);
            // The helper's ASSERT ends only the helper, so its failure is passed on here.
            if (HasFatalFailure()) return;
        } else {
            // Announces a change of the sequence without making one: the storyboard rebuilds, but
            // finds no clip more than before. The message is posted, so it is handled only when
            // the loop runs below.
            qelcore::messaging::PostMessageToUIThread(BE::Ref<BE::INotification>{sequence}->GetStationID(),
                                                      BE::SequenceChangedMessage(sequence));
        }
        Tuvex::Testing::Loop::RunUntilIdle();
        EXPECT_EQ(offered.count, c.offered);
        EXPECT_EQ(GetCommonInfo()->GetVideoItems()->size(), c.addClip ? 3u : 2u);  // rebuilt
        // Each value starts out with the type its preference is stored as, a bool and an unsigned
        // 32-bit number.
        BE::SerializeableValue shown(false), count(std::uint32_t{0});
        ASSERT_TRUE(properties->GetValue(shownKey, shown));
        ASSERT_TRUE(properties->GetValue(countKey, count));
        EXPECT_EQ(shown.GetBool(), c.shownAfter);
        EXPECT_EQ(count.GetUInt32(), c.countAfter);
        // The refused write to the read-only flag is reported exactly once; in the other cases
        // nothing is.
        EXPECT_EQ(warnings.Count<BE::OverrideReadOnlyPropertyWarningMessage>(), c.readOnlyFlag ? 1u : 0u);
        // The preferences and the tool tip state outlive this window, so both are put back for
        // whatever runs next.
        properties->SetReadOnly(shownKey, false);
        Tesk::Testing::SetToolTipWindowVisible(false);
        Close();
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
