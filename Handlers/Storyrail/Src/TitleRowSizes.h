#pragma once
// The title row's lengths in pixels, each n × view scale truncated once.
#include <cstdint>

namespace StoryrailBay::internal {

struct TitleRowSizes {
    float scale = 1.0f;
    std::int32_t u1 = 0;
    std::int32_t u3 = 0;
    std::int32_t u4 = 0;
    std::int32_t u6 = 0;
    std::int32_t u12 = 0;
    std::int32_t u14 = 0;
    std::int32_t u18 = 0;  // the sum of the truncated 14 and 4
    std::int32_t u20 = 0;
    std::int32_t u24 = 0;
    std::int32_t u120 = 0;
};

const TitleRowSizes& TitleSizes();

}  // namespace StoryrailBay::internal
