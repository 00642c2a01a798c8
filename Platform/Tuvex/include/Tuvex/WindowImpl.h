#pragma once
// The usual base of the system's windows: an OSWindow in the command chain.
#include "Tuvex/OSWindow.h"

namespace Tuvex {

class WindowImpl : public OSWindow {
public:
    explicit WindowImpl(ViewBase* parentView = nullptr) : OSWindow(parentView), mParentView(parentView) {}
    // A window whose super-commander is commander; it joins no active view.
    explicit WindowImpl(Commander* commander) : OSWindow(nullptr) { SetSuperCommander(commander); }

    // The view given at construction (the parent used by the creator).
    ViewBase* GetParentView() const { return mParentView; }

    // Mouse traits: bit 1 lets the window take mouse input while not active.
    void SetWindowMouseTraitsOptions(int options) { mMouseTraits = options; }
    int GetWindowMouseTraitsOptions() const { return mMouseTraits; }

private:
    ViewBase* mParentView = nullptr;
    int mMouseTraits = 0;
};

}  // namespace Tuvex
