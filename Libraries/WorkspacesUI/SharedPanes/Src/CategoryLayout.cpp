#include "SharedPanes/CategoryLayout.h"

namespace WCV {

namespace {
// The x of each of the first count buttons placed leftwards from end.
std::vector<int> Leftwards(const std::vector<int>& widths, std::size_t count, int end) {
    std::vector<int> x(count);
    int at = end;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 1) --at;  // the pixel of gap left of the first button
        at -= widths[i];
        x[i] = at;
    }
    return x;
}
}  // namespace

CategoryPlacement PlaceCategoryButtons(const CategoryLayoutInput& in) {
    CategoryPlacement placement;
    const std::size_t n = in.widths.size();
    placement.x = Leftwards(in.widths, n, in.right - in.rightMargin);
    if (n == 0 || placement.x.back() >= in.limit) return placement;
    // Too many: as many as fit between the limit and More stay.
    placement.moreX = in.right - in.moreWidth;
    const int end = placement.moreX - in.moreGap;
    std::size_t kept = 0;
    int used = 0;
    while (kept < n && in.limit + used + in.widths[kept] + (kept == 1 ? 1 : 0) <= end) {
        used += in.widths[kept] + (kept == 1 ? 1 : 0);
        ++kept;
    }
    placement.x = Leftwards(in.widths, kept, end);
    return placement;
}

}  // namespace WCV
