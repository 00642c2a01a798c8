#pragma once
// The length arithmetic of a split container's relayout, apart from windows.
#include <cstdint>
#include <optional>
#include <vector>

namespace WSP::detail {

struct LayoutChild {
    std::int64_t length = 0;  // the child's current length along the split axis
    bool fixedSize = false;
    std::uint32_t minLength = 0;
};

// The children's new lengths for a container of the given length with bars of
// the given thickness between them, or nothing when the children are left as
// they are (no flexible length to scale, or no room for flexible children).
// The lengths never go below zero and never reach past the container's end.
std::optional<std::vector<int>> LayOutLengths(const std::vector<LayoutChild>& children, std::int64_t length,
                                              std::int64_t thickness);

}  // namespace WSP::detail
