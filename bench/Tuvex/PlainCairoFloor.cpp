// The floor for the paint benchmark: the same 500 tiles drawn straight with
// cairo and pango, as a program that knows its scene would draw them (one
// layout reused, no framework), into a 1920x1080 surface.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Draws the scene in immediate mode to give a lower bound for the framework's paint time. The
// surface, context, layout, font and label texts are made once before the timed loop, so a pass
// pays only for drawing. Each pass clears the surface, then for each tile fills, frames, measures
// and draws the text in turn. Geometry and colours have to stay equal to those of the framework's
// tiles, or the two times no longer compare.
void BM_PlainCairoPango500Tiles(benchmark::State& state) {
    const int width = 1920, height = 1080;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    // The surface draws straight into the vector's memory and does not own it, so the vector must
    // outlive it and keep its size. The stride is in bytes: 1920 * 4 = 7680.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    // An absolute size is in device units, so the text is 12 pixels high whatever the font
    // resolution.
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i) texts.push_back("Clip " + std::to_string(i));
    for (auto _ : state) {
        // SOURCE replaces the old pixels outright, alpha included. OVER is set again for the tiles
        // so that smoothed text edges blend.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 58 / 255.0, 58 / 255.0, 58 / 255.0, 1);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int i = 0; i < 500; ++i) {
            const double x = 4 + (i % 25) * 76, y = 4 + (i / 25) * 53, w = 72, h = 49;
            cairo_set_source_rgb(cr, (40 + i % 160) / 255.0, 90 / 255.0, (200 - i % 120) / 255.0);
            cairo_rectangle(cr, x, y, w, h);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 20 / 255.0, 20 / 255.0, 20 / 255.0);
            cairo_set_line_width(cr, 1);
            // A line one pixel wide is centred on its path, so the half-pixel shift makes it cover
            // whole pixels. For x 4 the path runs from 4.5 to 75.5 and stays inside the tile.
            cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
            cairo_stroke(cr);
            // Pango measures in units of PANGO_SCALE, and 72 - 8 leaves 64 pixels before the text
            // is cut with an ellipsis.
            pango_layout_set_width(layout, int((w - 8) * PANGO_SCALE));
            pango_layout_set_text(layout, texts[std::size_t(i)].c_str(), -1);
            int textHeight = 0;
            pango_layout_get_pixel_size(layout, nullptr, &textHeight);
            // A clip can only shrink until the state is restored. Without the save and restore,
            // the second tile would already be clipped away.
            cairo_save(cr);
            cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 240 / 255.0, 240 / 255.0, 240 / 255.0);
            // Centres the text in the 41 pixels of inner height: a text 15 high starts 13 below
            // the inset.
            cairo_move_to(cr, x + 4, y + 4 + (h - 8 - textHeight) / 2.0);
            pango_cairo_show_layout(cr, layout);
            cairo_restore(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
    pango_font_description_free(font);
    g_object_unref(layout);
    // The context goes before its surface, and the pixels follow when the function returns.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_PlainCairoPango500Tiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
