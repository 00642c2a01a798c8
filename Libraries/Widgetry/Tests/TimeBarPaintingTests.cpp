// The time bar's painting: the cached ruler, the bars and markers drawn into
// it, the current-time thumb on top, plain mode, and the cursor line.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Plov/Plov.h"
#include "TimeBarFixture.h"
#include "TimeBarMarkerFakes.h"
#include "Tuvex/DC.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/debug/TraceCategories.h"
#include "qelcore/testing/DebugTraceRecorder.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;
using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::DrawRecorder;

// Paints time bars into memory pictures and checks them in two ways: DrawRecorder lists the
// drawing calls made while it exists, and Pixel reads colours back from the result. The usual path
// is SetUpBar, then Client for the size, then DrawRuler into a Tuvex::DC of that size. A paint
// made before the recorder is built, or before its Clear, goes uncounted, so the order of those
// lines decides what a test measures. Expected positions come from the bar's own biases, offsets
// and extents. The application type and the trace switch outlive a bar, so the tests that change
// them set them again at their end.
class TimeBarPainting : public TimeBarFixture {
protected:
    // A cached-mode bar over [0, 60 s] showing 10 to 40 s, with marks.
    static void SetUpBar(TestTimeBar& bar, int width, bool workBar) {
        // Cached mode and the work bar are chosen before Create, and the range is set before the
        // zoom and marks that lie in it. The marked span (15 to 25 s) and the work span (28 to 36
        // s) stay apart and inside the shown 10 to 40 s, so tests can probe each one separately.
        bar.SetCachedRulerMode(true);
        bar.UseWorkBar(workBar);
        bar.Create(width);
        SetUpRange(bar, 60);
        bar.SetZoomInOut(Sec(10), Sec(40));
        bar.SetTime(Sec(22));
        bar.SetMarkInOutPoints(Sec(15), Sec(25));
        if (workBar) bar.SetWorkInOutPoints(Sec(28), Sec(36));
    }
    static Tuvex::Rect Client(const TestTimeBar& bar, int width) { return {0, 0, width, bar.GetHeight()}; }
    static Tuvex::Color Pixel(const Tuvex::DC& dc, int x, int y) {
        // Bar coordinates are scaled to device pixels from the middle of a bar pixel: at scale 1,
        // x = 3 reads column 3, at scale 2 it reads int(3.5 * 2) = 7. Without the half, the sample
        // would fall on the pixel's left and top edge.
        const float s = dc.GetScale();
        return dc.GetPixels().At(int((x + 0.5f) * s), int((y + 0.5f) * s));
    }
    static std::string SnapshotPath(const char* name) {
        const char* dir = std::getenv("CW_KEEP_SNAPSHOTS");
        // The string returned by TempDir lives until the end of this full expression, long enough
        // for std::string to copy its characters. Keeping its c_str() in a variable of its own
        // would leave a dangling pointer.
        return std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
    }
    // A marker's x before its bias: whole pixels of the ruler from the zoom in.
    static int MarkerX(const TestTimeBar& bar, TickTime t) {
        // FrameRate is built from ticks per frame, so one "frame" here is one pixel and a frame
        // number is a pixel position. The cast drops the fraction of a tick, and a reciprocal of a
        // reciprocal can differ in its last bit from a plain product, so a simplified formula may
        // give another rate.
        const qelmediatypes::FrameRate p(
            std::int64_t(double(qelmediatypes::kTicksPerSecond) / (1.0 / bar.GetTimePerPixel())));
        return int(t.ToFrame64(p) - bar.GetZoomIn().ToFrame64(p));
    }
    // The cursor line's x for a time: whole ruler pixels past the zoom in, + 3.
    static int CursorX(const TestTimeBar& bar, TickTime t) {
        const qelmediatypes::FrameRate p(
            std::int64_t(double(qelmediatypes::kTicksPerSecond) / (1.0 / bar.GetTimePerPixel())));
        // Here the difference is converted, while MarkerX converts both times and subtracts.
        // Rounding once instead of twice can move the result by a pixel, so the two helpers can't
        // replace each other.
        return (t - bar.GetZoomIn()).ToFrame32(p) + 3;
    }
    // Whether two pictures agree over a rectangle.
    static bool SameOver(const Tuvex::DC& a, const Tuvex::DC& b, const Tuvex::Rect& r) {
        // The right and bottom edges are excluded, and an empty rectangle counts as equal. One
        // sample is read per bar pixel, so at scales above 1 some device pixels aren't compared.
        for (int j = r.y; j < r.y + r.height; ++j)
            for (int i = r.x; i < r.x + r.width; ++i)
                if (Pixel(a, i, j) != Pixel(b, i, j)) return false;
        return true;
    }
};

TEST_F(TimeBarPainting, ASecondPaintWithUnchangedKeysCopiesTheCache) {
    TestTimeBar bar;
    SetUpBar(bar, 800, true);
    const Tuvex::Rect r = Client(bar, 800);
    Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
    // Fills the cache before the recorder exists, so the calls on record belong to the second
    // paint alone.
    bar.DrawRuler(target, r);
    DrawRecorder recorder;
    bar.DrawRuler(target, r);
    const auto ops = recorder.Ops();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, DrawOpKind::kBitBlt);
    EXPECT_EQ(ops[0].rect, r);
    EXPECT_TRUE(recorder.Ops(DrawOpKind::kFillRect).empty());
    EXPECT_TRUE(recorder.Ops(DrawOpKind::kString).empty());
    // A frame is narrower than a pixel here: the thumb is all that follows.
    ASSERT_EQ(recorder.Ops(DrawOpKind::kImage).size(), 1u);

    // Zoomed in, the frame box joins it: a stamped track and its end.
    bar.SetZoomInOut(Sec(21), Sec(23));
    // The new zoom is a changed key, so this paint rebuilds the cache, and the Clear after it
    // discards those calls. Two seconds over about 800 pixels make a frame of 1/30 s some 13
    // pixels wide, enough for the frame box to appear.
    bar.DrawRuler(target, r);
    recorder.Clear();
    bar.DrawRuler(target, r);
    EXPECT_EQ(recorder.Ops()[0].rect, r);
    EXPECT_TRUE(recorder.Ops(DrawOpKind::kString).empty());
    EXPECT_EQ(recorder.Ops(DrawOpKind::kImage).size(), 4u);  // thumb, box start, box end, end picture

    // A changed key repaints the cache.
    recorder.Clear();
    bar.SetZoomInOut(Sec(20), Sec(24));
    bar.DrawRuler(target, r);
    EXPECT_FALSE(recorder.Ops(DrawOpKind::kString).empty());
}

// Each setter's picture over a ruler painted before it equals the picture of
// a bar that had the setting before its first paint.
TEST_F(TimeBarPainting, EverySetterRepaintsTheCachedRuler) {
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*set)(TestTimeBar&);
    };
    // A new row needs a value that differs from SetUpBar's and shows between 10 and 40 s;
    // otherwise the "shows nothing" check below fails.
    const Row rows[] = {
        {"work in", [](TestTimeBar& b) { b.SetWorkIn(Sec(20)); }},
        {"work out", [](TestTimeBar& b) { b.SetWorkOut(Sec(39)); }},
        {"work in and out", [](TestTimeBar& b) { b.SetWorkInOutPoints(Sec(12), Sec(18)); }},
        {"no work bar", [](TestTimeBar& b) { b.UseWorkBar(false); }},
        {"no zoom bar", [](TestTimeBar& b) { b.UseZoomBar(false); }},
        {"in/out bar hidden", [](TestTimeBar& b) { b.HideInOutBar(true); }},
        {"upper ticks", [](TestTimeBar& b) { b.ShowUpperTimeTicks(true); }},
        {"mark-in thumb disabled", [](TestTimeBar& b) { b.DisableMarkInThumb(); }},
        {"mark-out thumb disabled", [](TestTimeBar& b) { b.DisableMarkOutThumb(); }},
    };
    constexpr int kWidth = 800;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestTimeBar bar;
        SetUpBar(bar, kWidth, true);
        const Tuvex::Rect r = Client(bar, kWidth);
        Tuvex::DC before(kWidth, r.height, Tuvex::GetScaleFactor());
        bar.DrawRuler(before, r);
        row.set(bar);
        Tuvex::DC after(kWidth, r.height, Tuvex::GetScaleFactor());
        bar.DrawRuler(after, r);

        TestTimeBar fresh;
        SetUpBar(fresh, kWidth, true);
        row.set(fresh);
        Tuvex::DC expected(kWidth, r.height, Tuvex::GetScaleFactor());
        fresh.DrawRuler(expected, r);
        // Guards the next check: if the setting changed no pixel, a stale cache would match the
        // expected picture as well.
        EXPECT_FALSE(SameOver(before, expected, r)) << "the setting shows nothing";
        EXPECT_TRUE(SameOver(after, expected, r));
    }
}

TEST_F(TimeBarPainting, ADraggedMarkerStartsOnePixelLeftOfItsBias) {
    // Static because make_unique takes its arguments by reference; a static constant can be used
    // that way inside the lambda without being captured.
    static constexpr int kWidth = 800;
    Tuvex::Rect r;
    const auto paint = [&r](std::optional<int> offset) {
        TestTimeBar bar;
        SetUpBar(bar, kWidth, true);
        bar.SetMarkerDragToSet(true);
        if (offset) bar.SetDraggedMarkerOffset(*offset);
        r = Client(bar, kWidth);
        auto dc = std::make_unique<Tuvex::DC>(kWidth, r.height, Tuvex::GetScaleFactor());
        bar.DrawRuler(*dc, r);
        return dc;
    };
    const auto untouched = paint(std::nullopt);
    // An offset that was never set must look like -1 and unlike 0. The second check also proves
    // that a shift of one pixel is visible, so the first can't pass merely because no marker was
    // drawn.
    EXPECT_TRUE(SameOver(*untouched, *paint(-1), r));
    EXPECT_FALSE(SameOver(*untouched, *paint(0), r));
}

TEST_F(TimeBarPainting, FillsAndTheSmallHeightLine) {
    TestTimeBar bar;
    SetUpBar(bar, 800, true);
    const Tuvex::Rect r = Client(bar, 800);
    Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
    bar.DrawRuler(target, r);
    EXPECT_EQ(Pixel(target, 1, r.height - 1), Tuvex::Color(181, 181, 181));
    // Halfway along the work span, at about 32 s, far from its end pictures. The x = 1 probe above
    // lies left of both spans, where the bare ground shows.
    const int workX = (bar.RulerTimeToX(Sec(28)) + bar.RulerTimeToX(Sec(36))) / 2 + 3;
    EXPECT_EQ(Pixel(target, workX, r.height - 1), Tuvex::Color(204, 204, 204));

    TestTimeBar small;
    // Chosen before SetUpBar, because that calls Create.
    small.UseSmallHeight(true);
    SetUpBar(small, 400, false);
    const Tuvex::Rect rs = Client(small, 400);
    Tuvex::DC dc(400, rs.height, Tuvex::GetScaleFactor());
    small.DrawRuler(dc, rs);
    for (int x : {0, 200, 399}) EXPECT_EQ(Pixel(dc, x, rs.height - 1), Tuvex::Color(0, 0, 255)) << x;
}

TEST_F(TimeBarPainting, MarkerNamesShowTheirNumber) {
    struct Case {
        const char16_t* name;
        // Listed in drawing order, which matters where digits overlap. The cases show the rule:
        // the name is read as a number, so "007" gives 7 and "abc" gives 0, while an empty name, a
        // negative number, 150 and a number too long for 64 bits show no digits.
        std::vector<std::pair<int, int>> digits;  // (x offset, digit)
    } const cases[] = {
        {u"7", {{3, 7}}},
        {u"42", {{4, 2}, {1, 4}}},  // the units first; the tens overlap them
        {u"007", {{3, 7}}},
        {u"abc", {{3, 0}}},
        {u"-1", {}},
        {u"150", {}},
        {u"1234567890123456789012345", {}},
        {u"", {}},
    };
    // The picture without digits, and the digits drawn on it by hand.
    const auto paint = [](const char16_t* name, std::vector<std::pair<int, int>> digits, Tuvex::DC& target) {
        // Called with an empty name, this paints the marker without digits; the caller's digits
        // are then stamped on top. The returned rectangle limits the comparison to the strip where
        // digits can appear.
        TestTimeBar bar;
        SetUpBar(bar, 800, true);
        auto markers = qelcore::classref::MakeRef<FakeMarkers>();
        markers->Add(Sec(20), name);
        bar.SetMarkers(markers);
        bar.DrawRuler(target, Client(bar, 800));
        const int x = MarkerX(bar, Sec(20)) + bar.GetItemBias(Bar::partValue_Marker);
        const int y = bar.GetItemTop(Bar::partValue_Marker) + 2;
        for (const auto& [dx, d] : digits) bar.GetDigitImages().Draw(target, std::size_t(d), x + dx, y);
        return Tuvex::Rect(x, y, 10, bar.GetDigitImages().Size().height);
    };
    for (const Case& c : cases) {
        TestTimeBar bar;
        SetUpBar(bar, 800, true);
        auto markers = qelcore::classref::MakeRef<FakeMarkers>();
        markers->Add(Sec(20), c.name);
        bar.SetMarkers(markers);
        const Tuvex::Rect r = Client(bar, 800);
        Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
        DrawRecorder recorder;
        bar.DrawRuler(target, r);
        const Tuvex::Extent digit = bar.GetDigitImages().Size();
        const int y = bar.GetItemTop(Bar::partValue_Marker) + 2;
        int drawnDigits = 0;
        // The recorder doesn't say which picture was drawn, so a digit is recognised by its size
        // and its top, two pixels below the marker's.
        for (const auto& op : recorder.Ops(DrawOpKind::kImage))
            if (op.rect.width == digit.width && op.rect.height == digit.height && op.rect.y == y) {
                ++drawnDigits;
            }
        // Narrows each char16_t to char, which is enough for these ASCII names in failure
        // messages.
        const std::string label(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(drawnDigits, int(c.digits.size())) << label;
        Tuvex::DC expected(800, r.height, Tuvex::GetScaleFactor());
        const Tuvex::Rect area = paint(u"", c.digits, expected);
        // The count above can't tell a wrong digit or a shifted one from the right one; this
        // comparison can.
        EXPECT_TRUE(SameOver(target, expected, area)) << label;
    }
}

// The left x of each recorded picture of an item's size at the item's top.
std::vector<int> PicturesOf(const DrawRecorder& recorder, const TestTimeBar& bar, std::int32_t item, int top) {
    const Tuvex::Extent e = bar.GetItemExtent(item);
    std::vector<int> xs;
    // Items that share both size and top can't be told apart here, so a result may mix them. The
    // positions keep drawing order, and callers that compare whole vectors depend on that.
    for (const auto& op : recorder.Ops(DrawOpKind::kImage))
        if (op.rect.width == e.width && op.rect.height == e.height && op.rect.y == top) xs.push_back(op.rect.x);
    return xs;
}

TEST_F(TimeBarPainting, ASplitInRunsTheVideoSpanToTheJoinedOut) {
    TestTimeBar bar;
    SetUpBar(bar, 800, false);
    bar.SetVideoMarkIn(Sec(17));
    bar.SetMarkOut(Sec(25));
    ASSERT_TRUE(bar.IsInSplit());
    ASSERT_FALSE(bar.IsOutSplit());
    DrawRecorder recorder;
    const Tuvex::Rect r = Client(bar, 800);
    Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
    bar.DrawRuler(target, r);
    const std::int32_t item = Bar::partValue_VideoMarkCenter;
    // The span starts one pixel left of the video in's place and ends three pixels right of the
    // out's. Its end picture is set flush with that right edge, so its left x is b less the
    // picture's width.
    const int a = bar.GetUnbiasedPartOffset(item) + bar.GetItemBias(item) - 1;
    const int b = bar.GetUnbiasedPartOffset(Bar::partValue_MarkOut) + bar.GetItemBias(Bar::partValue_MarkOut) + 3;
    EXPECT_EQ(PicturesOf(recorder, bar, item, bar.GetItemTop(item)),
              (std::vector<int>{a, b - bar.GetItemExtent(item).width}));
}

TEST_F(TimeBarPainting, PlainModePaintsOnlyTheTracks) {
    for (bool small : {false, true}) {
        TestTimeBar bar;
        bar.UseSmallHeight(small);
        bar.UseWorkBar(!small);
        bar.Create(500);
        SetUpRange(bar, 60);
        bar.SetMarkInOutPoints(Sec(15), Sec(25));
        // Marks and markers are set so that they can be found missing. The exact picture counts
        // below leave no room for them: two shadows and one track make 2 + 2 = 4, two shadows and
        // two tracks make 2 + 4 = 6.
        auto markers = qelcore::classref::MakeRef<FakeMarkers>();
        markers->Add(Sec(20), u"3");
        bar.SetMarkers(markers);
        const Tuvex::Rect r = Client(bar, 500);
        Tuvex::DC target(500, r.height, Tuvex::GetScaleFactor());
        DrawRecorder recorder;
        bar.DrawRuler(target, r);
        EXPECT_TRUE(recorder.Ops(DrawOpKind::kString).empty());
        const auto fills = recorder.Ops(DrawOpKind::kFillRect);
        if (small) {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].rect, Tuvex::Rect(0, r.height - 1, 500, 1));
            EXPECT_EQ(fills[0].color, Tuvex::Color(0, 0, 255));
        } else {
            EXPECT_TRUE(fills.empty());
        }
        // Two pictures a stamped track, and the two shadows.
        EXPECT_EQ(recorder.Ops(DrawOpKind::kImage).size(), small ? 4u : 6u) << small;
        // Both shadows turn up under the left one's item because they share its size and top; the
        // right one ends at the bar's edge, at 500.
        const int shadow = bar.GetItemExtent(Bar::itemShadowRight).width;
        EXPECT_EQ(PicturesOf(recorder, bar, Bar::itemShadowLeft, 10), (std::vector<int>{0, 500 - shadow}));
    }
}

TEST_F(TimeBarPainting, DiscMarkersStartWithASceneAtZeroForApplicationType5) {
    for (int type : {4, 5}) {
        Plov::Initialize(type, "Vantrelle Mirovel", "11.0");
        TestTimeBar bar;
        bar.SetCachedRulerMode(true);
        bar.UseWorkBar(true);
        bar.UseDVDMarkers(true);
        bar.Create(800);
        SetUpRange(bar, 60);
        auto discs = qelcore::classref::MakeRef<FakeDVDMarkers>();
        discs->markers.push_back(qelcore::classref::MakeRef<FakeDVDMarker>(Sec(30), 1));
        bar.SetDVDMarkers(discs);
        const Tuvex::Rect r = Client(bar, 800);
        Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
        DrawRecorder recorder;
        bar.DrawRuler(target, r);
        const std::int32_t scene = Bar::partValue_DVDSceneMarker;
        const int b = bar.GetItemBias(scene);
        const auto xs = PicturesOf(recorder, bar, scene, bar.GetItemTop(scene));
        const int menuX = MarkerX(bar, Sec(30)) + b;
        EXPECT_NE(std::find(xs.begin(), xs.end(), menuX), xs.end()) << type;
        // The bias alone is the x of a marker zero pixels into the ruler. A picture there is
        // expected for type 5 and must be absent for type 4, while the marker at 30 s is drawn for
        // both.
        EXPECT_EQ(std::find(xs.begin(), xs.end(), b) != xs.end(), type == 5) << type;
    }
    // The type is global to the process, so type 4 is put back for the tests that follow.
    Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
}

TEST_F(TimeBarPainting, TheCursorLineRestoresOneColumnAndTracesWhenAsked) {
    TestTimeBar bar;
    SetUpBar(bar, 800, true);
    const Tuvex::Rect r = Client(bar, 800);
    Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
    bar.DrawRuler(target, r);
    const int x = CursorX(bar, Sec(30));
    // Read before any cursor line is drawn, so it holds the ruler's own colour, to be compared
    // once the line has moved away.
    const Tuvex::Color before = Pixel(target, x, r.height - 3);
    qelcore::testing::GetDebugTraceRecorder().Clear();

    DrawRecorder recorder;
    bar.DrawCursorPosition(target, Sec(30));
    const auto lines = recorder.Ops(DrawOpKind::kLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rect.x, x);
    EXPECT_EQ(lines[0].color, Tuvex::Color(255, 255, 255));
    EXPECT_EQ(Pixel(target, x, bar.GetItemTop(Bar::itemRulerTrack) + 4), Tuvex::Color(255, 255, 255));

    // Within the same column: nothing drawn, nothing traced.
    qelcore::debug::SetTraceEnabled("Tuvex.TimebarControlAppearance", true);
    recorder.Clear();
    // Checks the premise of this step: one tick is far less than a pixel's time, about 38 ms here,
    // so the later time must still fall in the same column.
    ASSERT_EQ(CursorX(bar, Sec(30) + TickTime(1)), x);
    bar.DrawCursorPosition(target, Sec(30) + TickTime(1));
    EXPECT_TRUE(recorder.Ops().empty());
    EXPECT_TRUE(qelcore::testing::GetDebugTraceRecorder().Snapshot().empty());

    // A move restores the old column and writes one trace line.
    bar.DrawCursorPosition(target, Sec(35));
    EXPECT_EQ(Pixel(target, x, r.height - 3), before);
    const auto trace = qelcore::testing::GetDebugTraceRecorder().Snapshot();
    ASSERT_EQ(trace.size(), 1u);
    // MatchesRegex has to match the whole string, so the pattern includes the closing newline. The
    // number's class allows a minus sign and an exponent, since very short times may be printed
    // that way.
    EXPECT_THAT(trace[0], ::testing::MatchesRegex(
                              "<[0-9]+> <Tuvex\\.TimebarControlAppearance> <1> Draw\\(\\) took [-0-9.e]+ milliseconds\\.\n"));
    qelcore::debug::SetTraceEnabled("Tuvex.TimebarControlAppearance", false);
    bar.DrawCursorPosition(target, Sec(20));
    // The cursor moved again with tracing off, so the count must still be the 1 from before.
    EXPECT_EQ(qelcore::testing::GetDebugTraceRecorder().Snapshot().size(), 1u);
    qelcore::testing::GetDebugTraceRecorder().Clear();
}

TEST_F(TimeBarPainting, Snapshots) {
    for (bool workBar : {true, false}) {
        TestTimeBar bar;
        SetUpBar(bar, 800, workBar);
        auto markers = qelcore::classref::MakeRef<FakeMarkers>();
        markers->Add(Sec(12), u"1");
        markers->Add(Sec(18), u"2");
        markers->Add(Sec(33), u"12");
        bar.SetMarkers(markers);
        const Tuvex::Rect r = Client(bar, 800);
        Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
        bar.DrawRuler(target, r);
        // The file names are fixed, so a new run overwrites the pictures of the last one in the
        // same directory.
        ASSERT_TRUE(target.GetPixels().WritePNG(
            SnapshotPath(workBar ? "timebar-workbar.png" : "timebar-plain-ruler.png")));
        EXPECT_EQ(Pixel(target, 1, r.height - 1), Tuvex::Color(181, 181, 181));
        const int workX = (bar.RulerTimeToX(Sec(28)) + bar.RulerTimeToX(Sec(36))) / 2 + 3;
        // The same column is probed with and without the work bar: 204 grey comes from the work
        // span, and without it the 181 ground shows through.
        EXPECT_EQ(Pixel(target, workX, r.height - 1),
                  workBar ? Tuvex::Color(204, 204, 204) : Tuvex::Color(181, 181, 181));
    }
}

}  // namespace
}  // namespace WidgetryTest
