// The frames of the exports and the monitor: a still keeps its shape in the
// frame as a movie does, a turned clip is drawn turned, and a movie that
// fills the frame untouched reaches the encoder as its own planes.
#include <gtest/gtest.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "BE/IAction.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "Recipebox/SyntheticMedia.h"
#include "TestMain/TempFolder.h"
#include "Tesk/Testing/StandIns.h"
#include "Tuvex/PixelBuffer.h"
#include "qelcore/utility/UTF.h"

#include "FramePictures.h"

namespace {

constexpr Recipebox::RGB kRed{220, 30, 30}, kGreen{30, 200, 30}, kBlue{30, 30, 220}, kWhite{250, 250, 250},
    kBlack{0, 0, 0};

// A 4:3 photo of four quarters: red, green above; blue, white below.
std::string WriteQuarters(const TestMain::TempFolder& folder) {
    Tuvex::PixelBuffer photo(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const Recipebox::RGB c = y < 150 ? (x < 200 ? kRed : kGreen) : (x < 200 ? kBlue : kWhite);
            photo.SetRaw(x, y, 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
    const std::string path = folder / "quarters.png";
    EXPECT_TRUE(photo.WritePNG(path));
    return path;
}

using RecipeboxTests::At;
using RecipeboxTests::Describe;
using RecipeboxTests::Keep;

class RenderedFrames : public ::testing::Test {
protected:
    // One clip of the media, turned right `quarterTurns` times.
    Recipebox::Picture Render(const BE::MediaDescription& media, int quarterTurns, int width, int height) {
        BE::Testing::ProjectBuilder b;
        b.SetMedia("c", media);
        b.Add("V1: c[0,5)");
        const BE::Ref<BE::IComponentOwner> owner{b.Item("c")};
        for (int i = 0; i < quarterTurns; ++i)
            EXPECT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                        owner->GetComponentChain()->CreateRotateAction(false), false));
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        Recipebox::Picture out;
        engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(0.5), width, height, out);
        return out;
    }

    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"frames"};
};

// A generated clip (the black video Project Assets makes) has no file: it
// draws black, not the colour a clip with a missing file takes from its name.
TEST_F(RenderedFrames, AGeneratedClipIsBlack) {
    BE::MediaDescription black;
    black.name = u"Black Video";
    black.content = BE::ContentType::kSynthetic;
    black.hasAudio = false;
    const Recipebox::Picture generated = Render(black, 0, 64, 36);
    ASSERT_EQ(generated.pixels.size(), 64u * 36u * 3u);
    EXPECT_TRUE(std::all_of(generated.pixels.begin(), generated.pixels.end(), [](std::uint8_t v) { return v == 0; }));
}

TEST_F(RenderedFrames, AStillKeepsItsShapeAndTurnsWithItsClip) {
    const BE::MediaDescription photo = Describe(WriteQuarters(folder));
    // In a 320 x 180 frame the 4:3 photo is 240 x 180 between black bars;
    // turned a quarter it is 135 x 180. The quarters' colours as seen,
    // clockwise from the top left, after each turn to the right.
    const struct {
        int turns;
        int pictureWidth;
        Recipebox::RGB topLeft, topRight, bottomRight, bottomLeft;
    } cases[] = {
        {0, 240, kRed, kGreen, kWhite, kBlue},
        {1, 135, kBlue, kRed, kGreen, kWhite},
        {2, 240, kWhite, kBlue, kRed, kGreen},
        {3, 135, kGreen, kWhite, kBlue, kRed},
        {4, 240, kRed, kGreen, kWhite, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        const Recipebox::Picture frame = Render(photo, c.turns, 320, 180);
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 180);
        Keep(frame, "still-turned-" + std::to_string(c.turns) + ".png");
        const int left = (320 - c.pictureWidth) / 2, right = left + c.pictureWidth;
        EXPECT_EQ(At(frame, left / 2, 90), kBlack);
        EXPECT_EQ(At(frame, (right + 320) / 2, 90), kBlack);
        for (const int y : {1, 178}) {
            EXPECT_NE(At(frame, left + 1, y), kBlack);
            EXPECT_NE(At(frame, right - 2, y), kBlack);
        }
        const int quarterX = c.pictureWidth / 4;
        EXPECT_EQ(At(frame, left + quarterX, 45), c.topLeft);
        EXPECT_EQ(At(frame, right - quarterX, 45), c.topRight);
        EXPECT_EQ(At(frame, right - quarterX, 135), c.bottomRight);
        EXPECT_EQ(At(frame, left + quarterX, 135), c.bottomLeft);
    }
}

TEST_F(RenderedFrames, ATurnedMovieIsItsFramesTurnedAndFittedAgain) {
    // The 4:3 sample clip as it is in a 4:3 frame, and turned right in a 3:4
    // frame: both fill their frames, the second the first turned.
    const BE::MediaDescription clip = Describe(Dravo::Testing::SampleFiles::Get().clip);
    const Recipebox::Picture straight = Render(clip, 0, 240, 180);
    const Recipebox::Picture turned = Render(clip, 1, 180, 240);
    Keep(straight, "movie-straight.png");
    Keep(turned, "movie-turned.png");
    ASSERT_EQ(straight.pixels.size(), turned.pixels.size());
    int different = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 180; ++x) different += !(At(turned, x, y) == At(straight, y, 179 - x));
    EXPECT_EQ(different, 0);
    // Turned in a 16:9 frame it stands between black bars.
    const Recipebox::Picture wide = Render(clip, 1, 320, 180);
    Keep(wide, "movie-turned-wide.png");
    EXPECT_EQ(At(wide, 40, 90), kBlack);
    EXPECT_EQ(At(wide, 280, 90), kBlack);
    EXPECT_NE(At(wide, 160, 90), kBlack);
}

// A 4:2:0 picture in memory of its own.
struct Planes {
    Planes(int w, int h) : width(w), height(h), y(std::size_t(w) * h), u(std::size_t(w / 2) * (h / 2)), v(u.size()) {}
    Recipebox::PlanarFrame Frame() {
        return {width, height, {y.data(), u.data(), v.data()}, {width, width / 2, width / 2}};
    }
    int width, height;
    std::vector<std::uint8_t> y, u, v;
};

// The RGB picture as the MP4 encoder converts it.
Planes Converted(const Recipebox::Picture& rgb) {
    Planes out(rgb.width, rgb.height);
    SwsContext* sws = sws_getContext(rgb.width, rgb.height, AV_PIX_FMT_RGB24, rgb.width, rgb.height,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    const std::uint8_t* source[1] = {rgb.pixels.data()};
    const int stride[1] = {rgb.width * 3};
    Recipebox::PlanarFrame f = out.Frame();
    sws_scale(sws, source, stride, 0, rgb.height, f.planes, f.strides);
    sws_freeContext(sws);
    return out;
}

int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

TEST_F(RenderedFrames, AMovieFillingTheFrameUntouchedIsItsOwnPlanesWithinRoundingOfTheRgbPath) {
    const auto& files = Dravo::Testing::SampleFiles::Get();
    const BE::MediaDescription clip = Describe(files.clip);  // 320 x 240
    BE::Testing::ProjectBuilder b;
    b.SetMedia("c", clip);
    b.Add("V1: c[0,2)");
    Recipebox::SyntheticMediaEngine engine(b.Sequence());
    for (const double seconds : {0.0, 0.5, 1.9}) {
        SCOPED_TRACE(seconds);
        const auto at = qelmediatypes::TickTime::FromSeconds(seconds);
        Planes own(320, 240);
        Recipebox::PlanarFrame frame = own.Frame();
        ASSERT_TRUE(engine.RenderPlanarFrame(at, frame));
        Recipebox::Picture rgb;
        engine.RenderFrame(at, 320, 240, rgb);
        const Planes viaRgb = Converted(rgb);
        // Rounded three times on the way through RGB; colour also clipped
        // where the file's lies just outside what RGB can hold.
        EXPECT_LE(LargestDifference(own.y, viaRgb.y), 2);
        EXPECT_LE(LargestDifference(own.u, viaRgb.u), 4);
        EXPECT_LE(LargestDifference(own.v, viaRgb.v), 4);
    }
}

TEST_F(RenderedFrames, AnythingDrawnOrFittedGoesThroughRgb) {
    const auto& files = Dravo::Testing::SampleFiles::Get();
    const BE::MediaDescription clip = Describe(files.clip);                  // 320 x 240
    const BE::MediaDescription portrait = Describe(files.portrait);          // turned by its file
    const BE::MediaDescription anamorphic = Describe(files.anamorphic);      // 352 x 240, narrow pixels
    const BE::MediaDescription photo = Describe(WriteQuarters(folder));      // a still
    const struct {
        const char* what;
        const BE::MediaDescription& media;
        int width, height;
        int quarterTurns;
        bool filtered;
    } cases[] = {
        {"another size", clip, 640, 480, 0, false},
        {"turned upside down by its clip", clip, 320, 240, 2, false},
        {"turned by its file", portrait, 240, 320, 0, false},
        {"pixels not square", anamorphic, 352, 240, 0, false},
        {"a filter", clip, 320, 240, 0, true},
        {"a still", photo, 400, 300, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BE::Testing::ProjectBuilder b;
        b.SetMedia("c", c.media);
        b.Add("V1: c[0,1)");
        const BE::Ref<BE::IComponentOwner> owner{b.Item("c")};
        for (int i = 0; i < c.quarterTurns; ++i)
            EXPECT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                        owner->GetComponentChain()->CreateRotateAction(false), false));
        if (c.filtered) owner->GetComponentChain()->AddEffect(u"Vibrance");
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        Planes untouched(c.width, c.height);
        Recipebox::PlanarFrame frame = untouched.Frame();
        EXPECT_FALSE(engine.RenderPlanarFrame(qelmediatypes::TickTime::FromSeconds(0.5), frame));
        EXPECT_TRUE(std::all_of(untouched.y.begin(), untouched.y.end(), [](std::uint8_t v) { return v == 0; }));
    }
    // Nothing at the time: a gap is black, drawn.
    BE::Testing::ProjectBuilder b;
    b.SetMedia("c", clip);
    b.Add("V1: c[0,1)");
    Recipebox::SyntheticMediaEngine engine(b.Sequence());
    Planes gap(320, 240);
    Recipebox::PlanarFrame frame = gap.Frame();
    EXPECT_FALSE(engine.RenderPlanarFrame(qelmediatypes::TickTime::FromSeconds(1.5), frame));
}

}  // namespace
