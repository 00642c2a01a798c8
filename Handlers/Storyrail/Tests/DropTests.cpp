// Where drops land on the storyboard's rows.
#include <cmath>

#include "StoryrailTestSupport.h"
#include "Tesk/Player.h"

namespace StoryrailBay::Testing {
namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own. Project strings
// list clips per track with half-open ranges in seconds, so in "A[0,2) B[2,4)" the two clips share
// the edge at 2 s.
class StoryrailDrops : public StoryrailTest {};

// Markers are s7 wide and keep a gap of s1 from the clip: one before a clip starts at clip.x - s1
// - s7, one after it at clip.x + clip.width + s1. An onto drop returns the clip's own rect and its
// start time instead.
TEST_F(StoryrailDrops, VideoRowBetweenOntoAndNearestJunction) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    auto model = Model();
    const Rect a = model->GetVideoItems()->at(0)->GetRect(), bc = model->GetVideoItems()->at(1)->GetRect();
    const int h = a.height, s1 = M().s1, s7 = M().s7;
    const struct {
        const char* what;
        int x;
        bool onto;
        Rect rect;
        double time;
    } cases[] = {
        {"left half of A", a.x + 1, false, {a.x - s7 - s1, 0, s7, h}, 0},
        {"right half of A", a.x + a.width - 1, false, {a.x + a.width + s1, 0, s7, h}, 2},
        {"just left of A", a.x - 3, false, {a.x - s1 - s7, 0, s7, h}, 0},
        {"on A's right edge: B's start", a.x + a.width, false, {bc.x - s1 - s7, 0, s7, h}, 2},
        {"just right of B", bc.x + bc.width + 3, false, {bc.x + bc.width + s1, 0, s7, h}, 4},
        {"far past B", bc.x + bc.width + 500, false, {bc.x + bc.width + s1, 0, s7, h}, 4},
        {"onto B", bc.x + 2, true, bc, 2},
        {"onto the gap: nearest clip", a.x + a.width + 1, true, a, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a time no case expects, so a call that leaves t unwritten fails even where 0
        // is the answer.
        TickTime t = Seconds(99);
        EXPECT_EQ(model->GetInsertionMarkerRect({c.x, 5}, t, false, c.onto, false), c.rect);
        EXPECT_EQ(t, Seconds(c.time));
    }
    // The end drop zone beyond the last cell, when shown and asked for.
    model->ViewState().SetEndDropZone(true, {bc.x + bc.width + 40, 0, 60, h});
    TickTime t;
    EXPECT_EQ(model->GetInsertionMarkerRect({bc.x + bc.width + 500, 5}, t, false, false, true),
              model->ViewState().GetEndDropZoneRect());
    // Same point without the last flag: the zone is still shown, but the ordinary s7-wide marker
    // comes back.
    EXPECT_EQ(model->GetInsertionMarkerRect({bc.x + bc.width + 500, 5}, t, false, false, false).width, s7);
    // Nearest junction: the marker after A for an x near A's end.
    const Rect junction = model->GetInsertionMarkerRect({a.x + a.width, 5}, t, true, false, false);
    EXPECT_EQ(t, Seconds(2));
    // The junction marker sits s2 below the clip's top, unlike the table's markers, which start at
    // y 0.
    EXPECT_EQ(junction.y, a.y + M().s2);
}

TEST_F(StoryrailDrops, EmptyRowAndEmptyCells) {
    ProjectBuilder empty;
    Activate(empty);
    auto model = Model();
    TickTime t = Seconds(9);
    const Rect r = model->GetInsertionMarkerRect({300, 5}, t, false, false, false);
    EXPECT_EQ(t, Seconds(0));
    EXPECT_EQ(r.height, model->GetVideoRowRect().height);
    model->ViewState().SetEndDropZone(true, {10, 0, 50, 40});
    EXPECT_EQ(model->GetInsertionMarkerRect({300, 5}, t, false, false, true), model->ViewState().GetEndDropZoneRect());
    model->ViewState().SetEndDropZoneShown(false);

    // Over an empty cell without a player: the junction, as nothing nearer
    // lies in the other rows and there is no current time to snap to.
    ProjectBuilder gap("V1: A[0,2) B[5,7)");
    Activate(gap);
    // The model was fetched while the empty project was active, so its items are rebuilt before
    // they are indexed.
    model->RebuildTrackItems();
    // The gap [2,5) has a cell of its own, so index 1 is the gap and not B.
    const Rect g = model->GetVideoItems()->at(1)->GetRect();
    t = Seconds(9);
    // A quarter of the way in picks the gap's start at 2 s; three quarters in, below, picks its
    // end at 5 s.
    const Rect left = model->GetInsertionMarkerRect({g.x + g.width / 4, 5}, t, false, false, false);
    EXPECT_EQ(t, Seconds(2));
    EXPECT_EQ(left, Rect(g.x - M().s7 - M().s1, 0, M().s7, g.height));
    const Rect right = model->GetInsertionMarkerRect({g.x + 3 * g.width / 4, 5}, t, false, false, false);
    EXPECT_EQ(t, Seconds(5));
    EXPECT_EQ(right.x, g.x + g.width + M().s1);
}

TEST_F(StoryrailDrops, OverAnEmptyCellTheNearestOfJunctionOtherRowsAndCurrentTime) {
    // The music ends at 3.4 s, inside the gap [2,5).
    ProjectBuilder b("V1: A[0,2) B[5,7)\nA5: m[0,3.4)");
    Activate(b);
    auto model = Model();
    const Rect g = model->GetVideoItems()->at(1)->GetRect();
    const int x = g.x + g.width / 4;
    TickTime u, t;
    model->PixelToTime(u, x);
    // Guards the premise that the drop time u is nearer to 3.4 than to 2, which needs u above 2.7.
    // With u at 2.75 the distances are 0.65 and 0.75.
    ASSERT_LT((u - Seconds(3.4)).GetSeconds() * -1, (u - Seconds(2)).GetSeconds());
    // The audio edit is nearer than the junction: it wins.
    const Rect r = model->GetInsertionMarkerRect({x, 5}, t, false, false, false);
    EXPECT_EQ(t, Seconds(3.4));
    // The marker's left edge lies right on the edit's pixel, without the s1 and s7 offsets used
    // beside clips.
    EXPECT_EQ(r, Rect(model->TimeToPixel(Seconds(3.4), false), 0, M().s7, g.height));
    // A current time nearer still wins over it.
    std::shared_ptr<Tesk::Player> player;
    ASSERT_EQ(Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), player), 0);
    // Puts the current time at the drop point itself, closer than the audio edit 3.4 s.
    player->SetPosition(u);
    model->ViewState().SetPlayer(player);
    model->GetInsertionMarkerRect({x, 5}, t, false, false, false);
    EXPECT_EQ(t, player->GetCurrentPosition());
    // The model lets go of the player before all players are released.
    model->ViewState().SetPlayer(nullptr);
    Tesk::SequencePlayer::ReleaseAll();
}

TEST_F(StoryrailDrops, TitleAndAudioRows) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV3: T[2,4)\nA5: m[0,3) n[3,6)");
    Activate(b);
    auto model = Model();
    const Rect bc = model->GetVideoItems()->at(1)->GetRect();
    const int y = model->GetTitleRowRect().height / 2;
    const auto title = [&](int x, bool append) {
        Rect out;
        // Begins invalid, so a time that was never set cannot pass for a match.
        TickTime t = qelmediatypes::kTime_Invalid;
        model->FindNearestEdit(out, {x, y}, t, kRowTitle, false, append);
        return std::make_pair(out, t);
    };
    EXPECT_EQ(title(bc.x + bc.width - 2, false).second, Seconds(4));  // right part: the end
    EXPECT_EQ(title(bc.x + 2, false).second, Seconds(2));
    EXPECT_EQ(title(bc.x - 9, false).second, Seconds(2));  // within 10 px left of the start
    EXPECT_NE(title(bc.x - 11, false).second, Seconds(2));
    // One pixel beyond the 10 px reach there is no snap, and the marker stays at the drop's own x.
    EXPECT_EQ(title(bc.x - 11, false).first.x, bc.x - 11);
    EXPECT_EQ(title(bc.x + bc.width + 300, true).second, Seconds(4));  // far: after the last title
    EXPECT_EQ(title(M().rowStart, true).second, Seconds(0));           // near the start
    EXPECT_EQ(title(bc.x, false).first.width, M().s3);

    // Scrolling shifts the expected band: its left edge becomes -100 plus the margin.
    model->SetScrollOffset(-100);
    Rect band;
    TickTime t;
    model->FindNearestEdit(band, {600, 5}, t, kRowAudio, false, false);
    // The margin is cut to whole pixels after scaling and taken off both sides, hence twice from
    // the width.
    const int margin = int(20 * M().scale);
    EXPECT_EQ(t, Seconds(6));
    EXPECT_EQ(band,
              Rect(-100 + margin, 0, model->GetAudioRowRect().width - 2 * margin, model->GetAudioRowRect().height));
    // At the row's start the result is a narrow s3 marker at time 0 rather than the wide band.
    model->FindNearestEdit(band, {M().rowStart, 5}, t, kRowAudio, false, false);
    EXPECT_EQ(t, Seconds(0));
    EXPECT_EQ(band.width, M().s3);
    t = Seconds(7);
    // For a row value of 5 the call returns an empty rect and leaves t as it was, at 7 s.
    EXPECT_EQ(model->FindNearestEdit(band, {600, 5}, t, static_cast<RowKind>(5), false, false), Rect());
    EXPECT_EQ(t, Seconds(7));
}

}  // namespace
}  // namespace StoryrailBay::Testing
