#pragma once
// The base of the tool panels: answers the panel interface alone. Each
// concrete panel also answers one second id of its own.
#include "KitPanel/IKitPanel.h"

namespace KitPanel {

class KitPanel : public IKitPanel {
public:
    KitPanel();
    ~KitPanel() override;

    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override;

protected:
    // The answer of a concrete panel: the panel for ownID too, else as above.
    qelcore::classref::ResultCode QueryInterfaceOrOwn(const qelcore::utility::Guid& ownID,
                                                      const qelcore::classref::InterfaceID& iid, void** out);
};

}  // namespace KitPanel
