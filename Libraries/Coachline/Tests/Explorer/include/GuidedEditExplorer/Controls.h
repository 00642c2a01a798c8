#pragma once
// The controls a window offers the user, read from its live view tree: every
// shown and enabled view that takes input and that a click at its middle
// reaches (nothing covers it there), in the tree's order. Buttons, check
// boxes, tabs, tiles, list rows drawn as views, sliders and fields are all
// such views; so are the areas a view draws its items in (the timeline's
// tracks, the monitor's picture).
#include <vector>

namespace Tuvex {
class ViewBase;
}

namespace GEW::Explorer {

std::vector<Tuvex::ViewBase*> ControlsIn(Tuvex::ViewBase& root);

}  // namespace GEW::Explorer
