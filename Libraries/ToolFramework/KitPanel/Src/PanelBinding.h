#pragma once
// What Initialize gives a panel and Uninitialize takes back: its back end,
// held as the panel's own back-end interface, its name and the initialised
// flag; and the window's tie to the parent view.
#include "Dravo/ToolBE.h"
#include "KitPanel/IKitPanel.h"
#include "Tuvex/WindowImpl.h"

namespace KitPanel::internal {

template <class BackEnd>
class PanelBinding {
public:
    // The checks Initialize starts with. False when the panel is initialised
    // already (it uninitialises itself then), when the back end is empty or
    // does not answer BackEnd (the held back end is empty then).
    bool Bind(IKitPanel& panel, const qelcore::classref::InterfaceRef<Dravo::IToolBE>& toolBE) {
        if (mInitialized) {
            panel.Uninitialize();
            return false;
        }
        if (!toolBE) return false;
        mBackEnd = qelcore::classref::InterfaceRef<BackEnd>(toolBE);
        return static_cast<bool>(mBackEnd);
    }

    // The end of a successful Initialize.
    void Complete(qelcore::utility::ImmutableString name) {
        mName = std::move(name);
        mInitialized = true;
    }

    // Releases the back end and the name. False when the panel was not
    // initialised, or held no back end (it is uninitialised then).
    bool Unbind() {
        if (!mInitialized) return false;
        mInitialized = false;
        if (!mBackEnd) return false;
        mBackEnd.Reset();
        mName = qelcore::utility::ImmutableString();
        return true;
    }

    bool IsInitialized() const { return mInitialized; }
    const qelcore::classref::InterfaceRef<BackEnd>& BackEndRef() const { return mBackEnd; }
    BackEnd& GetBackEnd() const { return *mBackEnd; }
    const qelcore::utility::ImmutableString& GetName() const { return mName; }

private:
    qelcore::classref::InterfaceRef<BackEnd> mBackEnd;
    bool mInitialized = false;
    qelcore::utility::ImmutableString mName;
};

// Makes the parent the window's active parent, the parent of its node and
// its super-commander; a null parent leaves the window without one.
inline void AttachToParent(Tuvex::WindowImpl& window, Tuvex::ViewBase* parent) {
    window.SetActiveParentView(parent);
    window.SetParent(parent ? parent->GetQELNode().Get() : nullptr);
    window.SetSuperCommander(parent);
}

inline void DetachFromParent(Tuvex::WindowImpl& window) { AttachToParent(window, nullptr); }

}  // namespace KitPanel::internal
