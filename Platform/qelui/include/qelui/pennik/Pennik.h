#pragma once
// The window layer's drawing object: a 32-bit premultiplied ARGB pixel store
// (not owned) at a scale, with the origin and clip of the node being drawn,
// in logical coordinates.
#include <cstdint>
#include <memory>

#include "qelui/ui/Events.h"

namespace qelui::pennik {

class ImageSupplier;
class SurfaceInterface;

struct Pennik {
    std::uint32_t* pixels = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float scale = 1.0f;
    ui::PointF origin;  // where the node's (0, 0) lies
    ui::RectF clip;     // in the node's coordinates
    // Images and image drawing (Surface.h); null when the object has none.
    // They draw at this object's origin and clip: they belong to the
    // context that handed the object out.
    std::shared_ptr<ImageSupplier> supplier;
    std::shared_ptr<SurfaceInterface> surface;

    bool IsValid() const { return pixels && pixelWidth > 0 && pixelHeight > 0; }
    // Whether drawing in the rectangle (node coordinates) can reach a pixel:
    // there are pixels, and the rectangle meets the clip.
    bool IsRectVisible(const ui::RectF& rect) const { return IsValid() && !clip.Intersect(rect).IsEmpty(); }
};

}  // namespace qelui::pennik
