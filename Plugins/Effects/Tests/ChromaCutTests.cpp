// The green-screen key against a plain reference written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "EffectReferences.h"
#include "EffectTestSupport.h"

using EffectHost::Layer;
using EffectTest::MakeLayer;
using EffectTest::Settings;

namespace {

// Drives the green-screen key through a test host and checks its pixels, error codes and cleanup.
// Settings carry the percentages as 16.16 fixed-point numbers, so 50 is 3276800. A test makes a
// host, builds input and output layers, renders through the shared helper and compares the output
// with written-out bytes, with the reference renderer or with another render of the same input.
// The scalar loops, the vector sets and the sliced renders are compared with each other, and
// selected renders with the reference, so a change to the key's arithmetic has to be made alike in
// all of them.
std::int32_t Percent(int p) { return p * 65536; }

// Writes all four parameters on each call, so nothing set for an earlier render on the same host
// carries over. The result is the render's own error code, which lets a test expect a failure as
// well as a success.
EffectErr Key(EffectHost::Host& host, const Layer& input, Layer& output, const Settings& s, int slices = 1) {
    host.SetValue(1, s.threshold);
    host.SetValue(2, s.cutoff);
    host.SetValue(3, s.smoothing);
    host.SetValue(4, s.maskOnly ? 1 : 0);
    return host.Render(input.View(), output.View(), slices);
}

// The same seed and size give the same picture, so a test can rebuild a frame instead of keeping
// it. The bytes of a pixel are blue, green, red, alpha, which is why i % 4 picks the channel.
Layer RandomFrame(int w, int h, unsigned seed, bool bottomUp = false, int padding = 0) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(random());
        // The draw after && happens only for green bytes. About half of them are lifted to 200 to
        // 255 (200 + 55 at most, so the byte cannot wrap); evenly spread colours would rarely be
        // green enough to reach the upper end of a ramp.
        if (i % 4 == 1 && random() % 2) pixels[i] = static_cast<std::uint8_t>(200 + random() % 56);  // greener
        // At least a fifth of the pixels become fully transparent, the case the key treats apart
        // from its ramp.
        if (i % 4 == 3 && random() % 5 == 0) pixels[i] = 0;
    }
    return MakeLayer(w, h, pixels, bottomUp, padding);
}

// ASSERT_EQ needs a void function and leaves only this one: the first differing byte ends the
// comparison, but the calling test carries on.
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
    // Percent(32767) is the largest whole percentage that fits: 32767 * 65536 = 2147418112, while
    // 32768 would overflow 32 bits. The value -32768 is minus one half in 16.16, a negative with
    // no whole part.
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
    // The input is bottom-up with 12 bytes of padding and the output top-down with 4, so a render
    // that steps one layer by the other's row size gives wrong pixels.
    const Layer input = RandomFrame(23, 17, 5, /*bottomUp=*/true, 12);
    for (const Settings& s : cases) {
        SCOPED_TRACE(testing::Message() << s.threshold << "/" << s.cutoff << " smoothing " << s.smoothing
                                        << (s.maskOnly ? " mask" : ""));
        Layer output(23, 17, EffectHost::kFormatBGRA, false, 4);
        EXPECT_EQ(Key(*host, input, output, s), kErrNone);
        ExpectSame(output, EffectTest::KeyReference(input, s));
    }
    EXPECT_EQ(host->GlobalSetdown(), kErrNone);
    // Counted only after the setdown, which is the last chance for the effect to give its handles
    // back.
    EXPECT_EQ(host->LiveHandles(), 0u);
}

// Expected bytes are written out by hand here, so this test does not lean on the reference
// renderer. The three greenness values agree with G * (255 - R) / 255: 200 * 64 / 255 = 50, 240 *
// 80 / 255 = 75 and 254 * 128 / 255 = 127.
TEST(ChromaCut, DocumentedRampAndCases) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    // Greenness 50, 75 and 127, then a transparent green pixel.
    const Layer input = MakeLayer(4, 1, {10, 200, 191, 255, 10, 240, 175, 200, 10, 254, 127, 255, 0, 255, 0, 0});
    Layer output(4, 1);
    ASSERT_EQ(Key(*host, input, output, {Percent(50), Percent(20)}), kErrNone);
    // Threshold 50 % is level 255 * 50 / 100 = 127 and cutoff 20 % is level 51. Greenness 50 lies
    // below the ramp, 127 reaches its top, and 75 gives k = (75 - 51) * 255 / (127 - 51) = 80. The
    // second pixel's alpha is then 175 * 200 / 255 = 137.
    const std::uint8_t expected[] = {10, 191, 191, 255,                      // k = 0: green limited to red
                                     10, 175, 175, (255 - 80) * 200 / 255,  // k = 80
                                     10, 254, 127, 0,                        // k = 255: removed, colour kept
                                     0, 255, 0, 0};                          // A = 0: copied
    EXPECT_TRUE(std::equal(expected, expected + 16, output.Row(0)));

    // With both levels at 0 there is no ramp, and every greenness counts as at or above the
    // threshold: each alpha becomes 0 while the colours stay as they were, green included.
    ASSERT_EQ(Key(*host, input, output, {0, 0}), kErrNone);
    const std::uint8_t allGone[] = {10, 200, 191, 0, 10, 240, 175, 0, 10, 254, 127, 0, 0, 255, 0, 0};
    EXPECT_TRUE(std::equal(allGone, allGone + 16, output.Row(0)));

    ASSERT_EQ(Key(*host, input, output, {Percent(50), Percent(20), 1, true}), kErrNone);
    // The mask shows 255 - k as grey, and alpha is still scaled by it: 200 * 175 / 255 = 137. The
    // transparent pixel turns to all zeros here, although the normal output copies its green.
    const std::uint8_t mask[] = {255, 255, 255, 255, 175, 175, 175, 200 * 175 / 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(mask, mask + 16, output.Row(0)));
    host->GlobalSetdown();
}

TEST(ChromaCut, SmoothingSoftensOnlyTheEdge) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    // Green 60 is already below red 200, so limiting green changes nothing and a kept pixel away
    // from the edge must come out byte for byte. The other colour is pure green, far above the
    // threshold.
    const std::uint8_t keep[] = {40, 60, 200, 255};
    const std::uint8_t drop[] = {0, 255, 0, 255};
    // K picks the kept colour and any other letter the dropped one. The edge runs diagonally, so
    // smoothing meets it along rows and columns, while no neighbour of the top left pixel is a
    // dropped one.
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
    // Matching the reference does not show that the two strengths differ on this picture, so they
    // are compared directly. Their return codes were already asserted in the loop above with the
    // same settings.
    Layer low(4, 4), high(4, 4);
    Key(*host, input, low, {Percent(50), Percent(20), 2});
    Key(*host, input, high, {Percent(50), Percent(20), 3});
    EXPECT_FALSE(low.SamePixels(high));  // High reaches one ring further
    host->GlobalSetdown();
}

// A smoothing choice outside the popup's three entries is its nearest entry,
// the extremes of int included.
TEST(ChromaCut, SmoothingOutsideThePopupIsItsNearestEntry) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    const Layer input = RandomFrame(9, 7, 11);
    // The two extremes matter because plain arithmetic on them, such as subtracting 1 from the
    // smallest int, overflows; the choice has to be limited before it is used in a sum.
    const struct {
        int given, nearest;
    } cases[] = {{std::numeric_limits<int>::min(), 1}, {0, 1}, {4, 3}, {std::numeric_limits<int>::max(), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        Layer given(9, 7), nearest(9, 7);
        ASSERT_EQ(Key(*host, input, given, {Percent(50), Percent(20), c.given}), kErrNone);
        ASSERT_EQ(Key(*host, input, nearest, {Percent(50), Percent(20), c.nearest}), kErrNone);
        EXPECT_TRUE(given.SamePixels(nearest));
    }
    host->GlobalSetdown();
}

TEST(ChromaCut, FormatAndSuiteUnderTheEditorHost) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    const Layer input = RandomFrame(5, 3, 9);
    Layer argb(5, 3, EffectFormatCode("argb"));
    // A known fill in the whole storage, padding included, shows that a refused render wrote
    // nothing.
    std::fill(argb.Storage().begin(), argb.Storage().end(), 0x5A);
    EXPECT_EQ(Key(*host, input, argb, {Percent(50), Percent(20)}), kErrBadPixelFormat);
    EXPECT_TRUE(std::all_of(argb.Storage().begin(), argb.Storage().end(), [](auto b) { return b == 0x5A; }));

    // Set only after the format check above, which needs the suite. The failure stays in force for
    // this host, so the last part of the test starts with a new one.
    host->Failures().missingSuite = kPixelFormatSuiteName;
    Layer output(5, 3);
    EXPECT_EQ(Key(*host, input, output, {Percent(50), Percent(20)}), kErrBadCallback);
    EXPECT_EQ(host->Message(), "Not able to acquire RVFX Suite.");
    EXPECT_TRUE(host->OutFlags() & kOutFlagShowMessage);
    ExpectSame(output, EffectTest::KeyReference(input, {Percent(50), Percent(20)}));  // rendered all the same
    host->GlobalSetdown();

    // Other hosts are not asked for formats at all.
    auto other = EffectTest::ReadyHost("ChromaCut", EffectHost::kHostIDVnPx);
    // Drops whatever was logged while the host was being made ready, so an empty log afterwards
    // speaks for the render alone.
    other->ClearSuiteLog();
    Layer argbOther(5, 3, EffectFormatCode("argb"));
    EXPECT_EQ(Key(*other, input, argbOther, {Percent(50), Percent(20)}), kErrNone);
    EXPECT_TRUE(other->SuiteLog().empty());
    other->GlobalSetdown();
}

// The sizes are those claimed in the views handed to the effect; the storage behind them is made
// separately.
struct GeometryCase {
    const char* name;
    std::int32_t inWidth, inHeight, outWidth, outHeight;
    std::int32_t outRowBytes;  // 0: the layer's own
};

TEST(ChromaCut, BadGeometryWritesNothing) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    // A row of 6 pixels needs 6 * 4 = 24 bytes, so 20 is too short in either direction.
    const GeometryCase cases[] = {
        {"smaller output", 6, 4, 5, 4, 0},   {"shorter output", 6, 4, 6, 3, 0},
        {"rows too short", 6, 4, 6, 4, 20},  {"rows negative and short", 6, 4, 6, 4, -20},
        {"zero width", 0, 4, 0, 4, 0},       {"zero height", 6, 0, 6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Storage is at least one pixel each way, so for a zero size only the view claims to be
        // empty and its data pointer still leads to real pixels.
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
        // With negative row bytes the rows run back through memory, so the view has to start at
        // the last stored row to stay inside the storage.
        if (c.outRowBytes < 0) outView.data = output.Row(output.Height() - 1);
        host->SetValue(1, Percent(50));
        EXPECT_EQ(host->Render(inView, outView), kErrBadCallback);
        EXPECT_TRUE(std::all_of(output.Storage().begin(), output.Storage().end(), [](auto b) { return b == 0x33; }));
    }
    host->GlobalSetdown();
}

TEST(ChromaCut, SlicesEqualTheWholeFrame) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    struct Mode {
        int smoothing;
        bool maskOnly;
    };
    const Mode modes[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}, {3, true}};
    // Frames of a few rows give every thread a band of a row or two; the
    // tall ones give each thread a run of bands it renders in calls of
    // several, and threads that finish early take bands from others' runs.
    const int heights[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 64, 301};
    for (const Mode& mode : modes)
        for (const int height : heights) {
            const Layer input = RandomFrame(11, height, 77u + unsigned(height));
            const Settings s{Percent(45), Percent(15), mode.smoothing, mode.maskOnly};
            Layer whole(11, height);
            // The single-slice render is checked against the reference once and then serves as the
            // expected picture for 2 to 16 slices. Short frames also cover more slices than rows,
            // such as 16 slices for 1 row.
            ASSERT_EQ(Key(*host, input, whole, s), kErrNone);
            ExpectSame(whole, EffectTest::KeyReference(input, s));
            for (int slices = 2; slices <= 16; ++slices) {
                SCOPED_TRACE(testing::Message() << "smoothing " << mode.smoothing << (mode.maskOnly ? " mask, " : ", ")
                                                << height << " rows, " << slices << " slices");
                Layer sliced(11, height);
                ASSERT_EQ(Key(*host, input, sliced, s, slices), kErrNone);
                ASSERT_TRUE(sliced.SamePixels(whole));
            }
        }
    host->GlobalSetdown();
}

TEST(ChromaCut, BandsSmoothAcrossTheirBorder) {
    // A column green, green, red, red: the key's edge falls between the two
    // bands of a two-slice render, and both sides of it are smoothed.
    auto host = EffectTest::ReadyHost("ChromaCut");
    // Smoothing row 1 needs row 2, which belongs to the other band, and the reverse. A band that
    // treated its own border as the end of the picture would differ from the whole render here.
    const Layer input = MakeLayer(1, 4, {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    const Settings s{Percent(50), Percent(20), 2};
    Layer whole(1, 4), halves(1, 4);
    ASSERT_EQ(Key(*host, input, whole, s), kErrNone);
    ASSERT_EQ(Key(*host, input, halves, s, 2), kErrNone);
    EXPECT_TRUE(halves.SamePixels(whole));
    EXPECT_FALSE(std::equal(whole.Pixel(0, 1), whole.Pixel(0, 1) + 4, input.Pixel(0, 1)));
    // The red side of the edge may be softened but must not vanish.
    EXPECT_NE(whole.Pixel(0, 2)[3], 0);
    ExpectSame(whole, EffectTest::KeyReference(input, s));
    host->GlobalSetdown();
}

TEST(ChromaCut, VectorPathsEqualThePlainLoops) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    std::mt19937 random(2024);
    auto randomPercent = [&] { return Percent(int(random() % 101)); };
    std::vector<Settings> settings;
    // Smoothing cycles through 1, 2, 3 and every fourth set asks for the mask. As 3 and 4 share no
    // factor, the mask meets each strength: sets 3, 7 and 11 have smoothing 1, 2 and 3.
    for (int i = 0; i < 20; ++i)
        settings.push_back({randomPercent(), randomPercent(), 1 + int(i % 3), i % 4 == 3});
    settings[0].cutoff = settings[0].threshold;  // a hard key
    // Frames of every width up to 65 and one past the lane count, padded to odd
    // row bytes or stored bottom-up, then the tall and wide edge frames.
    struct Shape {
        int width, height;
    };
    std::vector<Shape> shapes;
    // These must stay the first 100 entries, because the loop below tells big frames from small
    // ones by f < 100.
    for (int i = 0; i < 100; ++i) shapes.push_back({64, 64});
    for (int w = 1; w <= 65; ++w) shapes.push_back({w, 3});
    shapes.push_back({1, 4});
    shapes.push_back({8, 1});
    for (std::size_t f = 0; f < shapes.size(); ++f) {
        const bool bottomUp = f % 2 == 1;
        // Padding runs 0, 3, 6, 9 as f grows, and odd frames, the bottom-up ones, get 3 or 9.
        const int padding = int(f % 4) * 3;
        const Layer input = RandomFrame(shapes[f].width, shapes[f].height, unsigned(f) + 9u, bottomUp, padding);
        // The big frames take one parameter set each in turn, the small ones all.
        const std::size_t first = f < 100 ? f % settings.size() : 0;
        const std::size_t last = f < 100 ? first + 1 : settings.size();
        for (std::size_t p = first; p < last; ++p) {
            const Settings& s = settings[p];
            Layer expected(shapes[f].width, shapes[f].height);
            {
                // The inner braces end this override before the vector sets are chosen, so two
                // overrides are never alive together.
                EffectTest::ScopedInstructionSet plain("scalar");
                ASSERT_EQ(Key(*host, input, expected, s), kErrNone);
            }
            for (const char* set : EffectTest::kVectorSets) {
                SCOPED_TRACE(testing::Message() << set << ", frame " << f << ", settings " << p);
                EffectTest::ScopedInstructionSet vectors(set);
                // The output takes the opposite row order and one more byte of padding than the
                // input, so the two layers never share a row layout and loads and stores meet
                // different alignments.
                Layer actual(shapes[f].width, shapes[f].height, EffectHost::kFormatBGRA, !bottomUp, padding + 1);
                ASSERT_EQ(Key(*host, input, actual, s), kErrNone);
                ASSERT_TRUE(actual.SamePixels(expected));
            }
        }
    }
    // Every parameter set on every big frame, through the best path only.
    for (int f = 0; f < 100; f += 25)
        for (std::size_t p = 0; p < settings.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "frame " << f << ", settings " << p);
            // Seeds repeat those of the frames above, now top-down and without padding. No
            // instruction set is forced here, and the comparison is with the reference instead of
            // the scalar loops, which ties both to the same bytes.
            const Layer input = RandomFrame(64, 64, unsigned(f) + 9u);
            Layer actual(64, 64);
            ASSERT_EQ(Key(*host, input, actual, settings[p]), kErrNone);
            ExpectSame(actual, EffectTest::KeyReference(input, settings[p]));
        }
    host->GlobalSetdown();
}

// Mostly one colour with scattered green dots: the smoothing's edges are
// few, so the vector paths skip calm stretches beside edges they smooth.
TEST(ChromaCut, SparseEdgesEqualThePlainLoops) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    for (const int spacing : {7, 23, 61}) {
        std::mt19937 scatter{static_cast<unsigned>(spacing)};
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 100 * 12; ++i) {
            // Dots are about one pixel in the given spacing: some 170 of the 1200 for 7, but only
            // about 20 for 61. Both draws are made for each pixel, dot or not.
            const bool dot = scatter() % unsigned(spacing) == 0;
            const auto shade = static_cast<std::uint8_t>(scatter() % 40);
            // A dot has green 250 over red 10, far above each threshold used below. Other pixels
            // have green 70 to 109 under red 160, so they are kept and need no green limiting.
            pixels.insert(pixels.end(), {std::uint8_t(90 + shade), std::uint8_t(dot ? 250 : 70 + shade),
                                         std::uint8_t(dot ? 10 : 160), 255});
        }
        const Layer input = MakeLayer(100, 12, pixels);
        for (const Settings& s : {Settings{Percent(50), Percent(20), 2}, Settings{Percent(50), Percent(20), 3},
                                  Settings{Percent(60), Percent(30), 3, true}}) {
            Layer expected(100, 12);
            {
                EffectTest::ScopedInstructionSet plain("scalar");
                ASSERT_EQ(Key(*host, input, expected, s), kErrNone);
            }
            for (const char* set : EffectTest::kVectorSets) {
                SCOPED_TRACE(testing::Message() << set << ", dots every " << spacing << ", smoothing " << s.smoothing);
                EffectTest::ScopedInstructionSet vectors(set);
                Layer actual(100, 12);
                ASSERT_EQ(Key(*host, input, actual, s), kErrNone);
                ExpectSame(actual, expected);
            }
        }
    }
    host->GlobalSetdown();
}

// Every span between Threshold and Cutoff, each way round, over every
// greenness: the baseline divides by most spans with a multiply-high and by
// the rest in floats, and both must give the plain loops' bytes.
TEST(ChromaCut, EveryRampSpanEqualsThePlainLoops) {
    auto host = EffectTest::ReadyHost("ChromaCut");
    // With red 0, green 0 to 255 gives every greenness the key can meet.
    std::vector<std::uint8_t> pixels;
    for (int j = 0; j < 512; ++j) {
        // Every seventh pixel is transparent; the others take scattered alphas, since the product
        // wraps at 256: j = 8 gives 296 & 255 = 40.
        const int alpha = j % 7 == 0 ? 0 : (j * 37) & 255;
        pixels.insert(pixels.end(), {std::uint8_t(j * 7), std::uint8_t(j), std::uint8_t(j < 256 ? 0 : 90),
                                     std::uint8_t(alpha)});
    }
    const Layer input = MakeLayer(64, 8, pixels);
    std::set<std::pair<int, int>> seen;  // (span, which way round)
    int round = 0;
    for (int t = 0; t <= 100; ++t)
        for (int c = 0; c <= 100; ++c) {
            // The same whole-number division turns percentages into levels, so different pairs can
            // share a span: 30 and 0 give 76 - 0, and 50 and 20 give 127 - 51, both 76.
            const int levelT = 255 * t / 100, levelC = 255 * c / 100;
            // Only the first pair with a given span and direction is rendered, so 50 and 20 are
            // skipped after 30 and 0. The second number is -1, 0 or 1 for threshold below, equal
            // to or above cutoff.
            if (!seen.insert({std::abs(levelT - levelC), levelT < levelC ? -1 : levelT > levelC}).second) continue;
            // round counts only the pairs rendered. Its remainders by 2 and 3 are independent, so
            // any six rounds in a row cover both smoothing choices with and without the mask.
            const Settings s{Percent(t), Percent(c), 1 + round % 2, round % 3 == 2};
            ++round;
            Layer expected(64, 8);
            {
                EffectTest::ScopedInstructionSet plain("scalar");
                ASSERT_EQ(Key(*host, input, expected, s), kErrNone);
            }
            for (const char* set : EffectTest::kVectorSets) {
                SCOPED_TRACE(testing::Message() << set << ", threshold " << t << ", cutoff " << c);
                EffectTest::ScopedInstructionSet vectors(set);
                Layer actual(64, 8);
                ASSERT_EQ(Key(*host, input, actual, s), kErrNone);
                ASSERT_TRUE(actual.SamePixels(expected));
            }
        }
    host->GlobalSetdown();
}

}  // namespace
