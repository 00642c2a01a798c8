#pragma once
// The pixels of a top-level window and the part of it waiting to be repainted.
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace Tuvex {

class WindowSurface {
public:
    WindowSurface(const Extent& logicalSize, float scale) : mScale(scale) { Resize(logicalSize); }

    void Resize(const Extent& logicalSize);
    void Invalidate(const Rect& rect) { mInvalid = mInvalid.Union(rect.Intersect(Rect({0, 0}, mSize))); }
    void InvalidateAll() { mInvalid = Rect({0, 0}, mSize); }
    Rect TakeInvalid() {
        const Rect r = mInvalid;
        mInvalid = {};
        return r;
    }
    bool IsInvalid() const { return !mInvalid.IsEmpty(); }
    // Pixels drawn outside a paint (a context from GetDC): they reach the
    // screen with the next update, as a repainted area does.
    void MarkDrawn(const Rect& rect) { mDrawn = mDrawn.Union(rect.Intersect(Rect({0, 0}, mSize))); }
    Rect TakeDrawn() {
        const Rect r = mDrawn;
        mDrawn = {};
        return r;
    }
    bool IsDrawn() const { return !mDrawn.IsEmpty(); }

    PixelBuffer& Pixels() { return mPixels; }
    float Scale() const { return mScale; }
    Extent Size() const { return mSize; }

private:
    float mScale;
    Extent mSize;
    Rect mInvalid;
    Rect mDrawn;
    PixelBuffer mPixels;
};

}  // namespace Tuvex
