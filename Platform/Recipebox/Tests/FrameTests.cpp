// The frames of the exports and the monitor: a still keeps its shape in the
// frame as a movie does, and a turned clip is drawn turned.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
