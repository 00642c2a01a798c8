// The floor for the editor's start-up to its first snapshot: a program that
// knows its picture draws the same desktop straight with cairo and pango (a
// 1280x800 window on a 1920x1080 screen: title bar, its tab texts, a welcome
// text and two buttons) and writes it as a PNG the way the editor writes its
// snapshot (opaque RGB, the Up filter on every row, zlib at its fastest
// level, 16 KiB data chunks). Run it beside
// "Cutwright --headless --snapshot FILE" as a whole process: its CPU time and
// peak memory are the floor the editor's figures are set against.
#include <pango/pangocairo.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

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

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

bool WriteChunk(std::FILE* file, const char* type, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    PutBigEndian(head, std::uint32_t(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = std::uint8_t(type[i]);
    uLong crc = crc32(0, head + 4, 4);
    if (size) crc = crc32(crc, data, uInt(size));
    std::uint8_t tail[4];
    PutBigEndian(tail, std::uint32_t(crc));
    return std::fwrite(head, 1, 8, file) == 8 && (!size || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

bool WritePng(cairo_surface_t* surface, const char* path) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    z_stream z{};
    bool good = deflateInit(&z, Z_BEST_SPEED) == Z_OK;
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint8_t header[13] = {};
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header + 4, std::uint32_t(height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    good = good && std::fwrite(kSignature, 1, 8, file) == 8 && WriteChunk(file, "IHDR", header, sizeof header);
    const std::size_t rowBytes = std::size_t(width) * 3;
    std::vector<std::uint8_t> row(rowBytes + 1), previous(rowBytes, 0), out(16 * 1024);
    std::size_t used = 0;
    const auto deflateRow = [&](const std::uint8_t* data, std::size_t size, bool last) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(size);
        int result = Z_OK;
        do {
            z.next_out = out.data() + used;
            z.avail_out = uInt(out.size() - used);
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) return false;
            used = out.size() - z.avail_out;
            if (used == out.size() || (last && result == Z_STREAM_END && used > 0)) {
                if (!WriteChunk(file, "IDAT", out.data(), used)) return false;
                used = 0;
            }
        } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
        return true;
    };
    for (int y = 0; good && y < height; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * std::size_t(stride));
        row[0] = 2;  // Up
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = source[x];
            const std::uint8_t rgb[3] = {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = std::size_t(x) * 3 + std::size_t(c);
                row[i + 1] = std::uint8_t(rgb[c] - previous[i]);
                previous[i] = rgb[c];
            }
        }
        good = deflateRow(row.data(), row.size(), false);
    }
    good = good && deflateRow(nullptr, 0, true) && WriteChunk(file, "IEND", nullptr, 0);
    deflateEnd(&z);
    good = std::fclose(file) == 0 && good;
    return good;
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
