// The time bar's painting: the cached ruler, the bars and markers drawn into
// it, the current-time thumb on top, plain mode, and the cursor line.
#include <cstdlib>
#include <string>

#include "Plov/Plov.h"
#include "TimeBarFixture.h"
#include "TimeBarMarkerFakes.h"
#include "Tuvex/DC.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "qelcore/debug/Trace.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;
using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::DrawRecorder;

class TimeBarPainting : public TimeBarFixture {
protected:
    // A cached-mode bar over [0, 60 s] showing 10 to 40 s, with marks.
    static void SetUpBar(TestTimeBar& bar, int width, bool workBar) {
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
        const float s = dc.GetScale();
        return dc.GetPixels().At(int((x + 0.5f) * s), int((y + 0.5f) * s));
    }
    static std::string SnapshotPath(const char* name) {
        const char* dir = std::getenv("CW_KEEP_SNAPSHOTS");
        return std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
    }
    // A marker's x before its bias: whole pixels of the ruler from the zoom in.
    static int MarkerX(const TestTimeBar& bar, TickTime t) {
        const qelmediatypes::FrameRate p(
            std::int64_t(double(qelmediatypes::kTicksPerSecond) / (1.0 / bar.GetTimePerPixel())));
        return int(t.ToFrame64(p) - bar.GetZoomIn().ToFrame64(p));
    }
    // Whether two pictures agree over a rectangle.
    static bool SameOver(const Tuvex::DC& a, const Tuvex::DC& b, const Tuvex::Rect& r) {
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

TEST_F(TimeBarPainting, FillsAndTheSmallHeightLine) {
    TestTimeBar bar;
    SetUpBar(bar, 800, true);
    const Tuvex::Rect r = Client(bar, 800);
    Tuvex::DC target(800, r.height, Tuvex::GetScaleFactor());
    bar.DrawRuler(target, r);
    EXPECT_EQ(Pixel(target, 1, r.height - 1), Tuvex::Color(181, 181, 181));
    const int workX = (bar.RulerTimeToX(Sec(28)) + bar.RulerTimeToX(Sec(36))) / 2 + 3;
    EXPECT_EQ(Pixel(target, workX, r.height - 1), Tuvex::Color(204, 204, 204));

    TestTimeBar small;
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
        const int x = MarkerX(bar, Sec(20)) + bar.GetItemBias(Bar::partValue_Marker);
        const int y = bar.GetItemTop(Bar::partValue_Marker) + 2;
        int drawnDigits = 0;
        for (const auto& op : recorder.Ops(DrawOpKind::kImage))
            if (op.rect.width == digit.width && op.rect.height == digit.height && op.rect.y == y) {
                ++drawnDigits;
            }
        const std::string label(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(drawnDigits, int(c.digits.size())) << label;
        Tuvex::DC expected(800, r.height, Tuvex::GetScaleFactor());
        const Tuvex::Rect area = paint(u"", c.digits, expected);
        EXPECT_TRUE(SameOver(target, expected, area)) << label;
    }
}

}  // namespace
}  // namespace WidgetryTest
