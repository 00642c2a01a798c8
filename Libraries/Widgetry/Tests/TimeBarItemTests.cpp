// The drawing items: their pictures and brightness, their state, their tops
// and biases in both heights, the stamped tracks and the ruler scale.
#include <cstdlib>
#include <map>

#include "TimeBarFixture.h"
#include "Tuvex/DC.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "qelcore/utility/UTF.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;
using Tuvex::Testing::DrawOpKind;

// A missing picture or a size mismatch counts as different, so two pictures that both failed to
// load never pass as equal. The size check also has to come before the loops, because they take
// their bounds from a alone and read b at the same places.
bool SamePixels(const Tuvex::Bitmap& a, const Tuvex::Bitmap& b) {
    if (!a.IsValid() || !b.IsValid() || a.GetSize() != b.GetSize()) return false;
    for (int y = 0; y < a.GetPixels()->Height(); ++y)
        for (int x = 0; x < a.GetPixels()->Width(); ++x)
            if (a.GetPixels()->Raw(x, y) != b.GetPixels()->Raw(x, y)) return false;
    return true;
}

// Level 50 is the neutral one and takes the plain loader, so the comparisons at 50 run against the
// picture as loaded. Any other level goes through the brightness adjustment.
Tuvex::Bitmap Picture(const std::string& name, int level = 50) {
    return level == 50 ? Tuvex::Bitmap::GetBitmap(Tuvex::GetResourceCollection(), name)
                       : Tuvex::Bitmap::GetBrightnessAdjustedBitmap(Tuvex::GetResourceCollection(), name, level);
}

// The names lie in one flat list with three entries per item, one for each state: item 22 in state
// 1 is entry 22 * 3 + 1 = 67. An index past the list throws from at() instead of reading beyond
// it.
std::string Name(const Bar& bar, int item, int state) { return bar.GetImageNames().at(item * 3 + state).str(); }

class TimeBarItems : public TimeBarFixture {};

// Each item moves from 50 towards the theme brightness by its own share. At brightness 100 the
// zoom-in thumb covers half the way, 50 + 50 / 2 = 75, the left shadow a fifth (60), the mark
// gripper two fifths (70), and the time thumb stays at 50. At brightness 0 the same half share
// gives 25.
TEST_F(TimeBarItems, PicturesFollowTheThemeBrightnessByWeight) {
    struct Case {
        int brightness;
        int item;
        int level;  // the picture's brightness level
    } const cases[] = {
        {50, Bar::partValue_Time, 50},  {50, Bar::partValue_TimeFrame, 50},    {100, Bar::partValue_ZoomIn, 75},
        {100, Bar::itemShadowLeft, 60}, {100, Bar::partValue_MarkGripper, 70}, {100, Bar::partValue_Time, 50},
        {0, Bar::partValue_ZoomIn, 25}, {0, Bar::itemRulerTrack, 25},
    };
    for (const auto& c : cases) {
        // The override is set before the bar is created, so the pictures it holds are those for
        // this brightness. A new bar for each case keeps pictures of an earlier brightness out of
        // the comparison.
        Tuvex::Testing::SetBrightnessOverride(c.brightness);
        TestTimeBar bar;
        bar.Create();
        const auto& images = bar.GetItemImages(c.item);
        for (std::size_t state = 0; state < images.Count(); ++state)
            EXPECT_TRUE(SamePixels(images.Get(state), Picture(Name(bar, c.item, int(state)), c.level)))
                << c.brightness << " item " << c.item << " state " << state;
        EXPECT_EQ(bar.GetItemExtent(c.item), images.Size());
        // Two empty extents would satisfy the equality above, so the width must also be positive.
        EXPECT_GT(bar.GetItemExtent(c.item).width, 0);
    }
}

TEST_F(TimeBarItems, PictureNamesAndStates) {
    TestTimeBar bar;
    bar.UseWorkBar(true);
    bar.Create();
    // With the work bar, item 0 uses one picture for all three states, so pressing it does not
    // change its look.
    for (int state = 0; state < 3; ++state) EXPECT_EQ(Name(bar, 0, state), "P_CTITimeline_N.png");
    EXPECT_EQ(Name(bar, Bar::partValue_WorkArea, 1), "P_WorkspaceBack_R.png");
    EXPECT_TRUE(SamePixels(bar.GetItemImages(Bar::partValue_WorkArea).Get(1), Picture("P_WorkspaceBack_R.png")));
    // Entry 5 * 3 + 1 = 16: the mark-in thumb uses its _N picture for state 1 as well.
    EXPECT_EQ(Name(bar, Bar::partValue_MarkIn, 1), "TimeBarRulerMarkThumbLeft_N.png");
    EXPECT_EQ(bar.GetDigitImages().Count(), 10u);
    // Half the navigation time thumb, rounded down, is the room that a centred thumb needs on its
    // left when it stands at the start of the bar.
    EXPECT_EQ(bar.GetLeftInset(), bar.GetItemExtent(Bar::partValue_NaviTime).width / 2);

    // Without the work bar item 0 has its own three pictures.
    TestTimeBar plain;
    plain.Create();
    EXPECT_EQ(Name(plain, 0, 1), "TimeBarRulerTimeThumb_S.png");

    // A dragged item up to 32 shows its pressed picture while the mouse is
    // held; above 32 an item is always in state 0.
    struct Case {
        int dragged, item;
        bool captured;
        int state;
    } const cases[] = {{22, 22, true, 1}, {22, 22, false, 0}, {22, 23, true, 0},
                       {32, 32, true, 1}, {36, 36, true, 0},  {33, 33, true, 0}};
    // One bar serves all cases, so both the dragged part and the capture are set each time and
    // nothing is left from the case before. State 1 needs the item to be the dragged one, the
    // mouse to be captured and the item to be at most 32: 22 passes, 23 fails while 22 is dragged,
    // and 33 fails even when it is dragged itself.
    for (const auto& c : cases) {
        bar.SetDraggedPart(c.dragged);
        bar.SetMouseCaptured(c.captured);
        EXPECT_EQ(bar.GetItemState(c.item), c.state) << c.item;
    }
}

// The expected tops from the loaded extents.
std::map<int, int> ExpectedTops(const Bar& b, bool workBar, bool small, bool discMarkers, bool editor) {
    // Heights come from the bar under test, so the table holds for whatever size the pictures load
    // at and checks the arithmetic only.
    const auto h = [&](int i) { return b.GetItemExtent(i).height; };
    // The product is cut to a whole number: a view scale of 1 gives 3, 1.5 gives 4 (from 4.5) and
    // 2 gives 6. In the normal height most rows are counted from this value.
    const int t = int(3 * Tuvex::GetViewScaleFactor());
    // These rows have the same tops in both heights, with or without the work bar, so they are
    // filled in before the branches.
    std::map<int, int> top = {{24, 0}, {37, 2}, {38, 2}, {40, 2}, {41, 2}, {43, 2}, {44, 2}, {39, 7}, {42, 7}, {45, 7}};
    if (small) {
        // In the small height the rows hang from s, which follows the height of item 25 and not t.
        // If item 25 were 9 high, s would be 11, item 49 would start at 11, item 5 at 9 and item 7
        // at 22.
        const int s = h(25) + 2;
        for (int i : {3, 4, 25, 48}) top[i] = 3;
        top[49] = s;
        for (int i : {5, 6, 8, 9, 33, 34}) top[i] = s - 2;
        for (int i : {7, 10, 35}) top[i] = s + 11;
        top[26] = s + 6, top[27] = s + 2, top[28] = s + 12;
        top[46] = top[47] = s - 3;
        // The bottom of item 0 ends 6 above the bottom of item 49. With s = 11 and heights of 20
        // and 15 the top is 11 + 20 - 15 - 6 = 10. Items 1 and 2 are placed from this result, so
        // it must be set first.
        top[0] = s + h(49) - h(0) - 6;
        top[1] = top[2] = top[0] + 11;
        top[51] = s + h(49) - h(51) - 4, top[53] = s + h(49) - h(53) - 4;
        top[52] = top[54] = s + h(49) - 3;
        top[15] = s + h(49) - h(15) - 7, top[16] = s + h(49) - h(16) - 7;
        // Items 17 and 18 start 11 above the bottoms of 15 and 16, so they read the two tops set
        // just before.
        top[17] = top[15] + h(15) - 11, top[18] = top[16] + h(16) - 11;
        // The work-bar and marker rows are left out of the map here, and a row that is not in the
        // map is not compared. The second half of the layout test covers them.
        return top;
    }
    for (int i : {3, 4, 25}) top[i] = 4;
    top[48] = 3, top[49] = t, top[5] = top[8] = t + 2;
    for (int i : {6, 9, 33, 34, 46, 47}) top[i] = t + 1;
    for (int i : {7, 10, 35}) top[i] = t + 14;
    top[26] = t + 7, top[27] = t + 2, top[28] = t + 16;
    // With the work bar only half of item 0 is taken off, so its lower half hangs below item 49.
    // For t = 3 and heights of 20 and 21 that is 3 + 20 - 10 + 1 = 14, against 3 + 20 - 21 + 1 = 3
    // without the work bar.
    top[0] = workBar ? t + h(49) - h(0) / 2 + 1 : t + h(49) - h(0) + 1;
    top[1] = top[2] = top[0] + 11;
    top[51] = t + h(49) - h(51), top[53] = t + h(49) - h(53);
    top[52] = top[54] = t + h(49) + 1;
    // Items 15 to 18 get an expected top only without the work bar, and the rows further down only
    // with it. Neither group is compared in the other mode.
    if (!workBar) {
        top[15] = t + h(49) - h(15), top[16] = t + h(49) - h(16);
        top[17] = top[15] + h(15) - 4, top[18] = top[16] + h(16) - 4;
        return top;
    }
    // Disc markers together with application type 4 lift item 11 so that it ends 7 above the
    // bottom of item 50, and item 12 so that it ends level with item 49. In all other combinations
    // both start directly under item 49.
    top[11] = discMarkers && editor ? t + h(49) + h(50) - h(11) - 7 : t + h(49);
    top[12] = discMarkers && editor ? t + h(49) - h(12) : t + h(49);
    top[13] = top[11] + h(11) - 4, top[14] = top[12] + h(12) - 4;
    // Items 19 to 21 are expected only when disc markers are in use. The editor row is counted
    // from the top of item 53, so that one has to be set before this point.
    if (discMarkers)
        for (int i : {19, 20, 21}) top[i] = editor ? top[53] + h(53) - 4 : t + h(49) - h(11) + 4;
    top[57] = t + h(49) - h(11) + 4;
    top[50] = top[36] = t + h(49);
    top[22] = top[23] = 1, top[29] = 3, top[30] = top[31] = 5, top[32] = 6;
    return top;
}

// A bias is added to an item's x position, so it says which point of the picture sits on the time.
// Minus half the width centres it, minus the full width puts its right edge there, and 0 its left
// edge.
std::map<int, int> ExpectedBiases(const Bar& b, bool workBar, bool editor) {
    const auto w = [&](int i) { return b.GetItemExtent(i).width; };
    std::map<int, int> bias = {{0, -(w(0) / 2)}, {24, -(w(24) / 2)}, {3, -3}, {4, 2 - w(4)}, {25, w(3) - 3}};
    for (int i : {26, 27, 28}) bias[i] = -(w(i) / 2);
    // The right edge lands 3 pixels past the position: a picture 10 wide gets a bias of -7 and
    // covers -7 up to 3. Items 8 to 10 mirror this by starting 2 pixels before the position.
    for (int i : {5, 6, 7}) bias[i] = 3 - w(i);
    for (int i : {8, 9, 10}) bias[i] = -2;
    for (int i : {11, 12, 15, 16}) bias[i] = -1;
    for (int i : {19, 20, 21}) bias[i] = editor ? -1 : -5;
    for (int i : {37, 38, 39}) bias[i] = -w(i);
    // The zeros are written out because the test walks the map: an item without an entry would not
    // be checked at all.
    for (int i : {1, 2, 13, 14, 17, 18, 33, 34, 35, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56, 57})
        bias[i] = 0;
    // These items are compared only with the work bar, and item 36 is pushed right by the full
    // width of item 23.
    if (workBar) {
        bias[50] = 0, bias[22] = -5, bias[23] = -6, bias[29] = -(w(29) / 2), bias[32] = -(w(32) / 2);
        bias[30] = bias[31] = -1, bias[36] = w(23);
    }
    return bias;
}

TEST_F(TimeBarItems, TopsAndBiasesMatchTheLayoutTables) {
    struct Case {
        bool workBar, discMarkers, small;
        int applicationType;
    } const cases[] = {{false, false, false, 4}, {true, false, false, 4}, {true, true, false, 4},
                       {true, true, false, 2},   {false, false, true, 4}, {true, true, true, 4}};
    for (const auto& c : cases) {
        // The application type has to be in place before the bar exists, since the expected rows
        // of items 11, 12 and 19 to 21 depend on it. Type 4 is the one the tables treat as the
        // editor.
        Plov::Initialize(c.applicationType, "Vantrelle Mirovel", "11.0");
        TestTimeBar bar;
        bar.UseWorkBar(c.workBar);
        bar.UseDVDMarkers(c.discMarkers);
        bar.UseSmallHeight(c.small);
        bar.Create();
        const bool editor = c.applicationType == 4;
        for (const auto& [item, top] : ExpectedTops(bar, c.workBar, c.small, c.discMarkers, editor))
            EXPECT_EQ(bar.GetItemTop(item), top)
                << "item " << item << " work bar " << c.workBar << " small " << c.small;
        for (const auto& [item, bias] : ExpectedBiases(bar, c.workBar, c.applicationType == 4))
            EXPECT_EQ(bar.GetItemBias(item), bias) << "item " << item << " work bar " << c.workBar;
    }
    // The loop may leave another type behind for the whole process, so it is set to 4 again for
    // the bars that follow.
    Plov::Initialize(4, "Vantrelle Mirovel", "11.0");

    // Small height leaves the work-bar and marker rows as they were.
    TestTimeBar bar;
    bar.UseWorkBar(true);
    bar.UseDVDMarkers(true);
    bar.Create();
    // These are exactly the rows that ExpectedTops lists for the normal height with a work bar and
    // leaves out for the small one, so they are compared with their own earlier values instead.
    const int kept[] = {11, 12, 13, 14, 19, 20, 21, 22, 23, 29, 30, 31, 32, 36, 50, 57};
    std::map<int, int> before;
    for (int i : kept) before[i] = bar.GetItemTop(i);
    bar.UseSmallHeight(true);
    for (int i : kept) EXPECT_EQ(bar.GetItemTop(i), before[i]) << i;
    // Shows that the switch did lay the bar out anew. Without this check the loop above would also
    // pass if UseSmallHeight did nothing.
    EXPECT_NE(bar.GetItemTop(Bar::itemRulerTrack), int(3 * Tuvex::GetViewScaleFactor()));

    // Without pictures (0 x 0) the layout is still defined.
    TestTimeBar empty;
    // This bar is never created, so the two layout steps are called by hand. With all extents 0
    // the formulas shrink to their constants: t + 0 - 0 + 1 for the top of item 0 and 2 - 0 for
    // the bias of item 4.
    empty.LayOutTops();
    empty.LayOutBiases();
    EXPECT_EQ(empty.GetItemTop(0), int(3 * Tuvex::GetViewScaleFactor()) + 1);
    EXPECT_EQ(empty.GetItemBias(4), 2);
}

TEST_F(TimeBarItems, AStampedTrackDoublesItsCopies) {
    TestTimeBar bar;
    bar.Create();
    {
        Tuvex::DC dc(120, 20, 1.0f);
        Tuvex::Testing::DrawRecorder recorder;
        // Fills x 0 to 100 at y 5 with a piece 10 wide and 6 high. The piece is drawn once, then
        // the filled stretch is copied onto its own end and grows from 10 to 20, 40 and 80.
        bar.StampHorizontalTrack(0, 100, 5, 10, 6, Bar::partValue_MarkGripper, 0, dc);
        const auto ops = recorder.Ops();
        // One picture, four copies and the closing picture. The check is fatal because the entries
        // are read by index below.
        ASSERT_EQ(ops.size(), 6u);
        EXPECT_EQ(ops[0].kind, DrawOpKind::kImage);
        EXPECT_EQ(ops[0].rect.x, 0);
        // Another doubling from 80 would overrun the end at 100, so the last copy is 50 wide,
        // starts at 50 and overlaps what is already there.
        const int copies[][2] = {{10, 10}, {20, 20}, {40, 40}, {50, 50}};  // x, width
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ops[1 + i].kind, DrawOpKind::kBitBlt);
            EXPECT_EQ(ops[1 + i].rect, Tuvex::Rect(copies[i][0], 5, copies[i][1], 6)) << i;
        }
        EXPECT_EQ(ops[5].kind, DrawOpKind::kImage);
        // The closing picture is set flush with the end: 100 - 10 = 90.
        EXPECT_EQ(ops[5].rect.x, 90);
        EXPECT_EQ(ops[5].rect.y, 5);
    }
    {  // The bar's pixels repeat the picture.
        Tuvex::DC dc(300, 40, 1.0f);
        const int y = bar.GetItemTop(Bar::itemRulerTrack);
        const Tuvex::Extent e = bar.GetItemExtent(Bar::itemRulerTrack);
        bar.StampHorizontalTrack(7, 257, y, e.width, e.height, Bar::itemRulerTrack, 0, dc);
        const Tuvex::PixelBuffer& pixels = dc.GetPixels();
        // Each row is compared with its own first pixel, which works because the track's picture
        // does not change from left to right. The fatal check stops at the first wrong pixel
        // instead of reporting thousands.
        for (int row = y; row < y + e.height; ++row)
            for (int x = 7; x < 257; ++x) ASSERT_EQ(pixels.Raw(x, row), pixels.Raw(7, row)) << x << "," << row;
        // The right bound is exclusive: 7 to 256 are filled, while 6 and 257 keep the zero of a
        // fresh surface.
        EXPECT_EQ(pixels.Raw(6, y), 0u);
        EXPECT_EQ(pixels.Raw(257, y), 0u);
    }
    {  // No width or no height: a report, and nothing drawn.
        qelcore::testing::ContractRecorder contracts;
        Tuvex::DC dc(50, 20, 1.0f);
        Tuvex::Testing::DrawRecorder recorder;
        bar.StampHorizontalTrack(0, 40, 0, 0, 6, Bar::itemRulerTrack, 0, dc);
        bar.StampHorizontalTrack(0, 40, 0, 5, 0, Bar::itemRulerTrack, 0, dc);
        bar.StampHorizontalTrack(0, 40, 0, -5, 6, Bar::itemRulerTrack, 0, dc);
        EXPECT_TRUE(recorder.Ops().empty());
        const auto reports = Reports(contracts);
        // Three calls but two reports: a width of -5 is not 0, so it passes the contract and still
        // draws nothing.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].first, "inPartWidth != 0");
        EXPECT_EQ(reports[1].first, "inPartHeight != 0");
        EXPECT_EQ(reports[0].second, "Tuvex::TimeBarControlAppearance::StampHorizontalTrack");
    }
}

class TimeBarRulerScale : public TimeBarFixture {
protected:
    void SetUp() override {
        TimeBarFixture::SetUp();
        // Fixed metrics make the text measurements independent of the installed fonts. They are
        // switched on after the base set-up and off before the base tear-down, so they never
        // outlast the fixture's own state.
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
    }
    void TearDown() override {
        Tuvex::Testing::EnableFixedFontMetrics(false);
        TimeBarFixture::TearDown();
    }

    // One drawing pass sorted for comparison. Entries of labels and labelX with the same index
    // belong to the same string.
    struct Drawn {
        std::vector<int> majorX;
        std::vector<std::string> labels;
        std::vector<int> labelX;
        std::size_t minorLines = 0;
    };
    static Drawn Draw(TestTimeBar& bar, Tuvex::DC& dc) {
        Tuvex::Testing::DrawRecorder recorder;
        bar.DrawRulerScale(dc, 0, 600);
        Drawn d;
        const int majorTop = bar.GetItemTop(Bar::itemTickMajorDown);
        for (const auto& op : recorder.Ops(DrawOpKind::kLine)) {
            EXPECT_EQ(op.color, Tuvex::Color(75, 75, 75));
            // Major ticks are recognised only by their top edge. Every line that starts at another
            // height is counted as minor, so the two kinds must have different tops for this split
            // to work.
            if (op.rect.y == majorTop)
                d.majorX.push_back(op.rect.x);
            else
                ++d.minorLines;
        }
        for (const auto& op : recorder.Ops(DrawOpKind::kString)) {
            d.labels.push_back(qelcore::utility::UTF16to8(op.text));
            d.labelX.push_back(op.rect.x);
            EXPECT_EQ(op.color, Tuvex::Color(75, 75, 75));
        }
        return d;
    }
};

TEST_F(TimeBarRulerScale, TicksAndLabels) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    Tuvex::DC dc(600, bar.GetHeight(), 1.0f);
    // 100 s over 593 pixels: 30 s between major ticks, 14 minor ticks.
    const auto choice = bar.ChooseTickLevel();
    // At about 0.169 s per pixel, 90 pixels cover some 15.2 s. The 15 s level is just too narrow,
    // so the next one, 30 s, is taken and then multiplied by the view scale.
    ASSERT_EQ(choice.step, Sec(30) * Tuvex::GetViewScaleFactor());
    const Drawn plain = Draw(bar, dc);
    std::vector<int> expected;
    std::vector<std::string> labels;
    const int left = bar.GetUnbiasedPartOffset(Bar::partValue_TimeMin);
    const int right = bar.GetUnbiasedPartOffset(Bar::partValue_TimeMax);
    for (TickTime t(0); t <= Sec(1200); t += choice.step) {
        const int k = int(t.ToFrame64(choice.ticksPerPixel)) + bar.GetLeftInset();
        // Ticks up to 40 pixels outside the range are still expected, because part of their label
        // can reach into view. The loop itself runs far past the range and leaves the cut to this
        // line.
        if (k <= left - 40 || k >= right + 40) continue;
        expected.push_back(k);
        char text[32];
        const long long s = t.GetTicks() / qelmediatypes::kTicksPerSecond;
        // For 90 s this gives 00:01:30:00. The hours can be fixed at 00 since the loop ends at
        // 1200 s, or 20 minutes.
        std::snprintf(text, sizeof text, "00:%02lld:%02lld:00", s / 60, s % 60);
        labels.push_back(text);
    }
    EXPECT_EQ(plain.majorX, expected);
    EXPECT_EQ(plain.labelX, expected);
    EXPECT_EQ(plain.labels, labels);
    // At a view scale of 1 the majors at 0, 30, 60 and 90 s leave three gaps, or 42 minor lines.
    // The strict comparison also demands minor ticks outside the outermost majors.
    EXPECT_GT(plain.minorLines, 14u * (expected.size() - 1));

    // A zero point one frame on: every tick a frame left, the labels kept.
    bar.SetZeroPointOffset(Frames(1));
    const Drawn shifted = Draw(bar, dc);
    EXPECT_EQ(shifted.labels, labels);
    ASSERT_EQ(shifted.labelX.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The first expected tick is at time 0, so label i stands for i steps. The offset is taken
        // off the time before the conversion to pixels, as rounding the two separately could
        // differ by a pixel.
        const TickTime t = choice.step * std::int64_t(i);
        EXPECT_EQ(shifted.labelX[i], int((t - Frames(1)).ToFrame64(choice.ticksPerPixel)) + bar.GetLeftInset()) << i;
    }
    EXPECT_EQ(bar.GetDrawnZeroPointOffset(), Frames(1));

    // Time max not right of time min: nothing at all.
    bar.SetTimeMax(TickTime(0));
    const Drawn none = Draw(bar, dc);
    EXPECT_TRUE(none.majorX.empty());
    EXPECT_TRUE(none.labels.empty());
    EXPECT_EQ(none.minorLines, 0u);
}

TEST_F(TimeBarRulerScale, TheTickLoopEndsForEveryStep) {
    // Audio without a rate and a time per pixel past the ladder: the step is
    // the largest tick count and time sums saturate.
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar);
    bar.UseAudioTimecodeDisplay();
    bar.SetTimePerPixel(1e12);
    Tuvex::DC dc(600, bar.GetHeight(), 1.0f);
    const Drawn d = Draw(bar, dc);
    // Getting here at all is the main check, since a loop whose time sum no longer grows would
    // never end. The bound on the labels shows that it also stopped early.
    EXPECT_LE(d.labels.size(), 41u);
}

TEST_F(TimeBarRulerScale, SnapshotOverStampedTracks) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar, 300);
    bar.SetZoomInOut(Sec(20), Sec(80));
    bar.SetMarkInOutPoints(Sec(30), Sec(50));
    // This surface uses the real scale factor, unlike the recorded ones at 1.0, so logical
    // positions must be converted before pixels are read back.
    Tuvex::DC dc(600, bar.GetHeight(), Tuvex::GetScaleFactor());
    dc.Clear(Tuvex::Color(40, 40, 40));
    // The tracks are stamped before the scale is drawn, because ticks drawn first would be covered
    // by them.
    for (int item : {int(Bar::itemNaviTrack), int(Bar::itemRulerTrack)}) {
        const Tuvex::Extent e = bar.GetItemExtent(item);
        bar.StampHorizontalTrack(0, 600, bar.GetItemTop(item), e.width, e.height, item, 0, dc);
    }
    bar.DrawRulerScale(dc, 0, 600);
    const Tuvex::PixelBuffer& pixels = dc.GetPixels();
    // The picture goes to the named directory if the variable is set and to the test's temporary
    // directory otherwise. No check reads it back.
    const char* dir = std::getenv("CW_KEEP_SNAPSHOTS");
    pixels.WritePNG(std::string(dir ? dir : ::testing::TempDir().c_str()) + "/timebar-ruler-scale.png");
    // A major tick of the first label is drawn in the tick colour.
    const int x = bar.RulerTimeToX(Sec(30));
    const float s = Tuvex::GetScaleFactor();
    // Three pixels below the top edge is inside the tick, away from any blending at its end.
    const int y = bar.GetItemTop(Bar::itemTickMajorDown) + 3;
    // The half pixel aims at the middle of the logical pixel before scaling: x = 100 at a scale of
    // 1.5 reads device column int(150.75) = 150.
    EXPECT_EQ(pixels.At(int((x + 0.5f) * s), int((y + 0.5f) * s)), Tuvex::Color(75, 75, 75));
}

}  // namespace
}  // namespace WidgetryTest
