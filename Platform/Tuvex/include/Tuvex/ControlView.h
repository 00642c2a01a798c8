#pragma once
// Controls exported to other programs come as a facade (ControlView) that
// owns an implementation; the implementation's ControlViewImpl side is what
// the facade drives. SubViewControlViewImpl is the usual implementation: a
// sub-view that draws the control and takes its input.
#include "Tuvex/SubView.h"
#include "Tuvex/WeakRef.h"

namespace Tuvex {

class ControlViewImpl {
public:
    virtual ~ControlViewImpl() = default;

    // The view that draws the control.
    virtual ViewBase& GetControlView() = 0;
    // The facade lets go of the implementation (it is destroying the control
    // or going away): the implementation must not reach it any more.
    virtual void DetachControlView() = 0;
    // Takes the control off the screen; the implementation object stays.
    virtual void DestroyControlView() = 0;

    virtual void Invalidate() = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsShown() const = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsControlEnabled() const = 0;
    virtual void SetBounds(const Rect& bounds) = 0;
    virtual Rect GetBounds() const = 0;
};

class SubViewControlViewImpl : public SubView, public ControlViewImpl {
public:
    SubViewControlViewImpl() = default;

    ViewBase& GetControlView() override { return *this; }
    // Implementations that keep a pointer to their facade clear it here.
    void DetachControlView() override {}
    void DestroyControlView() override { SubView::Destroy(); }

    void Invalidate() override { SubView::Invalidate(); }
    void Show(bool show) override { SubView::Show(show); }
    bool IsShown() const override { return SubView::IsShown(); }
    void Enable(bool enable) override { SubView::Enable(enable); }
    bool IsControlEnabled() const override { return SubView::IsEnabled(); }
    void SetBounds(const Rect& bounds) override { SubView::SetBounds(bounds); }
    Rect GetBounds() const override { return SubView::GetBounds(); }
};

class ControlView : public virtual WeakReferenceable {
public:
    // The control will be made under parent (the creating call names it again).
    explicit ControlView(ViewBase* parent) : mParent(parent) {}
    virtual ~ControlView() { ExpireWeakReferences(); }
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    ViewBase* GetParent() const { return mParent.Get(); }
    // Takes the control off the screen and detaches the implementation from
    // this facade; derived facades then delete their implementation.
    virtual void Destroy();

    // Forwarded to the implementation; no effect (and false or empty
    // answers) without one.
    virtual void Show(bool show = true);
    void Hide() { Show(false); }
    virtual bool IsShown() const;
    virtual void Enable(bool enable = true);
    virtual bool IsEnabled() const;
    virtual void SetBounds(const Rect& bounds);
    virtual Rect GetBounds() const;
    virtual void Invalidate();
    // For implementations that can show a mixed value (CanBeIndeterminate).
    virtual void SetIndeterminate(bool indeterminate);
    virtual bool IsIndeterminate() const;
    // The view that draws the control, or null.
    ViewBase* GetView() const;

protected:
    virtual ControlViewImpl* GetControlViewImpl() const { return nullptr; }

private:
    WeakRef<ViewBase> mParent;
};

}  // namespace Tuvex
