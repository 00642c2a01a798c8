#pragma once
// Two pictures of the same size and layout mixed byte by byte: a dissolve's
// frame, a clip drawn at less than full opacity over what it covers.
#include <cstddef>
#include <cstdint>

namespace Recipebox {

// out = from × (1 − amount) + to × amount, rounded; amount is clamped to
// [0, 1]. out may be either input.
void MixPictures(const std::uint8_t* from, const std::uint8_t* to, std::size_t bytes, double amount,
                 std::uint8_t* out);

}  // namespace Recipebox
