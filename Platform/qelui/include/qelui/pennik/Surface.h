#pragma once
// What a drawing object offers beyond its raw pixels: an image supplier
// (images over caller memory, paths) and a surface that draws images through
// a 3 x 3 transform and a clip, into the pixels, in the node's coordinates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qelui/ui/Events.h"

namespace qelui::pennik {

// Row-major, applied to row vectors: (x, y, 1) x M; the translation is the
// third row. A x B applies A first, then B.
struct Matrix3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    static Matrix3 Identity() { return {}; }
    static Matrix3 Translate(float dx, float dy) { return {{1, 0, 0, 0, 1, 0, dx, dy, 1}}; }
    static Matrix3 Scale(float sx, float sy) { return {{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }
    Matrix3 operator*(const Matrix3& o) const;
    ui::PointF Apply(const ui::PointF& p) const;
    bool IsIdentity() const { return *this == Matrix3{}; }
    friend bool operator==(const Matrix3&, const Matrix3&) = default;
};

// Image pixel formats: both are 32-bit B, G, R, A bytes, premultiplied.
inline constexpr int kImageFormat_BGRA32 = 3;
inline constexpr int kImageFormat_BGRA32Video = 7;

// An image over memory its creator keeps alive while the image is used.
// rowBytes < 0: rows run upward in memory from the start pointer.
struct Image {
    int width = 0;
    int height = 0;
    std::ptrdiff_t rowBytes = 0;
    int format = 0;
    const std::uint8_t* start = nullptr;
    const std::uint8_t* Row(int y) const { return start + static_cast<std::ptrdiff_t>(y) * rowBytes; }
};

struct Path {
    std::vector<ui::RectF> rects;
    void AddRect(const ui::RectF& r) { rects.push_back(r); }
};

class ImageSupplier {
public:
    virtual ~ImageSupplier() = default;
    // Null for a non-positive size, |rowBytes| under 4 x width, a null
    // pointer or an unknown format.
    virtual std::shared_ptr<Image> CreateImage(int width, int height, std::ptrdiff_t rowBytes, int format,
                                               const void* pixels) const = 0;
    virtual std::shared_ptr<Path> CreatePath() const = 0;
};

class SurfaceInterface {
public:
    virtual ~SurfaceInterface() = default;
    // Source-over, the image's top-left at the point (user coordinates).
    virtual void DrawImage(const Image& image, const ui::PointF& at, float opacity) = 0;
    virtual void SetTransform(const Matrix3& transform) = 0;
    virtual Matrix3 GetTransform() const = 0;
    // Mode 1 intersects the clip with the path's rectangles (their bounds,
    // through the transform); mode 0 goes back to the drawing object's clip.
    virtual void ClipToPath(const Path& path, int mode) = 0;
};

// The software surface over a drawing object's pixels.
class PixelSurface final : public SurfaceInterface, public ImageSupplier {
public:
    struct Target {
        std::uint32_t* pixels = nullptr;  // premultiplied 0xAARRGGBB
        int pixelWidth = 0;
        int pixelHeight = 0;
        float scale = 1.0f;
        ui::PointF origin;
        ui::RectF clip;  // node coordinates
    };
    // Re-aims the surface (the clip goes back to the target's); the
    // transform is kept. onChange runs after pixels were written.
    void Bind(const Target& target, std::function<void()> onChange = {});
    void Unbind() { Bind({}); }

    void DrawImage(const Image& image, const ui::PointF& at, float opacity) override;
    void SetTransform(const Matrix3& transform) override { mTransform = transform; }
    Matrix3 GetTransform() const override { return mTransform; }
    void ClipToPath(const Path& path, int mode) override;
    std::shared_ptr<Image> CreateImage(int width, int height, std::ptrdiff_t rowBytes, int format,
                                       const void* pixels) const override;
    std::shared_ptr<Path> CreatePath() const override { return std::make_shared<Path>(); }

private:
    Target mTarget;
    std::function<void()> mOnChange;
    Matrix3 mTransform;
    // Device-pixel clip: [x0, x1) x [y0, y1).
    int mClipX0 = 0, mClipY0 = 0, mClipX1 = 0, mClipY1 = 0;
};

}  // namespace qelui::pennik
