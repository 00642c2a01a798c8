// The floor for the editor's start-up to its first snapshot: a program that
// knows its picture draws the same desktop straight with cairo and pango (a
// 1280x800 window on a 1920x1080 screen: title bar, its tab texts, a welcome
// text and two buttons) and writes it as a PNG with the editor's own writer
// (opaque RGB, the Up filter on every row, zlib at its fastest level). Run it beside
// "Cutwright --headless --snapshot FILE" as a whole process: its CPU time and
// peak memory are the floor the editor's figures are set against.
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdio>

#include "PngWriter.h"

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr int kWindowX = 320, kWindowY = 140, kWindowWidth = 1280, kWindowHeight = 800;

void SetRgb(cairo_t* cr, int r, int g, int b) { cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0); }

void Text(cairo_t* cr, PangoLayout* layout, const char* text, double size, double centreX, double top) {
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text, -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    cairo_move_to(cr, centreX - width / 2.0, top);
    pango_cairo_show_layout(cr, layout);
}

void Button(cairo_t* cr, PangoLayout* layout, const char* text, double x, double y) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + 30);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.98, 0.98, 0.98);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.82, 0.82, 0.82);
    cairo_set_source(cr, face);
    cairo_rectangle(cr, x, y, 140, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    SetRgb(cr, 120, 120, 120);
    cairo_rectangle(cr, x + 0.5, y + 0.5, 139, 29);
    cairo_stroke(cr);
    SetRgb(cr, 20, 20, 20);
    Text(cr, layout, text, 12, x + 70, y + 8);
}

// The editor's own PNG writer, built into this program alone: the same
// bytes written the same way, without the rest of the editor's libraries.
bool WritePng(cairo_surface_t* surface, const char* path) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    Tuvex::internal::PngWriter writer(path, width, height, true);
    for (int y = 0; writer.IsGood() && y < height; ++y)
        writer.WriteRow(reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * std::size_t(stride)));
    return writer.IsGood() && writer.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScreenWidth, kScreenHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    SetRgb(cr, 38, 42, 48);
    cairo_paint(cr);
    SetRgb(cr, 58, 58, 58);
    cairo_rectangle(cr, kWindowX, kWindowY, kWindowWidth, kWindowHeight);
    cairo_fill(cr);
    SetRgb(cr, 200, 201, 203);
    cairo_rectangle(cr, kWindowX, kWindowY, kWindowWidth, 40);
    cairo_fill(cr);
    SetRgb(cr, 90, 130, 200);
    Text(cr, layout, "Quick", 12, kWindowX + 465, kWindowY + 10);
    SetRgb(cr, 30, 30, 30);
    Text(cr, layout, "Guided", 12, kWindowX + 578, kWindowY + 10);
    Text(cr, layout, "Expert", 12, kWindowX + 698, kWindowY + 10);
    SetRgb(cr, 220, 220, 220);
    Text(cr, layout, "Welcome", 18, kWindowX + 640, kWindowY + 375);
    Text(cr, layout, "Choose how you would like to edit.", 12, kWindowX + 640, kWindowY + 405);
    Button(cr, layout, "Quick", kWindowX + 492, kWindowY + 442);
    Button(cr, layout, "Expert", kWindowX + 648, kWindowY + 442);
    g_object_unref(layout);
    cairo_destroy(cr);
    const bool written = WritePng(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
    return written ? 0 : 1;
}
