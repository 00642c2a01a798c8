#pragma once
// Where the information window stands when a guided edit or the user's
// panels move it: wholly on the screen, and never under a panel (where its
// text and Next could not be reached) nor over one (where it would hide what
// the step has the user do there) while there is room beside the panel.
#include <vector>

#include "Tuvex/Types.h"

namespace GE::internal {

// The wanted place kept on the screen, when no panel is in its way there;
// else the nearest place beside a panel (at its right or left edge, level
// with the wanted place) that lies on the screen clear of every panel; else
// the wanted place on the screen, over the panels. Whatever it goes over, it
// never covers what the step frames (keep clear: the control the arrow
// points at) while a place on the screen beside that, or beside a panel,
// leaves it free.
Tuvex::Rect PlaceInfoWindow(const Tuvex::Rect& wanted, const std::vector<Tuvex::Rect>& panels,
                            const Tuvex::Rect& screen, const std::vector<Tuvex::Rect>& keepClear = {});

}  // namespace GE::internal
