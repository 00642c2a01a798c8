/*
 * Draws images into a bound pixel target and hands back what the target holds as a new image made
 * from a copy of its pixels.
 */
#include "qelui/pennik/OSSurface.h"

namespace qelui::pennik {

OSSurface::OSSurface(const PixelSurface::Target& target) : mTarget(target) { mDrawing.Bind(target); }

void OSSurface::DrawImage(const Image& image, const ui::PointF& at, float opacity) {
    mDrawing.DrawImage(image, at, opacity);
}

std::shared_ptr<ImageInterface> OSSurface::GetImage() const {
    if (!mTarget.pixels || mTarget.pixelWidth <= 0 || mTarget.pixelHeight <= 0)
        return std::make_shared<ImageInterface>(0, 0, std::vector<std::uint32_t>());
    // Widened before multiplying, so a large target does not overflow int. Rows are read as
    // tightly packed.
    const std::size_t count = std::size_t(mTarget.pixelWidth) * std::size_t(mTarget.pixelHeight);
    return std::make_shared<ImageInterface>(mTarget.pixelWidth, mTarget.pixelHeight,
                                            std::vector<std::uint32_t>(mTarget.pixels, mTarget.pixels + count));
}

}  // namespace qelui::pennik
