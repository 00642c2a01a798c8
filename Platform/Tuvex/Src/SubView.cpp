/*
 * Creates a child view, destroying an earlier creation first; FinishCreateSelf runs last, once
 * parent, bounds and the created flag are set.
 */
#include "Tuvex/SubView.h"

namespace Tuvex {

void SubView::Create(ViewBase* parent, const Rect& bounds) {
    if (IsCreated()) Destroy();
    AttachToParent(parent);
    SetBoundsOnly(bounds);
    MarkCreated(true);
    FinishCreateSelf(bounds);
}

}  // namespace Tuvex
