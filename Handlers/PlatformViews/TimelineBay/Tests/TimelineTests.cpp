// The expert timeline in a window of the headless desktop over a sequence
// made from text: what it draws where, selection by click, Delete and drags
// as undoable edits, zoom through its time bar, and the handler loader
// finding the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BE/Preferences/IProperties.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SharedPlayer.h"
#include "Kasp/Timecode.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Player.h"
#include "Tesk/Testing/DragPayloadMaker.h"
#include "Tesk/ViewMessages.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelinePanel.h"
#include "TimelineFixture.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/MessageCatcher.h"
#include "Tuvex/ZoomLimiter.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace TimelineBay {
namespace {

using Testing::Timeline;
using Tuvex::Testing::EventDriver;
using qelmediatypes::TickTime;

TEST_F(Timeline, RowsRunFromTheTopVideoTrackDownToTheAudioTracks) {
    Open("V1: A[0,2)\nV2: T[1,2)\nA1: a[0,2)");
    const auto& rows = View().GetLayout().Rows();
    ASSERT_GE(rows.size(), 3u);
    std::vector<std::pair<bool, int>> order;
    for (const auto& row : rows) order.emplace_back(row.video, row.index);
    // Video tracks first, the highest on top; each row below the one before.
    const auto firstAudio = std::find_if(order.begin(), order.end(), [](const auto& r) { return !r.first; });
    ASSERT_NE(firstAudio, order.end());
    EXPECT_TRUE(std::all_of(firstAudio, order.end(), [](const auto& r) { return !r.first; }));
    for (auto it = order.begin(); it + 1 != firstAudio; ++it) EXPECT_EQ(it->second, (it + 1)->second + 1);
    EXPECT_EQ(firstAudio->second, 0);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].rect.y, rows[i - 1].rect.y);
    EXPECT_GE(rows.front().rect.y, View().GetTracksTop());
}

TEST_F(Timeline, ClipsTransitionsAndThePlayheadAreDrawnToScale) {
    Open("V1: A[0,2) B[2,4) {A|B 1 0.5}\nA1: a[0,2)");
    const auto& layout = View().GetLayout();
    ASSERT_GE(layout.BoxOf(builder.Item("A")), 0);
    ASSERT_GE(layout.BoxOf(builder.Item("B")), 0);
    const auto& a = layout.Items()[std::size_t(layout.BoxOf(builder.Item("A")))];
    const auto& b = layout.Items()[std::size_t(layout.BoxOf(builder.Item("B")))];
    // To scale: about 80 pixels a second, B starting where A ends, the
    // times lined up with the time bar's ruler.
    EXPECT_NEAR(TrackAreaX(1.0) - TrackAreaX(0.0), 80, 3);
    EXPECT_EQ(a.rect.width, TrackAreaX(2.0) - TrackAreaX(0.0));
    EXPECT_EQ(b.rect.x, a.rect.x + a.rect.width);
    EXPECT_EQ(a.rect.x, TrackAreaX(0));
    const auto* ruler = dynamic_cast<const Tuvex::TimeBarControlAppearance*>(View().GetTimeBar().GetWindow());
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(TrackAreaX(3.0), TimelineLayout::HeaderWidth() + ruler->RulerTimeToX(TickTime::FromSeconds(3.0)));
    // The transition lies over the edit and is hit before the clips.
    const Tuvex::Point edit(TrackAreaX(2), a.rect.y + a.rect.height - 3);
    const int hit = layout.ItemAt(edit);
    ASSERT_GE(hit, 0);
    EXPECT_EQ(layout.Items()[std::size_t(hit)].kind, ItemKind::kTransition);

    auto player = std::dynamic_pointer_cast<Tesk::Player>(Dravo::GetSharedPlayer(builder.Sequence()));
    ASSERT_TRUE(player);
    player->SetPosition(TickTime::FromSeconds(3.0));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
    struct Spot {
        const char* what;
        Tuvex::Point at;
        Tuvex::Color colour;
    } const spots[] = {
        {"video clip A", {TrackAreaX(0.5), a.rect.y + 20}, {78, 124, 191}},
        {"audio clip a", {TrackAreaX(0.5), layout.Rows()[std::size_t(layout.RowOf(builder.Track(BE::kMediaType_Audio, 0)))].rect.y + 20}, {72, 146, 96}},
        {"transition", {TrackAreaX(2.0), a.rect.y + a.rect.height - 6}, {220, 150, 60}},
        {"playhead over B: blue", {TrackAreaX(3.0), a.rect.y + 20}, {30, 144, 255}},
        {"empty track after B", {TrackAreaX(5.0), a.rect.y + 20}, {46, 46, 46}},
    };
    for (const Spot& s : spots) {
        const auto c = pixels.At(s.at.x, s.at.y);
        EXPECT_EQ(Tuvex::Color(c.red, c.green, c.blue), s.colour) << s.what;
    }
    // Its head in the ruler is the blue marker too (the guided edits call it
    // so): some pixel of the ruler's column at the playhead is plainly blue.
    const Tuvex::Rect bar = View().GetTimeBar().GetBounds();
    bool blueHead = false;
    for (int y = bar.y; y < bar.y + bar.height && !blueHead; ++y) {
        const auto c = pixels.At(TrackAreaX(3.0), y);
        blueHead = c.blue > 200 && c.red < 120 && c.blue > c.green + 40;
    }
    EXPECT_TRUE(blueHead) << "no blue head of the playhead in the ruler";
    const auto folder = std::filesystem::path(::testing::TempDir());
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot((folder / "timeline.png").string(), &window));
}

// Rows that do not fit scroll under the ruler, by the wheel or the scroll
// bar, down to the last one and no further; the ruler stays and each header
// moves with its row.
TEST_F(Timeline, TracksThatDoNotFitScrollByTheWheelAndTheScrollBar) {
    windowBounds.height = 240;
    Open("V1: A[0,2)\nA5: Theme[0,4)");
    const auto& layout = View().GetLayout();
    const auto& bar = View().GetTracksScrollBar();
    const int top = View().GetTracksTop(), bottom = windowBounds.height;
    ASSERT_TRUE(bar.IsVisible());
    const auto themeBox = [&] {
        const int box = layout.BoxOf(builder.Item("Theme"));
        return box < 0 ? Tuvex::Rect() : layout.Items()[std::size_t(box)].rect;
    };
    EXPECT_GT(themeBox().y + themeBox().height, bottom) << "Theme is cut before any scroll";
    // The scroll bar takes a column of its own, right of every row.
    EXPECT_EQ(bar.GetBounds().y, top);
    EXPECT_EQ(bar.GetBounds().x + bar.GetBounds().width, windowBounds.width);
    for (const auto& row : layout.Rows()) EXPECT_LE(row.rect.x + row.rect.width, bar.GetBounds().x);
    const auto before = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);

    // Turned towards the user, the wheel shows the lower rows a row a notch
    // until the last one's bottom meets the view's.
    const Tuvex::Point over = Screen(TrackAreaX(6.0), top + 10);
    for (int notch = 0; notch < 10; ++notch) EventDriver::MouseWheel(over, -120);
    const TrackRow& last = layout.Rows().back();
    EXPECT_EQ(last.rect.y + last.rect.height, bottom);
    EXPECT_EQ(layout.Rows().front().rect.y, top - View().GetTracksScroll());
    EXPECT_EQ(bar.GetPosition(), View().GetTracksScroll());
    EXPECT_GE(themeBox().y, top);
    EXPECT_LE(themeBox().y + themeBox().height, bottom);

    Tuvex::Testing::Desktop::Get().UpdateAll();
    const auto scrolled = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(
        (std::filesystem::path(::testing::TempDir()) / "timeline-scrolled.png").string(), &window));
    const auto colour = [](const auto& pixels, int x, int y) {
        const auto c = pixels.At(x, y);
        return Tuvex::Color(c.red, c.green, c.blue);
    };
    // The ruler is as it was, no row drawn over it; the Theme clip and its
    // row's header are where the layout says.
    for (int y = 0; y < top; y += 3)
        for (int x = 0; x < windowBounds.width; x += 7)
            ASSERT_EQ(colour(scrolled, x, y), colour(before, x, y)) << x << ", " << y;
    EXPECT_EQ(colour(scrolled, themeBox().x + themeBox().width / 2, themeBox().y + themeBox().height - 4),
              Tuvex::Color(72, 146, 96));
    EXPECT_EQ(colour(scrolled, 2, last.rect.y + 2), Tuvex::Color(64, 64, 64)) << "the last row's header";

    // The scrolled rows take the pointer where they are shown.
    EventDriver::Click(PointIn("Theme"));
    EXPECT_EQ(Selected(), std::vector<std::string>{"Theme(a)"});
    // Dragging the scroll bar's thumb to its top shows the first row again.
    const Tuvex::Rect thumb = bar.GetThumbRect();
    Tuvex::Point grip(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
    bar.ClientToScreen(grip);
    Drag(grip, Tuvex::Point(grip.x, grip.y - bottom));
    EXPECT_EQ(View().GetTracksScroll(), 0);
    EXPECT_EQ(layout.Rows().front().rect.y, top);
    // Scrolled down again, a view tall enough for every row drops the bar
    // and the scroll.
    for (int notch = 0; notch < 10; ++notch) EventDriver::MouseWheel(over, -120);
    ASSERT_GT(View().GetTracksScroll(), 0);
    View().SetBounds(Tuvex::Rect(0, 0, windowBounds.width, top + layout.ContentHeight() + 10));
    EXPECT_EQ(View().GetTracksScroll(), 0);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(layout.Rows().back().rect.x + layout.Rows().back().rect.width, windowBounds.width);
    EXPECT_EQ(layout.Rows().front().rect.y, top) << "the rows are laid out unscrolled";
}

TEST_F(Timeline, ClicksSelectShiftAddsControlTogglesAndEmptySpaceClears) {
    Open("V1: A[0,2)^1 B[2,4) C[4,5)\nA1: a[0,2)^1");
    EventDriver::Click(PointIn("A"));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "a(a)"}));
    EventDriver::Click(PointIn("C"), Tuvex::MouseButton::kLeft, Tuvex::kKeyModShift);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "C", "a(a)"}));
    EventDriver::Click(PointIn("A"), Tuvex::MouseButton::kLeft, Tuvex::kKeyModControl);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"C"}));
    EventDriver::Click(PointIn("B"));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B"}));
    EventDriver::Click(Screen(TrackAreaX(7.0), View().GetLayout().Rows().front().rect.y + 10));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Timeline, DeleteRemovesTheSelectionClosingTheGapAndUndoes) {
    Open("V1: A[0,2) B[2,4) C[4,5)");
    const std::string before = Describe();
    EventDriver::Click(PointIn("B"));
    EXPECT_TRUE(EventDriver::KeyDown(Tuvex::VK::kDelete));
    EXPECT_EQ(Describe(), "V1: A[0,2) C[2,3)\n");
    // The view follows the edit.
    EXPECT_LT(View().GetLayout().BoxOf(builder.Item("B")), 0);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(), before);
    // Nothing selected: Delete changes nothing.
    builder.Sequence()->GetCurrentSelection()->Clear();
    EventDriver::KeyDown(Tuvex::VK::kDelete);
    EXPECT_EQ(Describe(), before);
    ASSERT_TRUE(Dravo::Redo());
    EXPECT_EQ(Describe(), "V1: A[0,2) C[2,3)\n");
}

// A score (10 s) put in on 'Audio 1' at 5 s lies over what that track holds
// there, cutting what it covers at its ends; sound after it, and every
// other track, stays where it was, with its pictures. One undo step.
TEST_F(Timeline, AScorePutInBeforeOtherSoundLeavesItWhereItIs) {
    BE::MediaDescription song;
    song.name = u"Song";
    song.hasVideo = false;
    builder.SetMedia("Song", song);
    const struct {
        const char* what;
        const char* audio1;  // 'Audio 1' before
        const char* after;   // and after
    } cases[] = {
        {"in a gap", "A1: a[0,2)^1 d[20,22)^2", "A1: a[0,2)^1 Song[5,15) d[20,22)^2"},
        {"over sound, cut at both ends", "A1: a[0,2)^1 b[4,7) c[12,18) d[20,22)^2",
         "A1: a[0,2)^1 b[4,5) Song[5,15) c[15,18) d[20,22)^2"},
        {"inside one sound", "A1: a[0,2)^1 b[3,19) d[20,22)^2", "A1: a[0,2)^1 b[3,5) Song[5,15) b[15,19) d[20,22)^2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        builder = BE::Testing::ProjectBuilder();
        builder.SetMedia("Song", song);
        builder.Add(std::string("V1: A[0,2)^1 D[20,22)^2\n") + c.audio1 + "\nA2: e[5,9)");
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
        const std::string before = Describe();
        ASSERT_EQ(PlaceScores(builder.Sequence(), {builder.Master("Song")}, TickTime::FromSeconds(5), 0),
                  ScorePlacement::kPlaced);
        EXPECT_EQ(Describe(), std::string("V1: A[0,2)^1 D[20,22)^2\n") + c.after + "\nA2: e[5,9)\n");
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
    }
}

TEST_F(Timeline, DragsMoveInTimeAndAcrossTracksAsUndoableEdits) {
    Open("V1: A[0,1) B[3,4)");
    const std::string before = Describe();
    // One second later on the same track.
    const Tuvex::Point a = PointIn("A");
    Drag(a, Tuvex::Point(a.x + TrackAreaX(1.0) - TrackAreaX(0.0), a.y));
    EXPECT_EQ(Describe(), "V1: A[1,2) B[3,4)\n");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(), before);

    // Up one row: the next video track.
    const auto& rows = View().GetLayout().Rows();
    const int v1 = View().GetLayout().RowOf(builder.Track(BE::kMediaType_Video, 0));
    ASSERT_GT(v1, 0);
    const Tuvex::Point from = PointIn("B");
    Drag(from, Tuvex::Point(from.x, from.y - (rows[std::size_t(v1)].rect.y - rows[std::size_t(v1) - 1].rect.y)));
    EXPECT_EQ(Describe(), "V1: A[0,1)\nV2: B[3,4)\n");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(), before);
}

TEST_F(Timeline, RefusedOrTinyDragsChangeNothing) {
    Open("V1: A[0,1) B[3,4)");
    const std::string before = Describe();
    struct Case {
        const char* what;
        int dx;
    } const cases[] = {{"onto A", -200}, {"before zero", -400}, {"under the threshold", 2}};
    for (const Case& c : cases) {
        const Tuvex::Point from = PointIn("B");
        Drag(from, Tuvex::Point(from.x + c.dx, from.y));
        EXPECT_EQ(Describe(), before) << c.what;
    }
    EXPECT_FALSE(Dravo::Undo());
}

// Media dropped a few pixels off the sequence's start or a clip's edge lands
// on it exactly (a drop two pixels late left black frames at the start of
// the export); farther off it lands where it was dropped.
TEST_F(Timeline, ADropNearTheStartOrAClipsEdgeLandsOnIt) {
    Open("V1: A[0,2) B[4,6)");
    const auto media = Tesk::Testing::DragPayloadMaker().Clips(Tuvex::kDataTypeName_MasterClipVector, {builder.Master("M")});
    const int v2 = View().GetLayout().RowOf(builder.Track(BE::kMediaType_Video, 1));
    ASSERT_GE(v2, 0);
    const Tuvex::Rect row = View().GetLayout().Rows()[std::size_t(v2)].rect;
    // Where M starts on 'Video 2', from the sequence's text (seconds, or
    // "#" and ticks for a time of no whole millisecond).
    const auto landed = [&]() -> std::int64_t {
        const std::string text = Describe();
        const std::size_t at = text.find("V2: M[");
        if (at == std::string::npos) return -1;
        const std::string start = text.substr(at + 6, text.find(',', at) - at - 6);
        return start[0] == '#' ? std::stoll(start.substr(1)) : BE::TicksFromSeconds(std::stod(start)).GetTicks();
    };
    const struct {
        const char* what;
        double seconds;
        int offset;       // pixels from that time
        double expected;  // negative: where it was dropped, not an edge
    } cases[] = {
        {"two pixels after the start", 0.0, 2, 0.0},
        {"seven pixels after the start", 0.0, 7, 0.0},
        {"just before A's end", 2.0, -4, 2.0},
        {"just after A's end", 2.0, 5, 2.0},
        {"just before B's start", 4.0, -6, 4.0},
        {"between the edges", 3.0, 9, -1.0},
        {"farther after the start", 0.0, 12, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Describe();
        const int x = TrackAreaX(c.seconds) + c.offset;
        Tuvex::Point at(x, row.y + row.height / 2);
        View().ClientToScreen(at);
        ASSERT_EQ(Tuvex::Testing::DragScript::RunOutsideDrag(media.Make(), Tuvex::Testing::DragScript().MoveTo(at).Drop()),
                  Tuvex::kDropEffectCopy);
        qelcore::threads::PumpMainThreadQueue();
        if (c.expected >= 0) {
            EXPECT_EQ(landed(), BE::TicksFromSeconds(c.expected).GetTicks()) << Describe();
        } else {
            // The time under the pointer, on the frame the edit puts it on.
            const double perSecond = double(BE::TicksFromSeconds(1.0).GetTicks());
            EXPECT_NEAR(double(landed()), double(View().GetLayout().Scale().TimeAt(x).GetTicks()), perSecond / 24)
                << Describe();
        }
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
    }
}

TEST_F(Timeline, TheTimeBarsZoomRescalesTheTracks) {
    Open("V1: A[0,2) B[2,4)");
    ASSERT_GE(View().GetLayout().BoxOf(builder.Item("A")), 0);
    const int wide = View().GetLayout().Items()[std::size_t(View().GetLayout().BoxOf(builder.Item("A")))].rect.width;
    // Slide the visible range one second on: A starts left of the area.
    View().GetTimeBar().SlideZoom(TickTime::FromSeconds(1.0));
    EXPECT_NEAR(View().GetZoomIn().GetSeconds(), 1.0, 0.05);
    EXPECT_NEAR(View().GetLayout().Scale().X(TickTime::FromSeconds(2.0)) - TrackAreaX(1.0), 80, 1);
    // A narrower range spreads each second wider.
    View().SetVisibleRange(TickTime(0), TickTime::FromSeconds(4.0));
    const int narrow = View().GetLayout().Items()[std::size_t(View().GetLayout().BoxOf(builder.Item("A")))].rect.width;
    EXPECT_GT(narrow, wide * 2);
}

TEST_F(Timeline, EdgeDragsTrimAndTheScissorsSplitEachAsOneUndoStep) {
    Open("V1: A[0,3)^1 B[3,5)\nA1: a[0,3)^1");
    const std::string before = Describe();
    const int second = TrackAreaX(1.0) - TrackAreaX(0.0);
    const int row = PointIn("A").y;
    struct Case {
        const char* what;
        double edge;  // seconds
        int pressAt;  // pixels from the edge
        int seconds;  // how far the drag goes
        const char* after;
    } const cases[] = {
        // Where A meets B, the side of the cut the press is on chooses the edge.
        {"the end of A in by a second", 3.0, -2, -1, "V1: A[0,2)^1 B[3,5)\nA1: a[0,2)^1\n"},
        {"the start of B in by a second", 3.0, 2, 1, "V1: A[0,3)^1 B[4,5)\nA1: a[0,3)^1\n"},
        {"the start of B, pressed on the cut", 3.0, 0, 1, "V1: A[0,3)^1 B[4,5)\nA1: a[0,3)^1\n"},
        {"the start of A in by a second", 0.0, 0, 1, "V1: A[1,3)^1 B[3,5)\nA1: a[1,3)^1\n"},
        {"the end of B in by a second", 5.0, 0, -1, "V1: A[0,3)^1 B[3,4)\nA1: a[0,3)^1\n"},
        {"the end of B, pressed just past it", 5.0, 3, -1, "V1: A[0,3)^1 B[3,4)\nA1: a[0,3)^1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tuvex::Point edge = Screen(TrackAreaX(c.edge) + c.pressAt, 0);
        // A fresh press each time, not the second of a double click.
        EventDriver::Reset();
        Drag(Tuvex::Point(edge.x, row), Tuvex::Point(edge.x + c.seconds * second, row));
        EXPECT_EQ(Describe(), c.after);
        ASSERT_TRUE(Dravo::Undo());
        EXPECT_EQ(Describe(), before);
    }

    // The scissors on the playhead cut A and its sound there.
    auto player = std::dynamic_pointer_cast<Tesk::Player>(Dravo::GetSharedPlayer(builder.Sequence()));
    ASSERT_TRUE(player);
    player->SetPosition(TickTime::FromSeconds(1.0));
    const auto scissors = View().GetScissorsRect();
    ASSERT_TRUE(scissors);
    EventDriver::Click(Screen(scissors->x + scissors->width / 2, scissors->y + scissors->height / 2));
    EXPECT_EQ(Describe(), "V1: A[0,1)^1 A[1,3)^2 B[3,5)\nA1: a[0,1)^1 a[1,3)^2\n");
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(), before);
    // On an edit there is nothing to split.
    player->SetPosition(TickTime::FromSeconds(3.0));
    const auto atEdit = View().GetScissorsRect();
    ASSERT_TRUE(atEdit);
    EventDriver::Click(Screen(atEdit->x + atEdit->width / 2, atEdit->y + atEdit->height / 2));
    EXPECT_EQ(Describe(), before);
}

// At the zoom the timeline chooses, the ruler steps by whole seconds of the
// sequence and each label names the time under its tick, to the frame.
TEST_F(Timeline, TheRulerLabelsNameTheTimesUnderTheirTicks) {
    struct Case {
        const char* sequence;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"V1: A[0,200)",
         {"00:00:00:00", "00:00:30:00", "00:01:00:00", "00:01:30:00", "00:02:00:00", "00:02:30:00", "00:03:00:00",
          "00:03:30:00"}},
        {"V1: A[0,45)", {"00:00:00:00", "00:00:15:00", "00:00:30:00", "00:00:45:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        Close();
        builder = BE::Testing::ProjectBuilder();
        const qelmediatypes::FrameRate rate = qelmediatypes::kFrameRate_Video30;
        Tuvex::Testing::DrawRecorder recorder;
        Open(c.sequence, true);
        const auto* ruler = dynamic_cast<const Tuvex::TimeBarControlAppearance*>(View().GetTimeBar().GetWindow());
        ASSERT_NE(ruler, nullptr);
        std::vector<std::string> labels;
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString)) {
            if (op.color != Tuvex::Color(75, 75, 75)) continue;
            labels.push_back(qelcore::utility::UTF16to8(op.text));
            const TickTime named = Kasp::ParseTimecode(op.text, qelmediatypes::kTimeDisplay_2997DropTimecode, rate);
            ASSERT_NE(named, qelmediatypes::kTime_Invalid) << labels.back();
            EXPECT_NEAR(op.rect.x, ruler->RulerTimeToX(named), 1) << labels.back() << " is not under its tick";
        }
        EXPECT_EQ(labels, c.labels);
    }
}

// A click on a ruler tick puts the playhead on the tick's time, though the
// ruler's scale puts ticks a fraction of a pixel early at some zooms.
TEST_F(Timeline, AClickOnARulerTickLandsOnItsTime) {
    struct Case {
        double pixelsPerSecond;
        double seconds;
    } const cases[] = {{40.0, 10.0}, {27.0, 5.0}, {27.0, 40.0}, {80.0, 3.0}};
    windowBounds.width = 1400;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixelsPerSecond << " px/s, the tick at " << c.seconds << " s");
        Close();
        builder = BE::Testing::ProjectBuilder();
        Open("V1: A[0,60)");
        const auto* ruler = dynamic_cast<const Tuvex::TimeBarControlAppearance*>(View().GetTimeBar().GetWindow());
        ASSERT_NE(ruler, nullptr);
        Tuvex::Testing::DrawRecorder recorder;
        View().SetVisibleRange(TickTime(0),
                               TickTime::FromSeconds(double(ruler->GetScrollWidthInPixels()) / c.pixelsPerSecond));
        Tuvex::Testing::Desktop::Get().UpdateAll();
        // The tick line drawn for the time, where the ruler puts it.
        const int x = ruler->RulerTimeToX(TickTime::FromSeconds(c.seconds));
        std::optional<Tuvex::Rect> tick;
        for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kLine))
            if (op.color == Tuvex::Color(75, 75, 75) && op.rect.x == x && op.rect.width == 0) tick = op.rect;
        ASSERT_TRUE(tick) << "no tick at x " << x;
        EventDriver::Click(Screen(TimelineLayout::HeaderWidth() + x, tick->y + tick->height / 2));
        auto player = std::dynamic_pointer_cast<Tesk::Player>(Dravo::GetSharedPlayer(builder.Sequence()));
        ASSERT_TRUE(player);
        EXPECT_EQ(player->GetCurrentPosition(), TickTime::FromSeconds(c.seconds))
            << player->GetCurrentPosition().GetSeconds() << " s";
    }
}

TEST_F(Timeline, TheHeadersZoomSliderZoomsTheTrackArea) {
    Open("V1: A[0,2) B[2,4)");
    const auto widthOfA = [&] {
        return View().GetLayout().Items()[std::size_t(View().GetLayout().BoxOf(builder.Item("A")))].rect.width;
    };
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                         Tesk::FilterViewZoomSliderChanged(0, 20, 100));
    const int wide = widthOfA();
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                         Tesk::FilterViewZoomSliderChanged(0, 60, 100));
    const int close = widthOfA();
    EXPECT_GT(close, wide * 4);
    // From the left edge shown, and within what the zoom rule allows.
    EXPECT_EQ(View().GetZoomIn(), TickTime(0));
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                         Tesk::FilterViewZoomSliderChanged(0, 100, 100));
    const double closest = 1.0 / View().GetLayout().Scale().ticksPerPixel * double(qelmediatypes::kTicksPerSecond);
    EXPECT_NEAR(closest, Tuvex::ZoomLimiter::kPixelsPerFrame * builder.Sequence()->GetVideoFrameRate().GetFramesPerSecond(), 1.0);
    // A position past the range is no zoom.
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("WCVFilterView"),
                                         Tesk::FilterViewZoomSliderChanged(0, 120, 100));
    EXPECT_NEAR(1.0 / View().GetLayout().Scale().ticksPerPixel * double(qelmediatypes::kTicksPerSecond), closest, 0.01);
}

// The header's Fit to Visible Timeline shows the whole movie from its start
// and a tenth more, however far the view was zoomed and scrolled, and the
// header's slider is told to follow.
TEST_F(Timeline, FitToVisibleTimelineShowsTheWholeMovie) {
    Open("V1: A[0,20) B[20,36)");
    const qelcore::utility::ImmutableString header("WCVFilterView");
    View().SetVisibleRange(TickTime::FromSeconds(20), TickTime::FromSeconds(24));
    qelcore::testing::MessageCatcher slider(header);
    qelcore::messaging::BroadcastMessage(header, Tesk::FitToVisibleTimelineMessage());
    EXPECT_EQ(View().GetZoomIn(), TickTime(0));
    EXPECT_NEAR((View().GetZoomOut() - View().GetZoomIn()).GetSeconds(), 36 * 1.1, 0.1);
    EXPECT_EQ(slider.Count<Tesk::RefreshZoomSliderPositionMessage>(), 1u);
}

// Every track header shows its whole name beside an audio track's recorder,
// at every view scale (the texts grow with it).
TEST_F(Timeline, TrackHeadersShowWholeNames) {
    Tuvex::Testing::DrawRecorder recorder;
    Open("V1: A[0,2)\nV2: B[0,2)\nA1: C[0,2)\nA2: D[0,2)");
    std::vector<std::string> names;
    for (const auto& op : recorder.Ops(Tuvex::Testing::DrawOpKind::kString)) {
        const std::string text = qelcore::utility::UTF16to8(op.text);
        if (op.rect.x < TimelineLayout::HeaderWidth() && (text.starts_with("Vi") || text.starts_with("Au")))
            names.push_back(text);
    }
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "Audio 1"), names.end());
    for (const std::string& name : names)
        EXPECT_TRUE((name.starts_with("Video ") || name.starts_with("Audio ")) && name.size() == 7 &&
                    std::isdigit(static_cast<unsigned char>(name.back())))
            << "\"" << name << "\" is not a whole track name";
}

// The time bar's zoom-out thumb dragged left zooms in; the header's slider,
// which reads the sequence's seconds per pixel, is told to follow.
TEST_F(Timeline, DraggingTheZoomThumbsZoomsAndTheHeadersSliderFollows) {
    Open("V1: A[0,2) B[2,4)");
    struct Heard : qelcore::messaging::Listener {
        int refreshes = 0;
        void ListenToMessage(const qelcore::messaging::Message& m) override {
            refreshes += m.Is<Tesk::RefreshZoomSliderPositionMessage>() ? 1 : 0;
        }
    } heard;
    const qelcore::utility::ImmutableString filterView("WCVFilterView");
    qelcore::messaging::AddListener(filterView, &heard);
    const double before = View().GetLayout().Scale().ticksPerPixel;

    auto* bar = dynamic_cast<Tuvex::TimeBarControlAppearance*>(View().GetTimeBar().GetWindow());
    ASSERT_NE(bar, nullptr);
    using Part = Tuvex::TimeBarControlAppearance;
    const int part = Part::partValue_ZoomOut;
    Tuvex::Point thumb(bar->GetUnbiasedPartOffset(part) + bar->GetItemBias(part) + bar->GetItemExtent(part).width / 2,
                       bar->GetItemTop(part) + bar->GetItemExtent(part).height / 2);
    View().GetTimeBar().GetWindow()->ClientToScreen(thumb);
    const TickTime shown = View().GetTimeBar().GetZoomOut() - View().GetTimeBar().GetZoomIn();
    // Pressed and moved once: the bar keeps the pointer on the thumb.
    EventDriver::MouseDown(thumb);
    EventDriver::MouseMove(Tuvex::Point(thumb.x - 20, thumb.y));
    EventDriver::MouseUp(Tuvex::GetGlobalMousePosition());
    qelcore::messaging::RemoveListener(filterView, &heard);

    // The track area shows what the thumbs now span, across the same width.
    const double after = View().GetLayout().Scale().ticksPerPixel;
    const TickTime spanned = View().GetTimeBar().GetZoomOut() - View().GetTimeBar().GetZoomIn();
    ASSERT_LT(spanned, shown) << "the thumb did not move";
    EXPECT_NEAR(after / before, double(spanned.GetTicks()) / double(shown.GetTicks()), 0.01)
        << "the track area does not show what the thumbs span";
    EXPECT_GT(heard.refreshes, 0) << "the header's slider was not told";
    BE::SerializeableValue stored(0.0);
    ASSERT_TRUE(BE::Ref<BE::IProperties>{builder.Sequence()}->GetValue(
        qelcore::utility::ImmutableString("TL.SQTimePerPixel"), stored));
    EXPECT_NEAR(stored.GetDouble(), after / double(qelmediatypes::kTicksPerSecond), 1e-12);
}

// A zoom thumb dragged goes where the pointer took it, and the span shown is
// what the thumb's new place stands for; the other end stays.
TEST_F(Timeline, TheZoomThumbsFollowThePointersTravel) {
    using Part = Tuvex::TimeBarControlAppearance;
    struct Case {
        const char* what;
        int part;
        int travel;
    };
    const Case cases[] = {
        {"zoom out thumb to the left", Part::partValue_ZoomOut, -40},
        {"zoom out thumb to the right", Part::partValue_ZoomOut, 40},
        {"zoom in thumb to the right", Part::partValue_ZoomIn, 40},
        {"zoom in thumb to the left", Part::partValue_ZoomIn, -20},
    };
    Open("V1: A[0,60) B[60,120) C[120,180)");
    for (const Case& c : cases) {
        View().SetVisibleRange(TickTime::FromSeconds(50.0), TickTime::FromSeconds(90.0));
        Tuvex::Testing::Desktop::Get().UpdateAll();
        auto* bar = dynamic_cast<Tuvex::TimeBarControlAppearance*>(View().GetTimeBar().GetWindow());
        ASSERT_NE(bar, nullptr);
        const int from = bar->GetUnbiasedPartOffset(c.part);
        const TickTime otherEnd = c.part == Part::partValue_ZoomOut ? View().GetZoomIn() : View().GetZoomOut();
        const TickTime meant = c.part == Part::partValue_ZoomOut ? bar->ZoomOutOffsetToTime(from + c.travel)
                                                                 : bar->ZoomInOffsetToTime(from + c.travel);
        Tuvex::Point thumb(from + bar->GetItemBias(c.part) + bar->GetItemExtent(c.part).width / 2,
                           bar->GetItemTop(c.part) + bar->GetItemExtent(c.part).height / 2);
        View().GetTimeBar().GetWindow()->ClientToScreen(thumb);
        EventDriver::MouseDown(thumb);
        EventDriver::MouseMove(Tuvex::Point(thumb.x + c.travel, thumb.y));
        EventDriver::MouseUp(Tuvex::GetGlobalMousePosition());

        EXPECT_NEAR(bar->GetUnbiasedPartOffset(c.part), from + c.travel, 1) << c.what;
        const TickTime moved = c.part == Part::partValue_ZoomOut ? View().GetZoomOut() : View().GetZoomIn();
        EXPECT_NEAR(moved.GetSeconds(), meant.GetSeconds(), 0.05) << c.what;
        EXPECT_EQ(c.part == Part::partValue_ZoomOut ? View().GetZoomIn() : View().GetZoomOut(), otherEnd) << c.what;
        EventDriver::Reset();
    }
}

// An audio track's header carries the recorder button the narration edit
// names: drawn as a red dot, a click asks the workspace for narration onto
// that track; video headers have none, and the selection stays.
TEST_F(Timeline, TheRecorderButtonOfAnAudioHeaderAsksForNarrationOnItsTrack) {
    Open("V1: A[0,2)\nA1: a[0,2)\nA2: b[0,2)");
    const auto& layout = View().GetLayout();
    const auto& rows = layout.Rows();
    const int audio2 = layout.RowOf(builder.Track(BE::kMediaType_Audio, 1));
    const int video1 = layout.RowOf(builder.Track(BE::kMediaType_Video, 0));
    ASSERT_GE(audio2, 0);
    ASSERT_GE(video1, 0);
    const Tuvex::Rect recorder = TimelineLayout::RecorderRect(rows[std::size_t(audio2)]);
    ASSERT_GT(recorder.width, 0);
    EXPECT_EQ(TimelineLayout::RecorderRect(rows[std::size_t(video1)]).width, 0);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
    const auto dot = pixels.At(recorder.x + recorder.width / 2, recorder.y + recorder.height / 2);
    EXPECT_EQ(Tuvex::Color(dot.red, dot.green, dot.blue), Tuvex::Color(220, 40, 40)) << "no red dot";

    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    EventDriver::Click(Screen(6, rows[std::size_t(video1)].rect.y + 20));
    EXPECT_EQ(workspace.Count<WSP::AddNarrationForTrackMessage>(), 0u) << "a video header records nothing";
    EventDriver::Click(Screen(recorder.x + recorder.width / 2, recorder.y + recorder.height / 2));
    ASSERT_EQ(workspace.Count<WSP::AddNarrationForTrackMessage>(), 1u);
    const auto* asked = workspace.Last<WSP::AddNarrationForTrackMessage>();
    EXPECT_TRUE(asked->GetObject().IsSameObject(builder.Track(BE::kMediaType_Audio, 1)));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Timeline, WithoutASequenceItDrawsAndIgnoresInput) {
    Dravo::SetProject({});
    Open("");
    EXPECT_TRUE(View().GetLayout().Rows().empty());
    EventDriver::Click(Screen(300, 120));
    EventDriver::KeyDown(Tuvex::VK::kDelete);
    Drag(Screen(300, 120), Screen(400, 60));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    // A sequence opened later shows.
    builder.Add("V1: A[0,2)");
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    EXPECT_GE(View().GetLayout().BoxOf(builder.Item("A")), 0);
}

TEST(TimelineModule, TheHandlerLoaderFindsTheLibraryAndItsViewClass) {
    Tesk::Module::Initialize();
    EXPECT_NE(Tesk::CreateHandlerModule(Tesk::kTimelineModuleID), nullptr);
    const auto view = qelcore::classref::CreateClassInstanceRef<WSP::IWSPView>(WSP::kTimelineClassID);
    ASSERT_TRUE(view);
    EXPECT_NE(dynamic_cast<TimelineView*>(view->GetView()), nullptr);
    Tesk::Module::Terminate();
}

}  // namespace
}  // namespace TimelineBay
