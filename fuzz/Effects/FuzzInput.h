#pragma once
// Reads typed values from fuzz bytes; past the end it reads zeros.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace EffectFuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(Byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    // Up to count bytes, cycling the remaining input.
    std::vector<std::uint8_t> Rest(std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        const std::size_t left = size_ > position_ ? size_ - position_ : 0;
        for (std::size_t i = 0; i < count && left; ++i) bytes[i] = data_[position_ + i % left];
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace EffectFuzz
