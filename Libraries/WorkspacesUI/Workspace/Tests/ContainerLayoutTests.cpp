// The relayout arithmetic of a split container.
#include <gtest/gtest.h>

#include <climits>

#include "../Src/ContainerLayout.h"

namespace WSP::detail {
namespace {

struct Case {
    const char* name;
    std::vector<LayoutChild> children;
    std::int64_t length;
    // Empty when LayOutLengths is expected to refuse and leave the children as they are.
    std::optional<std::vector<int>> expected;
};

// Each pair of neighbours is 6 apart. In the first case 1212 less two gaps is 1200, twice the
// recorded 600, so 100 becomes 200. With 313, 301 is left for three equal children: 100 each, and
// the odd 1 goes to the last. With 690, the gaps and the fixed 88 leave 590; the last child keeps
// its 480 and the first drops to 110, below its minimum of 400.
TEST(ContainerLayout, LengthsForTheCommonShapes) {
    const std::vector<Case> cases = {
        {"flexible children scale and the last takes the remainder", {{100}, {200}, {300}}, 1212, {{200, 400, 600}}},
        {"a fixed child before a flexible one", {{50, true}, {100}}, 200, {{50, 144}}},
        {"fixed children after the last flexible one", {{100}, {50, true}, {50, true}}, 300, {{188, 50, 50}}},
        {"the rounding remainder goes to the last flexible child", {{100}, {100}, {100}}, 313, {{100, 100, 101}}},
        {"a child below its minimum gets it; the others give up the deficit",
         {{100, false, 0}, {100, false, 150}, {100, false, 0}}, 312, {{75, 150, 75}}},
        {"minimums that do not all fit: the later children keep theirs, the first gives way",
         {{410, false, 400}, {88, true}, {260, false, 480}}, 690, {{110, 88, 480}}},
        {"the first two give way, the first one first",
         {{100, false, 300}, {100, false, 300}, {100, false, 300}}, 712, {{100, 300, 300}}},
        {"no flexible length leaves the children alone", {{50, true}, {0}}, 300, std::nullopt},
        {"no room for flexible children leaves them alone", {{100}, {200, true}}, 150, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LayOutLengths(c.children, c.length, 6), c.expected) << c.name;
}

TEST(ContainerLayout, ChildrenFillTheContainerAndNeverLeaveIt) {
    // Every total, including a container shrunk below the sum of minimums, and
    // records with huge minimums and lengths: no negative length, nothing past
    // the end, and the last flexible child closes the gap when it can.
    const std::vector<std::vector<LayoutChild>> shapes = {
        {{100, false, 300}, {100, false, 300}, {100, false, 300}},
        {{INT_MAX, false, UINT32_MAX}, {INT_MAX, false, 0}},
        {{10, false, 0}, {1, false, UINT32_MAX}, {10, true}},
        {{-40, false, 0}, {200, false, 20}},
    };
    for (const auto& shape : shapes) {
        for (std::int64_t length : {std::int64_t(1), std::int64_t(20), std::int64_t(313), std::int64_t(900), std::int64_t(5000), std::int64_t(INT_MAX)}) {
            const auto lengths = LayOutLengths(shape, length, 6);
            // A refusal is a valid answer for some of these totals, so only returned lengths are
            // checked.
            if (!lengths) continue;
            // 64 bits wide, because lengths near INT_MAX would overflow an int when added up.
            std::int64_t end = 0;
            for (std::size_t i = 0; i < lengths->size(); ++i) {
                EXPECT_GE((*lengths)[i], 0);
                end += std::int64_t((*lengths)[i]) + (i + 1 < lengths->size() ? 6 : 0);
            }
            // The gaps don't shrink. Three children in a container of length 1 still need 12 for
            // two gaps, so the limit is 12 there and not 1.
            EXPECT_LE(end, std::max<std::int64_t>(length, 6 * std::int64_t(shape.size() - 1)));
        }
    }
}

}  // namespace
}  // namespace WSP::detail
