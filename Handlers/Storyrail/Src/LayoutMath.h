#pragma once
// Integer arithmetic of the storyboard's layout.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace StoryrailBay::internal {

// A length computed in 64 bits, as a pixel count: negative gives 0.
inline std::int32_t NonNegative(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace StoryrailBay::internal
