#pragma once
// A drawing context over real pixels. DC(w, h, scale) is a logical w x h
// surface over a (w*scale) x (h*scale) pixel store; all coordinates are
// logical. Drawing goes through an implementation hidden from this header.
#include <memory>
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
#include "Tuvex/Types.h"
#include "qelui/pennik/Pennik.h"

namespace Tuvex {

enum class Align : std::uint8_t { kLeft = 0, kCenter = 1, kRight = 2 };
enum class VerticalAlignment : std::uint8_t { kTop = 0, kCenter = 1, kBottom = 2 };
// How text that does not fit is shortened.
enum class Truncate : std::uint8_t { kNone = 0, kEnd = 1, kEllipsisEnd = 2, kEllipsisMiddle = 3 };

class DC {
public:
    // An off-screen context (transparent at first).
    DC(int width, int height, float scale = 1.0f);
    // A context drawing into a caller-owned pixel store at a scale.
    DC(PixelBuffer& target, float scale);
    // A context on a window-layer drawing object: its pixels, origin and clip.
    DC(const qelui::pennik::Pennik& pennik, float scale);
    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    bool IsValid() const;
    Extent GetSize() const;  // logical
    float GetScale() const;
    const PixelBuffer& GetPixels() const;
    // The drawing object of this context's pixels at its current origin and clip.
    qelui::pennik::Pennik GetPennik() const;
    // A copy of the pixels as an image (logical size = this DC's size).
    Bitmap ToBitmap() const;

    // State: origin and clip, restored by Restore (nested).
    void Save();
    void Restore();
    void Translate(int dx, int dy);
    // Intersects the clip with a rectangle.
    void ClipRect(const Rect& rect);
    Rect GetClipRect() const;

    void Clear(const Color& color = Color(0, 0, 0, 0));
    // alpha 0..255 multiplies the colour's own alpha.
    void FillRect(const Rect& rect, const Color& color, int alpha = 255);
    // Tiles the picture (at its own logical size) from the rectangle's origin.
    void FillRect(const Rect& rect, const Bitmap& tile);
    void FrameRect(const Rect& rect, const Color& color, float width = 1.0f, float opacity = 1.0f);
    void DrawLine(const Point& from, const Point& to, const Color& color, float width = 1.0f, float opacity = 1.0f);
    // A closed one-pixel outline through the points, the last joined to the
    // first; fewer than two points draw nothing.
    void Polygon(const std::vector<Point>& points, const Color& color, float opacity = 1.0f);
    void PaintVerticalGradient(const Rect& rect, const Color& top, const Color& bottom);
    void PaintHorizontalGradient(const Rect& rect, const Color& left, const Color& right);
    void InvertRect(const Rect& rect);

    // Draws the image stretched into the rectangle.
    void DrawImage(const Bitmap& image, int x, int y, int width, int height, float opacity = 1.0f);
    void DrawImage(const Bitmap& image, const Point& at, float opacity = 1.0f);
    // Copies a rectangle of src (logical coordinates) to (dx, dy).
    void BitBlt(int dx, int dy, int width, int height, const DC& src, int sx, int sy, float opacity = 1.0f);

    // One line of text in a rectangle; the shadow is drawn first, offset by
    // shadowDistance, when on.
    void DrawString(const Font& font, const Rect& rect, const PlatformString& text, const Color& color,
                    Align align = Align::kLeft, VerticalAlignment valign = VerticalAlignment::kTop,
                    Truncate truncate = Truncate::kNone, bool shadow = false, const Color& shadowColor = {},
                    float shadowDistance = 1.0f, float shadowOpacity = 1.0f, int shadowAngle = 90);
    // Text wrapped at the rectangle's width.
    void DrawMultilineString(const Font& font, const Rect& rect, const PlatformString& text, const Color& color,
                             Align align = Align::kLeft);
    double MeasureMultilineStringHeight(const Font& font, int width, const PlatformString& text) const;

    // Pixels were written directly (through GetPennik): drop cached state.
    void MarkPixelsChanged();

    struct Impl;
    Impl& GetImpl() { return *mImpl; }

private:
    std::unique_ptr<Impl> mImpl;
};

// Fills a view's client rectangle with the window background colour.
void FillWindowBackground(DC& dc, const Rect& rect);

}  // namespace Tuvex
