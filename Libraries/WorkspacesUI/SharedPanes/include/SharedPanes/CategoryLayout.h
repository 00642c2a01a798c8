#pragma once
// Where the bottom bar's category buttons go: from the bar's right end
// leftwards, in the order of their records (the first at the right), each
// at its own width and touching its right-hand neighbour, except that the
// second keeps a pixel of gap to the first (the Tools button). They never
// reach left of a limit (past the capsule buttons); when they would, the
// buttons that fit between the limit and the More button stay, placed
// leftwards from just before More, and the rest go into More's window.
#include <cstddef>
#include <vector>

#include "Tuvex/Types.h"

namespace WCV {

struct CategoryPlacement {
    // One x per button that stays, in the order of the records.
    std::vector<int> x;
    // The More button's rectangle's x when buttons were left over (the
    // records from x.size() on), else -1.
    int moreX = -1;
};

struct CategoryLayoutInput {
    std::vector<int> widths;  // in the order of the records
    int right = 0;            // the bar's right end
    int limit = 0;            // no button starts left of it
    int rightMargin = 0;      // between the first button and the bar's end
    int moreWidth = 0;
    int moreGap = 0;  // between the last button that stays and More
};

CategoryPlacement PlaceCategoryButtons(const CategoryLayoutInput& in);

}  // namespace WCV
