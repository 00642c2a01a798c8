#pragma once
// The window layer's own surface of an on-screen window, as handed out while
// the window paints. Unlike an off-screen surface it can give its current
// pixels as an image (for a cursor made of what was just drawn).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qelui/pennik/Surface.h"

namespace qelui::pennik {

// A copy of a surface's pixels: premultiplied 0xAARRGGBB, row after row.
class ImageInterface {
public:
    ImageInterface(int width, int height, std::vector<std::uint32_t> pixels)
        : mWidth(width), mHeight(height), mPixels(std::move(pixels)) {}
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    const std::vector<std::uint32_t>& GetPixels() const { return mPixels; }

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint32_t> mPixels;
};

class OSSurface final : public SurfaceInterface {
public:
    explicit OSSurface(const PixelSurface::Target& target);
    // Re-aims drawing at the origin and clip of the context that hands the
    // surface out (its pixels are the window's); onChange runs after writes.
    void Bind(const PixelSurface::Target& target, std::function<void()> onChange = {}) {
        mDrawing.Bind(target, std::move(onChange));
    }

    void DrawImage(const Image& image, const ui::PointF& at, float opacity) override;
    void SetTransform(const Matrix3& transform) override { mDrawing.SetTransform(transform); }
    Matrix3 GetTransform() const override { return mDrawing.GetTransform(); }
    void ClipToPath(const Path& path, int mode) override { mDrawing.ClipToPath(path, mode); }

    // The whole surface's pixels now (empty when it has none).
    std::shared_ptr<ImageInterface> GetImage() const;

private:
    PixelSurface::Target mTarget;
    PixelSurface mDrawing;
};

}  // namespace qelui::pennik
