#pragma once
// The usual base of the system's windows: an OSWindow in the command chain.
#include "Tuvex/OSWindow.h"

namespace Tuvex {

class WindowImpl : public OSWindow {
public:
    WindowImpl() : OSWindow(nullptr) {}
    WindowImpl(std::nullptr_t) : OSWindow(nullptr) {}  // NOLINT: WindowImpl(nullptr) is a window without parent
    explicit WindowImpl(ViewBase* parentView) : OSWindow(parentView), mParentView(parentView) {}
    // A window whose super-commander is commander; it joins no active view.
    explicit WindowImpl(Commander* commander) : OSWindow(nullptr) { SetSuperCommander(commander); }

    // The view given at construction (the parent used by the creator).
    ViewBase* GetParentView() const { return mParentView.Get(); }

    // Mouse traits: bit 1 lets the window take mouse input while not active.
    void SetWindowMouseTraitsOptions(int options) { mMouseTraits = options; }
    int GetWindowMouseTraitsOptions() const { return mMouseTraits; }

private:
    WeakRef<ViewBase> mParentView;
    int mMouseTraits = 0;
};

}  // namespace Tuvex
