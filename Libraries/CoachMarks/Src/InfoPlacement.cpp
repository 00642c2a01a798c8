#include "InfoPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace GE::internal {

namespace {

Tuvex::Rect OnScreen(const Tuvex::Rect& r, const Tuvex::Rect& screen) {
    const int x = std::max(screen.x, std::min(r.x, screen.Right() - r.width));
    const int y = std::max(screen.y, std::min(r.y, screen.Bottom() - r.height));
    return {x, y, r.width, r.height};
}

bool ClearOf(const Tuvex::Rect& r, const std::vector<Tuvex::Rect>& panels) {
    return std::none_of(panels.begin(), panels.end(),
                        [&](const Tuvex::Rect& panel) { return !r.Intersect(panel).IsEmpty(); });
}

}  // namespace

Tuvex::Rect PlaceInfoWindow(const Tuvex::Rect& wanted, const std::vector<Tuvex::Rect>& panels,
                            const Tuvex::Rect& screen) {
    const Tuvex::Rect there = OnScreen(wanted, screen);
    if (ClearOf(there, panels)) return there;
    std::optional<Tuvex::Rect> best;
    const auto distance = [&](const Tuvex::Rect& r) { return std::abs(r.x - there.x) + std::abs(r.y - there.y); };
    for (const Tuvex::Rect& panel : panels)
        for (const int x : {panel.Right(), panel.x - there.width}) {
            // Only the height is kept on the screen: a side with no room
            // across is no place beside the panel.
            const Tuvex::Rect beside = OnScreen(Tuvex::Rect(x, there.y, there.width, there.height), screen);
            if (beside.x != x || !ClearOf(beside, panels)) continue;
            if (!best || distance(beside) < distance(*best)) best = beside;
        }
    return best.value_or(there);
}

}  // namespace GE::internal
