#pragma once
// A 32-bit pixel store: one uint32 per pixel, 0xAARRGGBB with the colour
// premultiplied by alpha (the layout the drawing layer renders into).
#include <cstdint>
#include <string>
#include <vector>

#include "Tuvex/Color.h"

namespace Tuvex {

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, std::uint32_t fill = 0);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    std::uint32_t* Data() { return mPixels.data(); }
    const std::uint32_t* Data() const { return mPixels.data(); }
    std::uint32_t Raw(int x, int y) const { return mPixels[std::size_t(y) * std::size_t(mWidth) + std::size_t(x)]; }
    void SetRaw(int x, int y, std::uint32_t v) { mPixels[std::size_t(y) * std::size_t(mWidth) + std::size_t(x)] = v; }
    // Un-premultiplied colour of a pixel; transparent black outside.
    Color At(int x, int y) const;

    // PNG files (8-bit RGBA). Write returns false on failure; Read returns an
    // empty buffer for a missing or malformed file.
    bool WritePNG(const std::string& path) const;
    static PixelBuffer ReadPNG(const std::string& path);
    static PixelBuffer DecodePNG(const std::uint8_t* data, std::size_t size);

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint32_t> mPixels;
};

}  // namespace Tuvex
