#include "GuidedEditExplorer/Controls.h"

#include "GuidedEditExplorer/Screen.h"
#include "Tuvex/Static.h"
#include "Tuvex/ViewBase.h"

#include <string>

namespace GEW::Explorer {

namespace {

// A control is a view of its own name or label (a container's ground and a
// text label are none), that takes a press where a user clicks it.
bool IsControl(const Tuvex::ViewBase& view) {
    if (dynamic_cast<const Tuvex::Static*>(&view) || view.GetParent() == nullptr) return false;
    const std::string name = NameOf(&view);
    return !name.ends_with("(part)") && name != "(unnamed view)";
}

void Collect(Tuvex::ViewBase& view, std::vector<Tuvex::ViewBase*>& found) {
    if (!view.IsVisible() || !view.IsEnabled()) return;
    const Tuvex::Rect rect = ScreenRectOf(view);
    if (!rect.IsEmpty() && IsControl(view) && TakesInput(&view) && ViewAtScreen(ClickPoint(view)) == &view)
        found.push_back(&view);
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
