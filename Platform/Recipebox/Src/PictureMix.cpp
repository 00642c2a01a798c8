#include "PictureMix.h"

#include <algorithm>
#include <cmath>

namespace Recipebox {

void MixPictures(const std::uint8_t* from, const std::uint8_t* to, std::size_t bytes, double amount,
                 std::uint8_t* out) {
    // In 256ths: exact at both ends, so a finished mix is the picture itself.
    const auto weight = static_cast<unsigned>(std::lround(std::clamp(amount, 0.0, 1.0) * 256.0));
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>((from[i] * (256u - weight) + to[i] * weight + 128u) >> 8);
}

void CopyOutside(const std::vector<std::uint8_t>& from, const PictureArea& area, int width,
                 std::vector<std::uint8_t>& to) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    const std::size_t rows = from.size() / row;
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t start = y * row;
        if (static_cast<int>(y) < area.top || static_cast<int>(y) >= area.top + area.height) {
            std::copy_n(from.begin() + start, row, to.begin() + start);
            continue;
        }
        std::copy_n(from.begin() + start, static_cast<std::size_t>(area.left) * 3, to.begin() + start);
        const std::size_t right = start + static_cast<std::size_t>(area.left + area.width) * 3;
        std::copy(from.begin() + right, from.begin() + start + row, to.begin() + right);
    }
}

}  // namespace Recipebox
