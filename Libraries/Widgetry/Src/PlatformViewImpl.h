#pragma once
// The window-layer node behind a PlatformView, its Windows form, and the
// input capture that follows a left press until the button comes up.
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Types.h"
#include "Tuvex/ViewBase.h"
#include "qelui/ui/NodeManager.h"

namespace Tuvex {

class PlatformView;
class ViewBase;

class PlatformViewImpl : public qelui::ui::UI_SubWindowView {
public:
    PlatformViewImpl(PlatformView* owner, bool useProxy) : mOwner(owner), mUsesProxy(useProxy) {}

    virtual void Create(ViewBase* parent, const Rect& bounds);
    virtual void Create(qelui::ui::UI_Node* parentNode, const Rect& bounds);
    virtual void Destroy();
    void SetBounds(const Rect& bounds);
    Rect GetBounds(bool inParent) const;
    void SetFocus();
    void KillFocus();
    virtual void NowOnDuty() {}
    virtual void NowOffDuty() {}
    // The window layer's notes, passed on to the owner's hooks.
    virtual void DidShow();
    virtual void DidHide();
    virtual void DidMoveToNewParentWindow();

    PlatformView* Owner() const { return mOwner; }
    bool mouseCaptured = false;
    bool wantsDragAndDrop = false;
    bool wantsRightClicks = true;
    const qelui::ui::OS_Event* osEvent = nullptr;
    std::unique_ptr<qelui::datatransfer::OS_SendData> sendData;
    bool leftMouseDown = false;
    bool rightMouseDown = false;
    Point mouseDownPoint, mouseUpPoint, mouseMovePoint;
    bool osControlClipping = true;
    bool translucent = false;
    bool migrateMouseEventsToParent = false;
    bool UsesProxy() const { return mUsesProxy; }

    // The owner's MouseMoveSelf with the OS event of the move at hand.
    void DeliverMove(const Point& point, KeyModifiers mods, const qelui::ui::OS_Event& os);
    // The capture ended: the press is over, the owner hears of the release.
    void EndPress(const Point& position, KeyModifiers mods);

    bool UI_WantsDraw() const override { return true; }
    void UI_Draw(qelui::pennik::Pennik& pennik) override;
    bool UI_HandleMouseEvent(qelui::ui::MouseEvent& event, qelui::ui::UI_Node* target) override;
    bool UI_SetCursor(const qelui::ui::PointF& position, qelui::ui::ModKeys mods) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_KeyboardFocusChanged() override;
    std::u16string UI_GetToolTipText(const qelui::ui::PointF& position) override;
    void UI_SizeChanged() override;
    void UI_NodeChanged(int kind) override;
    // The window layer's notes, passed on as the owner's did-show, did-hide
    // and moved-to-a-new-window hooks.
    void UI_ParentChanged() override;
    bool UI_AcceptsDragAndDrop() const override { return true; }
    int UI_DragEnter(const void* data, const qelui::ui::PointF& p) override;
    int UI_DragOver(const void* data, const qelui::ui::PointF& p) override;
    void UI_DragLeave() override;
    bool UI_Drop(const void* data, const qelui::ui::PointF& p) override;

protected:
    ~PlatformViewImpl() override = default;

private:
    PlatformView* mOwner;
    bool mUsesProxy;
    qelui::RefPtr<qelui::ui::InputCapture> mCapture;
};

class WinPlatformViewImpl final : public PlatformViewImpl {
public:
    using PlatformViewImpl::PlatformViewImpl;
    void Create(ViewBase* parent, const Rect& bounds) override;
    using PlatformViewImpl::Create;
    void NowOnDuty() override;
    void NowOffDuty() override;
    void UI_GetOSControlClipRects(std::vector<ClipEntry>& rects) override;

private:
    ~WinPlatformViewImpl() override;
};

class PlatformViewMouseCaptureImpl final : public qelui::ui::InputCapture, public qelui::ui::PointerCapture {
public:
    PlatformViewMouseCaptureImpl(PlatformViewImpl* impl, qelui::ui::ModKeys mods, const Point& position)
        : mImpl(impl), mModifiers(mods), mPosition(position) {}
    void UI_EndCapture(bool commit) override;
    bool UI_HandlePointerEvent(qelui::ui::MouseEvent& event) override;
    bool UI_SetCursor(const qelui::ui::PointF& screenPosition, qelui::ui::ModKeys mods) override;

private:
    // Counted: a view destroyed during the press cannot leave it dangling.
    qelui::RefPtr<PlatformViewImpl> mImpl;
    qelui::ui::ModKeys mModifiers;
    Point mPosition;
};

}  // namespace Tuvex
