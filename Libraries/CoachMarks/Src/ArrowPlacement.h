#pragma once
// Where the arrow stands beside what it points at. The side a view asks for
// is kept where the arrow fits there; a target at the edge of the window it
// lies in (a panel's last column, a monitor filling its pane) gets the arrow
// on another side rather than one hanging off the window or the screen.
#include <array>

#include "CoachMarks/ArrowDirection.h"
#include "Tuvex/Types.h"

namespace GE::internal {

struct ArrowPlace {
    ArrowDirection direction;
    Tuvex::Rect window;
};

// The arrow window pointing in a direction at the middle of the target's
// side (a target of no size is a point), by the direction table.
Tuvex::Rect ArrowWindowRect(const Tuvex::Rect& target, ArrowDirection direction, const Tuvex::Extent& size);

// The preferred side where the arrow lies wholly in the area (the part of the
// screen the target's window covers); else the opposite side, then the other
// two; else the first of them that lies wholly on the screen; else the
// preferred side moved onto the screen. A side whose arrow would cover
// keepClear (the information window) is taken only when every side would.
// sizes: the picture of each direction.
ArrowPlace PlaceArrow(const Tuvex::Rect& target, ArrowDirection preferred,
                      const std::array<Tuvex::Extent, 4>& sizes, const Tuvex::Rect& area, const Tuvex::Rect& screen,
                      const Tuvex::Rect& keepClear = {});

}  // namespace GE::internal
