#pragma once
// How a panel class is created by class id: the panel made with new, one
// reference added, its GetUnknown stored in the reference to fill.
#include "qelcore/classref/ClassFactory.h"

namespace KitPanel::internal {

template <class Panel>
void CreatePanel(qelcore::classref::InterfaceRef<qelcore::classref::Unknown>& result) {
    auto* panel = new Panel();
    panel->AddRef();
    result = qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(panel->GetUnknown());
    panel->Release();
    if (!result) throw qelcore::classref::InterfaceNotFoundException();
}

template <class Panel>
qelcore::classref::InterfaceRef<qelcore::classref::Unknown> CreatePanelRef() {
    qelcore::classref::InterfaceRef<qelcore::classref::Unknown> result;
    CreatePanel<Panel>(result);
    return result;
}

}  // namespace KitPanel::internal
