/*
 * Works out the arrow's side and window rectangle from plain rectangles, keeping no state between
 * calls. PlaceArrow orders the four directions by preference, has ArrowWindowRect build a
 * candidate for each, and returns the first that passes its tests. When none passes, the preferred
 * candidate is moved onto the screen.
 */
#include "ArrowPlacement.h"

#include <algorithm>

#include "CoachMarks/GuidedMarks.h"

namespace GE::internal {

namespace {

bool Inside(const Tuvex::Rect& inner, const Tuvex::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

ArrowDirection Opposite(ArrowDirection d) {
    switch (d) {
        case kArrowUp: return kArrowDown;
        case kArrowDown: return kArrowUp;
        case kArrowLeft: return kArrowRight;
        default: return kArrowLeft;
    }
}

}  // namespace

Tuvex::Rect ArrowWindowRect(const Tuvex::Rect& target, ArrowDirection direction, const Tuvex::Extent& size) {
    const Tuvex::Point tip = GuidedArrowTip(target, direction);
    const int w = size.width, h = size.height;
    switch (direction) {
        // The tip sits in the middle of the pointing edge. With the tip at (100, 50) and a 41 by
        // 60 picture, an up arrow gets x 100 - 20 = 80 and y 50.
        case kArrowUp: return {tip.x - w / 2, tip.y, w, h};
        case kArrowDown: return {tip.x - w / 2, tip.y - h, w, h};
        case kArrowLeft: return {tip.x, tip.y - h / 2, w, h};
        default: return {tip.x - w, tip.y - h / 2, w, h};
    }
}

// The preferred direction must be 0 to 3, because it indexes sizes; PositionArrowWindow turns
// other values away before it calls.
ArrowPlace PlaceArrow(const Tuvex::Rect& target, ArrowDirection preferred,
                      const std::array<Tuvex::Extent, 4>& sizes, const Tuvex::Rect& area, const Tuvex::Rect& screen,
                      const Tuvex::Rect& keepClear) {
    const ArrowDirection opposite = Opposite(preferred);
    // The last two slots are placeholders that the loop overwrites: for a preferred left the order
    // becomes left, right, up, down.
    std::array<ArrowDirection, 4> order{preferred, opposite, preferred, preferred};
    std::size_t n = 2;
    for (const ArrowDirection d : {kArrowUp, kArrowDown, kArrowLeft, kArrowRight})
        if (d != preferred && d != opposite) order[n++] = d;
    // An arrow over the information window hides its text, its progress or
    // its buttons: any side clear of it comes first.
    const auto clear = [&](const Tuvex::Rect& r) { return keepClear.IsEmpty() || r.Intersect(keepClear).IsEmpty(); };
    // The nesting sets the priority: a side that is clear but fits only the screen beats a side
    // within the area that covers keepClear.
    for (const bool mustBeClear : {true, false})
        for (const Tuvex::Rect& bounds : {area, screen})
            for (const ArrowDirection d : order) {
                const Tuvex::Rect r = ArrowWindowRect(target, d, sizes[std::size_t(d)]);
                if (Inside(r, bounds) && (!mustBeClear || clear(r))) return {d, r};
            }
    const Tuvex::Rect r = ArrowWindowRect(target, preferred, sizes[std::size_t(preferred)]);
    // The outer max wins, so an arrow wider than the screen keeps its left edge on it. On a screen
    // from 0 to 1920, a 60 wide arrow at 1900 moves to 1860.
    const int x = std::max(screen.x, std::min(r.x, screen.Right() - r.width));
    const int y = std::max(screen.y, std::min(r.y, screen.Bottom() - r.height));
    return {preferred, {x, y, r.width, r.height}};
}

}  // namespace GE::internal
