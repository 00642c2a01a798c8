#pragma once
// Records what drawing contexts draw, next to the pixels: each operation
// with its rectangle (in the surface's logical coordinates, origin applied),
// colours, opacity and text, and what drawing it again elsewhere takes (the
// surface, the clip, the font and place of a text, the picture). Recording is
// off unless a recorder exists; one at a time.
#include <mutex>
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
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

    const void* target = nullptr;  // the pixels drawn into
    float scale = 1.0f;            // the context's scale
    Rect clip;                     // the context's clip (surface logical coordinates)
    float lineWidth = 0;           // frames and lines
    bool vertical = false;         // gradients: top to bottom, else left to right
    Bitmap image;                  // images: the picture (a tile repeated over rect, or scaled to it)
    bool tiled = false;
    const void* source = nullptr;  // blits: the pixels copied, from sourceAt (the source's logical coordinates)
    Point sourceAt;
    float sourceScale = 1.0f;
    Font font;                     // strings: the font, and where the text's layout starts
    double textX = 0, textY = 0;
    bool shadow = false;           // strings: the shadow (in secondColor), drawn first at its place
    double shadowX = 0, shadowY = 0;
    float shadowOpacity = 0;
    std::vector<Point> points;     // polygons (surface logical coordinates)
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
