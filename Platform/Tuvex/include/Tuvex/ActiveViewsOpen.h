#pragma once
// An active-view set open to every view: while it stands, every view takes
// input as with no set declared, and views added to the set shut nothing
// out; the set's next clearing (ActiveView::ClearActiveViews) ends it. For a
// state that asks for nothing in particular while it shows (a guided edit's
// last step).

namespace Tuvex {

void OpenActiveViewsToEveryView();
bool AreActiveViewsOpenToEveryView();

}  // namespace Tuvex
