/*
 * Checks the RGB to YPbPr conversion on white, black and the primaries, and the hue taken from a
 * Pb and Pr pair as a fraction of a turn.
 */
#include <gtest/gtest.h>

#include "Kasp/ColorSpace.h"

namespace {

TEST(ColorSpace, BT601AndHueTable) {
    struct Case {
        float r, g, b, y, pb, pr;
    } cases[] = {
        {1, 1, 1, 1, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0.299f, -0.168736f, 0.5f},
        {0, 0, 1, 0.114f, 0.5f, -0.081312f},
        {0, 1, 0, 0.587f, -0.331264f, -0.418688f},
    };
    for (const auto& c : cases) {
        // No expected value is near -1, so an output left unwritten fails.
        float y = -1, pb = -1, pr = -1;
        Kasp::ColorRGBToYPbPr(c.r, c.g, c.b, y, pb, pr);
        EXPECT_NEAR(y, c.y, 1e-4f);
        EXPECT_NEAR(pb, c.pb, 1e-4f);
        EXPECT_NEAR(pr, c.pr, 1e-4f);
    }
    struct HueCase {
        float pb, pr, hue;
    } hues[] = {{0.5f, 0, 0}, {0, 0.5f, 0.25f}, {-0.5f, 0, 0.5f}, {0, -0.5f, 0.75f}, {0, 0, 0}, {0.5f, -1e-9f, 0}};
    for (const auto& h : hues) {
        const float hue = Kasp::ColorPbPrToHue(h.pb, h.pr);
        EXPECT_NEAR(hue, h.hue, 1e-4f);
        // An angle just below zero must not come out as a full turn.
        EXPECT_LT(hue, 1.0f);
    }
}

}  // namespace
