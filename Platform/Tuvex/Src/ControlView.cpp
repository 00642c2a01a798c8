/*
 * Forwards each call to the implementation object returned by GetControlViewImpl. Without one,
 * setters do nothing and getters answer false, a default Rect or null. The indeterminate state
 * goes through an optional second interface found by dynamic_cast.
 */
#include "Tuvex/ControlView.h"

#include "Tuvex/CanBeIndeterminate.h"

namespace Tuvex {

void ControlView::Destroy() {
    // The pointer is fetched once, so the destroy call does not depend on what GetControlViewImpl
    // returns after detaching.
    if (ControlViewImpl* impl = GetControlViewImpl()) {
        impl->DetachControlView();
        impl->DestroyControlView();
    }
}

void ControlView::Show(bool show) {
    if (ControlViewImpl* impl = GetControlViewImpl()) impl->Show(show);
}

bool ControlView::IsShown() const {
    const ControlViewImpl* impl = GetControlViewImpl();
    return impl && impl->IsShown();
}

void ControlView::Enable(bool enable) {
    if (ControlViewImpl* impl = GetControlViewImpl()) impl->Enable(enable);
}

bool ControlView::IsEnabled() const {
    const ControlViewImpl* impl = GetControlViewImpl();
    return impl && impl->IsControlEnabled();
}

void ControlView::SetBounds(const Rect& bounds) {
    if (ControlViewImpl* impl = GetControlViewImpl()) impl->SetBounds(bounds);
}

Rect ControlView::GetBounds() const {
    const ControlViewImpl* impl = GetControlViewImpl();
    return impl ? impl->GetBounds() : Rect();
}

void ControlView::Invalidate() {
    if (ControlViewImpl* impl = GetControlViewImpl()) impl->Invalidate();
}

void ControlView::SetIndeterminate(bool indeterminate) {
    // An implementation that is not a CanBeIndeterminate is skipped; dynamic_cast of null gives
    // null, which covers the missing one.
    if (auto* c = dynamic_cast<CanBeIndeterminate*>(GetControlViewImpl())) c->SetIndeterminate(indeterminate, true);
}

bool ControlView::IsIndeterminate() const {
    const auto* c = dynamic_cast<const CanBeIndeterminate*>(GetControlViewImpl());
    return c && c->IsIndeterminate();
}

ViewBase* ControlView::GetView() const {
    ControlViewImpl* impl = GetControlViewImpl();
    return impl ? &impl->GetControlView() : nullptr;
}

}  // namespace Tuvex
