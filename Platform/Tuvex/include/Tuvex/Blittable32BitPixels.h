#pragma once
// Off-screen bitmaps of 32-bit pixels that callers write directly and draw
// into a drawing context. Pixels are 4 bytes in memory order blue, green,
// red, alpha (colour not premultiplied), rows top-down.
#include <cstdint>
#include <memory>

namespace Tuvex {

class DC;

class Blittable32BitPixels {
public:
    virtual ~Blittable32BitPixels() = default;
    // The first pixel of the top row, or null when there are no pixels; fills
    // in the width, height and row stride in bytes (any pointer may be null).
    virtual void* getPixels(int* width, int* height, int* rowBytes) = 0;
    // Draws the source rectangle (sx, sy, width, height), clipped to the
    // bitmap, at (dx, dy) of the context. False when nothing could be drawn.
    virtual bool blitToDevice(DC& dc, int dx, int dy, int sx, int sy, int width, int height) = 0;
};

// blitToDevice for any bitmap that answers getPixels.
class Blittable32BitPixelsHelper : public virtual Blittable32BitPixels {
public:
    bool blitToDevice(DC& dc, int dx, int dy, int sx, int sy, int width, int height) override;
};

class OSBlittable32BitPixels : public virtual Blittable32BitPixels, public Blittable32BitPixelsHelper {
public:
    // Status values.
    static constexpr int kStatusOK = 0;
    static constexpr int kStatusBadSize = -1;

    // A bitmap of width x height pixels, cleared to transparent black. A
    // negative or too large size gives a bitmap without pixels and
    // kStatusBadSize in *status (when given); a size of 0 has no pixels
    // either, but is no error.
    OSBlittable32BitPixels(int width, int height, int* status);
    ~OSBlittable32BitPixels() override;
    OSBlittable32BitPixels(const OSBlittable32BitPixels&) = delete;
    OSBlittable32BitPixels& operator=(const OSBlittable32BitPixels&) = delete;

    void* getPixels(int* width, int* height, int* rowBytes) override;
    using Blittable32BitPixelsHelper::blitToDevice;

    // The size the bitmap keeps (0 x 0 without pixels) and its row stride.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int RowBytes() const { return mRowBytes; }
    std::uint8_t* Pixels() { return mPixels.get(); }
    const std::uint8_t* Pixels() const { return mPixels.get(); }

private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const;
    };
    int mWidth = 0;
    int mHeight = 0;
    int mRowBytes = 0;
    std::unique_ptr<std::uint8_t[], FreeDeleter> mPixels;
};

}  // namespace Tuvex
