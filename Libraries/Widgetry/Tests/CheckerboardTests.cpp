/*
 * Checks the two-colour tile pattern a Checkerboard builds and how it is laid beneath a caller's
 * buffer. Rows are turned into strings of letters, which are compared with hand-written patterns
 * and then with the parity rule over random sizes. The remaining tests cover the default greys,
 * sizes that yield no bitmap, and Composite, which writes its result into the buffer it is given.
 * Pixels are read as blue, green, red, alpha.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Widgetry/Checkerboard.h"

namespace {

using Tuvex::Checkerboard;
using Colour = Kasp::ParamColor<unsigned char>;

// The three channels differ within each colour and between the two, so swapped channels show up as
// '?'.
constexpr Colour kA{200, 10, 20};
constexpr Colour kB{5, 60, 250};

// 'A' or 'B' per pixel of a row, '?' for anything else (alpha included).
std::string RowPattern(Checkerboard& board, int y) {
    int w = 0, h = 0, rowBytes = 0;
    const auto* p = static_cast<const std::uint8_t*>(board.getPixels(&w, &h, &rowBytes)) + y * rowBytes;
    std::string out;
    for (int x = 0; x < w; ++x, p += 4) {
        const Colour c{p[2], p[1], p[0]};
        out += p[3] != 255 ? '?' : c == kA ? 'A' : c == kB ? 'B' : '?';
    }
    return out;
}

std::vector<std::string> Pattern(int w, int h, int tileW, int tileH) {
    // Starts at 1 so that a 0 can only come from the constructor.
    int status = 1;
    Checkerboard board(w, h, &status, kA, kB, tileW, tileH);
    EXPECT_EQ(status, 0);
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) rows.push_back(RowPattern(board, y));
    return rows;
}

TEST(Checkerboard, PatternTable) {
    struct Case {
        const char* what;
        int w, h, tileW, tileH;
        std::vector<std::string> rows;
    };
    // A zero tile size means no alternation in that direction: width 0 with height 2 gives whole
    // rows A, A, B, B, A. A run that does not fit is cut, so 25 pixels with 10-pixel tiles end in
    // five A's.
    const Case cases[] = {
        {"runs cut at the row end", 25, 3, 10, 10,
         {std::string(10, 'A') + std::string(10, 'B') + "AAAAA", std::string(10, 'A') + std::string(10, 'B') + "AAAAA",
          std::string(10, 'A') + std::string(10, 'B') + "AAAAA"}},
        {"tile as high as the bitmap", 8, 2, 2, 2, {"AABBAABB", "AABBAABB"}},
        {"tile wider than the bitmap", 3, 4, 5, 2, {"AAA", "AAA", "BBB", "BBB"}},
        {"no tile size", 3, 2, 0, 0, {"AAA", "AAA"}},
        {"no tile width: horizontal stripes", 2, 5, 0, 2, {"AA", "AA", "BB", "BB", "AA"}},
        {"no tile height: vertical stripes", 5, 2, 2, 0, {"AABBA", "AABBA"}},
        {"second tile row shifted", 4, 4, 1, 2, {"ABAB", "ABAB", "BABA", "BABA"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pattern(c.w, c.h, c.tileW, c.tileH), c.rows) << c.what;

    // 25 x 7 with 10-pixel tiles: all seven rows alike.
    const auto rows = Pattern(25, 7, 10, 10);
    for (const auto& row : rows) EXPECT_EQ(row, rows[0]);
}

TEST(Checkerboard, MatchesTheParityRuleOverRandomSizes) {
    // The fixed seed gives the same 60 sizes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 60; ++i) {
        const int w = 1 + int(rng() % 70), h = 1 + int(rng() % 50);
        // At least 1, because the rule below divides by the tile size.
        const int tw = 1 + int(rng() % 20), th = 1 + int(rng() % 20);
        const auto rows = Pattern(w, h, tw, th);
        // With 10-pixel tiles the pixel (25, 12) is in tile column 2 and row 1; the sum 3 is odd,
        // so it is 'B'.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(rows[y][x], ((x / tw + y / th) % 2 == 0) ? 'A' : 'B')
                    << w << "x" << h << " tiles " << tw << "x" << th << " at " << x << "," << y;
    }
}

TEST(Checkerboard, DefaultsAndBadSizes) {
    int status = 1;
    Checkerboard board(12, 12, &status);
    int w = 0, h = 0, rowBytes = 0;
    const auto* p = static_cast<const std::uint8_t*>(board.getPixels(&w, &h, &rowBytes));
    ASSERT_NE(p, nullptr);
    // 12 pixels of 4 bytes, with no padding.
    EXPECT_EQ(rowBytes, 48);
    EXPECT_EQ(p[0], 128);                        // (0, 0): first grey
    EXPECT_EQ(p[10 * 4], 112);                   // (10, 0): second grey
    EXPECT_EQ(p[11 * rowBytes + 10 * 4], 128);   // (10, 11): first again

    // No width, a negative width and one too large: each gives null pixels, and Composite refuses
    // before it could use the null buffer.
    for (auto [bw, bh] : {std::pair{0, 5}, std::pair{-3, 4}, std::pair{100000, 1}}) {
        Checkerboard empty(bw, bh, &status);
        EXPECT_EQ(empty.getPixels(&w, &h, &rowBytes), nullptr);
        EXPECT_FALSE(empty.Composite(nullptr, 0, 0, 0));
    }
}

TEST(Checkerboard, CompositeLaysTheBufferOverThePattern) {
    int status = 0;
    Checkerboard board(4, 2, &status, kA, kB, 2, 2);
    // Half-transparent white in the first pixel, clear in the rest; rows
    // padded to 5 pixels.
    std::vector<std::uint8_t> buffer(5 * 4 * 2, 0);
    buffer[0] = buffer[1] = buffer[2] = 255, buffer[3] = 128;
    // The stride is 20 bytes for 16 bytes of pixels, so a Composite that ignored it would go wrong
    // from the second row on.
    ASSERT_TRUE(board.Composite(buffer.data(), 4, 2, 20));
    // Source over an opaque backdrop: c = (s * a + d * (255 - a)) / 255, rounded.
    auto over = [](int s, int d) { return (s * 128 + d * 127 + 127) / 255; };
    // Blue is (255 * 128 + 20 * 127 + 127) / 255 = 35307 / 255, which is 138.
    EXPECT_EQ(buffer[0], over(255, kA.blue));
    EXPECT_EQ(buffer[1], over(255, kA.green));
    EXPECT_EQ(buffer[2], over(255, kA.red));
    EXPECT_EQ(buffer[3], 255);
    EXPECT_EQ(buffer[2 * 4 + 2], kB.red);  // (2, 0): clear over B
    EXPECT_EQ(buffer[4 * 4], 0);           // padding untouched
    EXPECT_EQ(buffer[20 + 2], kA.red);     // (0, 1)

    // Larger than the checkerboard in either direction: refused, unchanged.
    for (auto [w, h] : {std::pair{5, 2}, std::pair{4, 3}}) {
        // Filled with 7, a value found in neither colour, so that a partial write would be seen.
        std::vector<std::uint8_t> big(std::size_t(w) * h * 4, 7);
        const auto before = big;
        EXPECT_FALSE(board.Composite(big.data(), w, h, w * 4));
        EXPECT_EQ(big, before);
    }
}

}  // namespace
