// The green-screen key against a plain reference written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EffectReferences.h"
#include "EffectTestSupport.h"

using EffectHost::Layer;
using EffectTest::MakeLayer;
using EffectTest::Settings;

namespace {

std::int32_t Percent(int p) { return p * 65536; }

EffectErr Key(EffectHost::Host& host, const Layer& input, Layer& output, const Settings& s, int slices = 1) {
    host.SetValue(1, s.threshold);
    host.SetValue(2, s.cutoff);
    host.SetValue(3, s.smoothing);
    host.SetValue(4, s.maskOnly ? 1 : 0);
    return host.Render(input.View(), output.View(), slices);
}

Layer RandomFrame(int w, int h, unsigned seed, bool bottomUp = false, int padding = 0) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(random());
        if (i % 4 == 1 && random() % 2) pixels[i] = static_cast<std::uint8_t>(200 + random() % 56);  // greener
        if (i % 4 == 3 && random() % 5 == 0) pixels[i] = 0;
    }
    return MakeLayer(w, h, pixels, bottomUp, padding);
}

void ExpectSame(const Layer& actual, const Layer& expected) {
    ASSERT_EQ(actual.Width(), expected.Width());
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(actual.Pixel(x, y)[c], expected.Pixel(x, y)[c]) << "at " << x << "," << y << " byte " << c;
}

// --- tests -----------------------------------------------------------------

TEST(ChromaCut, KeysLikeTheReference) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    const Settings cases[] = {
        {0, 0},
        {Percent(50), Percent(20)},
        {Percent(20), Percent(50)},  // reversed ramp
        {Percent(40), Percent(40)},  // hard key
        {Percent(100), Percent(0)},
        {Percent(-1), Percent(101)},  // out-of-range percentages are clamped
        {Percent(32767), Percent(0)},
        {-32768, Percent(30)},  // negative 16.16
        {Percent(60), Percent(10), 1, true},
        {Percent(60), Percent(10), 0},  // "None" below the first choice
        {Percent(60), Percent(10), 2},
        {Percent(60), Percent(10), 3},
        {Percent(60), Percent(10), 4},  // beyond "High"
        {Percent(60), Percent(10), 2, true},
        {Percent(60), Percent(10), 3, true},
    };
    const Layer input = RandomFrame(23, 17, 5, /*bottomUp=*/true, 12);
    for (const Settings& s : cases) {
        SCOPED_TRACE(testing::Message() << s.threshold << "/" << s.cutoff << " smoothing " << s.smoothing
                                        << (s.maskOnly ? " mask" : ""));
        Layer output(23, 17, EffectHost::kFormatBGRA, false, 4);
        EXPECT_EQ(Key(*host, input, output, s), kErrNone);
        ExpectSame(output, EffectTest::KeyReference(input, s));
    }
    EXPECT_EQ(host->GlobalSetdown(), kErrNone);
    EXPECT_EQ(host->LiveHandles(), 0u);
}

TEST(ChromaCut, DocumentedRampAndCases) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    // Greenness 50, 75 and 127, then a transparent green pixel.
    const Layer input = MakeLayer(4, 1, {10, 200, 191, 255, 10, 240, 175, 200, 10, 254, 127, 255, 0, 255, 0, 0});
    Layer output(4, 1);
    ASSERT_EQ(Key(*host, input, output, {Percent(50), Percent(20)}), kErrNone);
    const std::uint8_t expected[] = {10, 191, 191, 255,                      // k = 0: green limited to red
                                     10, 175, 175, (255 - 80) * 200 / 255,  // k = 80
                                     10, 254, 127, 0,                        // k = 255: removed, colour kept
                                     0, 255, 0, 0};                          // A = 0: copied
    EXPECT_TRUE(std::equal(expected, expected + 16, output.Row(0)));

    ASSERT_EQ(Key(*host, input, output, {0, 0}), kErrNone);
    const std::uint8_t allGone[] = {10, 200, 191, 0, 10, 240, 175, 0, 10, 254, 127, 0, 0, 255, 0, 0};
    EXPECT_TRUE(std::equal(allGone, allGone + 16, output.Row(0)));

    ASSERT_EQ(Key(*host, input, output, {Percent(50), Percent(20), 1, true}), kErrNone);
    const std::uint8_t mask[] = {255, 255, 255, 255, 175, 175, 175, 200 * 175 / 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(mask, mask + 16, output.Row(0)));
    host->GlobalSetdown();
}

TEST(ChromaCut, SmoothingSoftensOnlyTheEdge) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    const std::uint8_t keep[] = {40, 60, 200, 255};
    const std::uint8_t drop[] = {0, 255, 0, 255};
    const char* pattern[] = {"KKKK", "KKRR", "KRRR", "KKKR"};
    Layer input(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) std::copy_n(pattern[y][x] == 'K' ? keep : drop, 4, input.Pixel(x, y));
    for (int smoothing : {2, 3}) {
        SCOPED_TRACE(smoothing);
        Layer output(4, 4);
        const Settings s{Percent(50), Percent(20), smoothing};
        ASSERT_EQ(Key(*host, input, output, s), kErrNone);
        ExpectSame(output, EffectTest::KeyReference(input, s));
        // The kept corner far from the edge is untouched.
        EXPECT_TRUE(std::equal(output.Pixel(0, 0), output.Pixel(0, 0) + 4, std::vector<std::uint8_t>{40, 60, 200, 255}.begin()));
    }
    Layer low(4, 4), high(4, 4);
    Key(*host, input, low, {Percent(50), Percent(20), 2});
    Key(*host, input, high, {Percent(50), Percent(20), 3});
    EXPECT_FALSE(low.SamePixels(high));  // High reaches one ring further
    host->GlobalSetdown();
}

TEST(ChromaCut, FormatAndSuiteUnderTheEditorHost) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    const Layer input = RandomFrame(5, 3, 9);
    Layer argb(5, 3, EffectFormatCode("argb"));
    std::fill(argb.Storage().begin(), argb.Storage().end(), 0x5A);
    EXPECT_EQ(Key(*host, input, argb, {Percent(50), Percent(20)}), kErrBadPixelFormat);
    EXPECT_TRUE(std::all_of(argb.Storage().begin(), argb.Storage().end(), [](auto b) { return b == 0x5A; }));

    host->Failures().missingSuite = kPixelFormatSuiteName;
    Layer output(5, 3);
    EXPECT_EQ(Key(*host, input, output, {Percent(50), Percent(20)}), kErrBadCallback);
    EXPECT_EQ(host->Message(), "Not able to acquire RVFX Suite.");
    EXPECT_TRUE(host->OutFlags() & kOutFlagShowMessage);
    ExpectSame(output, EffectTest::KeyReference(input, {Percent(50), Percent(20)}));  // rendered all the same
    host->GlobalSetdown();

    // Other hosts are not asked for formats at all.
    auto other = EffectTest::ReadyHost("ChromaCut", EffectHost::kHostIDVnPx);
    other->ClearSuiteLog();
    Layer argbOther(5, 3, EffectFormatCode("argb"));
    EXPECT_EQ(Key(*other, input, argbOther, {Percent(50), Percent(20)}), kErrNone);
    EXPECT_TRUE(other->SuiteLog().empty());
    other->GlobalSetdown();
}

struct GeometryCase {
    const char* name;
    std::int32_t inWidth, inHeight, outWidth, outHeight;
    std::int32_t outRowBytes;  // 0: the layer's own
};

TEST(ChromaCut, BadGeometryWritesNothing) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    const GeometryCase cases[] = {
        {"smaller output", 6, 4, 5, 4, 0},   {"shorter output", 6, 4, 6, 3, 0},
        {"rows too short", 6, 4, 6, 4, 20},  {"rows negative and short", 6, 4, 6, 4, -20},
        {"zero width", 0, 4, 0, 4, 0},       {"zero height", 6, 0, 6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Layer input = RandomFrame(std::max(c.inWidth, 1), std::max(c.inHeight, 1), 3);
        EffectLayer inView = input.View();
        inView.width = c.inWidth;
        inView.height = c.inHeight;
        Layer output(std::max(c.outWidth, 1), std::max(c.outHeight, 1));
        std::fill(output.Storage().begin(), output.Storage().end(), 0x33);
        EffectLayer outView = output.View();
        outView.width = c.outWidth;
        outView.height = c.outHeight;
        if (c.outRowBytes) outView.rowBytes = c.outRowBytes;
        if (c.outRowBytes < 0) outView.data = output.Row(output.Height() - 1);
        host->SetValue(1, Percent(50));
        EXPECT_EQ(host->Render(inView, outView), kErrBadCallback);
        EXPECT_TRUE(std::all_of(output.Storage().begin(), output.Storage().end(), [](auto b) { return b == 0x33; }));
    }
    host->GlobalSetdown();
}

TEST(ChromaCut, SlicesEqualTheWholeFrame) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    for (const int height : {7, 30}) {
        const Layer input = RandomFrame(19, height, 77);
        for (const bool maskOnly : {false, true}) {
            Layer whole(19, height);
            ASSERT_EQ(Key(*host, input, whole, {Percent(45), Percent(15), 1, maskOnly}), kErrNone);
            for (int slices = 1; slices <= 8; ++slices) {
                SCOPED_TRACE(testing::Message() << height << " rows, " << slices << " slices");
                Layer sliced(19, height);
                ASSERT_EQ(Key(*host, input, sliced, {Percent(45), Percent(15), 1, maskOnly}, slices), kErrNone);
                EXPECT_TRUE(sliced.SamePixels(whole));
            }
        }
    }
    host->GlobalSetdown();
}

}  // namespace
