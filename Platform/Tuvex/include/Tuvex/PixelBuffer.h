#pragma once
// A 32-bit pixel store: one uint32 per pixel, 0xAARRGGBB with the colour
// premultiplied by alpha (the layout the drawing layer renders into).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Tuvex/Color.h"

namespace Tuvex {

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, std::uint32_t fill = 0);
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept = default;
    ~PixelBuffer() = default;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    std::uint32_t* Data() { return mPixels.get(); }
    const std::uint32_t* Data() const { return mPixels.get(); }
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
    // Pixels from calloc: a large buffer comes zeroed from the system and
    // costs nothing until it is drawn on, where filling a vector would touch
    // every page of a full-screen buffer before its first paint.
    struct FreePixels {
        void operator()(std::uint32_t* p) const noexcept;
    };
    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<std::uint32_t[], FreePixels> mPixels;
};

}  // namespace Tuvex
