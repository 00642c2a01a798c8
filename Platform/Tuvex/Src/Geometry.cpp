#include "Tuvex/Geometry.h"

#include <cmath>

#include "Limits.h"

namespace Tuvex {

Rect FitRectInRect(const Rect& source, const Rect& target) {
    if (source.IsEmpty() || target.IsEmpty())
        return Rect(target.x + target.width / 2, target.y + target.height / 2, 0, 0);
    // Compare aspect ratios in 64 bits: the products overflow 32 bits for big frames.
    const std::int64_t sw = source.width, sh = source.height, tw = target.width, th = target.height;
    int w, h;
    if (sw * th >= sh * tw) {  // wider than the target: full width
        w = target.width;
        h = int((sh * tw + sw / 2) / sw);
    } else {
        h = target.height;
        w = int((sw * th + sh / 2) / sh);
    }
    return Rect(target.x + (target.width - w) / 2, target.y + (target.height - h) / 2, w, h);
}

namespace QELConversionUtilities {

qelui::ui::Rect32 RectToQELRect32(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect QELRect32ToRect(const qelui::ui::Rect32& r) { return {r.x, r.y, r.width, r.height}; }
qelui::ui::RectF RectToQELRectF(const Rect& r) { return {float(r.x), float(r.y), float(r.width), float(r.height)}; }

Rect QELRectFToRect(const qelui::ui::RectF& r) {
    // In double, clamped: a node may hold any float, a view only ints.
    const int left = internal::ClampToInt(std::floor(double(r.x) + 0.5));
    const int top = internal::ClampToInt(std::floor(double(r.y) + 0.5));
    const int right = internal::ClampToInt(std::floor(double(r.x) + double(r.width) + 0.5));
    const int bottom = internal::ClampToInt(std::floor(double(r.y) + double(r.height) + 0.5));
    return {left, top, internal::ClampToInt(double(right) - left), internal::ClampToInt(double(bottom) - top)};
}

}  // namespace QELConversionUtilities

}  // namespace Tuvex
