/*
 * Hosts one tree of view containers in a window and passes size, workspace ID and view lookups on
 * to the tree's root. LoadArea builds the root object, FinishCreateSelf gives it a window that
 * fills the area, and DestroySelf takes that window down. LoadArea has to come before the area's
 * window is created, because FinishCreateSelf does nothing without a root.
 */
#include "Workspace/Area.h"

#include "Workspace/ViewContainer.h"

namespace WSP {

struct Area::PrivateImpl {
    std::shared_ptr<ViewContainer> mRootContainer;
    qelcore::utility::PlatformString mCurrentWSPID;
};

Area::Area(Tuvex::ViewBase* parent) : Tuvex::WindowImpl(parent), mImpl(std::make_unique<PrivateImpl>()) {}

// Destroyed here because a base class destructor could no longer dispatch to this class's
// DestroySelf.
Area::~Area() {
    if (IsCreated()) Destroy();
}

void Area::LoadArea(const qelcore::classref::InterfaceRef<AreaInfo>& info) {
    // The first load wins: once a root exists, a later call leaves it in place.
    if (!info || mImpl->mRootContainer) return;
    mImpl->mRootContainer = std::make_shared<ViewContainer>(this, info->GetViewContainerInfo());
}

void Area::SetCurrentWSPID(qelcore::utility::PlatformString workspaceID) {
    mImpl->mCurrentWSPID = std::move(workspaceID);
    if (mImpl->mRootContainer) mImpl->mRootContainer->SetContainerWSPID(mImpl->mCurrentWSPID);
}

void Area::UpdateAreaInfo(const qelcore::classref::InterfaceRef<AreaInfo>& info) {
    // An update is dropped unless the root already has its window.
    if (!info || !mImpl->mRootContainer || !mImpl->mRootContainer->IsCreated()) return;
    if (auto root = info->GetViewContainerInfo()) mImpl->mRootContainer->UpdateViewContainerInfo(root);
}

ViewContainer* Area::FindViewContainer(const IWSPViewRef& view) {
    return mImpl->mRootContainer ? mImpl->mRootContainer->FindViewContainer(view) : nullptr;
}

ViewContainer* Area::GetRootContainer() const { return mImpl->mRootContainer.get(); }

void Area::EnableMouseEventsIfNonActive(bool enable) {
    if (mImpl->mRootContainer) mImpl->mRootContainer->EnableMouseEventsIfNonActive(enable);
}

void Area::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    if (!mImpl->mRootContainer) return;
    mImpl->mRootContainer->Create("ViewContainer", this, Tuvex::Rect(0, 0, size.width, size.height));
    mImpl->mRootContainer->Show(true);
}

void Area::SetSizeSelf(int width, int height) {
    if (mImpl->mRootContainer) mImpl->mRootContainer->SetPositionAndSize(Tuvex::Rect(0, 0, width, height));
}

void Area::DestroySelf() {
    if (mImpl->mRootContainer && mImpl->mRootContainer->IsCreated()) mImpl->mRootContainer->Destroy();
}

}  // namespace WSP
