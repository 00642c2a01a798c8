#pragma once
// The clip-options panels as the user meets them in Expert: opened as the
// manager opens them, a panel's button clicked, the tiles it shows read off
// the screen and one dragged where the user drops it.
#include <string>
#include <vector>

#include "ClipOptionsBay/ClipOptionsView.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/Types.h"
#include "Tuvex/ViewBase.h"

namespace EveryItem {

// The view, opened as the workspace manager opens it (null when it is not).
ClipOptionsBay::ClipOptionsView* OpenClipOptions(EditorBench::Bench& bench);
// The visible view of the name under root (null when none).
Tuvex::ViewBase* FindShown(Tuvex::ViewBase& root, const std::string& name);
Tuvex::Point CentreOf(Tuvex::ViewBase& view);
// Clicks the visible control of the name, a while after the click before
// (two at one place would be a double click); false when it is not on the
// screen.
bool ClickShown(EditorBench::Bench& bench, Tuvex::ViewBase& root, const std::string& name);
// The names of the tiles the view (and the panels in it) shows now, in the
// order it lists them.
std::vector<std::string> ShownTiles(Tuvex::ViewBase& view);
// The tile dragged as the user drags it: pressed, moved off, carried to
// the screen point and dropped there.
void DragTileTo(EditorBench::Bench& bench, Tuvex::ViewBase& tile, const Tuvex::Point& target);

}  // namespace EveryItem
