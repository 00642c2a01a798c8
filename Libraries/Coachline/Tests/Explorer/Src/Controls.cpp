#include "GuidedEditExplorer/Controls.h"

#include "GuidedEditExplorer/Screen.h"
#include "Tuvex/ViewBase.h"

namespace GEW::Explorer {

namespace {

void Collect(Tuvex::ViewBase& view, std::vector<Tuvex::ViewBase*>& found) {
    if (!view.IsVisible() || !view.IsEnabled()) return;
    const Tuvex::Rect rect = ScreenRectOf(view);
    if (!rect.IsEmpty() && TakesInput(&view) && ViewAtScreen(Middle(rect)) == &view) found.push_back(&view);
    for (Tuvex::ViewBase* child : view.GetChildren())
        if (child) Collect(*child, found);
}

}  // namespace

std::vector<Tuvex::ViewBase*> ControlsIn(Tuvex::ViewBase& root) {
    std::vector<Tuvex::ViewBase*> found;
    Collect(root, found);
    return found;
}

}  // namespace GEW::Explorer
