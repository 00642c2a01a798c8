/*
 * Finds a place for the information window by trying ever weaker demands: the wanted place, then a
 * place beside a panel clear of everything, then one clear of the framed areas alone. Among the
 * candidates of a pass the one nearest to the wanted place wins.
 */
#include "InfoPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace GE::internal {

namespace {

Tuvex::Rect OnScreen(const Tuvex::Rect& r, const Tuvex::Rect& screen) {
    // The left edge is applied last and so wins for a window wider than the screen: 1200 on a
    // screen from 0 to 1000 gives min(50, -200), then max(0, -200) = 0.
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
                            const Tuvex::Rect& screen, const std::vector<Tuvex::Rect>& keepClear) {
    const Tuvex::Rect there = OnScreen(wanted, screen);
    const auto free = [&](const Tuvex::Rect& r) { return ClearOf(r, panels) && ClearOf(r, keepClear); };
    if (free(there)) return there;
    std::optional<Tuvex::Rect> best;
    const auto distance = [&](const Tuvex::Rect& r) { return std::abs(r.x - there.x) + std::abs(r.y - there.y); };
    const auto consider = [&](const Tuvex::Rect& r) {
        // The strict comparison keeps the earlier candidate on a tie, so a panel's right side goes
        // before its left.
        if (!best || distance(r) < distance(*best)) best = r;
    };
    for (const Tuvex::Rect& panel : panels)
        for (const int x : {panel.Right(), panel.x - there.width}) {
            // Only the height is kept on the screen: a side with no room
            // across is no place beside the panel.
            const Tuvex::Rect beside = OnScreen(Tuvex::Rect(x, there.y, there.width, there.height), screen);
            if (beside.x == x && free(beside)) consider(beside);
        }
    if (best || ClearOf(there, keepClear)) return best.value_or(there);
    // No room clear of every panel, and the wanted place covers what the
    // step frames: over the panels, beside that (or beside a panel), where it
    // stays free.
    for (const Tuvex::Rect& frame : keepClear) {
        const Tuvex::Rect around[] = {{frame.Right() + 1, there.y, there.width, there.height},
                                      {frame.x - there.width - 1, there.y, there.width, there.height},
                                      {there.x, frame.Bottom() + 1, there.width, there.height},
                                      {there.x, frame.y - there.height - 1, there.width, there.height}};
        // Moving a candidate onto the screen can push it back over the frame: left of a frame at
        // 300, a window 395 wide starts at -96 and is moved to 0. That is why the test follows the
        // move.
        for (const Tuvex::Rect& r : around)
            if (const Tuvex::Rect placed = OnScreen(r, screen); ClearOf(placed, keepClear)) consider(placed);
    }
    for (const Tuvex::Rect& panel : panels)
        for (const int x : {panel.Right(), panel.x - there.width})
            if (const Tuvex::Rect placed = OnScreen(Tuvex::Rect(x, there.y, there.width, there.height), screen);
                ClearOf(placed, keepClear))
                consider(placed);
    return best.value_or(there);
}

}  // namespace GE::internal
