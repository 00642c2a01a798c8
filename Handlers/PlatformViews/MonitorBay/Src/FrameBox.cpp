/*
 * Geometry for a box laid over the video picture, kept as left, top, right and bottom in percent
 * of the frame. On turns it into pixels, GripAt tells which part of the pixel box a point takes
 * hold of, and DragOverlay and DragMask turn that grip and a travel in percent into a new box.
 * Both drags start from the box they are given and hold no state, so a caller passes the box from
 * the press and the whole travel since then.
 */
#include "MonitorBay/FrameBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MonitorBay {

namespace {
// Which way a corner points out of the box: -1 left/up, +1 right/down.
struct Outward {
    int x = 0, y = 0;
};
// The move grip and no grip give zeros, which the drag functions read as no corner to pull.
Outward OutwardOf(Grip grip) {
    switch (grip) {
    case Grip::kTopLeft: return {-1, -1};
    case Grip::kTopRight: return {1, -1};
    case Grip::kBottomRight: return {1, 1};
    case Grip::kBottomLeft: return {-1, 1};
    default: return {};
    }
}
}  // namespace

Tuvex::Rect FrameBox::On(const Tuvex::Rect& frame) const {
    // The edges are rounded, not the size, so boxes sharing an edge meet on the same pixel: 10 to
    // 20 percent of a 105 wide frame gives edges 11 and 21, width 10, where rounding 10.5 would
    // give 11.
    const auto x = [&](double percent) { return frame.x + static_cast<int>(std::lround(frame.width * percent / 100.0)); };
    const auto y = [&](double percent) { return frame.y + static_cast<int>(std::lround(frame.height * percent / 100.0)); };
    return Tuvex::Rect(x(left), y(top), x(right) - x(left), y(bottom) - y(top));
}

Grip GripAt(const Tuvex::Rect& box, const Tuvex::Point& point, int reach) {
    const int right = box.x + box.width, bottom = box.y + box.height;
    const auto near = [&](int x, int y) { return std::abs(point.x - x) <= reach && std::abs(point.y - y) <= reach; };
    // Corners come before the inside, since their reach extends into the box; on a box smaller
    // than the reach the top left wins.
    if (near(box.x, box.y)) return Grip::kTopLeft;
    if (near(right, box.y)) return Grip::kTopRight;
    if (near(right, bottom)) return Grip::kBottomRight;
    if (near(box.x, bottom)) return Grip::kBottomLeft;
    if (point.x >= box.x && point.x < right && point.y >= box.y && point.y < bottom) return Grip::kMove;
    return Grip::kNone;
}

FrameBox DragOverlay(const FrameBox& box, Grip grip, double dx, double dy) {
    FrameBox out = box;
    if (grip == Grip::kMove) {
        out.left += dx;
        out.right += dx;
        out.top += dy;
        out.bottom += dy;
        return out;
    }
    const Outward outward = OutwardOf(grip);
    if (outward.x == 0) return out;
    // One scale for both sides: the pointer's outward travel, averaged.
    const double side = std::clamp(box.right - box.left + (outward.x * dx + outward.y * dy) / 2.0, kMinOverlaySide,
                                   kMaxOverlaySide);
    // The opposite corner stays put. Pulling the bottom right of a 25 to 75 box by 10 and 20 adds
    // 15 to its side of 50, so right and bottom both become 90.
    if (outward.x > 0) out.right = box.left + side; else out.left = box.right - side;
    if (outward.y > 0) out.bottom = box.top + side; else out.top = box.bottom - side;
    return out;
}

FrameBox DragMask(const FrameBox& box, Grip grip, double dx, double dy) {
    FrameBox out = box;
    if (grip == Grip::kMove) {
        // The travel is limited, not the edges, so the mask keeps its size at the border: a box
        // from 10 to 40 moved by -20 stops at 0 to 30.
        dx = std::clamp(dx, -box.left, 100.0 - box.right);
        dy = std::clamp(dy, -box.top, 100.0 - box.bottom);
        out.left += dx;
        out.right += dx;
        out.top += dy;
        out.bottom += dy;
        return out;
    }
    const Outward outward = OutwardOf(grip);
    // Each side follows the pointer by itself, held inside the frame and kMinMaskSide away from
    // the opposite side, so the box can't turn inside out.
    if (outward.x < 0) out.left = std::clamp(box.left + dx, 0.0, box.right - kMinMaskSide);
    if (outward.x > 0) out.right = std::clamp(box.right + dx, box.left + kMinMaskSide, 100.0);
    if (outward.y < 0) out.top = std::clamp(box.top + dy, 0.0, box.bottom - kMinMaskSide);
    if (outward.y > 0) out.bottom = std::clamp(box.bottom + dy, box.top + kMinMaskSide, 100.0);
    return out;
}

}  // namespace MonitorBay
