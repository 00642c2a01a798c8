#pragma once
// A workspace's content area: the window holding its panel tree. An area
// whose layout record was missing has no tree and stays an empty window.
#include <memory>

#include "Tuvex/WindowImpl.h"
#include "Workspace/AreaInfo.h"
#include "Workspace/IWSPView.h"

namespace WSP {

class ViewContainer;

class Area : public Tuvex::WindowImpl {
public:
    explicit Area(Tuvex::ViewBase* parent);
    ~Area() override;

    // Builds the tree from the record; a second call does nothing.
    void LoadArea(const qelcore::classref::InterfaceRef<AreaInfo>& info);
    void SetCurrentWSPID(qelcore::utility::PlatformString workspaceID);
    void UpdateAreaInfo(const qelcore::classref::InterfaceRef<AreaInfo>& info);
    ViewContainer* FindViewContainer(const IWSPViewRef& view);
    // Null until LoadArea found a record.
    ViewContainer* GetRootContainer() const;

    void EnableMouseEventsIfNonActive(bool enable) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void DestroySelf() override;
    void PaintSelf(Tuvex::DC& dc) override {}

private:
    struct PrivateImpl;
    std::unique_ptr<PrivateImpl> mImpl;
};

}  // namespace WSP
