#pragma once
// Records what drawing contexts draw, next to the pixels: each operation
// with its rectangle (in the surface's logical coordinates, origin applied),
// colours, opacity and text. Recording is off unless a recorder exists; one
// at a time.
#include <mutex>
#include <vector>

#include "Tuvex/Color.h"
#include "Tuvex/Types.h"

namespace Tuvex::Testing {

enum class DrawOpKind {
    kClear,
    kFillRect,
    kFrameRect,
    kLine,
    kGradient,
    kInvertRect,
    kImage,
    kBitBlt,
    kString,
    kPolygon,
};

struct DrawOp {
    DrawOpKind kind = DrawOpKind::kFillRect;
    Rect rect;            // lines: from the first point to the second; polygons: the points' bounds
    Color color;          // gradients: the first colour
    Color secondColor;    // gradients: the second colour
    float opacity = 1.0f; // 0..1 (FillRect's alpha / 255)
    PlatformString text;  // strings: the text as drawn (after shortening)
    int truncate = 0;     // strings: the truncation mode asked for (Tuvex::Truncate)
};

class DrawRecorder {
public:
    DrawRecorder();
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    std::vector<DrawOp> Ops() const;
    std::vector<DrawOp> Ops(DrawOpKind kind) const;
    void Clear();

    // Called by the drawing contexts.
    static void Record(DrawOp op);

private:
    mutable std::mutex mMutex;
    std::vector<DrawOp> mOps;
};

}  // namespace Tuvex::Testing
