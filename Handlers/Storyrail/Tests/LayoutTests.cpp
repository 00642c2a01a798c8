// The layout alone: cells placed by hand over a built sequence, no model,
// no window, and the time scale, player and selection handed in.
#include <gtest/gtest.h>

#include <optional>

#include "BE/Testing/ModelTesting.h"
#include "StoryrailBay/StoryrailLayout.h"

namespace StoryrailBay {
namespace {

using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// A[0,2) B[2,6) a gap [6,8) C[8,10), the cells 100 pixels wide (the gap 30)
// from x 18 with 4 pixels between them: A 18..118, B 122..222, gap
// 226..256, C 260..360. Past C half a second per pixel.
class StoryrailLayoutAlone : public ::testing::Test {
protected:
    StoryrailLayoutAlone() : mLayout(StoryrailMetrics::ForScale(1.0f)) {
        mLayout.LayoutRows({0, 0, 1000, 300}, 16);
        mLayout.MakeCellLists();
        const auto items = mBuilder.Track(BE::kMediaType_Video, 0)->GetTrackItems(BE::kListClipsAndGaps, true);
        std::int32_t x = mLayout.metrics.rowStart;
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            const std::int32_t width = items[i]->GetType() == BE::kTrackItemType_Empty ? 30 : 100;
            mLayout.cells.video->push_back(std::make_shared<StoryrailVideoTrackItem>(
                items[i], Rect(x, 0, width, 100), Rect(), qelmediatypes::kTime_Zero));
            x += width + 4;
        }
        mScale.secondsPerPixel = 0.5;
        mInputs.scale = mScale;
    }

    ProjectBuilder mBuilder{"V1: A[0,2) B[2,6) C[8,10)"};
    StoryrailLayout mLayout;
    StoryrailTimeScale mScale;
    StoryrailDropInputs mInputs;
};

TEST_F(StoryrailLayoutAlone, TimeToXAndBack) {
    ASSERT_EQ(mLayout.cells.video->size(), 4u);
    ASSERT_EQ(mLayout.cells.video->back()->GetRect(), Rect(260, 0, 100, 100));
    struct Case {
        double seconds;
        bool atEnd;
        std::int32_t x;
        double backSeconds;  // what x reads back as
    };
    const Case cases[] = {
        {0, false, 18, 0},     // the first cell's left edge
        {1, false, 68, 1},     // half way through A
        {2, false, 122, 2},    // A|B: B's left edge ...
        {2, true, 118, 2},     // ... or A's right edge when asked for an end
        {6, true, 222, 6},     // B|gap: B's right edge for an end ...
        {6, false, 226, 6},    // ... else the gap's left edge
        {7, false, 241, 7},    // half way through the gap
        {12, false, 364, 12},  // past C at half a second per pixel
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mLayout.TimeToPixel(Seconds(c.seconds), c.atEnd, mScale), c.x) << c.seconds;
        EXPECT_EQ(mLayout.PixelToTime(c.x, mScale), Seconds(c.backSeconds)) << c.x;
    }
    // Left of the first cell reads as its start; a time per pixel too small
    // for one tick past the cells falls back to the default scale.
    EXPECT_EQ(mLayout.PixelToTime(-50, mScale), Seconds(0));
    EXPECT_EQ(mLayout.TimeToPixel(Seconds(11), false, {1e-30, std::nullopt}),
              360 + static_cast<std::int32_t>(1 / kDefaultTimePerPixel));
}

TEST_F(StoryrailLayoutAlone, TimesSnapDownToTheAlignmentFrame) {
    StoryrailTimeScale whole = mScale;
    whole.alignment = qelmediatypes::FrameRate(qelmediatypes::kTicksPerSecond);
    EXPECT_EQ(mLayout.PixelToTime(93, mScale), Seconds(1.5));
    EXPECT_EQ(mLayout.PixelToTime(93, whole), Seconds(1));
    EXPECT_EQ(mLayout.PixelToTime(363, whole), Seconds(11));
}

TEST_F(StoryrailLayoutAlone, HitTests) {
    mLayout.cells.video->at(1)->SetEnabled(false);
    struct Case {
        Point point;
        RowKind kind;
        std::optional<std::size_t> cell;  // the video cell hit, if any
    };
    const Case cases[] = {
        {{18, 50}, kRowVideo, 0},
        {{117, 99}, kRowVideo, 0},
        {{118, 50}, kRowVideo, std::nullopt},
        {{150, 50}, kRowVideo, std::nullopt},  // B is disabled
        {{240, 50}, kRowVideo, 2},
        {{359, 0}, kRowVideo, 3},
        {{360, 0}, kRowVideo, std::nullopt},
        {{50, 100}, kRowVideo, std::nullopt},  // below the cells
        {{50, 50}, kRowTitle, std::nullopt},
        {{50, 50}, static_cast<RowKind>(7), std::nullopt},
    };
    for (const auto& c : cases) {
        std::shared_ptr<StoryrailGenericTrackItem> item;
        const bool hit = mLayout.HitTestItem(c.point, c.kind, item);
        EXPECT_EQ(hit, c.cell.has_value()) << c.point.x << "," << c.point.y << " kind " << c.kind;
        if (hit && c.cell) {
            EXPECT_EQ(item, mLayout.cells.video->at(*c.cell)) << c.point.x;
        }
    }
    // Across all rows by x alone, disabled or not.
    std::shared_ptr<StoryrailGenericTrackItem> item;
    EXPECT_TRUE(mLayout.FindItemAtX(150, item));
    EXPECT_EQ(item, mLayout.cells.video->at(1));
    EXPECT_FALSE(mLayout.FindItemAtX(120, item));
    // An x between cells moves to the nearer edge.
    EXPECT_EQ(mLayout.FindVideoItemAtX(0), 18);
    EXPECT_EQ(mLayout.FindVideoItemAtX(119), 118);
    EXPECT_EQ(mLayout.FindVideoItemAtX(121), 122);
    EXPECT_EQ(mLayout.FindVideoItemAtX(150), 150);
    EXPECT_EQ(mLayout.FindVideoItemAtX(900), 900);
}

TEST_F(StoryrailLayoutAlone, DropPositions) {
    const StoryrailMetrics& m = mLayout.metrics;
    const std::int32_t h = mLayout.rows.video.height - m.s0 - m.s1;
    struct Case {
        std::int32_t x;
        bool nearestJunction;
        bool ontoClip;
        Rect marker;
        double seconds;
    };
    const Case cases[] = {
        {30, false, false, {18 - m.s7 - m.s1, 0, m.s7, h}, 0},  // left half of A: before it
        {100, false, false, {118 + m.s1, 0, m.s7, h}, 2},       // right half of A: after it
        {150, false, true, {122, 0, 100, 100}, 2},              // onto B
        {245, false, true, {260, 0, 100, 100}, 8},              // the gap: onto the nearest clip
        {120, true, false, {118 + m.s1 - m.s9 + 3 * m.s2, m.s2, m.s7 + 2 * m.s9 - 6 * m.s2, 100 - m.s2}, 2},  // A|B
    };
    for (const auto& c : cases) {
        TickTime time;
        EXPECT_EQ(mLayout.GetInsertionMarkerRect({c.x, 50}, time, c.nearestJunction, c.ontoClip, false, mInputs),
                  c.marker)
            << c.x;
        EXPECT_EQ(time, Seconds(c.seconds)) << c.x;
    }

    // The end drop zone answers when shown and asked for, also with no cells.
    mInputs.endDropZoneShown = true;
    mInputs.endDropZoneRect = {400, 0, 50, 100};
    TickTime time;
    EXPECT_EQ(mLayout.GetInsertionMarkerRect({420, 50}, time, false, false, true, mInputs), Rect(400, 0, 50, 100));
    EXPECT_NE(mLayout.GetInsertionMarkerRect({420, 50}, time, false, false, false, mInputs), Rect(400, 0, 50, 100));
    mLayout.ClearCells();
    EXPECT_EQ(mLayout.GetInsertionMarkerRect({420, 50}, time, false, false, true, mInputs), Rect(400, 0, 50, 100));
    mLayout.ResetCells();
    mInputs.endDropZoneShown = false;
    const Rect none = mLayout.GetInsertionMarkerRect({420, 50}, time, false, false, true, mInputs);
    EXPECT_EQ(none.height, mLayout.rows.video.height);  // no lists at all: the marker before the first cell
    EXPECT_EQ(time, Seconds(0));
}

TEST_F(StoryrailLayoutAlone, TitleEditsSnapToThePlayerOrTheStart) {
    const std::int32_t titleHeight = mLayout.rows.title.height;
    TickTime time;
    // Near the current time with a player: the player's position.
    mInputs.currentTime = Seconds(1);
    mInputs.playerPosition = Seconds(1.25);
    EXPECT_EQ(mLayout.FindNearestEdit({70, 10}, time, kRowTitle, false, true, mInputs),
              Rect(mLayout.TimeToPixel(Seconds(1.25), false, mScale), 0, mLayout.metrics.s3, titleHeight));
    EXPECT_EQ(time, Seconds(1.25));
    // Without a player the same x appends after the (absent) titles ...
    mInputs.playerPosition.reset();
    EXPECT_EQ(mLayout.FindNearestEdit({70, 10}, time, kRowTitle, false, true, mInputs),
              Rect(18, 0, mLayout.metrics.s3, titleHeight));
    EXPECT_EQ(time, Seconds(0));
    // ... or, when not appending, lands where it points.
    EXPECT_EQ(mLayout.FindNearestEdit({68, 10}, time, kRowTitle, false, false, mInputs),
              Rect(68, 0, mLayout.metrics.s3, titleHeight));
    EXPECT_EQ(time, Seconds(1));
    // The video row is not a row of edits.
    EXPECT_EQ(mLayout.FindNearestEdit({70, 10}, time, kRowVideo, false, true, mInputs), Rect());
}

TEST(StoryrailLayoutRows, AWindowLowerThanTheFixedRowsLeavesNoNegativeHeights) {
    StoryrailLayout layout(StoryrailMetrics::ForScale(1.0f));
    for (const std::int32_t height : {0, 20, 60, 300}) {
        layout.LayoutRows({0, 0, 500, height}, 16);
        for (const Rect& row : {layout.rows.content, layout.rows.title, layout.rows.video, layout.rows.audio})
            EXPECT_GE(row.height, 0) << height;
        EXPECT_EQ(layout.rows.scrollBar, Rect(0, height - 16, 500, 16));
    }
    EXPECT_EQ(layout.GetCellWidth(), std::uint32_t(layout.rows.video.height * 166 / 126));
}

}  // namespace
}  // namespace StoryrailBay
