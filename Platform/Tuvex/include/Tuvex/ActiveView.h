#pragma once
// The active-view set: while a modal part of the UI (a guided step, a pop-up)
// declares active views, only those and their descendants take mouse input.
#include "Tuvex/WeakRef.h"

namespace Tuvex {

class ActiveView : public virtual WeakReferenceable {
public:
    explicit ActiveView(ActiveView* activeParent = nullptr) : mActiveParent(activeParent) {}
    virtual ~ActiveView();

    void SetActiveParentView(ActiveView* parent) { mActiveParent = parent; }
    ActiveView* GetActiveParentView() const { return mActiveParent.Get(); }

    static void AddActiveView(ActiveView* view);
    static void RemoveActiveView(ActiveView* view);
    static void ClearActiveViews();
    static bool IsActiveViewSet();
    // Whether the view itself is in the set.
    static bool IsActiveViewRegistered(const ActiveView* view);
    // Whether this view is active: no set, in the set, or under an active view.
    bool IsActiveView() const;

protected:
    // Called when the view leaves the active set.
    virtual void DeactivateView() {}

private:
    WeakRef<ActiveView> mActiveParent;
};

}  // namespace Tuvex
