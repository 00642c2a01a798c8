/*
 * Tests Pixmill_Composite on single pixels with known results, on a small in-place image with
 * bad-argument calls, and on wide rows. The wide-row test uses single-pixel calls as its
 * reference: a width of 1 never enters the four-pixel loop, so a difference between the code paths
 * shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "Pixmill/Pixmill.h"

namespace {

using Pixel = std::array<std::uint8_t, 4>;  // blue, green, red, alpha

Pixel Over(Pixel top, Pixel bottom, float opacity = 1.0f, bool topHasAlpha = true) {
    Pixel out{};
    // A failed call is reported here, but the test goes on with whatever out holds.
    EXPECT_EQ(Pixmill_Composite(top.data(), 4, 4, bottom.data(), 4, 4, out.data(), 4, 4, 1, 1, opacity,
                                Pixmill::kCompositeSourceOver, topHasAlpha),
              Pixmill::kOK);
    return out;
}

TEST(PixmillComposite, SourceOverValues) {
    struct Case {
        Pixel top, bottom;
        float opacity;
        bool topHasAlpha;
        Pixel expected;
    };
    // In the first case 200 * 128 / 255 = 100.4 gives 100. Opacity 0.5 becomes 128 of 255, hence
    // blue 128 and red 127. For the translucent pair, alpha is 128 + 128 * 127 / 255 = 191.75,
    // stored as 192, and blue is 255 * 128 / 191.75 = 170.2, stored as 170.
    const Case cases[] = {
        {{200, 100, 0, 128}, {0, 0, 0, 255}, 1.0f, true, {100, 50, 0, 255}},        // half over opaque
        {{255, 255, 255, 255}, {10, 20, 30, 255}, 1.0f, true, {255, 255, 255, 255}}, // opaque top
        {{255, 255, 255, 0}, {10, 20, 30, 255}, 1.0f, true, {10, 20, 30, 255}},      // clear top
        {{255, 255, 255, 0}, {10, 20, 30, 255}, 1.0f, false, {255, 255, 255, 255}},  // alpha ignored
        {{255, 0, 0, 255}, {0, 0, 255, 255}, 0.5f, true, {128, 0, 127, 255}},        // opacity halves it
        // Translucent over translucent: out alpha 0.5 + 0.5 * 0.5.
        {{255, 0, 0, 128}, {0, 0, 255, 128}, 1.0f, true, {170, 0, 85, 192}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 1.0f, true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Over(c.top, c.bottom, c.opacity, c.topHasAlpha), c.expected);
}

TEST(PixmillComposite, InPlaceWithOwnStridesAndBadArguments) {
    // 2 x 2 pixels; the top buffer has 4 bytes of padding per row.
    std::uint8_t top[2 * 12] = {};
    std::uint8_t bottom[2 * 8];
    for (auto& b : bottom) b = 255;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) top[y * 12 + x * 4 + 3] = 0;  // clear: shows the bottom
    // Offset 12 + 4 is row 1, pixel 1; its blue and green stay 0.
    top[12 + 4 + 2] = 200, top[12 + 4 + 3] = 255;                     // (1, 1) opaque red 200
    // The top buffer is also the destination, and the strides differ: 12 bytes for it, 8 for the
    // bottom.
    ASSERT_EQ(Pixmill_Composite(top, 12, 4, bottom, 8, 4, top, 12, 4, 2, 2, 1.0f, 4, true), Pixmill::kOK);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[12 + 4 + 0], 0);
    EXPECT_EQ(top[12 + 4 + 2], 200);
    EXPECT_EQ(top[12 + 8], 0);  // the padding is not touched

    // Snapshot to show that the rejected calls below write nothing.
    std::uint8_t before[sizeof top];
    std::copy(std::begin(top), std::end(top), before);
    // A bottom stride of 4 is too short for two pixels, which need 8 bytes.
    EXPECT_EQ(Pixmill_Composite(top, 12, 4, bottom, 4, 4, top, 12, 4, 2, 2, 1.0f, 4, true), Pixmill::kErrBadArgument);
    EXPECT_EQ(Pixmill_Composite(top, 12, 3, bottom, 8, 4, top, 12, 4, 2, 2, 1.0f, 4, true), Pixmill::kErrBadArgument);
    EXPECT_EQ(Pixmill_Composite(nullptr, 12, 4, bottom, 8, 4, top, 12, 4, 2, 2, 1.0f, 4, true),
              Pixmill::kErrBadArgument);
    EXPECT_EQ(Pixmill_Composite(top, 12, 4, bottom, 8, 4, top, 12, 4, -1, 2, 1.0f, 4, true), Pixmill::kErrBadArgument);
    EXPECT_EQ(Pixmill_Composite(top, 12, 4, bottom, 8, 4, top, 12, 4, 2, 2, 1.0f, 1, true),
              Pixmill::kErrUnsupportedMode);
    EXPECT_TRUE(std::equal(std::begin(top), std::end(top), before));
    // An empty image returns kOK before the null pointers are looked at.
    EXPECT_EQ(Pixmill_Composite(nullptr, 0, 4, nullptr, 0, 4, nullptr, 0, 4, 0, 0, 1.0f, 4, true), Pixmill::kOK);
}

TEST(PixmillComposite, WideRowsMatchPixelByPixel) {
    // Rows long enough for the word-at-a-time path, with a translucent
    // backdrop pixel in the middle of one row.
    std::mt19937 rng(3);
    // 37 is nine groups of four plus one, so a fully opaque row also leaves a pixel for the word
    // loop.
    const int w = 37, h = 3;
    std::vector<std::uint8_t> top(std::size_t(w) * h * 4), bottom(top.size());
    for (auto& v : top) v = std::uint8_t(rng());
    // Every fourth byte is alpha and set to 255, which keeps the backdrop opaque.
    for (std::size_t i = 0; i < bottom.size(); ++i) bottom[i] = i % 4 == 3 ? 255 : std::uint8_t(rng());
    // Pixel 17 of row 1 lies in the group 16 to 19. The four-pixel loop therefore stops at 16, the
    // word loop does pixel 16, and the general loop takes over from 17.
    bottom[(1 * w + 17) * 4 + 3] = 90;
    std::vector<std::uint8_t> out(top.size());
    ASSERT_EQ(Pixmill_Composite(top.data(), w * 4, 4, bottom.data(), w * 4, 4, out.data(), w * 4, 4, w, h, 1.0f, 4,
                                true),
              Pixmill::kOK);
    for (int i = 0; i < w * h; ++i) {
        Pixel t, b, o;
        std::copy_n(top.begin() + i * 4, 4, t.begin());
        std::copy_n(bottom.begin() + i * 4, 4, b.begin());
        std::copy_n(out.begin() + i * 4, 4, o.begin());
        ASSERT_EQ(o, Over(t, b)) << "pixel " << i;
    }
}

}  // namespace
