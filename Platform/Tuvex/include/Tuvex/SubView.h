#pragma once
// A view drawn inside its parent's window (no window of its own).
#include "Tuvex/ViewBase.h"

namespace Tuvex {

class SubView : public ViewBase {
public:
    explicit SubView(ActiveView* activeParent = nullptr) : ViewBase(activeParent) {}

    // Places the view under parent at bounds and runs FinishCreateSelf. The
    // view starts hidden; callers show it.
    virtual void Create(ViewBase* parent, const Rect& bounds);

protected:
    virtual void FinishCreateSelf(const Rect& bounds) {}
    // After every change of bounds, with the new bounds.
    virtual void SetBoundsSelf(const Rect& bounds) {}

    void BoundsChanged(const Rect& oldBounds, const Rect& newBounds) override { SetBoundsSelf(newBounds); }
};

}  // namespace Tuvex
