#pragma once
// One node of a workspace's panel tree: split into child containers side by
// side ("Vertical") or stacked ("Horizontal") with draggable bars between
// them, or a leaf showing one view.
#include <memory>

#include "Tuvex/WindowImpl.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewContainerInfo.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

class ViewContainer : public Tuvex::WindowImpl {
public:
    ViewContainer(Tuvex::ViewBase* parent, const ViewContainerInfo::Ref& info);
    ~ViewContainer() override;

    virtual void SetContainerWSPID(qelcore::utility::PlatformString workspaceID);

    // The first container (this one, then each subtree in order) holding the
    // view, or holding no view when the reference is empty.
    ViewContainer* FindViewContainer(const IWSPViewRef& view);
    // Shows newView in this leaf and hands back the previous view, detached.
    IWSPViewRef ReplaceViewFrame(const IWSPViewRef& newView);
    // Resizes the panel on the path through child inside its split ancestor.
    void UpdateContainerSize(const qelcore::geom::RectT<int>& wanted, Tuvex::ViewBase* child);
    // Writes the live rectangles of this subtree into the records.
    void UpdateViewContainerInfo(const ViewContainerInfo::Ref& info);

    qelcore::geom::RectT<int> GetContainerRect() const;
    void SetContainerRect(const qelcore::geom::RectT<int>& rect);
    bool GetIsContainerUndocked() const;
    void SetIsContainerUndocked(bool undocked);
    bool GetIsFixedSize() const;
    void SetIsFixedSize(bool fixed);
    std::uint32_t GetMinResizableLength() const;
    void SetMinResizableLength(std::uint32_t length);

    RefreshState_t RefreshState() const override;
    RefreshState_t SetRefreshState(RefreshState_t state) override;
    void EnableMouseEventsIfNonActive(bool enable) override;

protected:
    void AddendumPaintSelf(Tuvex::DC& dc) override {}
    Tuvex::DC* GetOffscreenSelf() override;
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool SetCursorSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
