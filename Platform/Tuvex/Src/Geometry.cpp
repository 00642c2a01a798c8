#include "Tuvex/Geometry.h"

#include <cmath>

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
    const int left = int(std::floor(r.x + 0.5f)), top = int(std::floor(r.y + 0.5f));
    const int right = int(std::floor(r.x + r.width + 0.5f)), bottom = int(std::floor(r.y + r.height + 0.5f));
    return {left, top, right - left, bottom - top};
}

}  // namespace QELConversionUtilities

}  // namespace Tuvex
