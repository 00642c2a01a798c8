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

}  // namespace Recipebox
