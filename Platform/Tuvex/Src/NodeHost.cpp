/*
 * Climbs from a node to the nearest view hosting it, adding each offset passed to turn the bounds
 * into that view's coordinates.
 */
#include "Tuvex/NodeHost.h"

#include "ViewNode.h"

namespace Tuvex {

ViewBase* FindHostView(qelui::ui::UI_Node* node, Rect& bounds) {
    Rect placed = bounds;
    for (qelui::ui::UI_Node* n = node; n != nullptr; n = n->UI_GetParentContainer()) {
        if (auto* viewNode = dynamic_cast<internal::ViewNode*>(n); viewNode && viewNode->GetView()) {
            // Written only on success; without a host the caller's bounds stay unchanged.
            bounds = placed;
            return viewNode->GetView();
        }
        const auto& rect = n->UI_GetLocalRectF();
        placed.x += static_cast<int>(rect.x);
        placed.y += static_cast<int>(rect.y);
    }
    return nullptr;
}

}  // namespace Tuvex
