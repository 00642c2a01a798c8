// The GDI subset: the rasteriser's rule, bitmap layout, object counting and
// failing creations.
#include <gtest/gtest.h>

#include <vector>

#include "Win/Gdi.h"

namespace {

// Rasterises a polygon as the effect mask does; returns rows of '#' and '.'.
std::vector<std::string> Raster(const std::vector<POINT>& points, int width, int height, int* strideOut = nullptr) {
    HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(region && bitmap && dc);
    // Keeps what was selected before, so the bitmap can be taken out of the device context before
    // both are deleted. All three objects made here must go, or the LiveObjects check in the
    // rectangle test fails.
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    FillRgn(dc, region, GetStockObject(WHITE_BRUSH));
    // Rows are padded to 16-bit words: width 16 gives 2 * (15 / 16) + 2 = 2 bytes, width 17 gives
    // 2 * (16 / 16) + 2 = 4.
    const int stride = 2 * ((width - 1) / 16) + 2;
    // The 0xAA filling makes bytes that GetBitmapBits did not write show up as stripes and not
    // pass for black.
    std::vector<BYTE> bits(std::size_t(stride) * std::size_t(height), 0xAA);
    EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(region);
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        // The leftmost pixel is the highest bit: x = 10 reads the row's second byte with mask 0x80
        // >> 2 = 0x20.
        for (int x = 0; x < width; ++x) row += (bits[std::size_t(y * stride + x / 8)] & (0x80 >> (x % 8))) ? '#' : '.';
        rows.push_back(row);
    }
    if (strideOut) *strideOut = stride;
    return rows;
}

TEST(Gdi, RectangleCoversLeftAndTopEdgesOnly) {
    // The corners run from 2 to 5, yet only pixels 2, 3 and 4 are set in each direction; the right
    // and bottom edges stay outside.
    const auto rows = Raster({{2, 2}, {5, 2}, {5, 5}, {2, 5}}, 7, 7);
    const std::vector<std::string> expected{".......", ".......", "..###..", "..###..", "..###..", ".......", "......."};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Win::GdiTesting::LiveObjects(), 0);
}

TEST(Gdi, FullExtentSetsEveryBitAndRowsArePadded) {
    // The widths lie around the word boundaries: 1, 15 and 16 give a stride of 2, 17 gives 4 and
    // 33 gives 6.
    for (const int width : {1, 15, 16, 17, 33}) {
        SCOPED_TRACE(width);
        int stride = 0;
        const auto rows = Raster({{0, 0}, {width, 0}, {width, 3}, {0, 3}}, width, 3, &stride);
        EXPECT_EQ(stride, 2 * ((width - 1) / 16) + 2);
        for (const auto& row : rows) EXPECT_EQ(row, std::string(std::size_t(width), '#'));
    }
    // Most significant bit leftmost: one pixel at x = 0 is 0x80.
    HRGN region = CreatePolygonRgn(std::vector<POINT>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}.data(), 4, ALTERNATE);
    // Nine pixels fill two bytes. Nothing paints the bitmap black first, so the zero expected in
    // the second byte also relies on a new bitmap starting out clear.
    HBITMAP bitmap = CreateBitmap(9, 1, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    FillRgn(dc, region, GetStockObject(WHITE_BRUSH));
    BYTE bits[2] = {};
    GetBitmapBits(bitmap, 2, bits);
    EXPECT_EQ(bits[0], 0x80);
    EXPECT_EQ(bits[1], 0x00);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(region);
}

TEST(Gdi, BowTieFollowsEvenOddAndOutsideIsClipped) {
    // Crossing diagonals: a left and a right triangle, by pixel centres
    // (row 0 samples y = 0.5: the left span [0, 0.5) holds no centre).
    const auto bow = Raster({{0, 0}, {8, 8}, {8, 0}, {0, 8}}, 8, 8);
    // Row 1 samples y = 1.5: the left span [0, 1.5) holds the centre 0.5, and the right span [6.5,
    // 8) holds 6.5 and 7.5, which gives "#.....##". A centre on a left edge counts.
    const std::vector<std::string> expected{".......#", "#.....##", "##...###", "###.####",
                                            "###.####", "##...###", "#.....##", ".......#"};
    EXPECT_EQ(bow, expected);

    // The polygon reaches far past the bitmap on three sides; inside it, only columns 0 to 2 lie
    // left of x = 3.
    const auto clipped = Raster({{-100, -50}, {3, -50}, {3, 30000}, {-100, 30000}}, 6, 2);
    EXPECT_EQ(clipped, (std::vector<std::string>{"###...", "###..."}));
    // Corners at the limits of 16-bit coordinates must still cover the whole bitmap without
    // overflowing.
    const auto far = Raster({{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}}, 5, 2);
    EXPECT_EQ(far, (std::vector<std::string>{"#####", "#####"}));
}

TEST(Gdi, CreationsFailOnDemandAndStaleHandlesAreRefused) {
    using Win::GdiTesting::ObjectKind;
    const POINT quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Win::GdiTesting::FailCreation(ObjectKind::Region, true);
    EXPECT_EQ(CreatePolygonRgn(quad, 4, ALTERNATE), nullptr);
    Win::GdiTesting::FailCreation(ObjectKind::Bitmap, true);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 1, nullptr), nullptr);
    Win::GdiTesting::FailCreation(ObjectKind::MemoryDC, true);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    // The next CreateBitmap has to succeed again. The count of 1 after it also shows that the
    // failed creations left nothing alive.
    Win::GdiTesting::ClearFailures();
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    EXPECT_EQ(Win::GdiTesting::LiveObjects(), 1);
    EXPECT_TRUE(DeleteObject(bitmap));
    // A handle already deleted is refused by a second delete, and GetBitmapBits copies 0 bytes
    // from it.
    EXPECT_FALSE(DeleteObject(bitmap));
    BYTE scratch[4];
    EXPECT_EQ(GetBitmapBits(bitmap, 4, scratch), 0);
    // A width of zero and a depth of 32 bits are both refused, and neither adds to the live count.
    EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(Win::GdiTesting::LiveObjects(), 0);
    // Left and top belong to the rectangle, right and bottom do not: x = 3 and y = 3 each fall
    // outside.
    const RECT r{1, 1, 3, 3};
    EXPECT_TRUE(PtInRect(&r, POINT{1, 1}));
    EXPECT_FALSE(PtInRect(&r, POINT{3, 2}));
    EXPECT_FALSE(PtInRect(&r, POINT{2, 3}));
}

}  // namespace
