#pragma once
// A frame the host owns: real pixels of one format, rows padded as asked and
// stored top-down or bottom-up (then the view's row bytes are negative).
#include <cstdint>
#include <vector>

#include "EffectHost/EffectRecords.h"
#include "EffectHost/PixelFormats.h"

namespace EffectHost {

class Layer {
public:
    Layer() = default;
    Layer(std::int32_t width, std::int32_t height, EffectPixelFormat format = kFormatBGRA, bool bottomUp = false,
          std::int32_t rowPadding = 0);

    // Copies and moves keep the view on the layer's own buffer.
    Layer(const Layer& other);
    Layer(Layer&& other) noexcept;
    Layer& operator=(const Layer& other);
    Layer& operator=(Layer&& other) noexcept;
    ~Layer() = default;

    std::int32_t Width() const { return view_.width; }
    std::int32_t Height() const { return view_.height; }
    std::int32_t RowBytes() const { return view_.rowBytes; }
    std::size_t PixelSize() const { return pixelSize_; }
    EffectPixelFormat Format() const { return view_.format; }
    bool BottomUp() const { return view_.rowBytes < 0; }

    // The record the plug-in sees; its data points at the top row.
    EffectLayer& View() { return view_; }
    const EffectLayer& View() const { return view_; }

    std::uint8_t* Row(std::int32_t y);
    const std::uint8_t* Row(std::int32_t y) const;
    std::uint8_t* Pixel(std::int32_t x, std::int32_t y) { return Row(y) + static_cast<std::size_t>(x) * pixelSize_; }
    const std::uint8_t* Pixel(std::int32_t x, std::int32_t y) const {
        return Row(y) + static_cast<std::size_t>(x) * pixelSize_;
    }

    // Every byte of the buffer, padding included.
    std::vector<std::uint8_t>& Storage() { return storage_; }
    const std::vector<std::uint8_t>& Storage() const { return storage_; }

    // Same size, format and pixels (padding ignored).
    bool SamePixels(const Layer& other) const;

private:
    void Rebase(const Layer& from);
    std::vector<std::uint8_t> storage_;
    std::size_t pixelSize_ = 4;
    EffectLayer view_{};
};

}  // namespace EffectHost
