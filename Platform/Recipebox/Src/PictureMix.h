#pragma once
// Two pictures of the same size and layout mixed byte by byte: a dissolve's
// frame, a clip drawn at less than full opacity over what it covers; and one
// picture's pixels around an area put into another's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Recipebox/ClipMotion.h"

namespace Recipebox {

// out = from × (1 − amount) + to × amount, rounded; amount is clamped to
// [0, 1]. out may be either input.
void MixPictures(const std::uint8_t* from, const std::uint8_t* to, std::size_t bytes, double amount,
                 std::uint8_t* out);

// Copies all but the area of a frame-sized RGB picture (width pixels a row).
void CopyOutside(const std::vector<std::uint8_t>& from, const PictureArea& area, int width,
                 std::vector<std::uint8_t>& to);

}  // namespace Recipebox
