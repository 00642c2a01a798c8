#pragma once
// The controls a window offers the user, read from its live view tree: every
// shown and enabled view of its own name or label that takes input and that
// a click reaches where a user clicks it (nothing covers it there), in the
// tree's order. Buttons, check boxes, tabs, tiles, list rows drawn as views,
// sliders and fields are all such views, and so are the named areas a view
// draws its items in (the timeline, the monitor's picture); a container's
// ground and a text label are not.
#include <vector>

namespace Tuvex {
class ViewBase;
}

namespace GEW::Explorer {

std::vector<Tuvex::ViewBase*> ControlsIn(Tuvex::ViewBase& root);

}  // namespace GEW::Explorer
