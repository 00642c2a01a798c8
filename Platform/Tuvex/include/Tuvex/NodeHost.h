#pragma once
// Views placed by a window-layer node: the view whose window hosts a node.
#include "Tuvex/Types.h"

namespace qelui::ui {
class UI_Node;
}

namespace Tuvex {

class ViewBase;

// The nearest view at or above node, with bounds (given in the node's client
// coordinates) moved into that view's client coordinates; null, with bounds
// unchanged, when no view hosts the node.
ViewBase* FindHostView(qelui::ui::UI_Node* node, Rect& bounds);

}  // namespace Tuvex
