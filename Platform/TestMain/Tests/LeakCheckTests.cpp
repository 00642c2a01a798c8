// The leak checker's suppressions cover the font stack's process-lifetime
// caches only: text measured through pango leaves nothing reported, while a
// surface our own code forgets is still a leak.
#include <gtest/gtest.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

#include "ChildRun.h"

using TestMainTests::RunOwnTests;

namespace {
cairo_surface_t* gForgotten = nullptr;
}

// Run only by the test below, each in a child process of its own.
TEST(LeakCheck, DISABLED_MeasuresText) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold 11");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Measured text", -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    EXPECT_GT(width, 0);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
TEST(LeakCheck, DISABLED_ForgetsASurface) {
    gForgotten = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    gForgotten = nullptr;
}

TEST(LeakCheck, OnlyTheFontCachesAreSuppressed) {
#ifndef CW_SANITIZE
    GTEST_SKIP() << "needs the sanitizer build";
#else
    const auto text = RunOwnTests("LeakCheck.DISABLED_MeasuresText");
    EXPECT_EQ(0, text.exitCode) << text.output;
    EXPECT_EQ(std::string::npos, text.output.find("LeakSanitizer")) << text.output;

    const auto forgotten = RunOwnTests("LeakCheck.DISABLED_ForgetsASurface");
    EXPECT_NE(0, forgotten.exitCode) << forgotten.output;
    EXPECT_NE(std::string::npos, forgotten.output.find("LeakSanitizer: detected memory leaks")) << forgotten.output;
    // Stacks stop at the first library built without frame pointers: the
    // allocation is known by its module.
    EXPECT_NE(std::string::npos, forgotten.output.find("Direct leak")) << forgotten.output;
    EXPECT_NE(std::string::npos, forgotten.output.find("libcairo.so")) << forgotten.output;
#endif
}
