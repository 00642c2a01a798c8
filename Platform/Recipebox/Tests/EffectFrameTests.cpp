// The platform's effects in the frames of the monitor and the exports: each
// changes the clip where it applies and leaves it elsewhere, its parameters
// (and their keyframes) change the result, keys show the tracks below and a
// track matte shows the clip through another track's picture; a clip's fades
// (its opacity) take it from and to what lies below it, black where nothing
// does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectsMaskActions.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SampleMedia.h"
#include "DravoMedia/Testing/IndependentDecode.h"
#include "Kasp/BatchOperation.h"
#include "Recipebox/PresetCompiler.h"
#include "Recipebox/PresetLoader.h"
#include "Recipebox/SyntheticMedia.h"
#include "Recipebox/Testing/RecipeboxTesting.h"
#include "TestMain/TempFolder.h"
#include "Tesk/CompileResult.h"
#include "Tesk/Fades.h"
#include "Tesk/Testing/StandIns.h"
#include "Tuvex/PixelBuffer.h"
#include "qelcore/utility/UTF.h"

#include "FramePictures.h"

namespace RecipeboxTests {
namespace {

using Recipebox::RGB;

constexpr int kWidth = 320, kHeight = 180;
constexpr RGB kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kGrey{128, 128, 128},
    kBlue{30, 30, 220};

// The test card, 16:9 so it fills the frame: black and white (an edge at
// x 40), red above green, grey, blue, in four columns 80 wide.
RGB CardAt(int x, int y) {
    if (x < 80) return x < 40 ? kBlack : kWhite;
    if (x < 160) return y < 90 ? kRed : kGreen;
    return x < 240 ? kGrey : kBlue;
}

// A matte: white on the left half, black on the right.
RGB MatteAt(int x, int) { return x < kWidth / 2 ? kWhite : kBlack; }

std::string WriteStill(const TestMain::TempFolder& folder, const std::string& name, int width, int height,
                       RGB (*colour)(int, int)) {
    Tuvex::PixelBuffer still(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const RGB c = colour(x, y);
            still.SetRaw(x, y, 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
    const std::string path = folder / name;
    EXPECT_TRUE(still.WritePNG(path));
    return path;
}
std::string WriteStill(const TestMain::TempFolder& folder, const std::string& name, RGB (*colour)(int, int)) {
    return WriteStill(folder, name, kWidth, kHeight, colour);
}

bool Near(RGB a, RGB b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

using Params = std::map<std::u16string, float>;

// Puts an effect with parameter values on a clip, as a saved effect dropped on it does.
void AddEffectTo(BE::Testing::ProjectBuilder& b, const BE::Ref<BE::ITrackItem>& item, const std::u16string& matchName,
                 const Params& params) {
    std::vector<BE::IFilterPreset::Param> values;
    for (const auto& [name, value] : params) values.push_back({name, value, {}});
    const auto preset =
        BE::FilterPresetFactory::CreatePreset(u"p", matchName, matchName, BE::kMediaType_Video, std::move(values));
    const BE::Ref<BE::IComponentOwner> owner{item};
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                owner->GetComponentChain()->CreateApplyPresetAction(preset), false));
}
void AddEffect(BE::Testing::ProjectBuilder& b, const std::string& clip, const std::u16string& matchName,
               const Params& params) {
    AddEffectTo(b, b.Item(clip), matchName, params);
}

// The clip's Motion scaled (percent) for its whole length.
void SetScale(BE::Testing::ProjectBuilder& b, const std::string& clip, float scale) {
    const BE::Ref<BE::IComponentOwner> owner{b.Item(clip)};
    ASSERT_TRUE(owner);
    const auto param = owner->GetComponentChain()->GetComponents().front()->FindParam(u"Scale");
    ASSERT_TRUE(param);
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                param->CreateSetKeyframesAction({{qelmediatypes::kTime_Zero, scale}}),
                                                false));
}

class EffectFrames : public ::testing::Test {
protected:
    Recipebox::Picture Render(BE::Testing::ProjectBuilder& b, double seconds = 0.5) {
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        Recipebox::Picture out;
        engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(seconds), kWidth, kHeight, out);
        EXPECT_EQ(out.width, kWidth);
        return out;
    }
    // The card as one clip with one effect.
    Recipebox::Picture CardWith(const std::u16string& matchName, const Params& params) {
        BE::Testing::ProjectBuilder b;
        b.SetMedia("card", card);
        b.Add("V1: card[0,5)");
        if (!matchName.empty()) AddEffect(b, "card", matchName, params);
        return Render(b);
    }

    Tesk::Testing::StandInScope scope;
    TestMain::TempFolder folder{"effect-frames"};
    BE::MediaDescription card = Describe(WriteStill(folder, "card.png", CardAt));
};

TEST_F(EffectFrames, EachEffectChangesTheClipWhereItAppliesAndNowhereElse) {
    const Recipebox::Picture plain = CardWith(u"", {});
    struct Point {
        int x, y;
    };
    const struct {
        const char* name;
        std::u16string effect;
        Params params;
        Point changed, kept;
    } cases[] = {
        {"gaussian-blur", u"Gaussian Blur", {{u"Blurriness", 60}}, {38, 45}, {200, 45}},
        {"fast-blur", u"Fast Blur", {{u"Blurriness", 60}}, {38, 45}, {200, 45}},
        {"brightness", u"Brightness & Contrast", {{u"Brightness", 40}}, {200, 45}, {60, 45}},
        {"saturation", u"Saturation", {{u"Saturation", -100}}, {120, 45}, {200, 45}},
        {"hue", u"Hue Saturation", {{u"Hue", 120}}, {120, 45}, {200, 45}},
        {"temperature", u"Temperature & Tint", {{u"Temperature", 60}}, {60, 45}, {20, 45}},
        {"tint", u"Temperature & Tint", {{u"Tint", 60}}, {200, 45}, {20, 45}},
        {"crimson-mono", u"Crimson Mono", {}, {120, 135}, {120, 45}},
        // Its tuner with the greens' saturation back: the blues go grey, the greens stay.
        {"crimson-mono-greens", u"Crimson Mono", {{u"Greens Saturation", 0}}, {300, 45}, {120, 135}},
        {"exposure", u"Exposure", {{u"Exposure", 50}}, {200, 45}, {20, 45}},
        {"lens-distortion", u"Lens Distortion", {{u"Curvature", -60}}, {20, 90}, {190, 85}},
        {"sharpen", u"Sharpen", {{u"Sharpen Amount", 60}}, {160, 45}, {200, 45}},
        {"extract", u"Extract", {}, {200, 45}, {20, 45}},
        // The system's own, through the effect host.
        {"vibrance", u"QNDR Vibrance", {{u"Vibrance", -100}}, {120, 45}, {200, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Recipebox::Picture frame = CardWith(c.effect, c.params);
        Keep(frame, "effect-" + std::string(c.name) + ".png");
        const RGB before = At(plain, c.changed.x, c.changed.y), after = At(frame, c.changed.x, c.changed.y);
        EXPECT_FALSE(Near(after, before, 8)) << int(after.r) << "," << int(after.g) << "," << int(after.b);
        const RGB kept = At(frame, c.kept.x, c.kept.y);
        EXPECT_TRUE(Near(kept, At(plain, c.kept.x, c.kept.y), 2))
            << int(kept.r) << "," << int(kept.g) << "," << int(kept.b);
    }
    // An effect the platform does not have draws the clip as it is.
    EXPECT_EQ(CardWith(u"No Such Effect", {{u"Amount", 50}}).pixels, plain.pixels);
    // So does one whose parameters leave the picture as it is.
    EXPECT_EQ(CardWith(u"Brightness & Contrast", {}).pixels, plain.pixels);
}

// Shake Reduction steadies moving footage against the frame before: the
// clip's first frame is as it was, the ones after it are moved.
TEST_F(EffectFrames, ShakeReductionMovesTheFramesAfterTheFirst) {
    Dravo::Media::SampleClipOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 12;
    options.withAudio = false;
    ASSERT_TRUE(Dravo::Media::WriteSampleClip(folder / "moving.mp4", options));
    const auto frames = [&](bool steadied) {
        BE::Testing::ProjectBuilder b;
        b.SetMedia("moving", Describe(folder / "moving.mp4"));
        b.Add("V1: moving[0,0.4)");
        if (steadied) AddEffect(b, "moving", u"Shake Reduction", {});
        // One engine, as playback and the export render frame after frame.
        Recipebox::SyntheticMediaEngine engine(b.Sequence());
        std::vector<Recipebox::Picture> pictures(4);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            engine.RenderFrame(qelmediatypes::TickTime::FromSeconds(double(i) / 30.0), kWidth, kHeight, pictures[i]);
        return pictures;
    };
    const std::vector<Recipebox::Picture> plain = frames(false), steadied = frames(true);
    Keep(steadied.back(), "effect-shake-reduction.png");
    // Samples that changed by more than the filter's own colour round trip.
    const auto moved = [](const Recipebox::Picture& a, const Recipebox::Picture& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
            n += std::abs(int(a.pixels[i]) - int(b.pixels[i])) > 24 ? 1 : 0;
        return n;
    };
    const std::size_t samples = plain.front().pixels.size();
    EXPECT_LT(moved(plain.front(), steadied.front()), samples / 100) << "the first frame has nothing to be steadied against";
    std::size_t most = 0;
    for (std::size_t i = 1; i < plain.size(); ++i) most = std::max(most, moved(plain[i], steadied[i]));
    EXPECT_GT(most, samples / 100) << "no frame after the first was steadied";
}

TEST_F(EffectFrames, ParametersAndTheirKeyframesChangeTheResult) {
    const auto edge = [](const Recipebox::Picture& p) { return At(p, 38, 45).r; };
    const int slight = edge(CardWith(u"Gaussian Blur", {{u"Blurriness", 15}}));
    const int strong = edge(CardWith(u"Gaussian Blur", {{u"Blurriness", 90}}));
    EXPECT_LT(slight, strong) << "a blurrier edge takes more of the white beside it";
    EXPECT_GT(slight, 0);

    // Blurriness from 0 at the clip's start to 90 at 4 s.
    BE::Testing::ProjectBuilder b;
    b.SetMedia("card", card);
    b.Add("V1: card[0,5)");
    AddEffect(b, "card", u"Gaussian Blur", {{u"Blurriness", 0}});
    const BE::Ref<BE::IComponentOwner> owner{b.Item("card")};
    const auto components = owner->GetComponentChain()->GetComponents();
    const BE::Ref<BE::IComponentParam> blurriness = components.back()->FindParam(u"Blurriness");
    ASSERT_TRUE(blurriness);
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(
        BE::Ref<BE::IExecutor>{b.Sequence()},
        blurriness->CreateSetKeyframesAction(
            {{qelmediatypes::kTime_Zero, 0.0f}, {qelmediatypes::TickTime::FromSeconds(4), 90.0f}}),
        false));
    const auto early = Render(b, 0.0), late = Render(b, 4.0);
    Keep(late, "effect-keyframed-late.png");
    EXPECT_EQ(edge(early), 0);
    EXPECT_GT(edge(late), 20);
}

TEST_F(EffectFrames, KeysShowTheTrackBelowWhereTheyKeyOut) {
    // Under the card lies a clip without a readable file: a flat colour.
    const struct {
        const char* name;
        std::u16string effect;
        Params params;
        int keyedX, keyedY, keptX, keptY;
        bool greyKept;  // the green-screen key's ramp reaches into the greys
    } cases[] = {
        {"luma-key", u"Luma Key", {{u"Threshold", 20}}, 20, 45, 60, 45, true},
        {"zentrix-key", u"Zentrix Key", {{u"Key Color", float(0x00FF00)}, {u"Similarity", 20}}, 120, 135, 120, 45, true},
        // The system's own, through the effect host.
        {"green-screen-key", u"QNDR Legacy Key GreenScreen", {{u"Threshold", 50}, {u"Cutoff", 20}}, 120, 135, 120, 45,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BE::Testing::ProjectBuilder b;
        b.SetMedia("card", card);
        b.Add("V1: under[0,5)\nV2: card[0,5)");
        AddEffect(b, "card", c.effect, c.params);
        const Recipebox::Picture frame = Render(b);
        Keep(frame, "key-" + std::string(c.name) + ".png");
        const RGB under = Recipebox::FlatColourForName(u"under");
        EXPECT_TRUE(Near(At(frame, c.keyedX, c.keyedY), under, 3));
        EXPECT_TRUE(Near(At(frame, c.keptX, c.keptY), CardAt(c.keptX, c.keptY), 3));
        if (c.greyKept) { EXPECT_TRUE(Near(At(frame, 200, 45), kGrey, 3)); }
    }
}

TEST_F(EffectFrames, ATrackMatteShowsTheClipThroughTheMatteAndHidesIt) {
    const BE::MediaDescription matte = Describe(WriteStill(folder, "matte.png", MatteAt));
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reversed" : "straight");
        BE::Testing::ProjectBuilder b;
        b.SetMedia("card", card);
        b.SetMedia("matte", matte);
        b.Add("V1: under[0,5)\nV2: card[0,5)\nV3: matte[0,5)");
        AddEffect(b, "card", u"Track Matte Key", {{u"Matte", 3}, {u"Composite Using", 1}, {u"Reverse", reverse}});
        const Recipebox::Picture frame = Render(b);
        Keep(frame, std::string("track-matte-") + (reverse ? "reversed" : "straight") + ".png");
        const RGB under = Recipebox::FlatColourForName(u"under");
        // The card's white and grey where the matte lets it show, else the clip below;
        // never the matte's own white or black.
        const RGB left = At(frame, 60, 45), right = At(frame, 200, 45);
        EXPECT_TRUE(Near(left, reverse ? under : kWhite, 3));
        EXPECT_TRUE(Near(right, reverse ? kGrey : under, 3));
    }
    // A matte track with nothing on it: nothing of the clip shows.
    BE::Testing::ProjectBuilder b;
    b.SetMedia("card", card);
    b.Add("V1: under[0,5)\nV2: card[0,5)");
    AddEffect(b, "card", u"Track Matte Key", {{u"Matte", 3}});
    EXPECT_TRUE(Near(At(Render(b), 60, 45), Recipebox::FlatColourForName(u"under"), 3));
}

TEST_F(EffectFrames, AnEffectsMaskLetsTheClipUnderItShow) {
    BE::Testing::ProjectBuilder b;
    b.SetMedia("card", card);
    b.Add("V1: card[0,5)");
    ASSERT_TRUE(Dravo::EffectsMask::ApplyEffectsMask(b.Sequence(), b.Item("card")));
    const Recipebox::Picture frame = Render(b);
    Keep(frame, "effects-mask.png");
    for (const int x : {20, 60, 120, 200, 280}) EXPECT_TRUE(Near(At(frame, x, 45), CardAt(x, 45), 2)) << x;
}

// The clip under an effects mask takes its effects inside the mask's
// rectangle only: the middle of the frame for a mask whose rectangle was
// never moved, else the edges its parameters give. The Effects panel's
// Effect Mask dropped on the clip itself bounds them the same way.
TEST_F(EffectFrames, AnEffectUnderAnEffectsMaskChangesTheClipInsideItsRectangleOnly) {
    const struct {
        const char* what;
        bool ownMask;
        bool moved;
    } cases[] = {{"middle", false, false}, {"right half", false, true}, {"the clip's own mask", true, false}};
    for (const auto& [what, ownMask, moved] : cases) {
        SCOPED_TRACE(what);
        BE::Testing::ProjectBuilder b;
        b.SetMedia("card", card);
        b.Add("V1: card[0,5)");
        if (!ownMask) {
            ASSERT_TRUE(Dravo::EffectsMask::ApplyEffectsMask(b.Sequence(), b.Item("card")));
        }
        AddEffect(b, "card", u"Brightness & Contrast", {{u"Brightness", 60}});
        if (ownMask) AddEffect(b, "card", u"QNDR Effect Masking", {});
        if (moved) {
            const auto mask = b.Track(BE::kMediaType_Video, 1)->GetTrackItem(BE::kTrackItemType_Clip, BE::TickTime(0));
            AddEffectTo(b, mask, u"QNDR Effect Masking", {{u"Left", 50}, {u"Top", 0}, {u"Right", 100}, {u"Bottom", 100}});
        }
        const Recipebox::Picture frame = Render(b);
        Keep(frame, std::string("effects-mask-") + (ownMask ? "own" : moved ? "right-half" : "middle") + ".png");
        const auto brighter = [&](int x, int y) {
            const RGB got = At(frame, x, y), was = CardAt(x, y);
            return got.r + got.g + got.b > was.r + was.g + was.b + 60;
        };
        // Grey at (200, 100) lies inside both rectangles, green at (100, 120) only in the middle one.
        EXPECT_TRUE(brighter(200, 100));
        EXPECT_EQ(brighter(100, 120), !moved);
        // Outside: unchanged.
        for (const auto& [x, y] : {std::pair{60, 100}, std::pair{200, 20}, std::pair{100, 170}})
            if (!(moved && x >= 160)) {
                EXPECT_TRUE(Near(At(frame, x, y), CardAt(x, y), 2)) << x << "," << y;
            }
    }
}

// An adjustment layer on 'Video 2' from 1 s to 3 s with a brightness
// effect; a clip on 'Video 3' from 2.5 s covers it.
class AdjustmentLayerFrames : public EffectFrames {
protected:
    void SetUp() override {
        b.SetMedia("card", card);
        b.SetMedia("top", card);
        b.Add("V1: card[0,4)\nV2: layer[1,3)\nV3: top[2.5,3)");
        b.Master("layer")->SetFlags({.adjustmentLayer = true});
        AddEffect(b, "layer", u"Brightness & Contrast", {{u"Brightness", 40}});
    }
    BE::Testing::ProjectBuilder b;
};

TEST_F(AdjustmentLayerFrames, ChangeTheClipsUnderItWhileItLiesOverThemAndDrawNothingOfItsOwn) {
    const struct {
        const char* what;
        double seconds;
        bool brighter;
    } cases[] = {
        {"before the layer", 0.5, false},
        {"under the layer", 1.5, true},
        {"a clip over the layer", 2.7, false},
        {"after the layer", 3.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Recipebox::Picture frame = Render(b, c.seconds);
        Keep(frame, std::string("adjustment-layer-") + std::to_string(int(c.seconds * 10)) + ".png");
        // The grey column, and the black one brightness lifts too.
        for (const int x : {20, 200}) {
            const RGB at = At(frame, x, 45), card = CardAt(x, 45);
            if (c.brighter)
                EXPECT_GT(at.g, card.g + 20) << x << ": " << int(at.g);
            else
                EXPECT_TRUE(Near(at, card, 2)) << x << ": " << int(at.r) << "," << int(at.g) << "," << int(at.b);
        }
    }
    // Without effects a layer leaves the clips as they are.
    const BE::Ref<BE::IComponentOwner> owner{b.Item("layer")};
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                owner->GetComponentChain()->CreateClearEffectsAction(), false));
    const Recipebox::Picture plain = Render(b, 1.5);
    EXPECT_TRUE(Near(At(plain, 200, 45), kGrey, 2));
}

// A graphic over the card, at half size, its centre keyframed from the
// left quarter of the frame to the right quarter over four seconds: it
// covers the card where it is and the card shows everywhere else.
TEST_F(EffectFrames, KeyframedMotionMovesAClipOverTheTrackBelow) {
    BE::Testing::ProjectBuilder b;
    b.SetMedia("card", card);
    b.Add("V1: card[0,5)\nV2: badge[0,5)");
    const BE::Ref<BE::IComponentOwner> owner{b.Item("badge")};
    const auto motion = owner->GetComponentChain()->GetComponents().front();
    const auto set = [&](const char16_t* name, std::vector<BE::Keyframe> keyframes) {
        const BE::Ref<BE::IComponentParam> param = motion->FindParam(name);
        ASSERT_TRUE(param) << qelcore::utility::UTF16to8(name);
        ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(BE::Ref<BE::IExecutor>{b.Sequence()},
                                                    param->CreateSetKeyframesAction(std::move(keyframes)), false));
    };
    set(u"Scale", {{qelmediatypes::kTime_Zero, 50.0f}});
    set(u"Position X", {{qelmediatypes::kTime_Zero, 25.0f}, {qelmediatypes::TickTime::FromSeconds(4), 75.0f}});
    const RGB badge = Recipebox::FlatColourForName(u"badge");
    const auto early = Render(b, 0.0), late = Render(b, 4.0);
    Keep(early, "motion-early.png");
    Keep(late, "motion-late.png");
    // The badge spans x 0-160 and y 45-135 first, then x 160-320.
    const struct {
        int x, y;
        bool early, late;  // the badge there
    } points[] = {{60, 90, true, false}, {260, 90, false, true}, {60, 20, false, false}, {260, 160, false, false}};
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_TRUE(Near(At(early, p.x, p.y), p.early ? badge : CardAt(p.x, p.y), 3));
        EXPECT_TRUE(Near(At(late, p.x, p.y), p.late ? badge : CardAt(p.x, p.y), 3));
    }
    // Halfway it is centred.
    EXPECT_TRUE(Near(At(Render(b, 2.0), 160, 90), badge, 3));
    // Left where it is, full size, it hides the card as before.
    set(u"Scale", {});
    set(u"Position X", {});
    EXPECT_TRUE(Near(At(Render(b, 0.0), 260, 160), badge, 3));
}

// The card faded in and out as the clip pop-up's Fade In and Fade Out fade
// it (one second each), and a badge over it on 'Video 2' faded the same way:
// the card comes from black and goes back to it; the badge from and to the
// card under it.
TEST_F(EffectFrames, FadesTakeAClipFromAndToWhatLiesBelowItOrBlack) {
    BE::Testing::ProjectBuilder b;
    b.SetMedia("card", card);
    b.Add("V1: card[0,5)\nV2: badge[1,4)");
    Dravo::SetProject(b.Project());
    const auto selection = b.Sequence()->GetCurrentSelection();
    selection->Add(b.Item("card"));
    selection->Add(b.Item("badge"));
    ASSERT_TRUE(Tesk::ApplyFade(b.Sequence(), selection, true, true, true, false, {}));
    ASSERT_TRUE(Tesk::ApplyFade(b.Sequence(), selection, false, true, true, false, {}));
    const RGB badge = Recipebox::FlatColourForName(u"badge");
    const auto mix = [](RGB from, RGB to, double amount) {
        const auto at = [&](int a, int z) { return std::uint8_t(a + (z - a) * amount + 0.5); };
        return RGB{at(from.r, to.r), at(from.g, to.g), at(from.b, to.b)};
    };
    const RGB card = CardAt(200, 45);  // where the badge covers it
    const struct {
        double seconds;
        RGB seen;
    } cases[] = {
        {0.0, kBlack},                      // the first frame after Fade In is black
        {0.5, mix(kBlack, card, 0.5)},
        {1.0, card},                        // the badge starts from the card
        {1.5, mix(card, badge, 0.5)},
        {2.5, badge},
        {3.5, mix(badge, card, 0.5)},
        {4.5, mix(card, kBlack, 0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto frame = Render(b, c.seconds);
        Keep(frame, "fade-" + std::to_string(int(c.seconds * 10)) + ".png");
        EXPECT_TRUE(Near(At(frame, 200, 45), c.seen, 2));
    }
    Dravo::SetProject({});
}

// The card on 'Video 2' at half size about the centre (x 80-240, y 45-135:
// its red at x 120-160 above y 90, green below it, grey at x 160-200),
// keyed or matted, over a flat colour: the key or matte applies to the
// moved picture, and the flat colour shows where the key takes the card
// away as well as all around it.
TEST_F(EffectFrames, AKeyedOrMattedClipMovedByItsMotionShowsTheTrackBelowThroughIt) {
    const BE::MediaDescription matte = Describe(WriteStill(folder, "matte.png", MatteAt));
    struct Point {
        int x, y;
        bool card;  // else the flat colour below shows
    };
    const struct {
        const char* name;
        const char* tracks;
        std::u16string effect;
        Params params;
        std::vector<Point> points;
    } cases[] = {
        {"zentrix-key", "V1: under[0,5)\nV2: card[0,5)", u"Zentrix Key",
         {{u"Key Color", float(0x00FF00)}, {u"Similarity", 20}},
         {{140, 112, false}, {140, 60, true}, {180, 60, true}, {20, 20, false}, {60, 112, false}}},
        // The system's own, through the effect host.
        {"green-screen-key", "V1: under[0,5)\nV2: card[0,5)", u"QNDR Legacy Key GreenScreen",
         {{u"Threshold", 50}, {u"Cutoff", 20}},
         {{140, 112, false}, {140, 60, true}, {20, 20, false}, {60, 112, false}}},
        // The matte (white on the left half) stays where it is: the moved
        // card shows only left of x 160, nothing of it beside the moved picture.
        {"track-matte", "V1: under[0,5)\nV2: card[0,5)\nV3: matte[0,5)", u"Track Matte Key",
         {{u"Matte", 3}, {u"Composite Using", 1}},
         {{140, 60, true}, {140, 112, true}, {180, 60, false}, {60, 60, false}, {20, 20, false}}},
    };
    const RGB under = Recipebox::FlatColourForName(u"under");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BE::Testing::ProjectBuilder b;
        b.SetMedia("card", card);
        b.SetMedia("matte", matte);
        b.Add(c.tracks);
        AddEffect(b, "card", c.effect, c.params);
        SetScale(b, "card", 50);
        const Recipebox::Picture frame = Render(b);
        Keep(frame, "moved-" + std::string(c.name) + ".png");
        for (const Point& p : c.points) {
            const RGB got = At(frame, p.x, p.y);
            // The card's own colour there is the one 2x further from the centre.
            const RGB want = p.card ? CardAt(160 + (p.x - 160) * 2, 90 + (p.y - 90) * 2) : under;
            EXPECT_TRUE(Near(got, want, 4)) << p.x << "," << p.y << ": " << int(got.r) << "," << int(got.g) << ","
                                            << int(got.b) << " where " << int(want.r) << "," << int(want.g) << ","
                                            << int(want.b) << " was wanted";
        }
    }
}

// A tall picture (90 x 160, yellow) on 'Video 2' over the card: fitted, it
// covers x 109-210 of the frame, and the card shows beside it however the
// tall clip is drawn: as it is, keyed, moved by its Motion, or over its own
// copy scaled up and blurred to fill the bars.
TEST_F(EffectFrames, AClipOfAnotherShapeLeavesTheTrackBelowVisibleBesideItsPicture) {
    const BE::MediaDescription tall = Describe(WriteStill(folder, "tall.png", 90, 160, [](int, int) {
        return RGB{240, 220, 20};
    }));
    const RGB yellow{240, 220, 20};
    const struct {
        const char* name;
        const char* tracks;
        void (*dress)(BE::Testing::ProjectBuilder&);
        int pictureX, besideX;  // a column in the tall picture, one beside it (at y 90)
        bool cardBeside;        // else the scaled copy below shows there
    } cases[] = {
        {"as it is", "V1: card[0,5)\nV2: tall[0,5)", [](BE::Testing::ProjectBuilder&) {},
         160, 60, true},
        {"keyed", "V1: card[0,5)\nV2: tall[0,5)",
         [](BE::Testing::ProjectBuilder& b) {
             AddEffect(b, "tall", u"Zentrix Key", {{u"Key Color", float(0x00FF00)}, {u"Similarity", 20}});
         },
         160, 300, true},
        // Half size about the centre: x 135-185, y 45-135.
        {"moved", "V1: card[0,5)\nV2: tall[0,5)",
         [](BE::Testing::ProjectBuilder& b) { SetScale(b, "tall", 50); },
         160, 120, true},
        // Fill frame: the same picture below at three times its size, blurred.
        {"over its filling copy", "V1: copy[0,5)\nV2: tall[0,5)",
         [](BE::Testing::ProjectBuilder& b) {
             SetScale(b, "copy", 300);
             AddEffect(b, "copy", u"Gaussian Blur", {{u"Blurriness", 30}});
         },
         160, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BE::Testing::ProjectBuilder b;
        b.SetMedia("card", card);
        b.SetMedia("tall", tall);
        b.SetMedia("copy", tall);
        b.Add(c.tracks);
        c.dress(b);
        const Recipebox::Picture frame = Render(b);
        Keep(frame, "beside-" + std::string(c.name) + ".png");
        EXPECT_TRUE(Near(At(frame, c.pictureX, 90), yellow, 4));
        EXPECT_TRUE(Near(At(frame, c.besideX, 90), c.cardBeside ? CardAt(c.besideX, 90) : yellow, 6))
            << "beside the picture: " << int(At(frame, c.besideX, 90).r) << "," << int(At(frame, c.besideX, 90).g)
            << "," << int(At(frame, c.besideX, 90).b);
    }
}

TEST_F(EffectFrames, AnExportedMovieCarriesTheBlur) {
    Recipebox::Testing::Reset();
    const auto preset_path = folder / "mp4.xml";
    std::ofstream(preset_path) << "<Preset version=\"1\"><Name>M</Name><Format>MP4</Format><Width>320</Width>"
                                  "<Height>180</Height><FrameRate>25</FrameRate></Preset>";
    const auto preset = Recipebox::GetPresetLoader()->LoadPreset(qelcore::utility::UTF8to16(preset_path), 0);
    ASSERT_TRUE(preset);
    BE::Testing::ProjectBuilder b;
    b.SetMedia("card", card);
    b.SetMedia("sharp", card);
    b.Add("V1: sharp[0,1) card[1,2)");
    AddEffect(b, "card", u"Gaussian Blur", {{u"Blurriness", 60}});
    Dravo::SetProject(b.Project());
    Dravo::SetActiveSequence(b.Sequence());
    const std::string movie = folder / "blurred.mp4";
    auto compiler = Recipebox::GetPresetCompiler(preset, true);
    qelcore::classref::InterfaceRef<Kasp::IBatchOperation> job;
    compiler->CreateJob(job, qelcore::utility::UTF8to16(movie), false, false);
    ASSERT_TRUE(job);
    for (int i = 0; i < 1000 && job->Step(); ++i) {
    }
    EXPECT_EQ(compiler->GetResult(job), Tesk::kCompileResult_Success);
    Dravo::SetProject({});

    // A frame of each second, decoded straight through the libraries.
    const auto sharp = Dravo::Testing::DecodePicture(movie, 12, kWidth, kHeight, AV_PIX_FMT_RGB24);
    const auto blurred = Dravo::Testing::DecodePicture(movie, 37, kWidth, kHeight, AV_PIX_FMT_RGB24);
    ASSERT_EQ(sharp.size(), std::size_t(kWidth) * kHeight * 3);
    ASSERT_EQ(blurred.size(), sharp.size());
    const auto red = [&](const std::vector<std::uint8_t>& p, int x, int y) { return int(p[(y * kWidth + x) * 3]); };
    // The edge: sharp in the first second, blurred in the second; the flat grey the same in both.
    EXPECT_LT(red(sharp, 38, 45), 16);
    EXPECT_GT(red(blurred, 38, 45), 40);
    EXPECT_NEAR(red(blurred, 200, 45), red(sharp, 200, 45), 4);
}

}  // namespace
}  // namespace RecipeboxTests
