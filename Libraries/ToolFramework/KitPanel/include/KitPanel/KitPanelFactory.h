#pragma once
// Maps a tool back end's class id to the panel that serves it, creates the
// panels by class id and keeps them in one list shared by every factory of
// the process (at most one panel per panel class). A factory serves one
// Initialize/Uninitialize cycle: Uninitialize empties its id map.
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "KitPanel/IKitPanel.h"

namespace KitPanel {

class KitPanelFactory : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();

    KitPanelFactory();
    ~KitPanelFactory() override;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    virtual qelcore::classref::InterfaceRef<qelcore::classref::Unknown> GetSelfRef();

    // Makes sure a panel exists for every listed back end that has one.
    void Initialize(std::vector<qelcore::utility::Guid>& backEndClassIDs);
    // The panel serving the back end; empty when there is none.
    qelcore::classref::InterfaceRef<IKitPanel> GetKitPanelRef(qelcore::utility::Guid backEndClassID);
    // The process-wide panel list (the same object for every factory).
    std::vector<qelcore::classref::InterfaceRef<IKitPanel>>& GetKitPanelVec();
    bool IsInitialized() const { return mInitialized; }
    // Destroys every panel's created window, uninitialises the panels and
    // empties the shared list.
    void Uninitialize();

private:
    std::atomic<std::int32_t> mRefCount{0};
    bool mInitialized = false;
    std::map<qelcore::utility::Guid, qelcore::utility::Guid> mIDMap;
};

}  // namespace KitPanel
