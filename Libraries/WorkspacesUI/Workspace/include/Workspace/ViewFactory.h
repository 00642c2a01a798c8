#pragma once
// The one registry that maps a view id to its view object. A view is created
// once from its class id and kept until the map is cleared, so a panel that
// is closed and reopened, or moved into a floating window, keeps its state.
//
// A view id nobody registered yet is asked for once: GetView broadcasts
// LoadViewDependenciesAndRegisterMessage on "wsp.workspace", whose listener
// loads the owning module and calls RegisterView before the broadcast
// returns; GetView then looks again.
#include <atomic>
#include <map>

#include "Workspace/IWSPView.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace WSP {

// Plain order of the 16-bit code units; a prefix sorts before the longer id.
using ViewMap = std::map<qelcore::utility::PlatformString, IWSPViewRef>;

class ViewFactory : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // The process's factory, built on first use.
    static qelcore::classref::InterfaceRef<ViewFactory> Instance();
    // Clears the view map, then drops the cached factory.
    static void DeleteInstance();

    // Creates a view by class id and keeps it under the view id unless the id
    // is taken (the first registration stays). An object that does not answer
    // IWSPView leaves an empty entry. An unknown class id throws
    // InterfaceNotFoundException and inserts nothing.
    static void RegisterView(const qelcore::utility::Guid& classID, const qelcore::utility::PlatformString& viewID);
    // The view registered under the id, asking for it once when missing;
    // empty when nobody supplies it.
    IWSPViewRef GetView(qelcore::utility::PlatformString viewID);

    static ViewMap& GetViewMap();
    // Destroys the created windows of the registered views, then empties the map.
    static void ClearViewMap();

    ViewFactory() = default;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }

protected:
    ~ViewFactory() override = default;

private:
    std::atomic<std::uint32_t> mRefCount{0};
};

}  // namespace WSP
