// The floor for the editor's start-up to its first snapshot: a program that
// knows its picture draws the same desktop straight with cairo and pango (a
// 1280x800 window on a 1920x1080 screen: title bar, its tab texts, a welcome
// text and two buttons) and writes the bytes the editor writes (opaque RGB, the
// Up filter on every row, zlib at its fastest level) with a writer of its own. Run it beside
// "Cutwright --headless --snapshot FILE" as a whole process: its CPU time and
// peak memory are the floor the editor's figures are set against.
#include <pango/pangocairo.h>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The floor's own PNG writer, the plainest that writes the editor's bytes: per
// row one loop that lays out the colours and one that filters them, zlib's
// output cut into IDAT chunks of the same size. The editor's writer is set against this one, so it is not
// built in here.
constexpr std::size_t kIdatBytes = 16 * 1024;

void PutBigEndian(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

bool Chunk(std::FILE* file, const char* type, const unsigned char* data, std::size_t size) {
    unsigned char head[8], tail[4];
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, 8, file) == 8 && (!size || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

struct Idat {
    z_stream z{};
    unsigned char out[kIdatBytes];
    std::size_t used = 0;
};

bool Deflate(std::FILE* file, Idat& idat, unsigned char* data, std::size_t size, bool last) {
    idat.z.next_in = data;
    idat.z.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    do {
        idat.z.next_out = idat.out + idat.used;
        idat.z.avail_out = static_cast<uInt>(kIdatBytes - idat.used);
        result = deflate(&idat.z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return false;
        idat.used = kIdatBytes - idat.z.avail_out;
        if (idat.used == kIdatBytes || (last && result == Z_STREAM_END && idat.used > 0)) {
            if (!Chunk(file, "IDAT", idat.out, idat.used)) return false;
            idat.used = 0;
        }
    } while (idat.z.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
}

bool WriteOpaquePng(std::FILE* file, const unsigned char* pixels, int width, int height, int stride) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    if (std::fwrite(signature, 1, 8, file) != 8 || !Chunk(file, "IHDR", header, sizeof header)) return false;
    Idat idat;
    if (deflateInit(&idat.z, Z_BEST_SPEED) != Z_OK) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> row(rowBytes + 1, 2), current(rowBytes), above(rowBytes, 0);  // 2: the Up filter
    bool good = true;
    for (int y = 0; good && y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
        unsigned char* rgb = current.data();
        for (int x = 0; x < width; ++x, rgb += 3) {
            rgb[0] = static_cast<unsigned char>(in[x] >> 16);
            rgb[1] = static_cast<unsigned char>(in[x] >> 8);
            rgb[2] = static_cast<unsigned char>(in[x]);
        }
        unsigned char* out = row.data() + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<unsigned char>(current[i] - above[i]);
        current.swap(above);
        good = Deflate(file, idat, row.data(), row.size(), false);
    }
    good = good && Deflate(file, idat, nullptr, 0, true) && Chunk(file, "IEND", nullptr, 0);
    deflateEnd(&idat.z);
    return good;
}

bool WritePng(cairo_surface_t* surface, const char* path) {
    cairo_surface_flush(surface);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = WriteOpaquePng(file, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                                        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
    return std::fclose(file) == 0 && written;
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
