#pragma once
// A box drawn over the monitor's frame (an overlay's picture, an effects
// mask's rectangle), in percent of the frame's width and height, and what a
// drag of it by its inside or a corner handle makes of it.
#include "Tuvex/Geometry.h"

namespace MonitorBay {

struct FrameBox {
    double left = 0, top = 0, right = 100, bottom = 100;
    bool operator==(const FrameBox&) const = default;

    // The box over a frame drawn at frame (client coordinates).
    Tuvex::Rect On(const Tuvex::Rect& frame) const;
};

// What a press takes hold of.
enum class Grip { kNone, kMove, kTopLeft, kTopRight, kBottomRight, kBottomLeft };

// The grip under point in box (both in one coordinate space): a corner within
// reach of its handle first, then the inside.
Grip GripAt(const Tuvex::Rect& box, const Tuvex::Point& point, int reach);

// The box after its grip was dragged by (dx, dy) percent. An overlay keeps
// its shape: a corner scales it about the opposite corner, its side between
// kMinOverlaySide and kMaxOverlaySide (the Motion scale the controls offer).
// A mask's corner moves alone and the rectangle keeps inside the frame,
// at least kMinMaskSide a side; a moved mask stays whole inside the frame.
inline constexpr double kMinOverlaySide = 5.0;
inline constexpr double kMaxOverlaySide = 200.0;
inline constexpr double kMinMaskSide = 2.0;
FrameBox DragOverlay(const FrameBox& box, Grip grip, double dx, double dy);
FrameBox DragMask(const FrameBox& box, Grip grip, double dx, double dy);

}  // namespace MonitorBay
