/*
 * Tests frame creation, the fault switches and the scaling copy through the public functions.
 * Small frames are painted with known values, copied, and read back pixel by pixel in picture
 * order. The switches and the copy record are shared by the whole process, so the fixture resets
 * both after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>

#include "Frix/Testing/FrameTesting.h"
#include "Frix/VideoFrame.h"
#include "Frix/VideoFrameMemory.h"

namespace {

using Frix::VideoFrameRef;
using qelcore::classref::QueryInterfaceRef;
using qelcore::geom::Rect;
using qelmediatypes::RenderQuality;

// A failed creation is reported but doesn't stop the test, so the returned reference may then be
// empty.
VideoFrameRef Make(int w, int h) {
    VideoFrameRef f;
    EXPECT_EQ(Frix::CreateVideoFrame(f, qelmediatypes::kPixelFormat_BGRA_4444_8u, w, h,
                                     qelmediatypes::kPixelAspectRatio_Square, false, false),
              Frix::kResult_Success);
    return f;
}

// Finds a pixel by picture position, counting rows from the top although memory runs bottom-up. It
// doesn't check the interfaces, so pass only frames that answer both.
std::uint8_t* Pixel(const VideoFrameRef& f, int col, int row) {
    auto mem = QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    const int h = f->GetBounds().height;
    return mem->GetBaseAddress() + static_cast<std::ptrdiff_t>(h - 1 - row) * rows->GetRowBytes() + 4 * col;
}

// Calls bgra(column, row) for each pixel and copies the four bytes it returns, in blue, green,
// red, alpha order.
void Fill(const VideoFrameRef& f, auto&& bgra) {
    const Rect b = f->GetBounds();
    for (int r = 0; r < b.height; ++r)
        for (int c = 0; c < b.width; ++c) {
            const auto v = bgra(c, r);
            std::copy(v.begin(), v.end(), Pixel(f, c, r));
        }
}

class FrixTest : public ::testing::Test {
protected:
    // Without this, a switch set in one test would spoil the frames made in the next.
    void TearDown() override {
        Frix::Testing::ResetFrameFaults();
        Frix::Testing::ResetCopyRectRecord();
    }
};

TEST_F(FrixTest, FramesAreClearedBottomUpBgraWithBothMemoryInterfaces) {
    VideoFrameRef f = Make(3, 2);
    EXPECT_EQ(f->GetBounds(), (Rect{0, 0, 3, 2}));
    auto mem = QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    ASSERT_TRUE(mem && rows);
    EXPECT_EQ(rows->GetRowBytes(), 12u);
    EXPECT_EQ(mem->GetMemorySize(), 24u);
    for (std::size_t i = 0; i < 24; ++i) EXPECT_EQ(mem->GetBaseAddress()[i], 0);
    // Picture row 0 is the last row in memory.
    EXPECT_EQ(Pixel(f, 0, 0), mem->GetBaseAddress() + 12);
}

TEST_F(FrixTest, CreationTable) {
    struct Case { int w, h, result; bool made; };
    for (const Case c : {Case{0, 0, Frix::kResult_Success, false}, Case{-1, 4, Frix::kResult_BadArgument, false},
                         Case{4, 0, Frix::kResult_BadArgument, false},
                         Case{INT_MAX, INT_MAX, Frix::kResult_BadArgument, false},
                         Case{Frix::kMaxFrameSide + 1, 1, Frix::kResult_BadArgument, false},
                         Case{1, 1, Frix::kResult_Success, true}}) {
        // Starts with a real frame, so an empty reference afterwards proves that the call cleared
        // it.
        VideoFrameRef f = Make(1, 1);
        EXPECT_EQ(Frix::CreateVideoFrame(f, qelmediatypes::kPixelFormat_BGRA_4444_8u, c.w, c.h,
                                         qelmediatypes::kPixelAspectRatio_Square, false, false),
                  c.result)
            << c.w << "x" << c.h;
        EXPECT_EQ(static_cast<bool>(f), c.made) << c.w << "x" << c.h;
    }
    VideoFrameRef f;
    // The sides are valid here, so the format alone causes the refusal.
    EXPECT_EQ(Frix::CreateVideoFrame(f, qelmediatypes::kPixelFormat_Invalid, 2, 2, {}, false, false),
              Frix::kResult_Unsupported);
    EXPECT_FALSE(f);
}

TEST_F(FrixTest, FaultSwitchesDropEitherInterface) {
    Frix::Testing::SetFrameFaults({.dropMemoryAccess = true});
    VideoFrameRef a = Make(2, 2);
    EXPECT_FALSE(QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(a.get()));
    EXPECT_TRUE(QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(a.get()));
    // Replaces the whole set, so the memory interface is answered again while the 2-D one is
    // dropped.
    Frix::Testing::SetFrameFaults({.drop2DAccess = true});
    VideoFrameRef b = Make(2, 2);
    EXPECT_TRUE(QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(b.get()));
    EXPECT_FALSE(QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(b.get()));
    // Frame a still lacks its memory interface although the switches have changed, because a frame
    // keeps those it was made with. The new destination lacks the 2-D one, so neither end can be
    // opened.
    EXPECT_NE(Frix::VideoFrameManipulators::CopyRect(a, {0, 0, 2, 2}, Make(2, 2), {0, 0, 2, 2},
                                                      RenderQuality::kMax, 2),
              Frix::kResult_Success);
}

TEST_F(FrixTest, CopyAtOneToOneIsExactAndRecordsQualityAndMode) {
    VideoFrameRef src = Make(4, 3), dst = Make(4, 3);
    // Blue follows the column and green the row, so a shifted or flipped copy would show.
    Fill(src, [](int c, int r) { return std::array<std::uint8_t, 4>{std::uint8_t(c * 10), std::uint8_t(r * 20), 7, 255}; });
    // Equal sizes take the straight row copy, without any weights.
    ASSERT_EQ(Frix::VideoFrameManipulators::CopyRect(src, {0, 0, 4, 3}, dst, {0, 0, 4, 3},
                                                      RenderQuality::kMaxQuality, 2),
              0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(0, std::memcmp(Pixel(src, c, r), Pixel(dst, c, r), 4));
    const auto call = Frix::Testing::LastCopyRect();
    EXPECT_EQ(call.quality, RenderQuality::kMaxQuality);
    EXPECT_EQ(call.fieldMode, 2);
}

TEST_F(FrixTest, ShrinkingAveragesAreasAndEnlargingInterpolates) {
    VideoFrameRef src = Make(4, 2), half = Make(2, 1);
    // Columns alternate 0 and 200: each 2 x 2 block averages to 100.
    Fill(src, [](int c, int) { return std::array<std::uint8_t, 4>{std::uint8_t(c % 2 ? 200 : 0), 0, 0, 255}; });
    // Both axes shrink by 2, so each result pixel weighs two columns and two rows by half: 0.5 * 0
    // + 0.5 * 200 = 100.
    ASSERT_EQ(Frix::VideoFrameManipulators::CopyRect(src, {0, 0, 4, 2}, half, {0, 0, 2, 1}, RenderQuality::kMax, 2), 0);
    EXPECT_EQ(Pixel(half, 0, 0)[0], 100);
    // Constant alpha must stay at 255, which shows that the weights add up to 1.
    EXPECT_EQ(Pixel(half, 1, 0)[3], 255);

    VideoFrameRef two = Make(2, 1), wide = Make(4, 1);
    Fill(two, [](int c, int) { return std::array<std::uint8_t, 4>{std::uint8_t(c ? 200 : 0), 0, 0, 255}; });
    ASSERT_EQ(Frix::VideoFrameManipulators::CopyRect(two, {0, 0, 2, 1}, wide, {0, 0, 4, 1}, RenderQuality::kMax, 2), 0);
    // Centres at 0.25 steps: 0, 50, 150, 200 (edges clamp).
    EXPECT_EQ(Pixel(wide, 0, 0)[0], 0);
    // Position 0.25 mixes 0.75 * 0 + 0.25 * 200 = 50.
    EXPECT_EQ(Pixel(wide, 1, 0)[0], 50);
    EXPECT_EQ(Pixel(wide, 2, 0)[0], 150);
    EXPECT_EQ(Pixel(wide, 3, 0)[0], 200);
}

TEST_F(FrixTest, FieldModesTakeOneField) {
    VideoFrameRef src = Make(1, 4);
    // Even picture rows 10, odd rows 90.
    Fill(src, [](int, int r) { return std::array<std::uint8_t, 4>{std::uint8_t(r % 2 ? 90 : 10), 0, 0, 255}; });
    // Mode 0 averages rows 0 and 2 to 10, mode 1 rows 1 and 3 to 90, and mode 2 all four rows to
    // (10 + 90 + 10 + 90) / 4 = 50.
    for (auto [mode, expect] : {std::pair{0, 10}, std::pair{1, 90}, std::pair{2, 50}}) {
        VideoFrameRef dst = Make(1, 1);
        ASSERT_EQ(Frix::VideoFrameManipulators::CopyRect(src, {0, 0, 1, 4}, dst, {0, 0, 1, 1}, RenderQuality::kMax, mode), 0);
        EXPECT_EQ(Pixel(dst, 0, 0)[0], expect) << "mode " << mode;
    }
}

TEST_F(FrixTest, RectanglesOutsideTheFramesAndBadRowBytesAreRefused) {
    VideoFrameRef src = Make(4, 4), dst = Make(4, 4);
    // The cases are a negative start, a width one too large, a corner that ends at 5 in a frame of
    // 4, an empty width, and sums that would overflow 32 bits.
    for (const Rect r : {Rect{-1, 0, 2, 2}, Rect{0, 0, 5, 4}, Rect{3, 3, 2, 2}, Rect{0, 0, 0, 4},
                         Rect{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Rect{2, 2, INT_MAX, INT_MAX}}) {
        EXPECT_EQ(Frix::VideoFrameManipulators::CopyRect(src, r, dst, {0, 0, 4, 4}, RenderQuality::kMax, 2),
                  Frix::kResult_BadArgument);
        // The same rectangles again on the destination side, where passing one would mean writing
        // outside the frame.
        EXPECT_EQ(Frix::VideoFrameManipulators::CopyRect(src, {0, 0, 4, 4}, dst, r, RenderQuality::kMax, 2),
                  Frix::kResult_BadArgument);
    }
    // An empty source reference is refused with a result code.
    EXPECT_EQ(Frix::VideoFrameManipulators::CopyRect({}, {0, 0, 1, 1}, dst, {0, 0, 1, 1}, RenderQuality::kMax, 2),
              Frix::kResult_BadArgument);
    // Four pixels need 16 bytes a row, so a reported 4 must be refused. The destination was made
    // before the switch was set and stays usable, which leaves the source as the only cause.
    Frix::Testing::SetFrameFaults({.reportedRowBytes = 4});
    VideoFrameRef shortRows = Make(4, 4);
    EXPECT_EQ(Frix::VideoFrameManipulators::CopyRect(shortRows, {0, 0, 4, 4}, dst, {0, 0, 4, 4}, RenderQuality::kMax, 2),
              Frix::kResult_BadArgument);
}

}  // namespace
