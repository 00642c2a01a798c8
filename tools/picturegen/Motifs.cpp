/*
 * Draws small named pictures with cairo, sized to a given width and height and coloured by a state
 * letter. DrawMotif looks the name up in one table of painters, builds a Pen from the size and
 * state, and hands it to the painter; MotifNames lists the same table. Painters first add shapes
 * to the context's current path and then stroke or fill it, which empties the path, so the order
 * of those calls decides what is painted together. Cut-out shapes switch the context to the CLEAR
 * operator and must switch back to OVER, because later drawing shares that context.
 */
#include "Motifs.h"

#include <cmath>
#include <functional>
#include <map>

namespace picturegen {

namespace {

// A small value that is cheap to copy. It borrows cr without taking a reference, so copies differ
// in colour or stroke but draw on the same context and share its path. DrawMotif fills it by
// position, so the order of these fields matters.
struct Pen {
    cairo_t* cr;
    double w, h, s;  // area and the short side
    double stroke;
    Rgb color;

    void Use(double alpha = 1.0) const { cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha); }
    // Starts a separate subpath and paints nothing yet. A cairo_line_to straight after it
    // continues from the end point, which is how the bent shapes below get a proper join at the
    // corner.
    void Line(double x0, double y0, double x1, double y1) const {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    // Sets the pen's own colour and width first, overriding whatever was set on the context.
    // Painters that want another colour must call cairo_stroke themselves.
    void Stroke() const {
        Use();
        cairo_set_line_width(cr, stroke);
        cairo_stroke(cr);
    }
    void Fill(double alpha = 1.0) const {
        Use(alpha);
        cairo_fill(cr);
    }
    void Circle(double cx, double cy, double r) const {
        // Without this, cairo would draw a line from the current point to the start of the arc,
        // and several circles in one path would be linked.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
    void RoundRect(double x, double y, double rw, double rh, double r) const {
        // Keeps opposite corners from overlapping: a 10 by 4 box asked for radius 6 gets 2.
        r = std::min(r, std::min(rw, rh) / 2);
        cairo_new_sub_path(cr);
        // Goes round from the top right corner; cairo adds the straight edges itself by joining
        // the end of each arc to the start of the next.
        cairo_arc(cr, x + rw - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + rw - r, y + rh - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + rh - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    void Triangle(double x0, double y0, double x1, double y1, double x2, double y2) const {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_close_path(cr);
    }
    // Centre and a unit (the short side / 2 minus a margin).
    double cx() const { return w / 2; }
    double cy() const { return h / 2; }
    // For a short side of 16 this is 8 - 2 = 6, for 32 it is 16 - 4 = 12. The margin leaves room
    // for the line's thickness, which reaches past the points drawn; at a short side of 2 nothing
    // is left and u is 0.
    double u() const { return s / 2 - std::max(1.0, s / 8); }
};

void Arrow(const Pen& p, double angle) {
    // An arrow pointing right, rotated.
    cairo_save(p.cr);
    // Moving the origin to the centre before rotating makes the turn happen about the centre. With
    // y pointing down, a positive angle turns clockwise, so M_PI / 2 points the arrow down.
    cairo_translate(p.cr, p.cx(), p.cy());
    cairo_rotate(p.cr, angle);
    const double u = p.u();
    p.Line(-u, 0, u, 0);
    p.Line(u * 0.2, -u * 0.7, u, 0);
    // Carries on from the tip, so the two barbs form one bent line with a rounded corner, while
    // the shaft is a line of its own.
    cairo_line_to(p.cr, u * 0.2, u * 0.7);
    // Undoes the move and the turn but not the path: cairo transforms points as they are added,
    // and the path is not part of the saved state. Stroke then works in the plain coordinates.
    cairo_restore(p.cr);
    p.Stroke();
}

// Builds its path under a rotation as Arrow does, with a shorter unit; the tip lies half a unit
// from the centre and the arms reach a full unit to either side.
void Chevron(const Pen& p, double angle) {
    cairo_save(p.cr);
    cairo_translate(p.cr, p.cx(), p.cy());
    cairo_rotate(p.cr, angle);
    const double u = p.u() * 0.6;
    p.Line(-u / 2, -u, u / 2, 0);
    cairo_line_to(p.cr, -u / 2, u);
    cairo_restore(p.cr);
    p.Stroke();
}

// In a 16 by 16 area u is 6, so the line runs from (2, 8) down to (6, 12.2) and up to (14, 3.8).
void Check(const Pen& p) {
    const double u = p.u();
    p.Line(p.cx() - u, p.cy(), p.cx() - u / 3, p.cy() + u * 0.7);
    cairo_line_to(p.cr, p.cx() + u, p.cy() - u * 0.7);
    p.Stroke();
}

// The same line icon in dark ink, for a light ground: drawn half transparent
// when its button is disabled, the state colours made for a dark ground would
// hardly differ from the ground either way.
Pen OnLightGround(Pen p, char state) {
    switch (state) {
        case 'R': p.color = {0.05, 0.05, 0.05}; break;
        case 'S': p.color = {0.22, 0.37, 0.60}; break;
        case 'D': p.color = {0.62, 0.62, 0.62}; break;
        default: p.color = {0.25, 0.25, 0.25}; break;
    }
    return p;
}

void Folder(const Pen& p) {
    const double u = p.u();
    // The body and the tab overlap by a quarter of u. Both go into one path and one fill, so the
    // overlap is painted once and shows no seam.
    p.RoundRect(p.cx() - u, p.cy() - u * 0.6, 2 * u, u * 1.5, u / 6);
    p.RoundRect(p.cx() - u, p.cy() - u * 0.85, u * 0.8, u * 0.5, u / 8);
    p.Fill();
}

void Cross(const Pen& p) {
    const double u = p.u() * 0.75;
    p.Line(p.cx() - u, p.cy() - u, p.cx() + u, p.cy() + u);
    p.Line(p.cx() + u, p.cy() - u, p.cx() - u, p.cy() + u);
    p.Stroke();
}

// Only adds the outline of the text to the path; the caller picks the colour or operator and fills
// it.
void Glyph(const Pen& p, const char* text, double scale) {
    cairo_select_font_face(p.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(p.cr, p.s * scale);
    cairo_text_extents_t e;
    cairo_text_extents(p.cr, text, &e);
    // Centres the ink of the text rather than its advance box. With an ink width of 6 and a
    // bearing of 1 in a width of 16, drawing starts at 8 - 3 - 1 = 4, so the ink covers 5 to 11.
    cairo_move_to(p.cr, p.cx() - e.width / 2 - e.x_bearing, p.cy() - e.height / 2 - e.y_bearing);
    cairo_text_path(p.cr, text);
}

void BadgeWithGlyph(const Pen& p, const char* text) {
    p.Circle(p.cx(), p.cy(), p.u());
    p.Fill();
    // Cuts the letter out of the disc, so whatever lies behind the picture shows through on a
    // surface with alpha.
    cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
    Glyph(p, text, 0.6);
    cairo_fill(p.cr);
    // Left on CLEAR, the next drawing on this context would erase instead of paint.
    cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
}

void Gear(const Pen& p) {
    const double u = p.u();
    cairo_save(p.cr);
    cairo_translate(p.cr, p.cx(), p.cy());
    for (int i = 0; i < 8; ++i) {
        // Saved and restored for each tooth, so every rotation is measured from the same start:
        // eight steps of 45 degrees.
        cairo_save(p.cr);
        cairo_rotate(p.cr, i * M_PI / 4);
        // Each tooth spans from 0.6 to 1.0 of u. The hub drawn afterwards has a radius of 0.65, so
        // it covers the roots and leaves no gap.
        cairo_rectangle(p.cr, -u * 0.18, -u, u * 0.36, u * 0.4);
        cairo_restore(p.cr);
    }
    cairo_restore(p.cr);
    p.Fill();
    p.Circle(p.cx(), p.cy(), u * 0.65);
    p.Fill();
    cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
    p.Circle(p.cx(), p.cy(), u * 0.28);
    cairo_fill(p.cr);
    cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
}

// A button piece: the left end, the middle or the right end of a rounded,
// softly shaded bar; the pieces line up when drawn side by side.
void ButtonPiece(const Pen& p, int which, char state) {
    const double r = std::min(p.h / 2, 6.0);
    // The box runs past the inner edges by twice the radius, so its unwanted round corners fall
    // outside the area; this relies on drawing being cut off there. With w 20 and r 6, the left
    // piece spans 0.5 to 32, the middle -12 to 32 and the right -12 to 19.5.
    const double x = which == 0 ? 0.5 : -r * 2, rw = which == 1 ? p.w + r * 4 : p.w + r * 2 - 0.5;
    Rgb top{0.36, 0.36, 0.36}, bottom{0.24, 0.24, 0.24};
    // The comma joins both assignments into one statement, so the condition governs the two
    // colours together.
    if (state == 'R') top = {0.44, 0.44, 0.44}, bottom = {0.30, 0.30, 0.30};
    if (state == 'S') top = {0.31, 0.49, 0.75}, bottom = {0.22, 0.37, 0.60};
    if (state == 'D') top = {0.28, 0.28, 0.28}, bottom = {0.24, 0.24, 0.24};
    // The shading depends on the height alone, so pieces of equal height and state match where
    // they meet.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    p.RoundRect(x, 0.5, rw, p.h - 1, r);
    cairo_set_source(p.cr, g);
    // Keeps the path for the outline below. The pattern can be released straight away because the
    // context holds its own reference.
    cairo_fill_preserve(p.cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(p.cr, 0.08, 0.08, 0.08, 1);
    cairo_set_line_width(p.cr, 1);
    cairo_stroke(p.cr);
}

// A piece of a light capsule, for bars drawn in a light grey.
void CapsulePiece(const Pen& p, int which, char state) {
    const double r = std::min(p.h / 2, 6.0);
    const double x = which == 0 ? 0.5 : -r * 2, rw = which == 1 ? p.w + r * 4 : p.w + r * 2 - 0.5;
    Rgb top{0.97, 0.97, 0.97}, bottom{0.91, 0.91, 0.91};
    if (state == 'R') top = {1.0, 1.0, 1.0}, bottom = {0.95, 0.95, 0.95};
    if (state == 'S') top = {0.80, 0.87, 0.96}, bottom = {0.70, 0.79, 0.92};
    if (state == 'D') top = {0.93, 0.93, 0.93}, bottom = {0.90, 0.90, 0.90};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    // Leaves three clear pixels above and below the outline: at height 24 the box runs from 3.5 to
    // 20.5, and the one-pixel stroke covers 3 to 21. RoundRect reduces the radius if the shorter
    // box needs it, for example from 6 to 2.5 at height 12.
    p.RoundRect(x, 3.5, rw, p.h - 7, r);
    cairo_set_source(p.cr, g);
    cairo_fill_preserve(p.cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(p.cr, 0.62, 0.62, 0.63, 1);
    cairo_set_line_width(p.cr, 1);
    cairo_stroke(p.cr);
}

// A range thumb: a slab with a grip line; the left and right ones taper to
// a point on their outer side so they read as the soft ends of a range.
void RangeThumb(const Pen& p, int which) {
    const double w = p.w, h = p.h;
    if (which == 1) {
        p.RoundRect(0.5, 0.5, w - 1, h - 1, std::min(2.0, w / 4));
    } else {
        // The tip is on the outer side: at the left for the left thumb, at the right for the right
        // one. The halves put the one-pixel outline on pixel centres, where it stays sharp.
        const double tip = which == 0 ? 0.5 : w - 0.5, flat = which == 0 ? w - 0.5 : 0.5;
        cairo_move_to(p.cr, flat, 0.5);
        cairo_line_to(p.cr, flat, h - 0.5);
        // The tip is a short upright edge, 0.35 to 0.65 of the height, not a single point.
        cairo_line_to(p.cr, tip, h * 0.65);
        cairo_line_to(p.cr, tip, h * 0.35);
        cairo_close_path(p.cr);
    }
    // The body follows the state colour, while outline and grip keep a fixed dark tone.
    p.Use();
    cairo_fill_preserve(p.cr);
    cairo_set_source_rgba(p.cr, 0.1, 0.1, 0.1, 1);
    cairo_set_line_width(p.cr, 1);
    cairo_stroke(p.cr);
    // The grip is shifted towards the flat side, where the slab has its full height.
    const double gx = which == 0 ? w * 0.65 : which == 2 ? w * 0.35 : w / 2;
    // Rounding down and adding a half puts the line in the middle of one pixel column: for the
    // centre thumb at width 10 it moves from 5 to 5.5. On a whole coordinate it would blur over
    // two columns.
    p.Line(std::floor(gx) + 0.5, h * 0.3, std::floor(gx) + 0.5, h * 0.7);
    cairo_set_source_rgba(p.cr, 0.1, 0.1, 0.1, 0.7);
    cairo_stroke(p.cr);
}

// A ruler or track band: a flat fill with a lighter top edge and a darker
// bottom edge, one pixel each, so stamped copies line up.
void Band(const Pen& p, Rgb fill) {
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_set_source_rgb(p.cr, fill.r, fill.g, fill.b);
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, 0, 0, p.w, 1);
    cairo_set_source_rgba(p.cr, 1, 1, 1, 0.25);
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, 0, p.h - 1, p.w, 1);
    cairo_set_source_rgba(p.cr, 0, 0, 0, 0.35);
    cairo_fill(p.cr);
}

// A flat fill of the whole area in a colour.
void Slab(const Pen& p, Rgb fill, double alpha) {
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_set_source_rgba(p.cr, fill.r, fill.g, fill.b, alpha);
    cairo_fill(p.cr);
}

// A marker flag: a pentagon pointing down.
void Flag(const Pen& p, Rgb fill) {
    cairo_move_to(p.cr, 0.5, 0.5);
    cairo_line_to(p.cr, p.w - 0.5, 0.5);
    cairo_line_to(p.cr, p.w - 0.5, p.h * 0.6);
    cairo_line_to(p.cr, p.w / 2, p.h - 0.5);
    cairo_line_to(p.cr, 0.5, p.h * 0.6);
    cairo_close_path(p.cr);
    cairo_set_source_rgb(p.cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(p.cr);
    cairo_set_source_rgba(p.cr, 0.1, 0.1, 0.1, 1);
    cairo_set_line_width(p.cr, 1);
    cairo_stroke(p.cr);
}

using Painter = std::function<void(const Pen&, char)>;

// Built on the first call and kept until the program ends, so the reference stays valid. To add a
// motif, add an entry; a repeated name would be dropped silently in favour of the first. Painters
// that ignore the state letter may still follow it through the pen's colour, while those that set
// their own source look alike in all states.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"blank", [](const Pen&, char) {}},
        {"dot", [](const Pen& p, char) { p.Circle(p.cx(), p.cy(), p.u() * 0.35); p.Fill(); }},
        {"circle", [](const Pen& p, char) { p.Circle(p.cx(), p.cy(), p.u()); p.Stroke(); }},
        {"disc", [](const Pen& p, char) { p.Circle(p.cx(), p.cy(), p.u()); p.Fill(); }},
        {"square", [](const Pen& p, char) { p.RoundRect(p.cx() - p.u(), p.cy() - p.u(), 2 * p.u(), 2 * p.u(), p.u() / 4); p.Stroke(); }},
        {"panel", [](const Pen& p, char) { p.RoundRect(0.5, 0.5, p.w - 1, p.h - 1, std::min(6.0, p.s / 4)); p.Fill(0.85); }},
        {"plus", [](const Pen& p, char) { const double u = p.u(); p.Line(p.cx() - u, p.cy(), p.cx() + u, p.cy()); p.Line(p.cx(), p.cy() - u, p.cx(), p.cy() + u); p.Stroke(); }},
        {"minus", [](const Pen& p, char) { const double u = p.u(); p.Line(p.cx() - u, p.cy(), p.cx() + u, p.cy()); p.Stroke(); }},
        {"close", [](const Pen& p, char) { Cross(p); }},
        {"close-dark", [](const Pen& p, char s) { Cross(OnLightGround(p, s)); }},
        {"check", [](const Pen& p, char) { Check(p); }},
        {"check-dark", [](const Pen& p, char s) { Check(OnLightGround(p, s)); }},
        {"play", [](const Pen& p, char) { const double u = p.u(); p.Triangle(p.cx() - u * 0.6, p.cy() - u, p.cx() + u, p.cy(), p.cx() - u * 0.6, p.cy() + u); p.Fill(); }},
        {"pause", [](const Pen& p, char) { const double u = p.u(); cairo_rectangle(p.cr, p.cx() - u * 0.8, p.cy() - u, u * 0.55, 2 * u); cairo_rectangle(p.cr, p.cx() + u * 0.25, p.cy() - u, u * 0.55, 2 * u); p.Fill(); }},
        {"stop", [](const Pen& p, char) { const double u = p.u() * 0.85; cairo_rectangle(p.cr, p.cx() - u, p.cy() - u, 2 * u, 2 * u); p.Fill(); }},
        {"record", [](const Pen& p, char) { p.Circle(p.cx(), p.cy(), p.u() * 0.8); cairo_set_source_rgb(p.cr, 0.85, 0.2, 0.2); cairo_fill(p.cr); }},
        {"arrow-right", [](const Pen& p, char) { Arrow(p, 0); }},
        {"arrow-down", [](const Pen& p, char) { Arrow(p, M_PI / 2); }},
        {"arrow-left", [](const Pen& p, char) { Arrow(p, M_PI); }},
        {"arrow-up", [](const Pen& p, char) { Arrow(p, -M_PI / 2); }},
        {"chevron-right", [](const Pen& p, char) { Chevron(p, 0); }},
        {"chevron-down", [](const Pen& p, char) { Chevron(p, M_PI / 2); }},
        {"chevron-left", [](const Pen& p, char) { Chevron(p, M_PI); }},
        {"chevron-up", [](const Pen& p, char) { Chevron(p, -M_PI / 2); }},
        {"chevron-right-dark", [](const Pen& p, char s) { Chevron(OnLightGround(p, s), 0); }},
        {"chevron-left-dark", [](const Pen& p, char s) { Chevron(OnLightGround(p, s), M_PI); }},
        {"dropdown", [](const Pen& p, char) { const double u = p.u() * 0.9; p.Triangle(p.cx() - u, p.cy() - u / 2, p.cx() + u, p.cy() - u / 2, p.cx(), p.cy() + u / 2); p.Fill(); }},
        {"help", [](const Pen& p, char) { BadgeWithGlyph(p, "?"); }},
        {"info", [](const Pen& p, char) { BadgeWithGlyph(p, "i"); }},
        {"warning", [](const Pen& p, char) {
             const double u = p.u();
             p.Triangle(p.cx(), p.cy() - u, p.cx() + u, p.cy() + u * 0.85, p.cx() - u, p.cy() + u * 0.85);
             // Calls cairo directly because Fill would put the pen's state colour back. The
             // triangle must be filled before the glyph is added, or both would end up in one
             // path.
             cairo_set_source_rgb(p.cr, 0.95, 0.72, 0.15);
             cairo_fill(p.cr);
             cairo_set_source_rgb(p.cr, 0.1, 0.1, 0.1);
             Glyph(p, "!", 0.5);
             cairo_fill(p.cr);
         }},
        {"error", [](const Pen& p, char) {
             p.Circle(p.cx(), p.cy(), p.u());
             cairo_set_source_rgb(p.cr, 0.82, 0.2, 0.2);
             cairo_fill(p.cr);
             const double u = p.u() * 0.45;
             p.Line(p.cx() - u, p.cy() - u, p.cx() + u, p.cy() + u);
             p.Line(p.cx() + u, p.cy() - u, p.cx() - u, p.cy() + u);
             cairo_set_source_rgb(p.cr, 1, 1, 1);
             // A little heavier than the normal line, so the white cross stands out on the disc:
             // at a short side of 32 about 3.8 instead of 2.9.
             cairo_set_line_width(p.cr, p.stroke * 1.3);
             cairo_stroke(p.cr);
         }},
        {"question", [](const Pen& p, char) {
             p.Circle(p.cx(), p.cy(), p.u());
             cairo_set_source_rgb(p.cr, 0.31, 0.49, 0.75);
             cairo_fill(p.cr);
             cairo_set_source_rgb(p.cr, 1, 1, 1);
             // Painted in white on the disc, unlike BadgeWithGlyph, which cuts its letter out.
             Glyph(p, "?", 0.6);
             cairo_fill(p.cr);
         }},
        {"gear", [](const Pen& p, char) { Gear(p); }},
        {"more", [](const Pen& p, char) { for (int i = -1; i <= 1; ++i) p.Circle(p.cx() + i * p.u() * 0.7, p.cy(), std::max(1.0, p.u() * 0.18)); p.Fill(); }},
        {"menu", [](const Pen& p, char) { const double u = p.u(); for (int i = -1; i <= 1; ++i) p.Line(p.cx() - u, p.cy() + i * u * 0.6, p.cx() + u, p.cy() + i * u * 0.6); p.Stroke(); }},
        {"folder", [](const Pen& p, char) { Folder(p); }},
        {"folder-dark", [](const Pen& p, char s) { Folder(OnLightGround(p, s)); }},
        // Three sliders, their knobs at different places: adjusting.
        {"sliders", [](const Pen& p, char) {
             const double u = p.u();
             for (int i = -1; i <= 1; ++i) p.Line(p.cx() - u, p.cy() + i * u * 0.65, p.cx() + u, p.cy() + i * u * 0.65);
             p.Stroke();
             // The remainder gives each knob its own place: rows -1, 0 and 1 yield 0, 1 and -1, so
             // the knobs sit at the centre, to the right and to the left. The lines are stroked
             // first so that the knobs lie on top.
             for (int i = -1; i <= 1; ++i) p.Circle(p.cx() + u * 0.5 * ((i + 2) % 3 - 1), p.cy() + i * u * 0.65, u * 0.25);
             p.Fill();
         }},
        {"film", [](const Pen& p, char) {
             const double u = p.u();
             p.RoundRect(p.cx() - u, p.cy() - u * 0.75, 2 * u, 1.5 * u, u / 6);
             p.Fill();
             // Punches two rows of four holes through the strip. The columns start at -0.8, -0.35,
             // 0.1 and 0.55 of u and are 0.2 wide, so the last ends at 0.75, inside the strip's
             // edge.
             cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
             for (int i = 0; i < 4; ++i) {
                 cairo_rectangle(p.cr, p.cx() - u * 0.8 + i * u * 0.45, p.cy() - u * 0.6, u * 0.2, u * 0.2);
                 cairo_rectangle(p.cr, p.cx() - u * 0.8 + i * u * 0.45, p.cy() + u * 0.4, u * 0.2, u * 0.2);
             }
             cairo_fill(p.cr);
             cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
         }},
        {"music", [](const Pen& p, char) {
             const double u = p.u();
             p.Circle(p.cx() - u * 0.45, p.cy() + u * 0.6, u * 0.3);
             p.Fill();
             // The stem stands just inside the right edge of the note head, which lies at -0.15 of
             // u, so the two touch.
             p.Line(p.cx() - u * 0.17, p.cy() + u * 0.6, p.cx() - u * 0.17, p.cy() - u);
             cairo_line_to(p.cr, p.cx() + u * 0.7, p.cy() - u * 0.6);
             p.Stroke();
         }},
        {"text", [](const Pen& p, char) { Glyph(p, "T", 0.85); p.Fill(); }},
        {"image", [](const Pen& p, char) {
             const double u = p.u();
             p.RoundRect(p.cx() - u, p.cy() - u * 0.8, 2 * u, 1.6 * u, u / 6);
             p.Stroke();
             p.Triangle(p.cx() - u * 0.8, p.cy() + u * 0.6, p.cx() - u * 0.2, p.cy() - u * 0.2, p.cx() + u * 0.4, p.cy() + u * 0.6);
             p.Fill();
             p.Circle(p.cx() + u * 0.45, p.cy() - u * 0.3, u * 0.18);
             p.Fill();
         }},
        {"trash", [](const Pen& p, char) {
             const double u = p.u();
             p.Line(p.cx() - u, p.cy() - u * 0.7, p.cx() + u, p.cy() - u * 0.7);
             // The body is one open line that starts and ends on the lid, so its corners are
             // joined; lid and handle are separate lines.
             p.Line(p.cx() - u * 0.7, p.cy() - u * 0.7, p.cx() - u * 0.55, p.cy() + u);
             cairo_line_to(p.cr, p.cx() + u * 0.55, p.cy() + u);
             cairo_line_to(p.cr, p.cx() + u * 0.7, p.cy() - u * 0.7);
             p.Line(p.cx() - u * 0.3, p.cy() - u, p.cx() + u * 0.3, p.cy() - u);
             p.Stroke();
         }},
        {"undo", [](const Pen& p, char) {
             const double u = p.u();
             // With y pointing down, the angles from M_PI to 2 * M_PI trace the upper half of the
             // circle. The path is empty here, so no stray line leads into the arc.
             cairo_arc(p.cr, p.cx(), p.cy() + u * 0.2, u * 0.75, M_PI, 2 * M_PI);
             p.Stroke();
             p.Triangle(p.cx() - u, p.cy() + u * 0.6, p.cx() - u * 1.0, p.cy() - u * 0.1, p.cx() - u * 0.4, p.cy() + u * 0.2);
             p.Fill();
         }},
        {"redo", [](const Pen& p, char) {
             const double u = p.u();
             // The same arc as for undo; only the arrow head moves to the other end.
             cairo_arc(p.cr, p.cx(), p.cy() + u * 0.2, u * 0.75, M_PI, 2 * M_PI);
             p.Stroke();
             p.Triangle(p.cx() + u, p.cy() + u * 0.6, p.cx() + u, p.cy() - u * 0.1, p.cx() + u * 0.4, p.cy() + u * 0.2);
             p.Fill();
         }},
        {"zoom-in", [](const Pen& p, char) {
             const double u = p.u();
             p.Circle(p.cx() - u * 0.2, p.cy() - u * 0.2, u * 0.65);
             // The handle starts just outside the lens, whose edge on that diagonal is at about
             // 0.26 of u. The lens sits off centre to leave room for it.
             p.Line(p.cx() + u * 0.3, p.cy() + u * 0.3, p.cx() + u, p.cy() + u);
             p.Line(p.cx() - u * 0.55, p.cy() - u * 0.2, p.cx() + u * 0.15, p.cy() - u * 0.2);
             p.Line(p.cx() - u * 0.2, p.cy() - u * 0.55, p.cx() - u * 0.2, p.cy() + u * 0.15);
             p.Stroke();
         }},
        {"zoom-out", [](const Pen& p, char) {
             const double u = p.u();
             p.Circle(p.cx() - u * 0.2, p.cy() - u * 0.2, u * 0.65);
             p.Line(p.cx() + u * 0.3, p.cy() + u * 0.3, p.cx() + u, p.cy() + u);
             p.Line(p.cx() - u * 0.55, p.cy() - u * 0.2, p.cx() + u * 0.15, p.cy() - u * 0.2);
             p.Stroke();
         }},
        {"split", [](const Pen& p, char) {
             const double u = p.u();
             p.Line(p.cx(), p.cy() - u, p.cx(), p.cy() + u);
             p.Stroke();
             p.Triangle(p.cx() - u * 0.5, p.cy() - u, p.cx() + u * 0.5, p.cy() - u, p.cx(), p.cy() - u * 0.4);
             p.Fill();
         }},
        {"star", [](const Pen& p, char) {
             const double u = p.u();
             for (int i = 0; i < 10; ++i) {
                 // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of
                 // it. The first is at -90 degrees, so one point faces straight up.
                 const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? u * 0.45 : u;
                 (i == 0 ? cairo_move_to : cairo_line_to)(p.cr, p.cx() + r * std::cos(a), p.cy() + r * std::sin(a));
             }
             cairo_close_path(p.cr);
             p.Fill();
         }},
        {"thumb", [](const Pen& p, char) { p.Triangle(0, 0, p.w, 0, p.w / 2, p.h); p.Fill(); }},
        // The playhead's head: the blue marker the guided edits name, lighter
        // under the pointer and while held.
        {"playhead-thumb", [](const Pen& p, char s) {
             // The pen is const, so the fixed blue goes into a copy; Fill on the original would
             // use the state colour.
             Pen blue = p;
             blue.color = s == 'R' || s == 'S' ? Rgb{0.45, 0.70, 1.0} : Rgb{0.12, 0.56, 1.0};
             blue.Triangle(0, 0, p.w, 0, p.w / 2, p.h);
             blue.Fill();
         }},
        {"handle-left", [](const Pen& p, char) { p.RoundRect(p.w * 0.25, 0.5, p.w * 0.5, p.h - 1, p.w * 0.2); p.Fill(); p.Line(p.w * 0.5, p.h * 0.3, p.w * 0.5, p.h * 0.7); cairo_set_source_rgba(p.cr, 0, 0, 0, 0.6); cairo_set_line_width(p.cr, 1); cairo_stroke(p.cr); }},
        {"handle-right", [](const Pen& p, char) { p.RoundRect(p.w * 0.25, 0.5, p.w * 0.5, p.h - 1, p.w * 0.2); p.Fill(); p.Line(p.w * 0.5, p.h * 0.3, p.w * 0.5, p.h * 0.7); cairo_set_source_rgba(p.cr, 0, 0, 0, 0.6); cairo_set_line_width(p.cr, 1); cairo_stroke(p.cr); }},
        {"range-thumb-left", [](const Pen& p, char) { RangeThumb(p, 0); }},
        {"range-thumb-center", [](const Pen& p, char) { RangeThumb(p, 1); }},
        // A dotted rule under an editable time: dark on light themes, light on dark.
        {"underline-dark", [](const Pen& p, char) {
             // One pixel on, one off. Copies placed side by side keep the rhythm only when the
             // width is even: at width 5 the dot at 4 would touch the next copy's first dot.
             for (double x = 0; x < p.w; x += 2) cairo_rectangle(p.cr, x, 0, 1, p.h);
             cairo_set_source_rgba(p.cr, 0.2, 0.2, 0.2, 1.0);
             cairo_fill(p.cr);
         }},
        {"underline-light", [](const Pen& p, char) {
             // Same pattern as the dark one, so the two can be swapped without the dots moving.
             for (double x = 0; x < p.w; x += 2) cairo_rectangle(p.cr, x, 0, 1, p.h);
             cairo_set_source_rgba(p.cr, 0.9, 0.9, 0.9, 1.0);
             cairo_fill(p.cr);
         }},
        {"range-thumb-right", [](const Pen& p, char) { RangeThumb(p, 2); }},
        {"button-left", [](const Pen& p, char s) { ButtonPiece(p, 0, s); }},
        {"button-center", [](const Pen& p, char s) { ButtonPiece(p, 1, s); }},
        {"button-right", [](const Pen& p, char s) { ButtonPiece(p, 2, s); }},
        {"capsule-left", [](const Pen& p, char s) { CapsulePiece(p, 0, s); }},
        {"capsule-center", [](const Pen& p, char s) { CapsulePiece(p, 1, s); }},
        {"capsule-right", [](const Pen& p, char s) { CapsulePiece(p, 2, s); }},
        {"band-light", [](const Pen& p, char) { Band(p, {0.78, 0.78, 0.78}); }},
        {"band-dark", [](const Pen& p, char) { Band(p, {0.25, 0.25, 0.25}); }},
        {"band-work", [](const Pen& p, char) { Band(p, {0.36, 0.42, 0.52}); }},
        {"slab", [](const Pen& p, char) { Slab(p, p.color, 1.0); }},
        {"slab-video", [](const Pen& p, char) { Slab(p, {0.35, 0.55, 0.85}, 0.9); }},
        {"slab-audio", [](const Pen& p, char) { Slab(p, {0.35, 0.75, 0.45}, 0.9); }},
        {"slab-shadow", [](const Pen& p, char) { Slab(p, {0, 0, 0}, 0.3); }},
        {"tick", [](const Pen& p, char) { Slab(p, {75 / 255.0, 75 / 255.0, 75 / 255.0}, 1.0); }},
        {"flag", [](const Pen& p, char) { Flag(p, {0.95, 0.75, 0.2}); }},
        {"flag-disc", [](const Pen& p, char) { Flag(p, {0.6, 0.45, 0.85}); }},
        {"flag-beat", [](const Pen& p, char) { Flag(p, {0.9, 0.35, 0.35}); }},
        {"digit-0", [](const Pen& p, char) { Glyph(p, "0", 1.2); p.Fill(); }},
        {"digit-1", [](const Pen& p, char) { Glyph(p, "1", 1.2); p.Fill(); }},
        {"digit-2", [](const Pen& p, char) { Glyph(p, "2", 1.2); p.Fill(); }},
        {"digit-3", [](const Pen& p, char) { Glyph(p, "3", 1.2); p.Fill(); }},
        {"digit-4", [](const Pen& p, char) { Glyph(p, "4", 1.2); p.Fill(); }},
        {"digit-5", [](const Pen& p, char) { Glyph(p, "5", 1.2); p.Fill(); }},
        {"digit-6", [](const Pen& p, char) { Glyph(p, "6", 1.2); p.Fill(); }},
        {"digit-7", [](const Pen& p, char) { Glyph(p, "7", 1.2); p.Fill(); }},
        {"digit-8", [](const Pen& p, char) { Glyph(p, "8", 1.2); p.Fill(); }},
        {"digit-9", [](const Pen& p, char) { Glyph(p, "9", 1.2); p.Fill(); }},
        {"arrow-callout", [](const Pen& p, char) {
             // The guided-edit pointer: a fat arrow with a light rim.
             cairo_move_to(p.cr, p.w * 0.05, p.h * 0.35);
             // All corners are fractions of width and height, so the arrow stretches with its area
             // instead of keeping its shape.
             cairo_line_to(p.cr, p.w * 0.6, p.h * 0.35);
             cairo_line_to(p.cr, p.w * 0.6, p.h * 0.1);
             cairo_line_to(p.cr, p.w * 0.95, p.h * 0.5);
             cairo_line_to(p.cr, p.w * 0.6, p.h * 0.9);
             cairo_line_to(p.cr, p.w * 0.6, p.h * 0.65);
             cairo_line_to(p.cr, p.w * 0.05, p.h * 0.65);
             cairo_close_path(p.cr);
             cairo_set_source_rgb(p.cr, 1.0, 0.6, 0.0);
             cairo_fill_preserve(p.cr);
             cairo_set_source_rgb(p.cr, 1, 1, 1);
             // The rim grows with the picture, to 4 pixels at a short side of 64, and stays at 1
             // for 16 or less.
             cairo_set_line_width(p.cr, std::max(1.0, p.s / 16));
             cairo_stroke(p.cr);
         }},
    };
    return painters;
}

}  // namespace

// Gives the pen's colour for a state. Any letter other than 'R', 'S' and 'D' gets the light grey,
// so an unknown state is no error.
Rgb StateColor(char state) {
    switch (state) {
        case 'R': return {1.0, 1.0, 1.0};
        case 'S': return {0.31, 0.49, 0.75};
        case 'D': return {0.43, 0.43, 0.43};
        default: return {0.82, 0.82, 0.82};
    }
}

// Returns false for an unknown name, before touching the context. Otherwise the source, line
// width, cap and join stay as the painter left them, so a caller who needs the old settings must
// save and restore them. The result says only that the name was found, not that cairo succeeded.
bool DrawMotif(cairo_t* cr, const std::string& motif, int w, int h, char state) {
    const auto& painters = Painters();
    const auto it = painters.find(motif);
    if (it == painters.end()) return false;
    const double s = std::min(w, h);
    // The stroke is an eleventh of the short side but at least 1.25: about 1.45 at 16 and 2.9 at
    // 32, with the minimum in force below 13.75.
    Pen pen{cr, double(w), double(h), s, std::max(1.25, s / 11.0), StateColor(state)};
    // Set once for all motifs, since no painter chooses its own cap or join. Round caps reach half
    // a stroke past the ends of a line, part of what the margin in u() makes room for.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    it->second(pen, state);
    return true;
}

// The names come out in ascending order, as the map keeps them, not in the order of the table's
// text. DrawMotif accepts each of them.
std::vector<std::string> MotifNames() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Painters()) names.push_back(name);
    return names;
}

}  // namespace picturegen
