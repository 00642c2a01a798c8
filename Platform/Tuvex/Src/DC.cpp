#include "Tuvex/DC.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TextEngine.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

struct DC::Impl {
    struct State {
        Point origin;  // logical, relative to the surface
        Rect clip;     // logical, in surface coordinates
    };
    PixelBuffer own;
    PixelBuffer* pixels = nullptr;  // null when drawing into raw memory
    std::uint32_t* raw = nullptr;
    int rawWidth = 0, rawHeight = 0;
    mutable PixelBuffer rawCopy;
    float scale = 1.0f;
    Extent size;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    State state;
    std::vector<State> saved;

    std::uint32_t* Data() const { return pixels ? pixels->Data() : raw; }
    int PixelWidth() const { return pixels ? pixels->Width() : rawWidth; }
    int PixelHeight() const { return pixels ? pixels->Height() : rawHeight; }
    void Open() {
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Data()), CAIRO_FORMAT_ARGB32,
                                                      PixelWidth(), PixelHeight(), PixelWidth() * 4);
        cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        state.clip = Rect({0, 0}, size);
    }
    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
    void SetColor(const Color& c, double opacity) {
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, (c.alpha / 255.0) * opacity);
    }
    void Flush() { cairo_surface_flush(surface); }
    // Puts a rectangle's edges on whole device pixels, so that fills and
    // clips stay crisp at fractional scales and neighbours meet exactly.
    void AddSnappedRect(double x, double y, double w, double h) {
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
int Scaled(int v, float s) { return std::max(0, int(std::ceil(double(v) * s))); }

// A cairo view of a pixel buffer, for reading only.
cairo_surface_t* WrapForReading(const PixelBuffer& p) {
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(p.Data())), CAIRO_FORMAT_ARGB32, p.Width(),
        p.Height(), p.Width() * 4);
}
}  // namespace

DC::DC(int width, int height, float scale) : mImpl(std::make_unique<Impl>()) {
    mImpl->scale = scale > 0 ? scale : 1.0f;
    mImpl->size = Extent(std::max(0, width), std::max(0, height));
    mImpl->own = PixelBuffer(Scaled(mImpl->size.width, mImpl->scale), Scaled(mImpl->size.height, mImpl->scale));
    mImpl->pixels = &mImpl->own;
    mImpl->Open();
}

DC::DC(PixelBuffer& target, float scale) : mImpl(std::make_unique<Impl>()) {
    mImpl->scale = scale > 0 ? scale : 1.0f;
    mImpl->size = Extent(int(std::floor(target.Width() / mImpl->scale)), int(std::floor(target.Height() / mImpl->scale)));
    mImpl->pixels = &target;
    mImpl->Open();
}

DC::DC(const qelui::pennik::Pennik& pennik, float scale) : mImpl(std::make_unique<Impl>()) {
    mImpl->scale = scale > 0 ? scale : 1.0f;
    if (pennik.IsValid()) {
        mImpl->raw = pennik.pixels;
        mImpl->rawWidth = pennik.pixelWidth;
        mImpl->rawHeight = pennik.pixelHeight;
    } else {
        mImpl->pixels = &mImpl->own;  // nothing to draw into: an empty context
    }
    mImpl->size = Extent(int(std::floor(mImpl->PixelWidth() / mImpl->scale)),
                         int(std::floor(mImpl->PixelHeight() / mImpl->scale)));
    mImpl->Open();
    // Whole logical pixels: the layer keeps node origins on the pixel grid.
    Translate(int(std::lround(pennik.origin.x)), int(std::lround(pennik.origin.y)));
    ClipRect(Rect(int(std::floor(pennik.clip.x)), int(std::floor(pennik.clip.y)), int(std::ceil(pennik.clip.width)),
                  int(std::ceil(pennik.clip.height))));
}

qelui::pennik::Pennik DC::GetPennik() const {
    mImpl->Flush();
    const Rect clip = GetClipRect();
    return {mImpl->Data(), mImpl->PixelWidth(), mImpl->PixelHeight(), mImpl->scale,
            {float(mImpl->state.origin.x), float(mImpl->state.origin.y)},
            qelui::ui::RectF(float(clip.x), float(clip.y), float(clip.width), float(clip.height))};
}

void DC::MarkPixelsChanged() { cairo_surface_mark_dirty(mImpl->surface); }

DC::~DC() {
    if (mImpl->surface) cairo_surface_flush(mImpl->surface);
}

bool DC::IsValid() const {
    return mImpl->PixelWidth() > 0 && mImpl->PixelHeight() > 0 && cairo_status(mImpl->cr) == CAIRO_STATUS_SUCCESS;
}
Extent DC::GetSize() const { return mImpl->size; }
float DC::GetScale() const { return mImpl->scale; }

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
    const Rect abs = rect.Offset(mImpl->state.origin.x, mImpl->state.origin.y);
    mImpl->state.clip = mImpl->state.clip.Intersect(abs);
    mImpl->AddSnappedRect(rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height));
    cairo_clip(mImpl->cr);
}

Rect DC::GetClipRect() const {
    return mImpl->state.clip.Offset(-mImpl->state.origin.x, -mImpl->state.origin.y);
}

void DC::Clear(const Color& color) {
    cairo_t* cr = mImpl->cr;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    mImpl->SetColor(color, 1.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void DC::FillRect(const Rect& rect, const Color& color, int alpha) {
    if (rect.IsEmpty()) return;
    mImpl->SetColor(color, std::clamp(alpha, 0, 255) / 255.0);
    mImpl->AddSnappedRect(rect.x, rect.y, rect.width, rect.height);
    cairo_fill(mImpl->cr);
}

void DC::FrameRect(const Rect& rect, const Color& color, float width, float opacity) {
    if (rect.IsEmpty() || width <= 0) return;
    const double w = std::min<double>(width, std::min(rect.width, rect.height) / 2.0);
    mImpl->SetColor(color, std::clamp(opacity, 0.0f, 1.0f));
    cairo_set_line_width(mImpl->cr, w);
    // The stroke lies inside the rectangle.
    cairo_rectangle(mImpl->cr, rect.x + w / 2, rect.y + w / 2, rect.width - w, rect.height - w);
    cairo_stroke(mImpl->cr);
}

void DC::DrawLine(const Point& from, const Point& to, const Color& color, float width, float opacity) {
    cairo_t* cr = mImpl->cr;
    mImpl->SetColor(color, std::clamp(opacity, 0.0f, 1.0f));
    cairo_set_line_width(cr, width);
    // Square caps on pixel centres: a line covers both end pixels exactly.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    const double half = std::fmod(width, 2.0f) != 0 ? 0.5 : 0.0;
    cairo_move_to(cr, from.x + half, from.y + half);
    cairo_line_to(cr, to.x + half, to.y + half);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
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
    cairo_pattern_destroy(p);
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
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    cairo_restore(cr);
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
    cairo_scale(cr, double(width) / p->Width(), double(height) / p->Height());
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Stretched edges stay solid instead of fading into the outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0f, 1.0f));
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

void DC::DrawImage(const Bitmap& image, const Point& at, float opacity) {
    const Extent e = image.GetSize();
    DrawImage(image, at.x, at.y, e.width, e.height, opacity);
}

void DC::BitBlt(int dx, int dy, int width, int height, const DC& src, int sx, int sy, float opacity) {
    if (width <= 0 || height <= 0 || &src == this) return;
    src.mImpl->Flush();
    cairo_t* cr = mImpl->cr;
    cairo_surface_t* s = WrapForReading(src.GetPixels());
    cairo_save(cr);
    mImpl->AddSnappedRect(dx, dy, width, height);
    cairo_clip(cr);
    cairo_translate(cr, dx - sx, dy - sy);
    cairo_scale(cr, 1.0 / src.mImpl->scale, 1.0 / src.mImpl->scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0f, 1.0f));
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

namespace {
std::string Shorten(const Font& font, const std::string& utf8, double width, Truncate mode) {
    if (mode == Truncate::kNone || text::Width(font, utf8) <= width) return utf8;
    // Work on code points so a cut never splits a character.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80) ++len;
        chars.push_back(utf8.substr(i, len));
        i += len;
    }
    const std::string ellipsis = mode == Truncate::kEnd ? "" : "\xE2\x80\xA6";
    for (std::size_t keep = chars.size(); keep-- > 0;) {
        std::string candidate;
        if (mode == Truncate::kEllipsisMiddle) {
            const std::size_t head = (keep + 1) / 2, tail = keep / 2;
            for (std::size_t i = 0; i < head; ++i) candidate += chars[i];
            candidate += ellipsis;
            for (std::size_t i = chars.size() - tail; i < chars.size(); ++i) candidate += chars[i];
        } else {
            for (std::size_t i = 0; i < keep; ++i) candidate += chars[i];
            candidate += ellipsis;
        }
        if (text::Width(font, candidate) <= width) return candidate;
    }
    return {};
}
}  // namespace

void DC::DrawString(const Font& font, const Rect& rect, const PlatformString& s, const Color& color, Align align,
                    VerticalAlignment valign, Truncate truncate, bool shadow, const Color& shadowColor,
                    float shadowDistance, float shadowOpacity, int shadowAngle) {
    if (s.empty() || rect.IsEmpty()) return;
    const std::string utf8 = Shorten(font, qelcore::utility::UTF16to8(s), rect.width, truncate);
    const double w = text::Width(font, utf8), h = text::LineHeight(font);
    double x = rect.x, y = rect.y;
    if (align == Align::kCenter) x += (rect.width - w) / 2;
    if (align == Align::kRight) x += rect.width - w;
    if (valign == VerticalAlignment::kCenter) y += (rect.height - h) / 2;
    if (valign == VerticalAlignment::kBottom) y += rect.height - h;
    cairo_t* cr = mImpl->cr;
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    if (shadow) {
        // Angle 90 puts the shadow straight below the text.
        const double radians = shadowAngle * M_PI / 180.0;
        mImpl->SetColor(shadowColor, std::clamp(shadowOpacity, 0.0f, 1.0f));
        text::Draw(cr, font, x + std::cos(radians) * shadowDistance, y + std::sin(radians) * shadowDistance, utf8);
    }
    mImpl->SetColor(color, 1.0);
    text::Draw(cr, font, x, y, utf8);
    cairo_restore(cr);
}

void DC::DrawMultilineString(const Font& font, const Rect& rect, const PlatformString& s, const Color& color,
                             Align align) {
    if (s.empty() || rect.IsEmpty()) return;
    const double h = text::LineHeight(font);
    int y = rect.y;
    for (const std::string& line : text::Wrap(font, qelcore::utility::UTF16to8(s), rect.width)) {
        DrawString(font, Rect(rect.x, y, rect.width, int(std::ceil(h))), qelcore::utility::UTF8to16(line), color, align);
        y += int(std::ceil(h));
        if (y >= rect.Bottom()) break;
    }
}

double DC::MeasureMultilineStringHeight(const Font& font, int width, const PlatformString& s) const {
    if (s.empty()) return 0;
    const auto lines = text::Wrap(font, qelcore::utility::UTF16to8(s), width);
    return double(lines.size()) * std::ceil(text::LineHeight(font));
}

void PaintWindowBackground(DC& dc, const Rect& rect) {
    dc.FillRect(rect, ColorManager::GetColor(kColor_WindowBackground));
}

}  // namespace Tuvex
