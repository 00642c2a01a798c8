#pragma once
// A view of the window layer (a sub-window node) inside the framework's view
// tree. Libraries derive from it and override the hooks ending in Self as for
// any sub-view; the node behind it turns the layer's pointer, drawing, focus,
// theme and drag-and-drop callbacks into those hooks. Every left single click
// (and right single click while wanted) is announced with
// SubViewMouseDownMessage on "tuvex.subviewmousedown.station".
#include <cstdint>

#include "Tuvex/DataTransfer.h"
#include "Tuvex/ViewBase.h"
#include "Win/Types.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class PlatformViewImpl;

inline const qelcore::utility::ImmutableString kStation_SubViewMouseDown{"tuvex.subviewmousedown.station"};

struct SubViewMouseDownMessage : qelcore::messaging::MessageImpl<SubViewMouseDownMessage> {};

class PlatformView : public ViewBase {
public:
    explicit PlatformView(ViewBase* parent);
    ~PlatformView() override;

    void Create(ViewBase* parent, const Rect& bounds, bool useProxy = false);
    void Create(qelui::ui::UI_Node* parentNode, const Rect& bounds, bool useProxy = false);
    void Destroy() override;

    void Show(bool show = true) override;
    void Hide() override;
    bool IsShown() const override;
    void SetBounds(const Rect& bounds) override;
    Rect GetBounds() const override;
    Rect ClientRect(bool inParent = false) const override;
    Point Position() const { return GetBounds().Origin(); }
    Extent Size() const { return ClientRect(false).Extent(); }
    void Invalidate() override;
    void InvalidateRect(const Rect& rect) override;
    void Redraw();
    void SetFocus() override;
    void KillFocus() override;
    void CaptureMouse();
    void ReleaseMouse();
    bool IsMouseCaptured() const;
    bool IsLeftMouseDown() const;
    bool IsRightMouseDown() const;
    void NowOnDuty() override;
    void NowOffDuty() override;
    void DoMigrateMouseEventsToParent(bool migrate) override;
    const Point& MouseDownPoint() const;
    const Point& MouseUpPoint() const;
    const Point& MouseMovePoint() const;
    // Only from inside MouseMoveSelf: a drag started by this move.
    DataSource GetDataSource();
    void FinishDragAndDrop();
    HWND GetPlatformViewPtr() const;
    bool IsUsingProxy() const;
    void SetOSControlClipping(bool on);
    void WantsDragAndDropEvents(bool on);
    void WantsRightClickEvents(bool on);
    void SetOpacity(float opacity);
    void ClientToScreen(Point& point) const;
    void ScreenToClient(Point& point) const;
    qelui::RefPtr<qelui::ui::UI_Container> GetQELNode() const override;
    ViewBase* GetParent() const override { return mParent; }

protected:
    friend class PlatformViewImpl;
    void DeactivateView() override;

    void DestroySelf() override;
    virtual void FinishCreateSelf(const Rect& bounds) {}
    virtual void SetBoundsSelf(const Rect& bounds) {}
    virtual void BecomingTranslucentSelf() {}
    virtual void BecameOpaqueSelf() {}
    virtual void DidShow() {}
    virtual void DidHide() {}
    virtual void DidMoveToNewParentWindow() {}

private:
    void MakeImpl(bool useProxy);

    qelui::RefPtr<PlatformViewImpl> mImpl;
    ViewBase* mParent = nullptr;
};

}  // namespace Tuvex
