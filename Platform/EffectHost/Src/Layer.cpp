/*
 * Owns the pixel bytes of a layer and keeps a view that points into them. The constructor makes
 * one zeroed buffer and aims the view at the top row, which lies in the buffer's last stride when
 * rows run bottom-up. Row then steps by the signed stride, so both directions share the same
 * arithmetic. Since the view holds a raw pointer into the storage, a copy must re-aim it at its
 * own buffer, while a move takes the buffer along and leaves the source empty.
 */
#include "EffectHost/Layer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace EffectHost {

Layer::Layer(std::int32_t width, std::int32_t height, EffectPixelFormat format, bool bottomUp,
             std::int32_t rowPadding) {
    const PixelFormatInfo* info = FindPixelFormat(format);
    if (!info) throw std::invalid_argument("unknown pixel format " + FormatName(format));
    if (width < 0 || height < 0 || rowPadding < 0) throw std::invalid_argument("negative layer geometry");
    pixelSize_ = info->pixelSize;
    // Worked out in 64 bits so the check below sees the true width; the stride must fit 32 bits,
    // negated too.
    const std::int64_t rowBytes = std::int64_t(width) * std::int64_t(pixelSize_) + rowPadding;
    if (rowBytes > INT32_MAX) throw std::invalid_argument("layer row too wide");
    storage_.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), 0);
    view_.width = width;
    view_.height = height;
    view_.format = format;
    view_.rowBytes = static_cast<std::int32_t>(bottomUp ? -rowBytes : rowBytes);
    std::uint8_t* top = storage_.data();
    // With 3 by 2 pixels of 4 bytes and padding 4, a stride is 16 bytes: row 0 starts at byte 16
    // and row 1 at byte 0.
    if (bottomUp && height > 0) top += static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height - 1);
    view_.data = storage_.empty() ? nullptr : top;
}

Layer::Layer(const Layer& other) : storage_(other.storage_), pixelSize_(other.pixelSize_), view_(other.view_) {
    Rebase(other);
}

Layer::Layer(Layer&& other) noexcept
    : storage_(std::move(other.storage_)), pixelSize_(other.pixelSize_), view_(other.view_) {
    // A moved vector keeps its buffer, so the view stays valid.
    other.storage_.clear();
    other.view_ = EffectLayer{};
}

Layer& Layer::operator=(const Layer& other) {
    if (this != &other) {
        storage_ = other.storage_;
        pixelSize_ = other.pixelSize_;
        view_ = other.view_;
        Rebase(other);
    }
    return *this;
}

Layer& Layer::operator=(Layer&& other) noexcept {
    if (this != &other) {
        storage_ = std::move(other.storage_);
        pixelSize_ = other.pixelSize_;
        view_ = other.view_;
        other.storage_.clear();
        other.view_ = EffectLayer{};
    }
    return *this;
}

void Layer::Rebase(const Layer& from) {
    if (!from.view_.data || from.storage_.empty()) {
        view_.data = nullptr;
        return;
    }
    // The distance from the buffer's start, not the address, is what carries over to the copy.
    const std::ptrdiff_t offset = static_cast<const std::uint8_t*>(from.view_.data) - from.storage_.data();
    view_.data = storage_.data() + offset;
}

std::uint8_t* Layer::Row(std::int32_t y) {
    return static_cast<std::uint8_t*>(view_.data) + std::ptrdiff_t(y) * view_.rowBytes;
}

const std::uint8_t* Layer::Row(std::int32_t y) const {
    return static_cast<const std::uint8_t*>(view_.data) + std::ptrdiff_t(y) * view_.rowBytes;
}

bool Layer::SamePixels(const Layer& other) const {
    if (Width() != other.Width() || Height() != other.Height() || Format() != other.Format()) return false;
    // Padding is left out, so layers of different stride or row direction can still be equal.
    const std::size_t bytes = static_cast<std::size_t>(Width()) * pixelSize_;
    for (std::int32_t y = 0; y < Height(); ++y)
        if (bytes && std::memcmp(Row(y), other.Row(y), bytes) != 0) return false;
    return true;
}

}  // namespace EffectHost
