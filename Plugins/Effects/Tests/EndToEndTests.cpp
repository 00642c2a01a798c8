// The host finds the built plug-ins in its folder, keys a green-screen PNG
// and boosts it; the PNGs written are compared with the references and kept
// beside the test binary for looking at.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectHost/Png.h"
#include "EffectReferences.h"
#include "EffectTestSupport.h"

namespace {

using EffectHost::Layer;

// A person-ish shape and a blue card in front of a green screen, with a soft
// green spill on the shape's edge.
Layer GreenScreenPicture() {
    Layer picture(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            const double d = std::hypot(x - 34.0, y - 30.0);
            if (d < 16) {
                const std::uint8_t skin[] = {90, 140, 220, 255};
                std::copy_n(skin, 4, p);
                // Raises green from 140 to 190 in a ring three pixels wide. Greenness is then 190
                // * 35 / 256 = 25, below the cutoff level of 51, so the ring is kept.
                if (d > 13) p[1] = 190;  // spill
            } else if (x >= 60 && x < 84 && y >= 14 && y < 50) {
                // Greenness 75 lies between the levels 51 and 127 used below, so the card is
                // partly keyed: strength 80 and, before smoothing, alpha 175.
                const std::uint8_t card[] = {200, 90, 40, 255};
                std::copy_n(card, 4, p);
            } else {
                // Blue changes with the row, from 40 to 55, but greenness stays 180, above the
                // threshold level, so the screen is fully keyed.
                const std::uint8_t screen[] = {static_cast<std::uint8_t>(40 + y / 4), 210, 35, 255};
                std::copy_n(screen, 4, p);
            }
        }
    return picture;
}

TEST(EffectsEndToEnd, KeyAndBoostAPng) {
    const auto folder = EffectHost::DefaultPluginFolder();
    const auto scan = EffectHost::FindPlugins(folder);
    std::shared_ptr<EffectHost::PluginModule> chroma, hue;
    // Plug-ins are picked by match name, not file name; the pointers stay null when nothing
    // matches, which the assertion below catches before they are used.
    for (const auto& module : scan.plugins) {
        if (module->Info().matchName == "QNDR Legacy Key GreenScreen") chroma = module;
        if (module->Info().matchName == "QNDR Vibrance") hue = module;
    }
    ASSERT_TRUE(chroma && hue) << "plug-ins in " << folder;
    EXPECT_EQ(chroma->Info().name, "$$$/Pelvane/RavoFilters/RavoGreenScreenKey/Name=Green Screen Key");
    EXPECT_EQ(hue->Info().category, "$$$/Pelvane/FiltersAndEffects/Category/ColorCorrection=Color Correction");

    const auto out = folder.parent_path().parent_path() / "effects-output";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(EffectHost::WritePng(out / "greenscreen.png", GreenScreenPicture()));
    Layer input;
    std::string error;
    ASSERT_TRUE(EffectHost::ReadPng(out / "greenscreen.png", input, &error)) << error;
    // The key reference is computed from this read-back layer, so a PNG round trip that changed
    // pixels has to stop the test here.
    ASSERT_TRUE(input.SamePixels(GreenScreenPicture()));

    EffectHost::Host key(chroma);
    ASSERT_EQ(key.GlobalSetup(), kErrNone);
    ASSERT_EQ(key.ParamsSetup(), kErrNone);
    // Parameter 0 is the input layer, so 1 to 3 are threshold, cutoff and smoothing. They must
    // match the Settings given to KeyReference below.
    key.SetFixedPercent(1, 50);
    key.SetFixedPercent(2, 20);
    key.SetValue(3, 2);  // Low
    Layer keyed(96, 64);
    ASSERT_EQ(key.Render(input.View(), keyed.View()), kErrNone);
    ASSERT_TRUE(EffectHost::WritePng(out / "keyed.png", keyed));
    Layer keyedBack;
    ASSERT_TRUE(EffectHost::ReadPng(out / "keyed.png", keyedBack));
    EXPECT_TRUE(keyedBack.SamePixels(keyed));  // straight alpha survives exactly
    EXPECT_TRUE(keyedBack.SamePixels(EffectTest::KeyReference(input, {50 << 16, 20 << 16, 2, false})));

    EffectHost::Host boost(hue);
    ASSERT_EQ(boost.GlobalSetup(), kErrNone);
    ASSERT_EQ(boost.ParamsSetup(), kErrNone);
    boost.SetValue(1, 50);
    Layer boosted(96, 64);
    // The boost starts from the keyed PNG as read back, so partly and fully transparent pixels
    // pass through it as well.
    ASSERT_EQ(boost.Render(keyedBack.View(), boosted.View()), kErrNone);
    ASSERT_TRUE(EffectHost::WritePng(out / "boosted.png", boosted));
    Layer boostedBack;
    ASSERT_TRUE(EffectHost::ReadPng(out / "boosted.png", boostedBack));
    EXPECT_TRUE(boostedBack.SamePixels(EffectTest::VibranceReference(keyedBack, 50)));

    EXPECT_EQ(key.GlobalSetdown(), kErrNone);
    EXPECT_EQ(boost.GlobalSetdown(), kErrNone);
    // Counted only after both setdowns, when neither host may still hold a handle.
    EXPECT_EQ(key.LiveHandles() + boost.LiveHandles(), 0u);
}

}  // namespace
