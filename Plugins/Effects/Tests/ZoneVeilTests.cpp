// The effect mask through the host: parameters, rendering in every format,
// keeping the rectangle, gestures and drawing in the composition window.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EffectHost/Png.h"
#include "EffectTestSupport.h"
#include "Win/Gdi.h"

using EffectHost::Host;
using EffectHost::Layer;

namespace {

// Point parameters are 16.16 fixed point, so this is one whole pixel.
constexpr std::int32_t kOne = 65536;
// The values are the parameter indices of the corners, clockwise from the top left. Index 0 is not
// a corner, which is why loops over the corners run from 1 to 4.
enum { TL = 1, TR = 2, BR = 3, BL = 4 };

std::unique_ptr<Host> MaskHost() { return EffectTest::ReadyHost("ZoneVeil"); }

// Writes the parameters directly without sending the plugin a change command, so the rule that
// keeps the rectangle does not run. The two arrays pair up clockwise: for 5, 4, 30, 19 the second
// corner becomes (30, 4).
void SetCorners(Host& host, int left, int top, int right, int bottom) {
    const int xs[] = {left, right, right, left}, ys[] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        host.Param(std::size_t(i + 1)).u.point.x = xs[i] * kOne;
        host.Param(std::size_t(i + 1)).u.point.y = ys[i] * kOne;
    }
}

// Returns whole pixels only; the division drops a fraction toward zero, so 98304, which is 1.5,
// reads as 1. Tests that use it set whole positions.
std::pair<int, int> Corner(Host& host, int index) {
    const EffectPointDef& p = host.Param(std::size_t(index)).u.point;
    return {p.x / kOne, p.y / kOne};
}

// Fills the whole storage, row padding included, from the seed. Used for an output, it makes any
// pixel the render fails to write stand out.
Layer Noise(int w, int h, EffectPixelFormat format, bool bottomUp, int padding, unsigned seed) {
    Layer layer(w, h, format, bottomUp, padding);
    std::mt19937 random(seed);
    for (auto& b : layer.Storage()) b = static_cast<std::uint8_t>(random());
    return layer;
}

TEST(ZoneVeil, SetupParametersAndInterface) {
    auto host = MaskHost();
    EXPECT_EQ(host->OutFlags(), 0x8040);
    EXPECT_EQ(host->OutData().flags2, 0x20);
    EXPECT_EQ(host->OutData().version, 0x80000);
    std::vector<EffectPixelFormat> expected;
    for (const auto& f : EffectHost::kPixelFormats) expected.push_back(f.code);
    EXPECT_EQ(host->SupportedFormats(), expected);
    ASSERT_EQ(host->OutData().numParams, 5);
    // Five entries for four corners: entry 0 comes before them.
    ASSERT_EQ(host->Params().size(), 5u);
    const char* names[] = {"Top Left", "Top Right", "Bottom Right", "Bottom Left"};
    // 0x640000 is 100 in 16.16. These are percentages of the layer, not pixels: in the last test
    // PlacePointDefaults turns the bottom right pair into (96, 64) on a layer of that size.
    const std::int32_t defaults[4][2] = {{0, 0}, {0x640000, 0}, {0x640000, 0x640000}, {0, 0x640000}};
    for (int i = 0; i < 4; ++i) {
        const EffectParamDef& p = host->Param(std::size_t(i + 1));
        EXPECT_EQ(p.id, i + 1);
        EXPECT_EQ(p.type, kParamTypePoint);
        EXPECT_STREQ(p.name, names[i]);
        EXPECT_EQ(p.flags, 0x40);
        EXPECT_EQ(p.u.point.restrictToLayer, 1);
        EXPECT_EQ(p.u.point.x, defaults[i][0]);
        EXPECT_EQ(p.u.point.y, defaults[i][1]);
        EXPECT_EQ(p.u.point.defaultX, defaults[i][0]);
        EXPECT_EQ(p.u.point.defaultY, defaults[i][1]);
    }
    ASSERT_TRUE(host->CustomUI());
    // Only word 1 may be set; the other nine must be zero.
    for (int w = 0; w < 10; ++w) EXPECT_EQ(host->CustomUI()->words[w], w == 1 ? 1 : 0);
    const EffectStringTable* table = host->OpenedStringTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->count, 6);
    EXPECT_STREQ(table->entries[3].text, "$$$/Pelvane/RavoFilters/RavoEffectMasking/kStrBottomRightLabelText=Bottom Right");
    // The last of the six counted entries carries no text, so code that walks the table has to
    // expect a null there.
    EXPECT_EQ(table->entries[5].text, nullptr);
    EXPECT_EQ(host->GlobalSetdown(), kErrNone);
    EXPECT_EQ(host->LiveHandles(), 0u);

    Host refused(EffectTest::LoadPlugin("ZoneVeil"));
    // The refusal has to be set before GlobalSetup, since that is the call under test; this host
    // therefore comes from LoadPlugin and not from MaskHost. A failed setup must clean up by
    // itself, as no setdown follows.
    refused.Failures().refuseStringTable = true;
    EXPECT_EQ(refused.GlobalSetup(), kErrInternal);
    EXPECT_EQ(refused.Message(), "Mask could not be initialized.");
    EXPECT_EQ(refused.LiveHandles(), 0u);
}

TEST(ZoneVeil, RendersEveryFormat) {
    auto host = MaskHost();
    SetCorners(*host, 5, 4, 30, 19);
    for (const auto& format : EffectHost::kPixelFormats) {
        for (const bool bottomUp : {false, true}) {
            SCOPED_TRACE(testing::Message() << format.name << (bottomUp ? " bottom-up" : ""));
            const Layer input = Noise(37, 23, format.code, bottomUp, 6, 11);
            // The output differs from the input in row order, padding and noise, so stepping
            // through it with the input's row length or leaving a pixel unwritten gives a
            // mismatch.
            Layer output = Noise(37, 23, format.code, !bottomUp, 10, 12);
            ASSERT_EQ(host->Render(input.View(), output.View()), kErrNone);
            std::uint8_t transparent[16];
            // The masked-out value is asked for per format, since transparent black need not be
            // all zero bytes in each of them. The buffer must hold the largest pixelSize in the
            // table.
            ASSERT_TRUE(EffectHost::ColorToPixel(format.code, {0, 0, 0, 0}, transparent));
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 37; ++x) {
                    // Left and top edges belong to the mask, right and bottom edges do not:
                    // columns 5 to 29 and rows 4 to 18 are kept, 25 by 15 pixels.
                    const bool inside = x >= 5 && x < 30 && y >= 4 && y < 19;
                    const std::uint8_t* expected = inside ? input.Pixel(x, y) : transparent;
                    ASSERT_TRUE(std::equal(expected, expected + format.pixelSize, output.Pixel(x, y)))
                        << x << "," << y;
                }
        }
    }
    host->GlobalSetdown();
}

// Compares the effect with a mask drawn here through GDI and tested bit by bit. Forty random
// shapes take in crossed, degenerate and partly outside quads.
TEST(ZoneVeil, RunCopyEqualsPixelCopyOnAnyShape) {
    auto host = MaskHost();
    std::mt19937 random(3);
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + int(random() % 70), h = 1 + int(random() % 20);
        for (int i = 1; i <= 4; ++i) {
            // Corners fall from 10 pixels before the layer to 9 past its size. Only x gets a
            // fraction, which exercises the rounding to whole pixels; y is always whole.
            host->Param(std::size_t(i)).u.point.x = int(random() % (w + 20)) * kOne - 10 * kOne + int(random() % kOne);
            host->Param(std::size_t(i)).u.point.y = int(random() % (h + 20)) * kOne - 10 * kOne;
        }
        const Layer input = Noise(w, h, EffectHost::kFormatBGRA, false, 0, unsigned(round));
        Layer output(w, h);
        ASSERT_EQ(host->Render(input.View(), output.View()), kErrNone);
        // Per pixel, from the rasteriser's own mask.
        std::vector<POINT> corners;
        for (int i = 1; i <= 4; ++i) {
            const auto& p = host->Param(std::size_t(i)).u.point;
            // Adding half a pixel before the shift rounds to the nearest pixel, with halves going
            // up: 1.5 becomes 2 and -0.5 becomes 0. The effect must round the same way or whole
            // edges would shift.
            corners.push_back({(p.x + 32768) >> 16, (p.y + 32768) >> 16});
        }
        // ALTERNATE is the even-odd rule, which decides what counts as inside when the random
        // corners make the outline cross itself.
        HRGN region = CreatePolygonRgn(corners.data(), 4, ALTERNATE);
        HBITMAP bitmap = CreateBitmap(w, h, 1, 1, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        FillRgn(dc, region, GetStockObject(WHITE_BRUSH));
        // GetBitmapBits returns rows padded to 16-bit words, so a width of 16 takes 2 bytes and a
        // width of 17 takes 4.
        const int stride = 2 * ((w - 1) / 16) + 2;
        std::vector<BYTE> bits(std::size_t(stride * h));
        GetBitmapBits(bitmap, LONG(bits.size()), bits.data());
        // A bitmap must not be deleted while it is selected into a device context, so the previous
        // one goes back first.
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteObject(region);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The leftmost pixel is the highest bit of its byte: x 10 is found in byte 1 under
                // the mask 0x20.
                const bool set = bits[std::size_t(y * stride + x / 8)] & (0x80 >> (x % 8));
                const std::uint8_t zero[4] = {0, 0, 0, 0};
                const std::uint8_t* expected = set ? input.Pixel(x, y) : zero;
                ASSERT_TRUE(std::equal(expected, expected + 4, output.Pixel(x, y))) << round << ": " << x << "," << y;
            }
    }
    host->GlobalSetdown();
}

// Heights of 1 to 9 rows are split into as many as 16 slices, so many renders have more slices
// than rows and some bands have nothing to do.
TEST(ZoneVeil, SlicesEqualTheWholeFrame) {
    auto host = MaskHost();
    std::mt19937 random(8);
    for (int height = 1; height <= 9; ++height) {
        const int w = 13;
        for (int i = 1; i <= 4; ++i) {
            // Corners lie between 2 pixels before the layer and 1 past its size, so most shapes
            // cut through the few rows there are.
            host->Param(std::size_t(i)).u.point.x = int(random() % (w + 4)) * kOne - 2 * kOne;
            host->Param(std::size_t(i)).u.point.y = int(random() % (height + 4)) * kOne - 2 * kOne;
        }
        const Layer input = Noise(w, height, EffectHost::kFormatBGRA, height % 2 == 0, 0, unsigned(height));
        Layer whole(w, height);
        ASSERT_EQ(host->Render(input.View(), whole.View()), kErrNone);
        for (int slices = 2; slices <= 16; ++slices) {
            SCOPED_TRACE(testing::Message() << height << " rows, " << slices << " slices");
            // Every row must be written, each by its own band.
            Layer sliced(w, height);
            // A new layer might already hold what a masked-out row should contain. With 0x77
            // everywhere, a row skipped by all bands cannot pass for a correct one.
            std::fill(sliced.Storage().begin(), sliced.Storage().end(), std::uint8_t(0x77));
            ASSERT_EQ(host->Render(input.View(), sliced.View(), slices), kErrNone);
            ASSERT_TRUE(sliced.SamePixels(whole));
        }
    }
    host->GlobalSetdown();
}

TEST(ZoneVeil, BadOutputsAndFailuresWriteNothing) {
    auto host = MaskHost();
    // The mask covers the whole layer, so a render that did go ahead would copy noise over the
    // fill and be noticed.
    SetCorners(*host, 0, 0, 10, 10);
    const Layer input = Noise(10, 10, EffectHost::kFormatBGRA, false, 0, 1);
    // Looks at the full storage, so a write into the padding counts as well.
    auto untouched = [](const Layer& l) {
        return std::all_of(l.Storage().begin(), l.Storage().end(), [](auto b) { return b == 0x77; });
    };
    auto fresh = [](int w, int h, EffectPixelFormat f = EffectHost::kFormatBGRA) {
        Layer l(w, h, f);
        std::fill(l.Storage().begin(), l.Storage().end(), 0x77);
        return l;
    };
    {
        Layer small = fresh(9, 10);
        EXPECT_EQ(host->Render(input.View(), small.View()), kErrBadCallback);
        EXPECT_TRUE(untouched(small));
        Layer shortRows = fresh(10, 10);
        EffectLayer view = shortRows.View();
        // 36 bytes hold only nine of the ten BGRA pixels in a row.
        view.rowBytes = 36;
        EXPECT_EQ(host->Render(input.View(), view), kErrBadCallback);
        EXPECT_TRUE(untouched(shortRows));
        Layer unknown = fresh(10, 10);
        EffectLayer unknownView = unknown.View();
        unknownView.format = EffectFormatCode("rgba");
        EXPECT_EQ(host->Render(input.View(), unknownView), kErrBadPixelFormat);
        EXPECT_TRUE(untouched(unknown));
    }
    using Win::GdiTesting::ObjectKind;
    for (const ObjectKind kind : {ObjectKind::Region, ObjectKind::Bitmap, ObjectKind::MemoryDC}) {
        Win::GdiTesting::FailCreation(kind, true);
        Layer output = fresh(10, 10);
        // When a GDI object cannot be made, the render still reports success but leaves the output
        // alone, so a caller cannot tell this from the error code.
        EXPECT_EQ(host->Render(input.View(), output.View()), kErrNone);
        EXPECT_TRUE(untouched(output));
        // Whichever object fails, those created before it must have been released by the time the
        // render returns.
        EXPECT_EQ(Win::GdiTesting::LiveObjects(), 0);
        // Cleared in every round so that only the next kind fails, not the earlier ones too.
        Win::GdiTesting::ClearFailures();
    }
    // Corners at the 16.16 limits: defined, and everything inside.
    for (int i = 1; i <= 4; ++i) {
        // Corners 2 and 3 take the right limit and corners 3 and 4 the bottom one. Rounding
        // INT32_MAX by adding half a pixel no longer fits in 32 bits, which makes these the
        // hardest values to convert.
        host->Param(std::size_t(i)).u.point.x = (i == 2 || i == 3) ? INT32_MAX : INT32_MIN;
        host->Param(std::size_t(i)).u.point.y = (i >= 3) ? INT32_MAX : INT32_MIN;
    }
    Layer output = fresh(10, 10);
    EXPECT_EQ(host->Render(input.View(), output.View()), kErrNone);
    EXPECT_FALSE(untouched(output));
    host->GlobalSetdown();
}

// One move of a corner and its outcome. expected is ordered from Top Left and counts from 0, while
// changed is indexed by parameter number, so its first slot is unused.
struct KeepCase {
    int index;
    std::pair<int, int> moved;
    std::pair<int, int> expected[4];
    bool changed[5];
};

// A moved corner stays where it was put and its two neighbours follow, each in one coordinate; the
// opposite corner never moves. Top Left moved to (2, 3) gives Top Right the 3 as y and Bottom Left
// the 2 as x. Only those neighbours are flagged as changed, and none is when the move changes
// nothing, as in the last case.
TEST(ZoneVeil, KeepsTheRectangle) {
    const KeepCase cases[] = {
        {TL, {2, 3}, {{2, 3}, {20, 3}, {20, 10}, {2, 10}}, {false, false, true, false, true}},
        {TR, {25, 1}, {{0, 1}, {25, 1}, {25, 10}, {0, 10}}, {false, true, false, true, false}},
        {BR, {30, 15}, {{0, 0}, {30, 0}, {30, 15}, {0, 15}}, {false, false, true, false, true}},
        {BL, {4, 12}, {{4, 0}, {20, 0}, {20, 12}, {4, 12}}, {false, true, false, true, false}},
        {TL, {0, 0}, {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto host = MaskHost();
        SetCorners(*host, 0, 0, 20, 10);
        EXPECT_EQ(host->ChangePoint(c.index, c.moved.first * kOne, c.moved.second * kOne), kErrNone);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Corner(*host, i + 1), c.expected[i]) << "corner " << i + 1;
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(host->LastChanges().at(std::size_t(i)), c.changed[i]) << i;
        host->GlobalSetdown();
    }
    auto host = MaskHost();
    SetCorners(*host, 0, 0, 20, 10);
    // Parameter 5 lies past the four corners, and the next call carries no extra data at all. Both
    // must return without error and without touching a corner.
    EXPECT_EQ(host->UserChangedParam(5), kErrNone);
    EXPECT_EQ(host->Call(kCmdUserChangedParam, nullptr, nullptr), kErrNone);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(host->LastChanges().at(std::size_t(i)));
    host->GlobalSetdown();
}

// Describes how the composition window shows the layer. The offset and the frame position are both
// in window pixels and are added after zooming.
struct View {
    double zoom, offsetX, offsetY, frameX, frameY;
};

// Window coordinates of a layer pixel.
std::pair<int, int> ToWindow(const View& v, int x, int y) {
    // In the second view layer point (10, 10) lands at (10 * 2 + 30 + 5, 10 * 2 + 10 + 7), which
    // is (55, 37).
    return {int(x * v.zoom + v.offsetX + v.frameX), int(y * v.zoom + v.offsetY + v.frameY)};
}

TEST(ZoneVeil, ClicksAndDrags) {
    for (const View& v : {View{1, 0, 0, 0, 0}, View{2, 30, 10, 5, 7}}) {
        SCOPED_TRACE(v.zoom);
        auto host = MaskHost();
        host->SetCompositionSize(400, 300);
        host->Composition().SetZoom(v.zoom);
        host->Composition().SetOffset(v.offsetX, v.offsetY);
        host->Composition().SetFrameOffset(v.frameX, v.frameY);
        // Top Left and Top Right 6 apart: the click near both picks Top Left.
        SetCorners(*host, 10, 10, 16, 40);
        // (13, 12) is 3 pixels sideways from both top corners and 2 below them, so distance cannot
        // decide and the order in which corners are tried must.
        auto [cx, cy] = ToWindow(v, 13, 12);
        ASSERT_EQ(host->SendEvent(kEventClick, cx, cy), kErrNone);
        const EffectEventExtra& e = host->LastEvent();
        // The first continuation word tells what is being dragged: 2 for a corner, 1 for the whole
        // quad, 0 for nothing. The next two keep the click position in window coordinates, and the
        // last becomes 1 once a drag step has arrived.
        EXPECT_EQ(e.continuation[0], 2);
        EXPECT_EQ(e.sendDrag, 1);
        EXPECT_EQ(e.continuation[1], cx);
        EXPECT_EQ(e.continuation[2], cy);
        EXPECT_EQ(e.continuation[3], 0);
        EXPECT_EQ(e.outFlags, 1);

        host->ResetGesture();
        SetCorners(*host, 10, 10, 60, 40);
        std::tie(cx, cy) = ToWindow(v, 30, 20);
        host->SendEvent(kEventClick, cx, cy);
        EXPECT_EQ(host->LastEvent().continuation[0], 1);
        // Points on the right and bottom edges count as outside, in line with the pixels the
        // render keeps.
        for (const auto& [x, y] : {std::pair{60, 20}, std::pair{30, 40}}) {
            host->ResetGesture();
            std::tie(cx, cy) = ToWindow(v, x, y);
            host->SendEvent(kEventClick, cx, cy);
            EXPECT_EQ(host->LastEvent().continuation[0], 0) << x << "," << y;
            EXPECT_EQ(host->LastEvent().outFlags, 0);
            EXPECT_EQ(host->LastEvent().sendDrag, 0);
        }

        // Dragging Top Left by (5, 3) window pixels.
        host->ResetGesture();
        std::tie(cx, cy) = ToWindow(v, 10, 10);
        // The corner moves from (10, 10) to (15, 13) in both views: the drag distance in window
        // pixels is added to the layer position without dividing by the zoom.
        ASSERT_EQ(host->Gesture({{cx, cy}, {cx + 5, cy + 3}}), kErrNone);
        EXPECT_EQ(Corner(*host, TL), std::make_pair(15, 13));
        EXPECT_EQ(Corner(*host, BL), std::make_pair(15, 40));
        EXPECT_EQ(Corner(*host, TR), std::make_pair(60, 13));
        EXPECT_EQ(Corner(*host, BR), std::make_pair(60, 40));
        EXPECT_EQ(host->LastEvent().continuation[3], 1);
        EXPECT_EQ(host->LastEvent().continuation[0], 0);  // the last step ends the drag
        EXPECT_EQ(host->LastEvent().sendDrag, 0);
        // In a drag the dragged corner is flagged too, along with both neighbours, whereas after
        // ChangePoint only the neighbours are.
        EXPECT_TRUE(host->LastChanges().at(TL) && host->LastChanges().at(BL) && host->LastChanges().at(TR));
        EXPECT_FALSE(host->LastChanges().at(BR));

        // A quad drag in steps; a click arriving while send-drag is set is a drag.
        host->ResetGesture();
        std::tie(cx, cy) = ToWindow(v, 30, 20);
        host->SendEvent(kEventClick, cx, cy);
        host->SendEvent(kEventDrag, cx + 2, cy + 1);
        EXPECT_EQ(host->LastEvent().continuation[3], 1);
        EXPECT_EQ(host->LastEvent().continuation[0], 1);
        // The steps are measured from the click, not added up: after (2, 1) and then (4, 2) the
        // quad has moved by (4, 2), taking Top Left from (15, 13) to (19, 15). The final argument
        // marks the last step, which clears the drag state.
        host->SendEvent(kEventClick, cx + 4, cy + 2, true);
        EXPECT_EQ(host->LastEvent().eventType, kEventDrag);
        EXPECT_EQ(Corner(*host, TL), std::make_pair(19, 15));
        EXPECT_EQ(Corner(*host, BR), std::make_pair(64, 42));
        EXPECT_EQ(host->LastEvent().continuation[0], 0);

        // Another window: nothing.
        host->ResetGesture();
        // This is exactly where Top Left now stands, so the same click in the composition window
        // would start a corner drag; only the window kind makes it be ignored.
        std::tie(cx, cy) = ToWindow(v, 19, 15);
        host->SendEvent(kEventClick, cx, cy, false, kWindowLayer);
        EXPECT_EQ(host->LastEvent().sendDrag, 0);
        EXPECT_EQ(host->LastEvent().outFlags, 0);
        host->GlobalSetdown();
    }
}

TEST(ZoneVeil, DrawsTheOutline) {
    auto host = MaskHost();
    host->SetCompositionSize(120, 80);
    host->Composition().SetZoom(2);
    host->Composition().SetOffset(4, 6);
    SetCorners(*host, 5, 5, 40, 30);
    // Clears what the setup logged, so that the log holds only the suites used by the draw.
    host->ClearSuiteLog();
    ASSERT_EQ(host->SendEvent(kEventDraw, 0, 0), kErrNone);
    EXPECT_EQ(host->LastEvent().outFlags, 1);
    // Layer corners become window points by zoom and offset: (5, 5) gives (14, 16) and (40, 30)
    // gives (84, 66). The path returns to its start by an explicit line, and every object created
    // is disposed of before the state is restored.
    const std::vector<std::string> expected{
        "getSupplier", "getSurface", "save", "newPen 1 1 1 1 width 1", "newPath",
        "moveTo 14 16", "lineTo 84 16", "lineTo 84 66", "lineTo 14 66", "lineTo 14 16",
        "stroke", "disposePath", "disposePen", "restore"};
    EXPECT_EQ(host->Composition().DrawLog(), expected);
    EXPECT_EQ(host->Composition().LiveDrawObjects(), 0u);
    const auto log = host->SuiteLog();
    ASSERT_GE(log.size(), 4u);
    // Only the tail is compared: the four releases must be the last suite calls, in this order.
    const std::vector<std::string> releases(log.end() - 4, log.end());
    EXPECT_EQ(releases, (std::vector<std::string>{"release PENNIK Path Suite 1", "release PENNIK Surface Suite 2",
                                                   "release PENNIK Supplier Suite 1", "release PENNIK Draw Suite 1"}));
    EXPECT_EQ(host->Composition().PixelAt(14, 16), 0xFFFFFFFFu);
    EXPECT_EQ(host->Composition().PixelAt(50, 66), 0xFFFFFFFFu);
    EXPECT_EQ(host->Composition().PixelAt(84, 40), 0xFFFFFFFFu);
    // A point in the middle of the quad shows that the outline is stroked and not filled.
    EXPECT_NE(host->Composition().PixelAt(50, 40), 0xFFFFFFFFu);

    for (const char* missing : {kPennikDrawSuite, kPennikSupplierSuite, kPennikSurfaceSuite, kPennikPathSuite}) {
        SCOPED_TRACE(missing);
        host->Failures().missingSuite = missing;
        host->SetCompositionSize(120, 80);
        host->ClearSuiteLog();
        host->SendEvent(kEventDraw, 0, 0);
        EXPECT_TRUE(host->Composition().DrawLog().empty());
        int acquired = 0, released = 0;
        for (const auto& line : host->SuiteLog()) {
            // A failed attempt is logged under the missing suite's name, so lines naming it are
            // not counted as acquired.
            if (line.rfind("acquire", 0) == 0 && line.find(missing) == std::string::npos) ++acquired;
            if (line.rfind("release", 0) == 0) ++released;
        }
        // Three is expected whichever suite is missing, even the first, so the effect tries all
        // four before giving up and then releases each one it got.
        EXPECT_EQ(acquired, 3);
        EXPECT_EQ(released, 3);
    }
    host->Failures() = {};
    host->GlobalSetdown();
}

TEST(ZoneVeil, ParameterInterfaceUpdates) {
    auto host = MaskHost();
    SetCorners(*host, 1, 2, 3, 4);
    EXPECT_EQ(host->UpdateParamsUI(), kErrNone);
    const auto updates = host->ParamUIUpdates();
    ASSERT_EQ(updates.size(), 4u);
    // Bottom Left is updated before Bottom Right, so the order is not that of the parameter
    // numbers.
    const int order[] = {1, 2, 4, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(updates[std::size_t(i)].index, order[i]);
        EXPECT_EQ(updates[std::size_t(i)].def.u.point.x, host->Param(std::size_t(order[i])).u.point.x);
    }
    // Without this suite the call still returns no error; the user is told through the message and
    // its flag. The count of four below are the updates from the first call, so nothing was sent
    // this time.
    host->Failures().missingSuite = kParamUtilsSuiteName;
    EXPECT_EQ(host->UpdateParamsUI(), kErrNone);
    EXPECT_EQ(host->Message(), "Not able to acquire RVFX Suite.");
    EXPECT_TRUE(host->OutFlags() & kOutFlagShowMessage);
    EXPECT_EQ(host->ParamUIUpdates().size(), 4u);

    // Selector 15 without its extra or context does nothing.
    EXPECT_EQ(host->Call(kCmdEvent, nullptr, nullptr), kErrNone);
    EffectEventExtra noContext{};
    // The event type is a real one, so it is the absent context alone that stops the drawing, and
    // outFlags must stay 0.
    noContext.eventType = kEventDraw;
    EXPECT_EQ(host->Call(kCmdEvent, nullptr, &noContext), kErrNone);
    EXPECT_EQ(noContext.outFlags, 0);
    host->GlobalSetdown();
}

TEST(ZoneVeil, EndToEndMaskADraggedRectangle) {
    auto host = MaskHost();
    const auto out = EffectHost::DefaultPluginFolder().parent_path().parent_path() / "effects-output";
    std::filesystem::create_directories(out);
    Layer picture(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            // The ranges avoid both overflow and zero: blue ends at 230, green at 229 and red
            // falls no lower than 125. A kept pixel can thus never be mistaken for a masked one.
            p[0] = static_cast<std::uint8_t>(x * 2 + 40);
            p[1] = static_cast<std::uint8_t>(y * 3 + 40);
            p[2] = static_cast<std::uint8_t>(220 - x);
            p[3] = 255;
        }
    ASSERT_TRUE(EffectHost::WritePng(out / "mask-input.png", picture));
    Layer input;
    // The picture is read back from its file and that copy is rendered, so the expected pixels
    // have been through the PNG code as well.
    ASSERT_TRUE(EffectHost::ReadPng(out / "mask-input.png", input));
    host->PlacePointDefaults(96, 64);
    EXPECT_EQ(Corner(*host, BR), std::make_pair(96, 64));
    // The window leaves a margin of 20 pixels on every side of the doubled layer, matching the
    // offset set below.
    host->SetCompositionSize(96 * 2 + 40, 64 * 2 + 40);
    host->Composition().SetZoom(2);
    host->Composition().SetOffset(20, 20);
    // Drag Top Left in by (20, 12) window pixels (10, 6 layer pixels at zoom 2) then Bottom Right.
    ASSERT_EQ(host->Gesture({{20, 20}, {30, 26}, {40, 32}}), kErrNone);
    // Bottom Right appears at (212, 148) in the window and is dragged to (170, 120), a distance of
    // (-42, -28) that is taken off (96, 64) to give (54, 36).
    ASSERT_EQ(host->Gesture({{20 + 192, 20 + 128}, {20 + 150, 20 + 100}}), kErrNone);
    EXPECT_EQ(Corner(*host, TL), std::make_pair(20, 12));
    EXPECT_EQ(Corner(*host, BR), std::make_pair(96 - 42, 64 - 28));
    Layer output(96, 64);
    ASSERT_EQ(host->Render(input.View(), output.View()), kErrNone);
    ASSERT_TRUE(EffectHost::WritePng(out / "masked.png", output));
    ASSERT_TRUE(host->Composition().WritePng(out / "mask-composition.png"));
    Layer back;
    // The result is checked as read from disk, so this covers writing transparent pixels as well
    // as the mask.
    ASSERT_TRUE(EffectHost::ReadPng(out / "masked.png", back));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            // The dragged rectangle keeps columns 20 to 53 and rows 12 to 35; everything around it
            // must be four zero bytes.
            const bool inside = x >= 20 && x < 54 && y >= 12 && y < 36;
            const std::uint8_t zero[4] = {0, 0, 0, 0};
            const std::uint8_t* expected = inside ? input.Pixel(x, y) : zero;
            ASSERT_TRUE(std::equal(expected, expected + 4, back.Pixel(x, y))) << x << "," << y;
        }
    // Layer point (20, 12) is drawn at twice its position plus the margin, which is (60, 44), so
    // the outline must have followed the drag.
    EXPECT_EQ(host->Composition().PixelAt(20 + 40, 20 + 24), 0xFFFFFFFFu);  // the outline's top-left corner
    host->GlobalSetdown();
    EXPECT_EQ(host->LiveHandles(), 0u);
}

}  // namespace
