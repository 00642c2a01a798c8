// Titles in the frames of the monitor and the exports: the title's text in
// its colour over the clips below it, its background letting them show as
// far as it is transparent, black where no clip lies below; a freeze-frame
// title over the picture below held at its first frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/ITitleFreezeFrame.h"
#include "BE/IVideoClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Recipebox/SyntheticMedia.h"
#include "TestMain/TempFolder.h"
#include "Tesk/Testing/StandIns.h"
#include "Tuvex/PixelBuffer.h"
#include "qelcore/classref/Unknown.h"

#include "FramePictures.h"

namespace {

using RecipeboxTests::At;
using RecipeboxTests::Describe;
using RecipeboxTests::Keep;

constexpr Recipebox::RGB kGroundBlue{40, 90, 160}, kGroundRed{170, 40, 30}, kNoClip{0, 0, 0},
    kTextYellow{255, 220, 0};

class TestTitleSource final
    : public qelcore::classref::UnknownImpl<BE::IMediaSource, BE::ITitleSource, BE::ITitleText, BE::ITitleFreezeFrame> {
public:
    TestTitleSource(std::u16string text, std::uint32_t color, std::uint32_t background, bool freeze)
        : mText(std::move(text)), mColor(color), mBackground(background), mFreeze(freeze) {}
    BE::PlatformString GetPath() const override { return {}; }
    BE::PlatformString GetText() const override { return mText; }
    std::uint32_t GetTextColor() const override { return mColor; }
    std::uint32_t GetBackgroundColor() const override { return mBackground; }
    bool HoldsFreezeFrame() const override { return mFreeze; }

private:
    std::u16string mText;
    std::uint32_t mColor;
    std::uint32_t mBackground;
    bool mFreeze;
};

BE::MediaDescription TitleMediaOf(std::uint32_t background, bool freeze = false) {
    BE::MediaDescription d;
    d.name = u"T";
    d.content = BE::ContentType::kTitle;
    d.hasAudio = false;
    // Full blocks: the middle of the frame is inside a glyph, whole pixels
    // of the text's colour.
    d.source =
        BE::Ref<>(qelcore::classref::MakeRef<TestTitleSource>(u"\u2588\u2588\u2588", 0xFFFFDC00u, background, freeze));
    return d;
}

// A still of one colour, 320 x 180 as the frame.
std::string WriteGround(const TestMain::TempFolder& folder, Recipebox::RGB colour, const char* name) {
    Tuvex::PixelBuffer photo(320, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            photo.SetRaw(x, y, 0xFF000000u | std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b);
    const std::string path = folder / name;
    EXPECT_TRUE(photo.WritePNG(path));
    return path;
}

std::string WriteBlueGround(const TestMain::TempFolder& folder) { return WriteGround(folder, kGroundBlue, "ground.png"); }

TEST(TitleFrames, ATitleShowsItsTextOverTheClipsBelowIt) {
    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"title-frames"};
    const BE::MediaDescription ground = Describe(WriteBlueGround(folder));
    // The corner lies outside the text; the middle inside its middle block.
    const struct {
        const char* what;
        const char* text;
        std::uint32_t background;
        Recipebox::RGB corner;
    } cases[] = {
        {"transparent over a clip", "V1: g[0,5)\nV2: t[0,5)", 0x00000000u, kGroundBlue},
        {"half-covering background over a clip", "V1: g[0,5)\nV2: t[0,5)", 0x80000000u, {20, 45, 80}},
        {"over nothing", "V2: t[0,5)", 0x00000000u, kNoClip},
        {"opaque background over a clip", "V1: g[0,5)\nV2: t[0,5)", 0xFF102030u, {16, 32, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BE::Testing::ProjectBuilder b;
        b.SetMedia("g", ground);
        b.SetMedia("t", TitleMediaOf(c.background));
        b.Add(c.text);
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        Recipebox::Picture frame;
        engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(0.5), 320, 180, frame);
        ASSERT_EQ(frame.width, 320);
        Keep(frame, std::string("title-") + std::to_string(&c - cases) + ".png");
        const Recipebox::RGB corner = At(frame, 10, 10);
        EXPECT_NEAR(corner.r, c.corner.r, 1);
        EXPECT_NEAR(corner.g, c.corner.g, 1);
        EXPECT_NEAR(corner.b, c.corner.b, 1);
        EXPECT_EQ(At(frame, 160, 90), kTextYellow);
    }
}

TEST(TitleFrames, ATitleUnderAClipIsHiddenByIt) {
    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"title-under"};
    BE::Testing::ProjectBuilder b;
    b.SetMedia("g", Describe(WriteBlueGround(folder)));
    b.SetMedia("t", TitleMediaOf(0));
    b.Add("V1: t[0,5)\nV2: g[0,5)");
    Recipebox::SyntheticMediaEngine engine(b.Sequence());
    Recipebox::Picture frame;
    engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(0.5), 320, 180, frame);
    EXPECT_EQ(At(frame, 160, 90), kGroundBlue);
}

// Blue until 2 s, red after; the title from 1 s on. Held, the picture
// under the title stays blue after 2 s; not held, it turns red.
TEST(TitleFrames, AFreezeFrameTitleHoldsThePictureBelowAtItsFirstFrame) {
    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"title-freeze"};
    const BE::MediaDescription blue = Describe(WriteBlueGround(folder));
    const BE::MediaDescription red = Describe(WriteGround(folder, kGroundRed, "red.png"));
    const struct {
        bool freeze;
        double seconds;
        Recipebox::RGB corner;
    } cases[] = {
        {true, 1.0, kGroundBlue}, {true, 3.0, kGroundBlue}, {false, 3.0, kGroundRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.freeze ? "held" : "not held") + " at " + std::to_string(c.seconds));
        BE::Testing::ProjectBuilder b;
        b.SetMedia("g", blue);
        b.SetMedia("r", red);
        b.SetMedia("t", TitleMediaOf(0x00000000u, c.freeze));
        b.Add("V1: g[0,2) r[2,5)\nV2: t[1,5)");
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        Recipebox::Picture frame;
        engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(c.seconds), 320, 180, frame);
        ASSERT_EQ(frame.width, 320);
        const Recipebox::RGB corner = At(frame, 10, 10);
        EXPECT_NEAR(corner.r, c.corner.r, 1);
        EXPECT_NEAR(corner.g, c.corner.g, 1);
        EXPECT_NEAR(corner.b, c.corner.b, 1);
        EXPECT_EQ(At(frame, 160, 90), kTextYellow);
    }
}

}  // namespace
