#pragma once
// The way the guided-edit arrow points, and the picture it shows.
#include <cstdint>

namespace GE {

enum ArrowDirection : std::int32_t {
    kArrowUp = 0,     // below the point, centred
    kArrowDown = 1,   // above the point, centred
    kArrowLeft = 2,   // right of the point, centred
    kArrowRight = 3,  // left of the point, centred
};

}  // namespace GE
