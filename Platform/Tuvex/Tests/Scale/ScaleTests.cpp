// The two scale factors are read once, before any size is computed, so this
// binary sets them before main: a UI scale of 1.5 on a device of 1.0.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/DrawRecorder.h"

namespace {

const bool kScalesSet = [] {
    setenv("CW_VIEW_SCALE", "1.5", 1);
    setenv("CW_DEVICE_SCALE", "1.0", 1);
    return true;
}();

using namespace Tuvex;

TEST(Scale, ViewScaleSizesTextOnceAndTheDeviceKeepsIt) {
    ASSERT_TRUE(kScalesSet);
    EXPECT_FLOAT_EQ(GetViewScaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(GetScaleFactor(), 1.0f);
    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));  // 12 unscaled pixels
    EXPECT_DOUBLE_EQ(font.GetPixelSize(), 18.0);
    // Drawn at the device scale: the ink of a capital is about 18 * 0.73
    // device pixels high, not 1.5 times that.
    DC dc(200, 60, GetScaleFactor());
    EXPECT_EQ(dc.GetPixels().Height(), 60);
    dc.DrawString(font, Rect(0, 0, 200, 60), u"HHHH", Color(255, 255, 255));
    int top = -1, bottom = -1;
    for (int y = 0; y < dc.GetPixels().Height(); ++y)
        for (int x = 0; x < dc.GetPixels().Width(); ++x)
            if (dc.GetPixels().At(x, y).alpha > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    const int ink = bottom - top + 1;
    EXPECT_GE(ink, 11);
    EXPECT_LE(ink, 15);
}

}  // namespace
