// The floor for the editor's start-up to its first snapshot: a program that
// knows its picture draws it straight with cairo and pango onto one surface
// of the screen (each thing once, decoding the pictures it shows) and writes
// the bytes the editor writes (opaque RGB, the Up filter on every row, zlib at
// its fastest level) with a writer of its own. Run it beside
// "Cutwright --headless --snapshot FILE" as a whole process: its CPU time and
// peak memory are the floor the editor's figures are set against. Which
// picture it draws is its table (FloorPicture.h).
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FloorPicture.h"
#include "FloorPng.h"

namespace {

using StartupFloor::Kind;
using StartupFloor::Op;

// The table keeps channels as 0 to 255 and cairo wants 0 to 1. Opacity scales alpha alone, because
// cairo takes the colour unpremultiplied: alpha 128 at opacity 0.5 gives about 0.25.
void SetColor(cairo_t* cr, const StartupFloor::Rgba& c, double opacity) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, (c.alpha / 255.0) * opacity);
}

// The unread rest of a PNG held in memory. It owns nothing; ReadPng moves it forward as cairo asks
// for bytes.
struct PngCursor {
    const unsigned char* at;
    std::size_t left;
};

// Cairo's read callback has to deliver the full length or fail, so a request past the end is an
// error and leaves the cursor where it was.
cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
    auto* cursor = static_cast<PngCursor*>(closure);
    if (cursor->left < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, cursor->at, length);
    cursor->at += length;
    cursor->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

// Replays the table's operations on one cairo context. It borrows the context and the picture,
// which must both outlive it, and owns the layout, the font descriptions and the decoded surfaces.
// A clip set by one operation stays in force for the next ones, so they must be drawn in table
// order.
class Painter {
public:
    Painter(cairo_t* cr, const StartupFloor::Picture& picture)
        : mCr(cr), mPicture(picture), mLayout(pango_cairo_create_layout(cr)), mDecoded(picture.pngCount, nullptr) {
        // Laid out as the editor lays out text: unhinted metrics.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(pango_layout_get_context(mLayout), options);
        cairo_font_options_destroy(options);
        // The layout does not notice changes to its context by itself; without this call it could
        // keep using what it worked out under the old options.
        pango_layout_context_changed(mLayout);
        for (std::size_t i = 0; i < picture.fontCount; ++i) {
            const StartupFloor::Font& font = picture.fonts[i];
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, font.family);
            // An absolute size is in device units times PANGO_SCALE (1024), so 12 pixels become
            // 12288 and no screen resolution enters into it.
            pango_font_description_set_absolute_size(d, font.pixelSize * PANGO_SCALE);
            pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
            // Pushed in table order, so an operation's font number indexes this vector directly.
            mFonts.push_back(d);
        }
    }
    ~Painter() {
        for (PangoFontDescription* d : mFonts) pango_font_description_free(d);
        // Entries of pictures that were not drawn are still null.
        for (cairo_surface_t* s : mDecoded)
            if (s) cairo_surface_destroy(s);
        g_object_unref(mLayout);
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Draw(const Op& op) {
        switch (op.kind) {
            case Kind::kClip:
                // cairo_clip only narrows the current clip, so without the reset each new clip
                // would be cut down to the one before it.
                cairo_reset_clip(mCr);
                cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
                cairo_clip(mCr);
                break;
            case Kind::kFill:
                SetColor(mCr, op.color, op.opacity);
                cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
                cairo_fill(mCr);
                break;
            case Kind::kFrame: Frame(op); break;
            case Kind::kLine: Line(op); break;
            case Kind::kGradient: Gradient(op); break;
            case Kind::kInvert:
                cairo_save(mCr);
                // Difference with white gives one minus each channel, so 0.2 becomes 0.8. The save
                // and restore keep this operator from reaching later operations.
                cairo_set_operator(mCr, CAIRO_OPERATOR_DIFFERENCE);
                cairo_set_source_rgb(mCr, 1, 1, 1);
                cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
                cairo_fill(mCr);
                cairo_restore(mCr);
                break;
            case Kind::kImage:
            case Kind::kTile: Image(op); break;
            case Kind::kText: Text(op); break;
            case Kind::kPolygon: Polygon(op); break;
            case Kind::kGroup:
                // Everything up to the matching kGroupEnd is drawn onto a temporary surface
                // bounded by this rectangle. The save here is undone by the restore there, so the
                // two must come in pairs; that restore also brings back the clip from before the
                // group.
                cairo_save(mCr);
                cairo_reset_clip(mCr);
                cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
                cairo_clip(mCr);
                cairo_push_group(mCr);
                break;
            case Kind::kGroupEnd:
                cairo_pop_group_to_source(mCr);
                // Opacity is applied once to the finished group, so shapes overlapping inside it
                // do not show through one another.
                cairo_paint_with_alpha(mCr, op.opacity);
                cairo_restore(mCr);
                break;
        }
    }

private:
    void Frame(const Op& op) {
        // Limits the border to half the shorter side: a 10 by 3 rectangle with line width 4 gets
        // 1.5, which just fills it.
        const double w = std::min<double>(op.lineWidth, std::min(op.width, op.height) / 2.0);
        SetColor(mCr, op.color, op.opacity);
        cairo_set_line_width(mCr, w);
        // A stroke is centred on its path, so the path is inset by half the width to keep the
        // outer edge on the rectangle. With x 10, width 20 and line width 2 the path runs from 11
        // to 29 and the paint from 10 to 30.
        cairo_rectangle(mCr, op.x + w / 2, op.y + w / 2, op.width - w, op.height - w);
        cairo_stroke(mCr);
    }

    // Width and height are the signed offset to the end point, so a line may run left or up.
    void Line(const Op& op) {
        SetColor(mCr, op.color, op.opacity);
        const int x1 = op.x + op.width, y1 = op.y + op.height;
        // A one-pixel line centred on a whole coordinate would smear over two pixel rows; the half
        // moves it to the pixel centre.
        const double half = std::fmod(op.lineWidth, 2.0f) != 0 ? 0.5 : 0.0;
        // Straight lines are filled as rectangles that reach half a line width past both ends, as
        // square caps do. From x 10, y 20 with width 5 and line width 1, the fill spans x 10 to 16
        // and y 20 to 21, so the end pixel is included.
        if ((op.width == 0 || op.height == 0) && op.lineWidth > 0) {
            const double w = op.lineWidth / 2.0;
            const double left = std::min(op.x, x1) + half - w, right = std::max(op.x, x1) + half + w;
            const double top = std::min(op.y, y1) + half - w, bottom = std::max(op.y, y1) + half + w;
            cairo_rectangle(mCr, left, top, right - left, bottom - top);
            cairo_fill(mCr);
            return;
        }
        cairo_set_line_width(mCr, op.lineWidth);
        cairo_set_line_cap(mCr, CAIRO_LINE_CAP_SQUARE);
        cairo_move_to(mCr, op.x + half, op.y + half);
        cairo_line_to(mCr, x1 + half, y1 + half);
        cairo_stroke(mCr);
        // Back to cairo's default cap, which the other strokes count on not having to set.
        cairo_set_line_cap(mCr, CAIRO_LINE_CAP_BUTT);
    }

    void Gradient(const Op& op) {
        // The axis runs only along the chosen direction, with the first colour at the top or left
        // edge and the second at the bottom or right.
        cairo_pattern_t* p = op.vertical ? cairo_pattern_create_linear(0, op.y, 0, op.y + op.height)
                                         : cairo_pattern_create_linear(op.x, 0, op.x + op.width, 0);
        const StartupFloor::Rgba a = op.color, b = op.second;
        cairo_pattern_add_color_stop_rgba(p, 0, a.red / 255.0, a.green / 255.0, a.blue / 255.0, a.alpha / 255.0);
        cairo_pattern_add_color_stop_rgba(p, 1, b.red / 255.0, b.green / 255.0, b.blue / 255.0, b.alpha / 255.0);
        cairo_set_source(mCr, p);
        cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
        cairo_fill(mCr);
        // The context holds its own reference to the pattern, so this drops only ours.
        cairo_pattern_destroy(p);
    }

    // Each picture is decoded once, when it is first drawn.
    cairo_surface_t* Decoded(int index) {
        // A reference to the slot, so that the assignments below fill the cache.
        cairo_surface_t*& surface = mDecoded[std::size_t(index)];
        const StartupFloor::Png& png = mPicture.pngs[index];
        if (surface) return surface;
        if (png.pixels) {
            // Wraps the table's pixels without copying, with rows packed at four bytes a pixel.
            // The surface is only read from as a source, which is why casting away const does no
            // harm.
            surface = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<unsigned int*>(png.pixels)), CAIRO_FORMAT_ARGB32,
                png.width, png.height, png.width * 4);
        } else {
            // The cursor can be a local because cairo reads the whole stream before returning. A
            // failed decode yields an error surface, not null; it stays cached and Image skips it.
            PngCursor cursor{png.bytes, png.size};
            surface = cairo_image_surface_create_from_png_stream(ReadPng, &cursor);
        }
        return surface;
    }

    void Image(const Op& op) {
        cairo_surface_t* source = Decoded(op.picture);
        const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
        if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS || width <= 0 || height <= 0) return;
        cairo_save(mCr);
        cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
        // The paints below have no shape of their own and fill the clip, so this confines them to
        // the rectangle. It is set before the translate and scale, while coordinates are still the
        // screen's.
        cairo_clip(mCr);
        cairo_translate(mCr, op.x, op.y);
        if (op.kind == Kind::kImage) {
            // Stretches the picture to the rectangle: 100 by 50 into 200 by 50 scales by 2 and 1.
            cairo_scale(mCr, double(op.width) / width, double(op.height) / height);
            cairo_set_source_surface(mCr, source, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_GOOD);
            // Smoothing at the border samples beyond the picture; padding repeats the edge pixels
            // there instead of blending in transparency.
            cairo_pattern_set_extend(cairo_get_source(mCr), CAIRO_EXTEND_PAD);
            cairo_paint_with_alpha(mCr, op.opacity);
        } else {
            cairo_set_source_surface(mCr, source, 0, 0);
            cairo_pattern_set_extend(cairo_get_source(mCr), CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_NEAREST);
            cairo_paint(mCr);
        }
        cairo_restore(mCr);
    }

    // The one layout is reused, so font and text are both replaced each time. The rectangle only
    // clips; the text's own position places the layout's top left corner. The shadow goes first so
    // that the text covers it.
    void Text(const Op& op) {
        pango_layout_set_font_description(mLayout, mFonts[std::size_t(op.font)]);
        pango_layout_set_text(mLayout, op.text, -1);
        cairo_save(mCr);
        cairo_rectangle(mCr, op.x, op.y, op.width, op.height);
        cairo_clip(mCr);
        if (op.shadow) {
            SetColor(mCr, op.second, op.shadowOpacity);
            cairo_move_to(mCr, op.shadowX, op.shadowY);
            pango_cairo_show_layout(mCr, mLayout);
        }
        SetColor(mCr, op.color, 1.0);
        cairo_move_to(mCr, op.textX, op.textY);
        pango_cairo_show_layout(mCr, mLayout);
        cairo_restore(mCr);
    }

    void Polygon(const Op& op) {
        // Points are stored as flat x, y pairs and firstPoint counts pairs, so 3 starts at integer
        // 6. At least one point is needed, as the first is read unconditionally.
        const int* points = mPicture.points + 2 * op.firstPoint;
        SetColor(mCr, op.color, op.opacity);
        cairo_set_line_width(mCr, 1.0);
        cairo_move_to(mCr, points[0] + 0.5, points[1] + 0.5);
        for (int i = 1; i < op.pointCount; ++i) cairo_line_to(mCr, points[2 * i] + 0.5, points[2 * i + 1] + 0.5);
        cairo_close_path(mCr);
        cairo_stroke(mCr);
    }

    cairo_t* mCr;
    const StartupFloor::Picture& mPicture;
    PangoLayout* mLayout;
    std::vector<PangoFontDescription*> mFonts;
    std::vector<cairo_surface_t*> mDecoded;
};

}  // namespace

// Exits with 0 when the picture is written, 1 when writing fails, 2 for wrong arguments and 3 when
// the table has no picture. The benchmark tests for 3 to report that case apart from other
// failures.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    const StartupFloor::Picture& picture = StartupFloor::kPicture;
    if (picture.problem) {
        std::fprintf(stderr, "%s: no picture to draw: %s\n", argv[0], picture.problem);
        return 3;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.screenWidth, picture.screenHeight);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, picture.desktop, 1.0);
    cairo_paint(cr);
    {
        // The inner scope frees the painter's layout and surfaces while the context it borrows
        // still exists.
        Painter painter(cr, picture);
        for (std::size_t i = 0; i < picture.opCount; ++i) painter.Draw(picture.ops[i]);
    }
    cairo_destroy(cr);
    const bool written = StartupFloor::WritePng(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
    return written ? 0 : 1;
}
