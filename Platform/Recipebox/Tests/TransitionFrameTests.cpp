// Transitions in the frames of the monitor and the exports: a Cross Dissolve
// mixes its two sides, each going on with its own footage past the edit; a
// Gradient Wipe shows the incoming clip first where its image is darkest.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "BE/ISequence.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Recipebox/SyntheticMedia.h"
#include "TestMain/TempFolder.h"
#include "Tesk/Testing/StandIns.h"
#include "Tuvex/PixelBuffer.h"
#include "Varn/GradientWipe.h"
#include "qelcore/utility/UTF.h"

#include "FramePictures.h"

namespace {

using RecipeboxTests::At;
using RecipeboxTests::Describe;
using RecipeboxTests::Keep;

constexpr Recipebox::RGB kWipeBlue{40, 90, 160}, kWipeRed{170, 40, 30};

// A 320 x 180 still of bands from left to right, each of one grey (or of
// the one colour given).
std::string WriteBands(const TestMain::TempFolder& folder, const char* name, std::initializer_list<std::uint32_t> bands) {
    Tuvex::PixelBuffer still(320, 180);
    const int width = 320 / static_cast<int>(bands.size());
    int x0 = 0;
    for (const std::uint32_t colour : bands) {
        for (int y = 0; y < 180; ++y)
            for (int x = x0; x < x0 + width; ++x) still.SetRaw(x, y, 0xFF000000u | colour);
        x0 += width;
    }
    const std::string path = folder / name;
    EXPECT_TRUE(still.WritePNG(path));
    return path;
}

// Within rounding of the mix.
::testing::AssertionResult Shows(Recipebox::RGB seen, Recipebox::RGB clip) {
    const auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    if (near(seen.r, clip.r) && near(seen.g, clip.g) && near(seen.b, clip.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seen " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b)
                                         << " where " << int(clip.r) << "," << int(clip.g) << "," << int(clip.b)
                                         << " was expected";
}

std::uint32_t Packed(Recipebox::RGB c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

// Blue from 0 to 2 s, red from 2 to 5 s, a Gradient Wipe of one second
// centred on the edit (1.5 to 2.5 s) led by black, grey and white bands.
TEST(WipeFrames, TheIncomingClipShowsFirstWhereTheImageIsDarkest) {
    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"wipe-frames"};
    BE::Testing::ProjectBuilder b;
    b.SetMedia("g", Describe(WriteBands(folder, "blue.png", {Packed(kWipeBlue)})));
    b.SetMedia("r", Describe(WriteBands(folder, "red.png", {Packed(kWipeRed)})));
    b.Add("V1: g[0,2) r[2,5)");
    const std::string image = WriteBands(folder, "bands.png", {0x000000u, 0x808080u, 0xFFFFFFu});
    const BE::Ref<BE::ISequence> sequence = b.Sequence();
    const BE::Ref<BE::IClipTrack> track = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTracks().at(0);
    Dravo::SetProject(b.Project());
    ASSERT_TRUE(Dravo::SequenceActions::ApplyTransition(sequence, BE::Ref<BE::ITrack>{track},
                                                        Varn::MakeGradientWipe(qelcore::utility::UTF8to16(image)),
                                                        BE::Testing::Seconds(2), BE::Testing::Seconds(1), 0.5f, false,
                                                        true, true));

    const struct {
        double seconds;
        Recipebox::RGB black, grey, white;  // the clip showing in each band
    } cases[] = {
        {1.0, kWipeBlue, kWipeBlue, kWipeBlue},  // before the wipe
        {1.75, kWipeRed, kWipeBlue, kWipeBlue},  // a quarter through: the dark band has turned
        {2.25, kWipeRed, kWipeRed, kWipeBlue},   // three quarters: the grey one too
        {3.0, kWipeRed, kWipeRed, kWipeRed},     // after it
    };
    Recipebox::SyntheticMediaEngine engine(sequence);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Recipebox::Picture frame;
        engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(c.seconds), 320, 180, frame);
        ASSERT_EQ(frame.width, 320);
        Keep(frame, "wipe-" + std::to_string(int(c.seconds * 100)) + ".png");
        EXPECT_TRUE(Shows(At(frame, 50, 90), c.black));
        EXPECT_TRUE(Shows(At(frame, 160, 90), c.grey));
        EXPECT_TRUE(Shows(At(frame, 270, 90), c.white));
    }
    // Mid-wipe the frame is drawn, not passed through from one clip's file.
    std::uint8_t y[320 * 180], u[160 * 90], v[160 * 90];
    Recipebox::PlanarFrame planes{320, 180, {y, u, v}, {320, 160, 160}};
    EXPECT_FALSE(engine.RenderPlanarFrame(qelmediatypes::TickTime::FromSeconds(2.0), planes));
    Dravo::SetProject({});
}

// The clip's colour mixed with another's as a dissolve mixes them.
Recipebox::RGB Mix(Recipebox::RGB from, Recipebox::RGB to, double progress) {
    const auto at = [&](int a, int b) { return std::uint8_t(a + (b - a) * progress + 0.5); };
    return {at(from.r, to.r), at(from.g, to.g), at(from.b, to.b)};
}

// Blue from 0 to 2 s and red from 2 to 5 s, with Cross Dissolves of one
// second from black at the start, on the edit (centred) and to black at
// the end.
TEST(DissolveFrames, MixTheTwoSidesEvenlyOverTheTransitionAndFromOrToBlackAtTheMoviesEnds) {
    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"dissolve-frames"};
    BE::Testing::ProjectBuilder b;
    b.SetMedia("g", Describe(WriteBands(folder, "blue.png", {Packed(kWipeBlue)})));
    b.SetMedia("r", Describe(WriteBands(folder, "red.png", {Packed(kWipeRed)})));
    b.Add("V1: g[0,2) r[2,5) {|g 1 1} {g|r 1 0.5} {r| 1 0}");
    const Recipebox::RGB black{0, 0, 0};
    const struct {
        double seconds;
        Recipebox::RGB seen;
    } cases[] = {
        {0.0, black},
        {0.5, Mix(black, kWipeBlue, 0.5)},
        {1.2, kWipeBlue},
        {1.75, Mix(kWipeBlue, kWipeRed, 0.25)},
        {2.0, Mix(kWipeBlue, kWipeRed, 0.5)},  // the middle frame: half of each
        {2.25, Mix(kWipeBlue, kWipeRed, 0.75)},
        {3.0, kWipeRed},
        {4.5, Mix(kWipeRed, black, 0.5)},
    };
    Recipebox::SyntheticMediaEngine engine(b.Sequence());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Recipebox::Picture frame;
        engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(c.seconds), 320, 180, frame);
        ASSERT_EQ(frame.width, 320);
        Keep(frame, "dissolve-" + std::to_string(int(c.seconds * 100)) + ".png");
        for (const int x : {10, 160, 310}) EXPECT_TRUE(Shows(At(frame, x, 90), c.seen)) << x;
    }
}

// A clip cut in two with a dissolve on the cut: each side goes on past the
// edit with its own footage (its handle), so the two sides show the same
// frame and the dissolve changes nothing; held at their edge frames, the
// moving pattern would show twice.
TEST(DissolveFrames, EachSideGoesOnWithItsOwnFootagePastTheEdit) {
    Tesk::Testing::StandInScope scope;
    const BE::MediaDescription footage = Describe(Dravo::Testing::SampleFiles::Get().clip);
    const auto frames = [&](const char* text) {
        BE::Testing::ProjectBuilder b;
        b.SetMedia("a", footage);
        b.SetMedia("b", footage);
        b.Add(text);
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        std::vector<Recipebox::Picture> pictures;
        for (const double seconds : {0.8, 0.9, 1.1, 1.2}) {
            pictures.emplace_back();
            engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(seconds), 160, 120, pictures.back());
        }
        return pictures;
    };
    const auto plain = frames("V1: a[0,1) b[1,2)");
    const auto dissolved = frames("V1: a[0,1) b[1,2) {a|b 0.5 0.5}");
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(plain[i].pixels == dissolved[i].pixels);
    }
}

}  // namespace
