/*
 * Draws shapes, images and text in logical units onto a cairo image surface laid over one of three
 * stores: the DC's own buffer, a caller's PixelBuffer, or raw memory from a Pennik. A constructor
 * picks store, scale and size, then Impl::Open creates the cairo objects. Impl::State mirrors the
 * origin and clip that cairo also keeps, so Save, Restore, Translate and ClipRect change both
 * together. Drawing methods paint first and then describe the operation to DrawRecorder if it is
 * recording. Touching the pixels outside cairo needs a flush before, and a dirty mark after
 * writing.
 */
#include "Tuvex/DC.h"

#include "qelui/pennik/OSSurface.h"
#include "qelui/pennik/Surface.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawnState.h"
#include "Limits.h"
#include "TextEngine.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

// Keeps the pixel store, the cairo objects over it and the mirrored state. When pixels is set it
// decides the store; otherwise raw and its two sizes do.
struct DC::Impl {
    // Kept beside cairo's state so that the clip can be read back in whole logical units.
    struct State {
        Point origin;  // logical, relative to the surface
        Rect clip;     // logical, in surface coordinates
    };
    PixelBuffer own;
    PixelBuffer* pixels = nullptr;  // null when drawing into raw memory
    std::uint32_t* raw = nullptr;
    int rawWidth = 0, rawHeight = 0;
    // Filled by the const GetPixels, hence mutable.
    mutable PixelBuffer rawCopy;
    float scale = 1.0f;
    Extent size;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    State state;
    std::vector<State> saved;
    std::unique_ptr<text::Layout> layout;  // made on the first string
    // Anything drawn (or the pixels handed out for drawing) since it was made.
    mutable bool drawn = false;
    // The image surface handed out with the drawing object (made on demand;
    // keeps its transform between hand-outs).
    std::shared_ptr<qelui::pennik::PixelSurface> pennikSurface;
    // The window layer's surface when this context paints an on-screen window.
    std::shared_ptr<qelui::pennik::OSSurface> osSurface;

    text::Layout& Layout() {
        if (!layout) layout = std::make_unique<text::Layout>(cr);
        return *layout;
    }
    Rect Abs(const Rect& r) const { return r.Offset(state.origin.x, state.origin.y); }
    // Marks the context drawn; true when a recorder wants the operation.
    bool Recording() const {
        // Set even when nothing records, because HasDrawn reads it.
        drawn = true;
        return internal::IsDrawRecording();
    }
    void Record(Testing::DrawOpKind kind, const Rect& r, const Color& c, float opacity = 1.0f, const Color& c2 = {}) const {
        if (Recording()) Testing::DrawRecorder::Record(Op(kind, r, c, opacity, c2));
    }
    // An operation with the context's surface, scale and clip, for the
    // recorder; the caller adds what is its own.
    Testing::DrawOp Op(Testing::DrawOpKind kind, const Rect& r, const Color& c, float opacity = 1.0f,
                       const Color& c2 = {}) const {
        Testing::DrawOp op{kind, Abs(r), c, c2, opacity};
        // The data pointer identifies the store, so the source of a recorded BitBlt can be
        // compared with the target of earlier operations.
        op.target = Data();
        op.scale = scale;
        op.clip = state.clip;
        return op;
    }

    std::uint32_t* Data() const { return pixels ? pixels->Data() : raw; }
    int PixelWidth() const { return pixels ? pixels->Width() : rawWidth; }
    int PixelHeight() const { return pixels ? pixels->Height() : rawHeight; }
    void Open() {
        // Needs store, scale and size to be set already. Rows are taken as tightly packed, four
        // bytes a pixel, and cairo draws straight into that memory, so the store must outlive the
        // surface.
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Data()), CAIRO_FORMAT_ARGB32,
                                                      PixelWidth(), PixelHeight(), PixelWidth() * 4);
        cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        state.clip = Rect({0, 0}, size);
    }
    ~Impl() {
        // The layout was made on cr and goes before it; left to the member destructors it would go
        // after cr was already destroyed.
        layout.reset();
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
    void SetColor(const Color& c, double opacity) {
        // Opacity multiplies the colour's own alpha: alpha 128 with opacity 0.5 draws at about
        // 0.25.
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, (c.alpha / 255.0) * opacity);
    }
    void Flush() { cairo_surface_flush(surface); }
    // Puts a rectangle's edges on whole device pixels, so that fills and
    // clips stay crisp at fractional scales and neighbours meet exactly.
    void AddSnappedRect(double x, double y, double w, double h) {
        // Rounds edges, not widths. At scale 1.5 with no offset, a box at 1 of width 1 spans 1.5
        // to 3 and becomes 2 to 3; its neighbour at 2 spans 3 to 4.5 and becomes 3 to 5, so they
        // share edge 3.
        double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
        cairo_device_to_user(cr, &x0, &y0);
        cairo_device_to_user(cr, &x1, &y1);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
};

namespace {
// Rounds up so that a partly covered last pixel exists: 101 units at scale 1.5 need 152 pixels.
// Negative sizes count as 0, and the product is formed in double before it is clamped to int.
int Scaled(int v, float s) { return internal::ClampToInt(std::ceil(double(std::max(0, v)) * s)); }

// A cairo view of a pixel buffer, for reading only.
cairo_surface_t* WrapForReading(const PixelBuffer& p) {
    // The const_cast is there because cairo takes a writable pointer. The surface shares p's
    // memory, so p must stay alive and keep its size until the surface is destroyed.
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(p.Data())), CAIRO_FORMAT_ARGB32, p.Width(),
        p.Height(), p.Width() * 4);
}
}  // namespace

DC::DC(int width, int height, float scale) : mImpl(std::make_unique<Impl>()) {
    // A scale of 0, a negative one or NaN becomes 1, which keeps the later divisions by scale
    // defined.
    mImpl->scale = scale > 0 ? scale : 1.0f;
    mImpl->size = Extent(std::max(0, width), std::max(0, height));
    const int pw = Scaled(mImpl->size.width, mImpl->scale), ph = Scaled(mImpl->size.height, mImpl->scale);
    if (internal::IsSurfaceSizeAllowed(pw, ph)) {
        mImpl->own = PixelBuffer(pw, ph);
    } else {
        // An absurd size is a caller's error: an empty context, no allocation.
        qelcore::debug::ReportInputContractViolation("drawing context size within limits", __FILE__, __func__);
        mImpl->size = Extent(0, 0);
    }
    mImpl->pixels = &mImpl->own;
    mImpl->Open();
}

DC::DC(PixelBuffer& target, float scale) : mImpl(std::make_unique<Impl>()) {
    mImpl->scale = scale > 0 ? scale : 1.0f;
    // Rounds down, so a leftover fraction of a unit is not counted: 151 pixels at scale 1.5 are
    // 100 units. The target is borrowed and must outlive the DC.
    mImpl->size = Extent(internal::ClampToInt(std::floor(target.Width() / mImpl->scale)),
                         internal::ClampToInt(std::floor(target.Height() / mImpl->scale)));
    mImpl->pixels = &target;
    mImpl->Open();
}

// Paints into memory that belongs to the Pennik. Its origin and clip are applied as an ordinary
// Translate and ClipRect once the context is open.
DC::DC(const qelui::pennik::Pennik& pennik, float scale) : mImpl(std::make_unique<Impl>()) {
    mImpl->scale = scale > 0 ? scale : 1.0f;
    if (pennik.IsValid()) {
        mImpl->raw = pennik.pixels;
        mImpl->rawWidth = pennik.pixelWidth;
        mImpl->rawHeight = pennik.pixelHeight;
        // Stays null when the Pennik's surface is of another kind; GetPennik then hands out the
        // pixel surface alone.
        mImpl->osSurface = std::dynamic_pointer_cast<qelui::pennik::OSSurface>(pennik.surface);
    } else {
        mImpl->pixels = &mImpl->own;  // nothing to draw into: an empty context
    }
    mImpl->size = Extent(internal::ClampToInt(std::floor(mImpl->PixelWidth() / mImpl->scale)),
                         internal::ClampToInt(std::floor(mImpl->PixelHeight() / mImpl->scale)));
    // Must come before Translate and ClipRect: they work on cr, and Open resets the stored clip to
    // the whole size.
    mImpl->Open();
    // Whole logical pixels: the layer keeps node origins on the pixel grid.
    Translate(internal::ClampToInt(std::round(pennik.origin.x)), internal::ClampToInt(std::round(pennik.origin.y)));
    ClipRect(Rect(internal::ClampToInt(std::floor(pennik.clip.x)), internal::ClampToInt(std::floor(pennik.clip.y)),
                  internal::ClampToInt(std::ceil(pennik.clip.width)), internal::ClampToInt(std::ceil(pennik.clip.height))));
}

qelui::pennik::Pennik DC::GetPennik() const {
    mImpl->drawn = true;  // the pixels may be written through it
    mImpl->Flush();
    const Rect clip = GetClipRect();
    qelui::pennik::Pennik pennik{mImpl->Data(), mImpl->PixelWidth(), mImpl->PixelHeight(), mImpl->scale,
                                 {float(mImpl->state.origin.x), float(mImpl->state.origin.y)},
                                 qelui::ui::RectF(float(clip.x), float(clip.y), float(clip.width), float(clip.height))};
    if (!mImpl->pennikSurface) mImpl->pennikSurface = std::make_shared<qelui::pennik::PixelSurface>();
    Impl* impl = mImpl.get();
    // Bound anew at each call because origin and clip may have changed since the last one. The
    // callback holds the Impl pointer, which is valid as long as this DC lives; the destructor
    // unbinds the pixel surface for that reason.
    mImpl->pennikSurface->Bind({pennik.pixels, pennik.pixelWidth, pennik.pixelHeight, pennik.scale, pennik.origin,
                                pennik.clip},
                               [impl] { cairo_surface_mark_dirty(impl->surface); });
    // The supplier is the pixel surface in both cases; the surface field changes to the window
    // layer's one when there is one.
    pennik.supplier = mImpl->pennikSurface;
    pennik.surface = mImpl->pennikSurface;
    if (mImpl->osSurface) {
        mImpl->osSurface->Bind({pennik.pixels, pennik.pixelWidth, pennik.pixelHeight, pennik.scale, pennik.origin,
                                pennik.clip},
                               [impl] { cairo_surface_mark_dirty(impl->surface); });
        pennik.surface = mImpl->osSurface;
    }
    return pennik;
}

// Call this after writing pixels directly, or cairo may go on working from what it knew before.
void DC::MarkPixelsChanged() {
    mImpl->drawn = true;
    cairo_surface_mark_dirty(mImpl->surface);
}

namespace internal {
// Also true once GetPennik has handed out the pixels, whether or not anything was written.
bool HasDrawn(DC& dc) { return dc.GetImpl().drawn; }
}  // namespace internal

DC::~DC() {
    // A surface kept by someone else must not draw into these pixels any more.
    if (mImpl->pennikSurface) mImpl->pennikSurface->Unbind();
    // Runs before Impl is destroyed, so a borrowed store holds the finished picture.
    if (mImpl->surface) cairo_surface_flush(mImpl->surface);
}

bool DC::IsValid() const {
    // A cairo context that has met an error keeps it, so this stays false from then on.
    return mImpl->PixelWidth() > 0 && mImpl->PixelHeight() > 0 && cairo_status(mImpl->cr) == CAIRO_STATUS_SUCCESS;
}
Extent DC::GetSize() const { return mImpl->size; }
float DC::GetScale() const { return mImpl->scale; }

// Returns the live buffer where there is one: later drawing shows in it. For raw memory the
// reference is to rawCopy, which the next call replaces.
const PixelBuffer& DC::GetPixels() const {
    mImpl->Flush();
    if (mImpl->pixels) return *mImpl->pixels;
    // Raw memory belongs to the window layer: hand out a copy.
    mImpl->rawCopy = PixelBuffer(mImpl->rawWidth, mImpl->rawHeight);
    std::copy(mImpl->raw, mImpl->raw + std::size_t(mImpl->rawWidth) * std::size_t(mImpl->rawHeight), mImpl->rawCopy.Data());
    return mImpl->rawCopy;
}

Bitmap DC::ToBitmap() const { return Bitmap(std::make_shared<PixelBuffer>(GetPixels())); }

void DC::Save() {
    mImpl->saved.push_back(mImpl->state);
    cairo_save(mImpl->cr);
}

void DC::Restore() {
    // An extra Restore is ignored; passed on, it would put the cairo context into an error state.
    if (mImpl->saved.empty()) return;
    mImpl->state = mImpl->saved.back();
    mImpl->saved.pop_back();
    cairo_restore(mImpl->cr);
}

void DC::Translate(int dx, int dy) {
    mImpl->state.origin = mImpl->state.origin + Point(dx, dy);
    cairo_translate(mImpl->cr, dx, dy);
}

void DC::ClipRect(const Rect& rect) {
    // Stored in surface coordinates, so a later Translate leaves it valid. With origin (10, 5), a
    // rect at (0, 0) is kept at (10, 5), and GetClipRect subtracts the origin again.
    const Rect abs = rect.Offset(mImpl->state.origin.x, mImpl->state.origin.y);
    mImpl->state.clip = mImpl->state.clip.Intersect(abs);
    mImpl->AddSnappedRect(rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height));
    // Clips intersect, so the area can shrink but not grow until Restore.
    cairo_clip(mImpl->cr);
}

Rect DC::GetClipRect() const {
    return mImpl->state.clip.Offset(-mImpl->state.origin.x, -mImpl->state.origin.y);
}

void DC::Clear(const Color& color) {
    cairo_t* cr = mImpl->cr;
    cairo_save(cr);
    // SOURCE replaces the pixels, alpha included, so a transparent colour erases. The clip still
    // limits it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    mImpl->SetColor(color, 1.0);
    cairo_paint(cr);
    cairo_restore(cr);
    mImpl->Record(Testing::DrawOpKind::kClear, GetClipRect(), color);
}

void DC::FillRect(const Rect& rect, const Color& color, int alpha) {
    if (rect.IsEmpty()) return;
    // alpha runs from 0 to 255 and is clamped; it scales the colour's own alpha.
    mImpl->SetColor(color, std::clamp(alpha, 0, 255) / 255.0);
    mImpl->AddSnappedRect(rect.x, rect.y, rect.width, rect.height);
    cairo_fill(mImpl->cr);
    mImpl->Record(Testing::DrawOpKind::kFillRect, rect, color, float(std::clamp(alpha, 0, 255)) / 255.0f);
}

void DC::FrameRect(const Rect& rect, const Color& color, float width, float opacity) {
    if (rect.IsEmpty() || width <= 0) return;
    // Limits the line to half the shorter side: a 10 by 4 box with width 5 gets 2, which fills it.
    const double w = std::min<double>(width, std::min(rect.width, rect.height) / 2.0);
    mImpl->SetColor(color, std::clamp(opacity, 0.0f, 1.0f));
    cairo_set_line_width(mImpl->cr, w);
    // The stroke lies inside the rectangle.
    cairo_rectangle(mImpl->cr, rect.x + w / 2, rect.y + w / 2, rect.width - w, rect.height - w);
    cairo_stroke(mImpl->cr);
    if (!mImpl->Recording()) return;
    Testing::DrawOp op = mImpl->Op(Testing::DrawOpKind::kFrameRect, rect, color, std::clamp(opacity, 0.0f, 1.0f));
    op.lineWidth = width;
    Testing::DrawRecorder::Record(std::move(op));
}

void DC::DrawLine(const Point& from, const Point& to, const Color& color, float width, float opacity) {
    cairo_t* cr = mImpl->cr;
    mImpl->SetColor(color, std::clamp(opacity, 0.0f, 1.0f));
    // An odd width is centred on a pixel centre, an even one on a pixel edge.
    const double half = std::fmod(width, 2.0f) != 0 ? 0.5 : 0.0;
    if ((from.x == to.x || from.y == to.y) && width > 0) {
        // A level or upright line is the box its square-capped stroke covers;
        // filled as a box it skips the stroker (rulers draw hundreds).
        const double w = width / 2.0;
        // From (2, 5) to (6, 5) with width 1, the box runs from x 2 to 7 and y 5 to 6, five whole
        // pixels at scale 1.
        const double x0 = std::min(from.x, to.x) + half - w, x1 = std::max(from.x, to.x) + half + w;
        const double y0 = std::min(from.y, to.y) + half - w, y1 = std::max(from.y, to.y) + half + w;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, width);
        // Square caps on pixel centres: a line covers both end pixels exactly.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_move_to(cr, from.x + half, from.y + half);
        cairo_line_to(cr, to.x + half, to.y + half);
        cairo_stroke(cr);
        // The cap stays set on cr after the call, so it is put back to cairo's default.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    if (!mImpl->Recording()) return;
    Testing::DrawOp op = mImpl->Op(Testing::DrawOpKind::kLine, Rect(from.x, from.y, to.x - from.x, to.y - from.y), color,
                                   std::clamp(opacity, 0.0f, 1.0f));
    op.lineWidth = width;
    Testing::DrawRecorder::Record(std::move(op));
}

// Strokes a closed outline without filling it; fewer than two points draw nothing.
void DC::Polygon(const std::vector<Point>& points, const Color& color, float opacity) {
    if (points.size() < 2) return;
    cairo_t* cr = mImpl->cr;
    mImpl->SetColor(color, std::clamp(opacity, 0.0f, 1.0f));
    cairo_set_line_width(cr, 1.0);
    // Through pixel centres, so each corner pixel is covered once.
    cairo_move_to(cr, points.front().x + 0.5, points.front().y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    cairo_stroke(cr);
    int left = points.front().x, top = points.front().y, right = left, bottom = top;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!mImpl->Recording()) return;
    // Points name pixels, so the extent counts both ends: x from 3 to 7 is 5 wide.
    Testing::DrawOp op = mImpl->Op(Testing::DrawOpKind::kPolygon, Rect(left, top, right - left + 1, bottom - top + 1),
                                   color, std::clamp(opacity, 0.0f, 1.0f));
    for (const Point& p : points) op.points.push_back(p + mImpl->state.origin);
    Testing::DrawRecorder::Record(std::move(op));
}

static void Gradient(DC::Impl& impl, const Rect& rect, const Color& a, const Color& b, bool vertical) {
    if (rect.IsEmpty()) return;
    cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(0, rect.y, 0, rect.Bottom())
                                  : cairo_pattern_create_linear(rect.x, 0, rect.Right(), 0);
    cairo_pattern_add_color_stop_rgba(p, 0, a.red / 255.0, a.green / 255.0, a.blue / 255.0, a.alpha / 255.0);
    cairo_pattern_add_color_stop_rgba(p, 1, b.red / 255.0, b.green / 255.0, b.blue / 255.0, b.alpha / 255.0);
    cairo_set_source(impl.cr, p);
    cairo_rectangle(impl.cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(impl.cr);
    // cr holds its own reference to the pattern, so ours can go.
    cairo_pattern_destroy(p);
    if (!impl.Recording()) return;
    Testing::DrawOp op = impl.Op(Testing::DrawOpKind::kGradient, rect, a, 1.0f, b);
    op.vertical = vertical;
    Testing::DrawRecorder::Record(std::move(op));
}

void DC::PaintVerticalGradient(const Rect& rect, const Color& top, const Color& bottom) {
    Gradient(*mImpl, rect, top, bottom, true);
}

void DC::PaintHorizontalGradient(const Rect& rect, const Color& left, const Color& right) {
    Gradient(*mImpl, rect, left, right, false);
}

void DC::InvertRect(const Rect& rect) {
    if (rect.IsEmpty()) return;
    cairo_t* cr = mImpl->cr;
    cairo_save(cr);
    // DIFFERENCE against white gives 255 minus each channel on opaque pixels: 200 becomes 55.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    cairo_restore(cr);
    mImpl->Record(Testing::DrawOpKind::kInvertRect, rect, Color(255, 255, 255));
}

void DC::DrawImage(const Bitmap& image, int x, int y, int width, int height, float opacity) {
    const PixelBuffer* p = image.GetPixels();
    if (!p || p->IsEmpty() || width <= 0 || height <= 0) return;
    cairo_t* cr = mImpl->cr;
    cairo_surface_t* src = WrapForReading(*p);
    cairo_save(cr);
    mImpl->AddSnappedRect(x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // Applied after the move, so image pixel (0, 0) lands on (x, y). A 200-pixel-wide image drawn
    // 100 wide is scaled by 0.5.
    cairo_scale(cr, double(width) / p->Width(), double(height) / p->Height());
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Stretched edges stay solid instead of fading into the outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0f, 1.0f));
    cairo_restore(cr);
    cairo_surface_destroy(src);
    if (!mImpl->Recording()) return;
    Testing::DrawOp op =
        mImpl->Op(Testing::DrawOpKind::kImage, Rect(x, y, width, height), Color(), std::clamp(opacity, 0.0f, 1.0f));
    op.image = image;
    Testing::DrawRecorder::Record(std::move(op));
}

void DC::FillRect(const Rect& rect, const Bitmap& tile) {
    const PixelBuffer* p = tile.GetPixels();
    const Extent e = tile.GetSize();
    if (!p || p->IsEmpty() || rect.width <= 0 || rect.height <= 0 || e.width <= 0 || e.height <= 0) return;
    cairo_t* cr = mImpl->cr;
    cairo_surface_t* src = WrapForReading(*p);
    cairo_save(cr);
    mImpl->AddSnappedRect(rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    cairo_translate(cr, rect.x, rect.y);
    // Fits a tile's pixels to its logical size: 32 pixels for 16 units scale by 0.5.
    cairo_scale(cr, double(e.width) / p->Width(), double(e.height) / p->Height());
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    // Smoothing would bleed each tile's edge into its neighbour's.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(src);
    if (!mImpl->Recording()) return;
    Testing::DrawOp op = mImpl->Op(Testing::DrawOpKind::kImage, rect, Color(), 1.0f);
    op.image = tile;
    op.tiled = true;
    Testing::DrawRecorder::Record(std::move(op));
}

void DC::DrawImage(const Bitmap& image, const Point& at, float opacity) {
    const Extent e = image.GetSize();
    DrawImage(image, at.x, at.y, e.width, e.height, opacity);
}

// sx and sy count from the corner of the source surface; the source's own Translate is not
// applied.
void DC::BitBlt(int dx, int dy, int width, int height, const DC& src, int sx, int sy, float opacity) {
    if (width <= 0 || height <= 0 || !src.IsValid()) return;
    src.mImpl->Flush();
    cairo_t* cr = mImpl->cr;
    // From the same pixels (this context, or another over the same store):
    // copy the source first, so overlapping areas read what was there before.
    // Only the source rectangle is copied (device pixels, clamped to the store).
    const bool samePixels = src.mImpl->Data() == mImpl->Data();
    PixelBuffer copy;
    int copyX = 0, copyY = 0;
    if (samePixels) {
        const PixelBuffer& all = src.GetPixels();
        const double ss = src.mImpl->scale;
        // Rounds outwards to whole device pixels. At source scale 1.5, sx 3 and width 5 give 4 to
        // 12, eight columns.
        copyX = std::clamp(internal::ClampToInt(std::floor(sx * ss)), 0, all.Width());
        copyY = std::clamp(internal::ClampToInt(std::floor(sy * ss)), 0, all.Height());
        const int x1 = std::clamp(internal::ClampToInt(std::ceil((double(sx) + width) * ss)), copyX, all.Width());
        const int y1 = std::clamp(internal::ClampToInt(std::ceil((double(sy) + height) * ss)), copyY, all.Height());
        // The source rectangle lies outside the store, so nothing is painted or recorded.
        if (x1 == copyX || y1 == copyY) return;
        copy = PixelBuffer(x1 - copyX, y1 - copyY);
        for (int y = copyY; y < y1; ++y)
            std::copy(all.Data() + std::size_t(y) * all.Width() + copyX, all.Data() + std::size_t(y) * all.Width() + x1,
                      copy.Data() + std::size_t(y - copyY) * copy.Width());
    }
    cairo_surface_t* s = WrapForReading(samePixels ? copy : src.GetPixels());
    cairo_save(cr);
    mImpl->AddSnappedRect(dx, dy, width, height);
    cairo_clip(cr);
    // Read from the last transform back: source pixels shrink to logical units, then the shift
    // puts (sx, sy) on (dx, dy).
    cairo_translate(cr, dx - sx, dy - sy);
    cairo_scale(cr, 1.0 / src.mImpl->scale, 1.0 / src.mImpl->scale);
    // A partial copy is placed at the pixel offset it was taken from, so the same transform serves
    // both cases; the offset is 0 for a whole source.
    cairo_set_source_surface(cr, s, copyX, copyY);
    cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0f, 1.0f));
    cairo_restore(cr);
    cairo_surface_destroy(s);
    if (!mImpl->Recording()) return;
    Testing::DrawOp op =
        mImpl->Op(Testing::DrawOpKind::kBitBlt, Rect(dx, dy, width, height), Color(), std::clamp(opacity, 0.0f, 1.0f));
    op.source = src.mImpl->Data();
    op.sourceAt = Point(sx, sy);
    op.sourceScale = src.mImpl->scale;
    Testing::DrawRecorder::Record(std::move(op));
}

namespace {
// The text that fits width: the whole text, or as many characters as fit
// with the ellipsis (at the end or in the middle). The width only grows with
// the characters kept, so the longest fitting cut is found by binary search.
// Leaves the layout holding the result.
std::string Shorten(text::Layout& layout, const Font& font, const std::string& utf8, double width, Truncate mode) {
    layout.Set(font, utf8);
    if (mode == Truncate::kNone || layout.Width() <= width) return utf8;
    // Work on code points so a cut never splits a character.
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a UTF-8 character; the others start one.
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t count = starts.size();
    auto prefix = [&](std::size_t n) { return utf8.substr(0, n < count ? starts[n] : utf8.size()); };
    // 0 is handled apart because starts[count] would be past the end.
    auto suffix = [&](std::size_t n) { return n == 0 ? std::string() : utf8.substr(starts[count - n]); };
    const std::string ellipsis = mode == Truncate::kEnd ? "" : "\xE2\x80\xA6";
    auto candidate = [&](std::size_t keep) {
        // The front half gets the odd character: keeping 5 of "abcdefgh" gives "abc…gh".
        if (mode == Truncate::kEllipsisMiddle) return prefix((keep + 1) / 2) + ellipsis + suffix(keep / 2);
        return prefix(keep) + ellipsis;
    };
    auto fits = [&](std::size_t keep) {
        layout.Set(font, candidate(keep));
        return layout.Width() <= width;
    };
    // Largest keep in [0, count) that fits; none when even the ellipsis alone does not.
    if (!fits(0)) {
        layout.Set(font, std::string());
        return {};
    }
    // The full text was already found too wide, so hi starts one short of it; lo = 0 is known to
    // fit.
    std::size_t lo = 0, hi = count - 1;
    while (lo < hi) {
        // Rounds up so that lo = mid makes progress: with lo 3 and hi 4, rounding down would try 3
        // for ever.
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    std::string result = candidate(lo);
    // The last probe may have been another cut, so the layout is set again.
    layout.Set(font, result);
    return result;
}
}  // namespace

void DC::DrawString(const Font& font, const Rect& rect, const PlatformString& s, const Color& color, Align align,
                    VerticalAlignment valign, Truncate truncate, bool shadow, const Color& shadowColor,
                    float shadowDistance, float shadowOpacity, int shadowAngle) {
    if (s.empty() || rect.IsEmpty()) return;
    text::Layout& layout = mImpl->Layout();
    // Shorten leaves the layout holding the cut text, which Width and Show below rely on.
    const std::string utf8 = Shorten(layout, font, qelcore::utility::UTF16to8(s), rect.width, truncate);
    if (utf8.empty()) return;
    const double h = text::LineHeight(font);
    double x = rect.x, y = rect.y;
    if (align != Align::kLeft) {
        const double w = layout.Width();
        x += align == Align::kCenter ? (rect.width - w) / 2 : rect.width - w;
    }
    // A height of 20 and a line height of 14 move the text down by 3.
    if (valign == VerticalAlignment::kCenter) y += (rect.height - h) / 2;
    if (valign == VerticalAlignment::kBottom) y += rect.height - h;
    cairo_t* cr = mImpl->cr;
    cairo_save(cr);
    // Text taller than the rectangle, and a shadow reaching outside, are cut.
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    // Angle 90 puts the shadow straight below the text.
    const double radians = shadowAngle * M_PI / 180.0;
    const double shadowX = x + std::cos(radians) * shadowDistance, shadowY = y + std::sin(radians) * shadowDistance;
    if (shadow) {
        mImpl->SetColor(shadowColor, std::clamp(shadowOpacity, 0.0f, 1.0f));
        layout.Show(shadowX, shadowY);
        layout.Set(font, utf8);
    }
    mImpl->SetColor(color, 1.0);
    layout.Show(x, y);
    cairo_restore(cr);
    if (!mImpl->Recording()) return;
    Testing::DrawOp op = mImpl->Op(Testing::DrawOpKind::kString, rect, color, 1.0f, shadowColor);
    // Records the text as drawn, after shortening.
    op.text = qelcore::utility::UTF8to16(utf8);
    op.truncate = int(truncate);
    op.font = font;
    op.textX = x + mImpl->state.origin.x;
    op.textY = y + mImpl->state.origin.y;
    op.shadow = shadow;
    op.shadowX = shadowX + mImpl->state.origin.x;
    op.shadowY = shadowY + mImpl->state.origin.y;
    op.shadowOpacity = std::clamp(shadowOpacity, 0.0f, 1.0f);
    Testing::DrawRecorder::Record(std::move(op));
}

void DC::DrawMultilineString(const Font& font, const Rect& rect, const PlatformString& s, const Color& color,
                             Align align) {
    if (s.empty() || rect.IsEmpty()) return;
    const double h = text::LineHeight(font);
    int y = rect.y;
    for (const std::string& line : text::Wrap(font, qelcore::utility::UTF16to8(s), rect.width)) {
        // Each line gets the rounded-up line height, the same step that
        // MeasureMultilineStringHeight counts.
        DrawString(font, Rect(rect.x, y, rect.width, int(std::ceil(h))), qelcore::utility::UTF8to16(line), color, align);
        y += int(std::ceil(h));
        // A line that begins above the bottom is still drawn: with height 30 and steps of 14,
        // lines start at 0, 14 and 28.
        if (y >= rect.Bottom()) break;
    }
}

double DC::MeasureMultilineStringHeight(const Font& font, int width, const PlatformString& s) const {
    if (s.empty()) return 0;
    const auto lines = text::Wrap(font, qelcore::utility::UTF16to8(s), width);
    // Three lines of 13.4 need 42 units.
    return double(lines.size()) * std::ceil(text::LineHeight(font));
}

void FillWindowBackground(DC& dc, const Rect& rect) {
    dc.FillRect(rect, ColorManager::GetColor(kColor_WindowBackground));
}

}  // namespace Tuvex
