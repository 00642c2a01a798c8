#include "Tuvex/SubView.h"

#include "ViewNode.h"

namespace Tuvex {

void SubView::Create(ViewBase* parent, const Rect& bounds) {
    if (IsCreated()) Destroy();
    AttachToParent(parent);
    SetBoundsOnly(bounds);
    MarkCreated(true);
    FinishCreateSelf(bounds);
}

void SubView::Create(qelui::ui::UI_Node* node, const Rect& bounds) {
    Rect placed = bounds;
    for (qelui::ui::UI_Node* n = node; n != nullptr; n = n->UI_GetParentContainer()) {
        if (auto* viewNode = dynamic_cast<internal::ViewNode*>(n); viewNode && viewNode->GetView())
            return Create(viewNode->GetView(), placed);
        const auto& rect = n->UI_GetLocalRectF();
        placed.x += static_cast<int>(rect.x);
        placed.y += static_cast<int>(rect.y);
    }
    Create(static_cast<ViewBase*>(nullptr), bounds);
}

}  // namespace Tuvex
