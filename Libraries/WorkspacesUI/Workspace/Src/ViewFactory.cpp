/*
 * Keeps one view object per view id and hands it out on request. RegisterView creates the object
 * and files it; GetView looks it up and, if it is missing, broadcasts a message so that a listener
 * can register it, then looks once more. ClearViewMap destroys the windows and drops the map's
 * references, which DeleteInstance does before the singleton goes.
 */
#include "Workspace/ViewFactory.h"

#include <utility>

#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/Singleton.h"

namespace WSP {

using qelcore::classref::InterfaceRef;

const qelcore::classref::InterfaceID& IWSPView::GetIID() {
    static const qelcore::utility::Guid iid{"{0F6E4664-34B3-4194-90EB-35DA72659F9A}"};
    return iid;
}

const qelcore::classref::InterfaceID& ViewFactory::GetIID() {
    static const qelcore::utility::Guid iid{"{13BFEE34-5D8A-4DBA-9BD3-A8907A06AF80}"};
    return iid;
}

std::uint32_t ViewFactory::AddRef() { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint32_t ViewFactory::Release() {
    // The acquire-release order makes changes by other threads, done before they released, visible
    // to the one that deletes.
    const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

qelcore::classref::ResultCode ViewFactory::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

InterfaceRef<ViewFactory> ViewFactory::Instance() { return qelcore::utility::Singleton<ViewFactory>::Instance(); }

void ViewFactory::DeleteInstance() {
    ClearViewMap();
    qelcore::utility::Singleton<ViewFactory>::DeleteInstance();
}

// The map is a function static, made on first use and shared by all callers instead of belonging
// to an instance.
ViewMap& ViewFactory::GetViewMap() {
    static ViewMap map;
    return map;
}

void ViewFactory::RegisterView(const qelcore::utility::Guid& classID, const qelcore::utility::PlatformString& viewID) {
    IWSPViewRef view;
    {
        // The inner block ends this general reference early, so that only `view` holds the object
        // when it is filed.
        InterfaceRef<> created = qelcore::classref::CreateClassInstanceRef(classID);
        view = IWSPViewRef(created);
    }
    // An id already taken keeps its view; the new object goes with `view`.
    GetViewMap().try_emplace(viewID, std::move(view));
}

// Repeated calls with one id return the same object, not a new one. The result can still be null
// after the broadcast, so callers must test it.
IWSPViewRef ViewFactory::GetView(qelcore::utility::PlatformString viewID) {
    const auto lookUp = [&viewID]() -> IWSPViewRef {
        const auto& map = GetViewMap();
        const auto it = map.find(viewID);
        return it == map.end() ? IWSPViewRef() : it->second;
    };
    IWSPViewRef view = lookUp();
    if (view) return view;
    // The map is not held across the broadcast: the listener registers into it.
    qelcore::messaging::BroadcastMessage(kStation_Workspace, LoadViewDependenciesAndRegisterMessage(viewID));
    return lookUp();
}

void ViewFactory::ClearViewMap() {
    // Taken out first, so that a view that asks the factory while it goes
    // finds an empty map rather than one being torn down.
    ViewMap views = std::exchange(GetViewMap(), {});
    for (auto& [id, view] : views) {
        if (!view) continue;
        Tuvex::ViewBase* window = view->GetView();
        if (auto* impl = dynamic_cast<Tuvex::WindowImpl*>(window)) {
            // Windows are destroyed while `views` still holds the references, so a view cannot
            // vanish during its own teardown.
            if (impl->IsCreated()) impl->Destroy();
        } else if (auto* sub = dynamic_cast<Tuvex::SubView*>(window)) {
            if (sub->IsCreated()) sub->Destroy();
        }
    }
    views.clear();
}

}  // namespace WSP
