// Video frames and overlays drawn through a context's drawing object.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>
#include <cstdlib>
#include <vector>

#include "Frix/Testing/FrameTesting.h"
#include "Frix/VideoFrameMemory.h"
#include "Tuvex/Scale.h"
#include "Widgetry/VideoFrameBlit.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelui/pennik/Surface.h"

namespace {

using qelcore::classref::NullInterfaceException;
using qelcore::classref::QueryInterfaceRef;
using Tuvex::Rect;
using Tuvex::VideoFrameBlit::VideoFrameRef;
namespace blit = Tuvex::VideoFrameBlit;
namespace pennik = qelui::pennik;

// Checks how video frames, and overlay buffers combined with video, reach the pixels of a drawing
// context. This helper builds a 32-bit BGRA frame from a callback that is given a column and a
// picture row counted from the top, and stores the rows bottom-up. FramePixel undoes the same
// flip, so tests can compare device or buffer pixels with picture coordinates. The fixtures supply
// the contexts, one at the display's density and one fixed at 1, and clear the global frame faults
// after each test. The offscreen functions rewrite the caller's buffer in place, so their tests
// inspect that buffer as well as the context.
VideoFrameRef MakeFrame(int w, int h, auto&& argb) {
    VideoFrameRef f;
    Frix::CreateVideoFrame(f, qelmediatypes::kPixelFormat_BGRA_4444_8u, w, h, qelmediatypes::kPixelAspectRatio_Square,
                           false, false);
    auto mem = QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    // Under an injected fault the frame may lack an interface; it is then returned unfilled, so
    // that a test can pass it on to the blit.
    if (!mem || !rows) return f;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const std::uint32_t v = argb(c, r);
            std::memcpy(mem->GetBaseAddress() + std::ptrdiff_t(h - 1 - r) * rows->GetRowBytes() + 4 * c, &v, 4);
        }
    return f;
}

// Picture row r of a frame (bottom-up memory), as 0xAARRGGBB.
std::uint32_t FramePixel(const VideoFrameRef& f, int c, int r) {
    // The interfaces are used without a check, so call this only on frames that have both of them.
    auto mem = QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(f.get());
    auto rows = QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(f.get());
    std::uint32_t v;
    // In a frame 36 rows high, picture row 0 is memory row 35.
    std::memcpy(&v, mem->GetBaseAddress() + std::ptrdiff_t(f->GetBounds().height - 1 - r) * rows->GetRowBytes() + 4 * c, 4);
    return v;
}

// Green and blue must each fit in a byte: 64 x 36 gives at most 35 * 7 = 245 and 63 * 4 = 252.
// Column 64 would already spill into green.
std::uint32_t Gradient(int c, int r) { return 0xFF000000u | 128u << 16 | std::uint32_t(r * 7) << 8 | std::uint32_t(c * 4); }

class VideoFrameBlitTest : public ::testing::Test {
protected:
    // Faults and the copy record are global, and TearDown also runs after a failed ASSERT, so no
    // test leaves them behind for the next.
    void TearDown() override {
        Frix::Testing::ResetFrameFaults();
        Frix::Testing::ResetCopyRectRecord();
    }
    // Must stay declared before mDC, whose initialiser reads it; members are initialised in
    // declaration order.
    float mScale = Tuvex::GetScaleFactor();
    Tuvex::DC mDC{64, 40, mScale};
    // Takes device pixels, so callers multiply logical coordinates by the density.
    std::uint32_t Device(int x, int y) { return mDC.GetPixels().Raw(x, y); }
    std::shared_ptr<pennik::SurfaceInterface> Surface() { return mDC.GetPennik().surface; }
};

TEST_F(VideoFrameBlitTest, GradientLandsAtTheDestinationAtTheDisplayDensity) {
    const VideoFrameRef source = MakeFrame(64, 36, Gradient);
    VideoFrameRef converted;
    ASSERT_TRUE(blit::BlitFrame(source, {0, 0, 64, 36}, mDC, {5, 3, 32, 18}, converted,
                                qelmediatypes::FieldType::kFieldType_Progressive, false, 1.0f));
    ASSERT_TRUE(converted);
    const int s = static_cast<int>(mScale);
    ASSERT_EQ(converted->GetBounds(), (Rect{0, 0, 32 * s, 18 * s}));
    EXPECT_TRUE(Surface()->GetTransform().IsIdentity());
    // Every converted pixel lands on one device pixel from the destination's origin.
    for (int r = 0; r < 18 * s; ++r)
        for (int c = 0; c < 32 * s; ++c)
            ASSERT_EQ(Device(5 * s + c, 3 * s + r), FramePixel(converted, c, r)) << c << "," << r;
    // The destination spans columns 5 to 36, so the pixels just left of it and at column 37 must
    // stay untouched.
    EXPECT_EQ(Device(5 * s - 1, 3 * s), 0u);
    EXPECT_EQ(Device(37 * s, 3 * s), 0u);
    if (s == 1) {
        // Halved: each pixel averages a 2 x 2 block of the gradient.
        EXPECT_EQ(FramePixel(converted, 10, 6), 0xFF000000u | 128u << 16 | 88u << 8 | 82u);
    } else {
        // At density 2 the frame is converted at its own size and drawn at scale 0.5.
        EXPECT_EQ(FramePixel(converted, 21, 13), Gradient(21, 13));
    }
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS"))
        mDC.GetPixels().WritePNG(std::string(dir) + "/VideoFrameBlit-" + std::to_string(s) + ".png");
}

TEST_F(VideoFrameBlitTest, TheTransformAfterwardsIsTheOneBefore) {
    const VideoFrameRef source = MakeFrame(64, 36, Gradient);
    // A shift by (100, 100) moves anything drawn through it off the 64 x 40 context, which makes
    // the two ways of drawing distinguishable below.
    const pennik::Matrix3 before = pennik::Matrix3::Translate(100, 100);
    Surface()->SetTransform(before);
    ASSERT_TRUE(blit::BlitFrame(source, {0, 0, 64, 36}, mDC, {0, 0, 13, 7},
                                qelmediatypes::FieldType::kFieldType_Progressive, false, 1.0f));
    EXPECT_EQ(Surface()->GetTransform(), before);
    // A converted frame of the destination's size is drawn through the
    // surface's transform; a scaled one through its own.
    EXPECT_EQ(Device(0, 0) != 0u, mScale != 1.0f);
}

TEST_F(VideoFrameBlitTest, FieldTypesChooseFieldModes) {
    const VideoFrameRef source = MakeFrame(8, 8, Gradient);
    using FT = qelmediatypes::FieldType;
    // An unknown field order is treated as lower field first; the quality is 4 whatever the type.
    for (auto [type, mode] : {std::pair{FT::kFieldType_UpperFirst, 0}, std::pair{FT::kFieldType_LowerFirst, 1},
                              std::pair{FT::kFieldType_Unknown, 1}, std::pair{FT::kFieldType_Progressive, 2}}) {
        ASSERT_TRUE(blit::BlitFrame(source, {0, 0, 8, 8}, mDC, {0, 0, 4, 4}, type, false, 1.0f));
        EXPECT_EQ(Frix::Testing::LastCopyRect().fieldMode, mode) << int(type);
        EXPECT_EQ(int(Frix::Testing::LastCopyRect().quality), 4);
    }
}

TEST_F(VideoFrameBlitTest, BadFramesAndRectangles) {
    const VideoFrameRef good = MakeFrame(8, 8, Gradient);
    const auto progressive = qelmediatypes::FieldType::kFieldType_Progressive;
    EXPECT_THROW(blit::BlitFrame({}, {0, 0, 8, 8}, mDC, {0, 0, 4, 4}, progressive, false, 1.0f), NullInterfaceException);
    Frix::Testing::SetFrameFaults({.dropMemoryAccess = true});
    // The callback never runs here: without memory access MakeFrame returns before filling.
    const VideoFrameRef noMemory = MakeFrame(8, 8, [](int, int) { return 0u; });
    Frix::Testing::SetFrameFaults({.drop2DAccess = true});
    EXPECT_THROW(blit::BlitFrame(noMemory, {0, 0, 8, 8}, mDC, {0, 0, 4, 4}, progressive, false, 1.0f),
                 NullInterfaceException);
    // The converted frame lacks an interface too.
    EXPECT_THROW(blit::BlitFrame(good, {0, 0, 8, 8}, mDC, {0, 0, 4, 4}, progressive, false, 1.0f), NullInterfaceException);
    Frix::Testing::ResetFrameFaults();

    // Empty or negative destinations count as success with nothing to draw, while source
    // rectangles that leave the 8 x 8 frame are refused. {4, 4, 8, 8} reaches 12, and INT_MAX +
    // INT_MAX does not fit in an int, so the bounds check has to cope with such sums.
    const struct { Rect source, dest; bool result; } cases[] = {
        {{0, 0, 8, 8}, {0, 0, 0, 10}, true},              // converts to nothing: nothing drawn
        {{0, 0, 8, 8}, {0, 0, -5, -5}, true},
        {{-1, 0, 8, 8}, {0, 0, 4, 4}, false},              // outside the frame
        {{4, 4, 8, 8}, {0, 0, 4, 4}, false},
        {{INT_MAX, 0, INT_MAX, 8}, {0, 0, 4, 4}, false},
        {{0, 0, 8, 8}, {0, 0, INT_MAX, INT_MAX}, false},   // too large to convert
    };
    for (const auto& c : cases)
        EXPECT_EQ(blit::BlitFrame(good, c.source, mDC, c.dest, progressive, false, 1.0f), c.result);
    // The destinations in the table start at the origin, so anything drawn by a case would show in
    // column 0.
    for (int y = 0; y < 40; ++y) ASSERT_EQ(Device(0, y), 0u);

    // A source whose row bytes are too short for its width is not read.
    Frix::Testing::SetFrameFaults({.reportedRowBytes = 8});
    // Eight pixels of 4 bytes need 32 bytes a row, and the reported 8 hold two. MakeFrame steps by
    // the reported value too, so its rows overlap, which does not matter as every pixel is 0.
    const VideoFrameRef shortRows = MakeFrame(8, 8, [](int, int) { return 0u; });
    EXPECT_FALSE(blit::BlitFrame(shortRows, {0, 0, 8, 8}, mDC, {0, 0, 4, 4}, progressive, false, 1.0f));
    // No drawing object: nothing to draw.
    Frix::Testing::ResetFrameFaults();
    Tuvex::DC nowhere(qelui::pennik::Pennik{}, 1.0f);
    EXPECT_TRUE(blit::BlitFrame(good, {0, 0, 8, 8}, nowhere, {0, 0, 4, 4}, progressive, false, 1.0f));
}

// Fixes the density at 1, so a buffer pixel is one device pixel on any display, and is tall enough
// for the 300-row frame.
class OffscreenTest : public VideoFrameBlitTest {
protected:
    OffscreenTest() : mDC1(64, 400, 1.0f) {}
    Tuvex::DC mDC1;
};

TEST_F(OffscreenTest, PixelRulesOnTheLastRowOfATallFrame) {
    constexpr int kW = 6, kH = 300;
    // Rows above 255 carry into red, so they remain distinct: row 299 is 0x12B, and column 0 of it
    // is 0xFF012B01. Blue is c + 1, which tells the columns apart.
    const VideoFrameRef video = MakeFrame(4, kH, [](int c, int r) { return 0xFF000000u | std::uint32_t(r) << 8 | std::uint32_t(c + 1); });
    std::vector<std::uint32_t> buffer(kW * kH, 0);
    std::uint32_t* last = &buffer[(kH - 1) * kW];
    last[0] = 0x80000000u;  // black, half alpha
    last[1] = 0x00000001u;  // a colour, no alpha
    last[2] = 0x12345678u;
    last[5] = 0xFF00FF00u;  // outside the video (column 5 >= 1 + 4)
    // The video starts at buffer column 1, so buffer column 1 pairs with video column 0.
    ASSERT_TRUE(blit::BlitOffscreen(buffer.data(), kW * 4, {0, 0, kW, kH}, mDC1, {0, 0, kW, kH}, {}, false, video,
                                    {1, 0, 4, kH}));
    // What counts is colour, not alpha: a pixel with no colour bits is cleared to 0 even at half
    // alpha, while one with colour but zero alpha counts as drawn.
    EXPECT_EQ(last[0], 0u);
    // Drawn pixels over the video become its opaque inverse, whatever their own colour was:
    // 0xFF012B01 gives 0xFFFED4FE.
    EXPECT_EQ(last[1], ~FramePixel(video, 0, kH - 1) | 0xFF000000u);
    EXPECT_EQ(last[2], ~FramePixel(video, 1, kH - 1) | 0xFF000000u);
    // With no video beneath it, a drawn pixel turns opaque white.
    EXPECT_EQ(last[5], 0xFFFFFFFFu);
    EXPECT_EQ(buffer[0], 0u);
}

TEST_F(OffscreenTest, ClipDefaultsToTheDestinationAndBadBuffersAreRefused) {
    std::vector<std::uint32_t> red(4 * 4, 0xFFFF0000u);
    // With the flag true an empty video is accepted and the buffer's colours arrive unchanged. The
    // 4 x 4 buffer would reach pixel 5, but the 3 x 3 destination ends at 4.
    ASSERT_TRUE(blit::BlitOffscreen(red.data(), 16, {0, 0, 4, 4}, mDC1, {2, 2, 3, 3}, {}, true, {}, {}));
    EXPECT_EQ(mDC1.GetPixels().Raw(4, 4), 0xFFFF0000u);
    EXPECT_EQ(mDC1.GetPixels().Raw(5, 5), 0u);  // inside the buffer, outside the destination
    // The clip does not outlive the call.
    ASSERT_TRUE(blit::BlitOffscreen(red.data(), 16, {0, 0, 4, 4}, mDC1, {10, 10, 4, 4}, {}, true, {}, {}));
    // Pixel 13 lies outside the first call's clip of 2 to 4, so it would stay 0 if that clip were
    // still in force.
    EXPECT_EQ(mDC1.GetPixels().Raw(13, 13), 0xFFFF0000u);
    // With a clip rectangle the destination gives only the origin: empty, it still draws.
    ASSERT_TRUE(blit::BlitOffscreen(red.data(), 16, {0, 0, 4, 4}, mDC1, {20, 20, 0, 0}, {20, 20, 2, 2}, true, {}, {}));
    EXPECT_EQ(mDC1.GetPixels().Raw(21, 21), 0xFFFF0000u);
    EXPECT_EQ(mDC1.GetPixels().Raw(22, 22), 0u);

    std::vector<std::uint32_t> buffer(4 * 4, 0x00FFFFFFu);
    const auto copy = buffer;
    const VideoFrameRef video = MakeFrame(4, 4, Gradient);
    // In order: 12 bytes a row where 4 pixels need 16, no row bytes at all, an empty buffer
    // rectangle, and an empty destination with no clip rectangle to stand in for it.
    for (auto [rowBytes, rect, dest] : {std::tuple{12u, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}},
                                        std::tuple{0u, Rect{0, 0, 4, 4}, Rect{0, 0, 4, 4}},
                                        std::tuple{16u, Rect{0, 0, 0, 4}, Rect{0, 0, 4, 4}},
                                        std::tuple{16u, Rect{0, 0, 4, 4}, Rect{0, 0, 0, 0}}}) {
        EXPECT_FALSE(blit::BlitOffscreen(buffer.data(), rowBytes, rect, mDC1, dest, {}, false, video, {0, 0, 4, 4}));
        EXPECT_FALSE(blit::CompositeOffscreenUIontoZoomedVideo(buffer.data(), rowBytes, rect, video, {0, 0, 4, 4},
                                                               mDC1, dest));
        // A refusal must come before any pixel is rewritten. The drawn white pixels would
        // otherwise change: over video pixel 0xFF800000 they would become 0xFF7FFFFF.
        EXPECT_EQ(buffer, copy);
    }
    EXPECT_FALSE(blit::BlitOffscreen(nullptr, 16, {0, 0, 4, 4}, mDC1, {0, 0, 4, 4}, {}, false, video, {0, 0, 4, 4}));
}

TEST_F(OffscreenTest, OversizedVideoRectangleReadsOnlyTheFrame) {
    const VideoFrameRef video = MakeFrame(4, 4, Gradient);
    std::vector<std::uint32_t> buffer(8 * 8, 0x00000010u);
    // The rectangle's bottom, 2 + INT_MAX, does not fit in an int. The 4 x 4 frame limits what is
    // read, so the video covers just buffer rows and columns 2 to 5.
    ASSERT_TRUE(blit::BlitOffscreen(buffer.data(), 32, {0, 0, 8, 8}, mDC1, {0, 0, 8, 8}, {}, false, video,
                                    {2, 2, 100000, INT_MAX}));
    EXPECT_EQ(buffer[0], 0xFFFFFFFFu);                                        // left of and above the video
    EXPECT_EQ(buffer[2 * 8 + 2], ~FramePixel(video, 0, 0) | 0xFF000000u);
    EXPECT_EQ(buffer[5 * 8 + 5], ~FramePixel(video, 3, 3) | 0xFF000000u);
    EXPECT_EQ(buffer[6 * 8 + 6], 0xFFFFFFFFu);                                // beyond the frame
}

TEST_F(OffscreenTest, NullVideoIsAContractViolation) {
    // Has to exist before the call to count the violation, which is reported once in addition to
    // the exception.
    qelcore::testing::ContractRecorder contracts;
    std::vector<std::uint32_t> buffer(4, 0x10u);
    EXPECT_THROW(blit::BlitOffscreen(buffer.data(), 8, {0, 0, 2, 2}, mDC1, {0, 0, 2, 2}, {}, false, {}, {0, 0, 2, 2}),
                 NullInterfaceException);
    EXPECT_EQ(contracts.Count(), 1u);
}

TEST_F(OffscreenTest, CompositeShowsZoomedVideoUnderAndInvertedUnderTheOverlay) {
    constexpr int kH = 200;
    const VideoFrameRef video = MakeFrame(2, kH, [](int c, int r) { return 0xFF000000u | std::uint32_t(r) << 8 | std::uint32_t(c + 1); });
    // One column and one row more than the video, so the buffer has pixels to its right and below
    // it.
    std::vector<std::uint32_t> buffer(3 * (kH + 1), 0);
    std::uint32_t* last = &buffer[(kH - 1) * 3];
    last[1] = 0x00ABCDEFu;  // drawn overlay over the video
    last[2] = 0x00ABCDEFu;  // drawn overlay outside it
    buffer[kH * 3] = 0x00ABCDEFu;  // below the video
    ASSERT_TRUE(blit::CompositeOffscreenUIontoZoomedVideo(buffer.data(), 12, {0, 0, 3, kH + 1}, video, {0, 0, 2, kH},
                                                          mDC1, {0, 0, 2, kH}));
    // An undrawn pixel over the video takes the video's colour; BlitOffscreen leaves such pixels
    // at 0 in the buffer only where it finds no colour, whereas here the picture itself is
    // composited in.
    EXPECT_EQ(last[0], FramePixel(video, 0, kH - 1));
    // Zero alpha does not make the overlay undrawn. Video pixel 0xFF00C702 inverts to 0xFFFF38FD.
    EXPECT_EQ(last[1], ~FramePixel(video, 1, kH - 1) | 0xFF000000u);
    EXPECT_EQ(last[2], 0xFFFFFFFFu);
    EXPECT_EQ(buffer[kH * 3], 0xFFFFFFFFu);
    // Undrawn and outside the video, so there is nothing to show and it stays 0.
    EXPECT_EQ(buffer[kH * 3 + 1], 0u);
    // The composited buffer is also drawn into the context, at the display rectangle's origin.
    EXPECT_EQ(mDC1.GetPixels().Raw(0, kH - 1), FramePixel(video, 0, kH - 1));
    // An empty display rectangle: false, untouched.
    const auto copy = buffer;
    EXPECT_FALSE(blit::CompositeOffscreenUIontoZoomedVideo(buffer.data(), 12, {0, 0, 3, kH + 1}, video, {0, 0, 2, kH},
                                                           mDC1, {0, 0, 0, kH}));
    EXPECT_EQ(buffer, copy);
}

}  // namespace
