// The vibrance effect against a reference written here from the algorithm's
// description, with its float and double steps spelled out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

#include "EffectReferences.h"
#include "EffectTestSupport.h"

using EffectHost::Layer;
using EffectTest::MakeLayer;
using EffectTest::Pixel;

namespace {

// The seed is fixed, so two calls with the same size give the same pixels whatever the row order
// and padding. That lets a test build the frame again and compare renders made from it.
Layer FixedFrame(int w, int h, bool bottomUp = false, int padding = 0) {
    std::mt19937 random(1234);
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (auto& p : pixels) p = static_cast<std::uint8_t>(random());
    // The step of 28 bytes is seven pixels, so pixels 0, 7, 14 and so on copy byte 2 into bytes 1
    // and 0 and keep their random alpha. Random bytes alone would rarely give three equal
    // channels.
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4 * 7) pixels[i] = pixels[i + 1] = pixels[i + 2];  // greys
    return MakeLayer(w, h, pixels, bottomUp, padding);
}

// The amount is written to parameter 1 before each render, so no call depends on the amount an
// earlier one left in the host. With the default of one slice the frame is rendered whole.
EffectErr Boost(EffectHost::Host& host, const Layer& input, Layer& output, int amount, int slices = 1) {
    host.SetValue(1, amount);
    return host.Render(input.View(), output.View(), slices);
}

TEST(HueBoost, FixedFrameMatchesTheReference) {
    auto host = EffectTest::ReadyHost("HueBoost");
    // Input and output share the bottom-up order and the 8 bytes of padding, so rows are walked in
    // storage order on both sides here; opposite directions are tested with the vector paths.
    const Layer input = FixedFrame(256, 256, /*bottomUp=*/true, 8);
    // 150 and -150 lie beyond the other amounts, and the reference gets them unchanged too, so
    // both sides must agree on what such an amount means.
    for (const int amount : {-100, -50, -1, 1, 50, 100, 150, -150}) {
        SCOPED_TRACE(amount);
        Layer output(256, 256, EffectHost::kFormatBGRA, true, 8);
        ASSERT_EQ(Boost(*host, input, output, amount), kErrNone);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const std::uint8_t* p = input.Pixel(x, y);
                const Pixel expected = EffectTest::VibranceReference(Pixel{p[0], p[1], p[2], p[3]}, amount);
                const std::uint8_t* o = output.Pixel(x, y);
                ASSERT_EQ((Pixel{o[0], o[1], o[2], o[3]}), expected) << "pixel " << x << "," << y;
            }
    }
    // Amount 0 must leave the picture exactly as it was, so it is compared with the input itself
    // instead of the reference.
    Layer copy(256, 256, EffectHost::kFormatBGRA, true, 8);
    ASSERT_EQ(Boost(*host, input, copy, 0), kErrNone);
    EXPECT_TRUE(copy.SamePixels(input));
    host->GlobalSetdown();
}

// Colours start, start + step, ... in a frame 4096 pixels wide; alpha varies too.
Layer ColourFrame(std::uint32_t step, std::uint32_t start = 0) {
    // The division rounds up so that the last colour below 2^24 is counted. With step 61 and start
    // 0 this gives 275037 colours, the last being 275036 * 61 = 16777196, and the frame becomes 68
    // rows high.
    const std::uint32_t count = ((1u << 24) - start + step - 1) / step;
    Layer frame(4096, static_cast<int>((count + 4095) / 4096));
    for (std::uint32_t i = 0; i < std::uint32_t(frame.Width()) * std::uint32_t(frame.Height()); ++i) {
        // The last row is seldom filled exactly, so colours past the end are held at 0xFFFFFF.
        // With step 61 the frame has 278528 pixels for 275037 colours, and the remaining 3491 are
        // white.
        const std::uint32_t c = std::min(start + i * step, (1u << 24) - 1);
        std::uint8_t* p = frame.Pixel(static_cast<int>(i % 4096), static_cast<int>(i / 4096));
        p[0] = static_cast<std::uint8_t>(c);
        p[1] = static_cast<std::uint8_t>(c >> 8);
        p[2] = static_cast<std::uint8_t>(c >> 16);
        // Only the low byte of the product is kept, and 37 is odd, so the 256 values of the lowest
        // colour byte give 256 different alphas. Colour 3, for example, gets alpha 111.
        p[3] = static_cast<std::uint8_t>(c * 37u);
    }
    return frame;
}

// Zero is left out because it is a plain copy, checked on its own in the fixed frame test.
constexpr int kExactAmounts[] = {-100, -37, -1, 1, 37, 50, 100};

TEST(HueBoost, EveryColourStaysInRange) {
    // A sample of the colours here; the benchmark run checks all of them.
    auto host = EffectTest::ReadyHost("HueBoost");
    const Layer input = ColourFrame(61);
    Layer output(input.Width(), input.Height());
    // Each render is cut into 8 slices, so the properties below must also hold where one band
    // meets the next.
    for (const int amount : {-100, -1, 1, 100}) {
        SCOPED_TRACE(amount);
        ASSERT_EQ(Boost(*host, input, output, amount, 8), kErrNone);
        for (int y = 0; y < input.Height(); ++y)
            for (int x = 0; x < input.Width(); ++x) {
                const std::uint8_t* p = input.Pixel(x, y);
                const std::uint8_t* o = output.Pixel(x, y);
                ASSERT_EQ(o[3], p[3]);
                // A grey has no saturation to change, so it must come through exactly, at negative
                // amounts as well as positive ones.
                const bool grey = p[0] == p[1] && p[1] == p[2];
                if (grey) { ASSERT_TRUE(o[0] == p[0] && o[1] == p[1] && o[2] == p[2]) << x << "," << y; }
                // A colour whose smallest channel is 0 is already fully saturated. A positive
                // amount must keep that channel, or another one, at 0 and not lift the whole
                // colour.
                if (amount > 0 && std::min({p[0], p[1], p[2]}) == 0) {
                    ASSERT_EQ(std::min({o[0], o[1], o[2]}), 0) << x << "," << y;
                }
                // The reference is computed for 43 of the 4096 columns only, which keeps the run
                // short; the cheaper checks above cover every pixel.
                if (x % 97 == 0) {
                    const Pixel expected = EffectTest::VibranceReference(Pixel{p[0], p[1], p[2], p[3]}, amount);
                    ASSERT_EQ((Pixel{o[0], o[1], o[2], o[3]}), expected) << x << "," << y;
                }
            }
    }
    // Every grey and every colour with a channel at 0 or 255 on its own.
    Layer edges(256, 256 * 3);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const std::uint8_t rows[3][4] = {{std::uint8_t(x), std::uint8_t(x), std::uint8_t(x), 255},
                                             {std::uint8_t(x), std::uint8_t(y), 0, 255},
                                             {255, std::uint8_t(x), std::uint8_t(y), 9}};
            // The three patterns are stacked as blocks of 256 rows. Position x 10, y 20 yields
            // grey 10 in row 20, the bytes 10, 20, 0 in row 276 and the bytes 255, 10, 20 in row
            // 532.
            for (int k = 0; k < 3; ++k) std::copy_n(rows[k], 4, edges.Pixel(x, y + 256 * k));
        }
    Layer edgeOut(256, 256 * 3);
    for (const int amount : kExactAmounts) {
        SCOPED_TRACE(amount);
        ASSERT_EQ(Boost(*host, edges, edgeOut, amount), kErrNone);
        // Every third row is compared. As 256 is not a multiple of 3, the blocks are sampled at
        // different values of y: from 0 in the first, 2 in the second and 1 in the third.
        for (int y = 0; y < edges.Height(); y += 3)
            for (int x = 0; x < 256; ++x) {
                const std::uint8_t* p = edges.Pixel(x, y);
                const std::uint8_t* o = edgeOut.Pixel(x, y);
                ASSERT_EQ((Pixel{o[0], o[1], o[2], o[3]}),
                          EffectTest::VibranceReference(Pixel{p[0], p[1], p[2], p[3]}, amount))
                    << x << "," << y;
            }
    }
    host->GlobalSetdown();
}

TEST(HueBoost, VectorPathsEqualThePlainLoops) {
    auto host = EffectTest::ReadyHost("HueBoost");
    // A sample of the colours, offset per amount so that the amounts together see more.
    for (const int amount : kExactAmounts) {
        // The starts run from 0 for amount -100 to 200 for amount 100, all below the step of 307,
        // so two amounts share no colour apart from the white that fills the last row.
        const Layer input = ColourFrame(307, static_cast<std::uint32_t>(amount + 100));
        Layer expected(input.Width(), input.Height());
        {
            // The block ends the life of this object before a vector set is chosen, so the two
            // choices never overlap. The scalar result then serves as the expected picture for
            // every set.
            EffectTest::ScopedInstructionSet plain("scalar");
            ASSERT_EQ(Boost(*host, input, expected, amount), kErrNone);
        }
        for (const char* set : EffectTest::kVectorSets) {
            SCOPED_TRACE(testing::Message() << set << ", amount " << amount);
            EffectTest::ScopedInstructionSet vectors(set);
            Layer actual(input.Width(), input.Height());
            ASSERT_EQ(Boost(*host, input, actual, amount), kErrNone);
            ASSERT_TRUE(actual.SamePixels(expected));
        }
    }
    // Few colours, many of them on the hue ramps, so that colours repeat
    // within the render, each time with an alpha of its own.
    {
        std::mt19937 random(5);
        std::vector<std::uint8_t> palette;
        for (int i = 0; i < 40; ++i) {
            const auto r = std::uint8_t(128 + random() % 128), b = std::uint8_t(random() % 64);
            // The product is taken before the division, so g runs from b to just below r. With r
            // 200, b 20 and a draw of 50 it is 20 + 180 * 50 / 100 = 110, and red stays the
            // largest channel.
            const auto g = std::uint8_t(b + (r - b) * int(random() % 100) / 100);  // orange to yellow, or magenta
            // Three entries in four store green as the middle channel; every fourth swaps it with
            // blue, so both sides of red are covered.
            palette.insert(palette.end(), {i % 4 ? b : g, i % 4 ? g : b, r, std::uint8_t(random())});
        }
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 256 * 16; ++i) {
            const std::size_t c = std::size_t(random() % 40) * 4;
            pixels.insert(pixels.end(), palette.begin() + std::ptrdiff_t(c), palette.begin() + std::ptrdiff_t(c + 4));
            // The byte just appended last is the alpha, and it is drawn anew for each pixel. A
            // result remembered for a colour together with its first alpha would therefore fail
            // the comparison.
            pixels.back() = static_cast<std::uint8_t>(random());
        }
        const Layer input = MakeLayer(256, 16, pixels);
        for (const int amount : {-50, 1, 37, 100}) {
            Layer expected(256, 16), actual(256, 16);
            {
                EffectTest::ScopedInstructionSet plain("scalar");
                ASSERT_EQ(Boost(*host, input, expected, amount), kErrNone);
            }
            for (const char* set : EffectTest::kVectorSets) {
                SCOPED_TRACE(testing::Message() << set << ", repeated colours, amount " << amount);
                EffectTest::ScopedInstructionSet vectors(set);
                ASSERT_EQ(Boost(*host, input, actual, amount), kErrNone);
                ASSERT_TRUE(actual.SamePixels(expected));
            }
        }
    }
    // Every width to 65, rows padded to odd lengths or stored bottom-up.
    for (int width = 1; width <= 65; ++width) {
        const bool bottomUp = width % 2 == 0;
        // Padding goes through 0, 3, 6 and 9 bytes as the width grows, so odd widths get an odd
        // padding and their rows do not stay aligned to whole pixels. The widths together leave
        // every possible remainder to a vector loop of up to 64 pixels.
        const int padding = (width % 4) * 3;
        const Layer input = FixedFrame(width, 3, bottomUp, padding);
        for (const int amount : {-37, 50}) {
            Layer expected(width, 3, EffectHost::kFormatBGRA, bottomUp, padding);
            {
                EffectTest::ScopedInstructionSet plain("scalar");
                ASSERT_EQ(Boost(*host, input, expected, amount), kErrNone);
            }
            for (const char* set : EffectTest::kVectorSets) {
                SCOPED_TRACE(testing::Message() << set << ", width " << width << ", amount " << amount);
                EffectTest::ScopedInstructionSet vectors(set);
                // Row bytes of the same magnitude, the other direction.
                Layer actual(width, 3, EffectHost::kFormatBGRA, !bottomUp, padding);
                ASSERT_EQ(Boost(*host, input, actual, amount), kErrNone);
                // The two layers hold their rows in opposite order, so equality here means equal
                // pixels at equal positions, not equal storage.
                ASSERT_TRUE(actual.SamePixels(expected));
            }
        }
    }
    host->GlobalSetdown();
}

// The figures are worked out by hand, so this test does not lean on the reference. The spread
// between blue and red shrinks from 140 to about 57 while the order of the channels stays the
// same; one step of rounding is allowed.
TEST(HueBoost, DesaturatesTowardGrey) {
    auto host = EffectTest::ReadyHost("HueBoost");
    const Layer input = MakeLayer(1, 1, {60, 120, 200, 255});
    Layer output(1, 1);
    ASSERT_EQ(Boost(*host, input, output, -100), kErrNone);
    EXPECT_NEAR(output.Pixel(0, 0)[0], 126, 1);
    EXPECT_NEAR(output.Pixel(0, 0)[1], 150, 1);
    EXPECT_NEAR(output.Pixel(0, 0)[2], 183, 1);
    host->GlobalSetdown();
}

TEST(HueBoost, RefusesBadLayers) {
    auto host = EffectTest::ReadyHost("HueBoost");
    const Layer input = FixedFrame(6, 4);
    struct Case {
        const char* name;
        std::int32_t outWidth, outHeight, outRowBytes;
        EffectPixelFormat format;
        EffectErr expected;
    } cases[] = {
        {"narrower", 5, 4, 24, 0, kErrBadCallback},
        {"shorter", 6, 3, 24, 0, kErrBadCallback},
        {"other row bytes", 6, 4, 28, 0, kErrBadCallback},
        {"zero width", 0, 4, 24, 0, kErrBadCallback},
        {"not bgra", 6, 4, 24, EffectFormatCode("argb"), kErrBadPixelFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 8 bytes of padding make the storage larger than the 6 by 4 view needs, so a view
        // claiming 28 bytes per row still lies within it.
        Layer output(6, 4, EffectHost::kFormatBGRA, false, 8);
        // Each byte starts as 0x44, padding included, so a single write by a refused render shows
        // up below.
        std::fill(output.Storage().begin(), output.Storage().end(), 0x44);
        EffectLayer view = output.View();
        view.width = c.outWidth;
        view.height = c.outHeight;
        view.rowBytes = c.outRowBytes;
        // A zero in the table means that the view keeps its own BGRA format, so those cases can
        // fail only on their geometry.
        if (c.format) view.format = c.format;
        host->SetValue(1, 50);
        EXPECT_EQ(host->Render(input.View(), view), c.expected);
        EXPECT_TRUE(std::all_of(output.Storage().begin(), output.Storage().end(), [](auto b) { return b == 0x44; }));
    }
    // Row bytes of equal magnitude but too short for a row.
    EffectLayer shortIn = input.View(), shortOut = input.View();
    Layer output(6, 4);
    // Six BGRA pixels need 24 bytes. With 8 and -8 the magnitudes agree, so a check that only
    // compares the two row lengths would let this pair through.
    shortIn.rowBytes = 8;
    shortOut.data = output.View().data;
    shortOut.rowBytes = -8;
    EXPECT_EQ(host->Render(shortIn, shortOut), kErrBadCallback);

    host->Failures().formatQueryFails = true;
    EXPECT_EQ(Boost(*host, input, output, 50), kErrBadPixelFormat);
    // Failures stay set until they are cleared, so the first is removed before the next is set and
    // each render meets just one.
    host->Failures() = {};
    host->Failures().missingSuite = kPixelFormatSuiteName;
    EXPECT_EQ(Boost(*host, input, output, 50), kErrBadCallback);
    EXPECT_EQ(host->Message(), "Not able to acquire RVFX Suite.");
    host->GlobalSetdown();
    // The refused renders above must not have kept a handle that outlives the setdown.
    EXPECT_EQ(host->LiveHandles(), 0u);
}

// The table the effect keeps between renders goes with a host that is let
// go without a setdown (the leak checker sees it otherwise).
TEST(HueBoost, AHostLetGoWhileSetUpLeavesNothingBehind) {
    auto host = EffectTest::ReadyHost("HueBoost");
    const Layer input = FixedFrame(8, 8);
    Layer output(8, 8);
    ASSERT_EQ(Boost(*host, input, output, 50, 2), kErrNone);
    // No setdown is sent on purpose; destroying the host has to release what the render left
    // behind.
    host.reset();
}

TEST(HueBoost, SlicesEqualTheWholeFrame) {
    auto host = EffectTest::ReadyHost("HueBoost");
    // Five rows are fewer than the largest slice counts, 31 divides evenly by none of the counts
    // from 2 to 8, and 300 gives bands of many rows.
    for (const int height : {5, 31, 300}) {
        const Layer input = FixedFrame(17, height, true);
        Layer whole(17, height, EffectHost::kFormatBGRA, true);
        ASSERT_EQ(Boost(*host, input, whole, 60), kErrNone);
        for (int slices = 1; slices <= 8; ++slices) {
            SCOPED_TRACE(testing::Message() << height << " rows, " << slices << " slices");
            Layer sliced(17, height, EffectHost::kFormatBGRA, true);
            ASSERT_EQ(Boost(*host, input, sliced, 60, slices), kErrNone);
            EXPECT_TRUE(sliced.SamePixels(whole));
        }
    }
    host->GlobalSetdown();
}

}  // namespace
