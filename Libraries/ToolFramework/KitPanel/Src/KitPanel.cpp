/*
 * Answers interface queries for the panels: the IKitPanel ID and, through QueryInterfaceOrOwn, a
 * panel's own ID both give the same IKitPanel pointer.
 */
#include "KitPanel/KitPanel.h"

namespace KitPanel {

KitPanel::KitPanel() = default;
KitPanel::~KitPanel() = default;

// An unknown ID sets the result to null, so the caller is not left with an old pointer.
qelcore::classref::ResultCode KitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == IKitPanel::GetIID()) {
        *out = static_cast<IKitPanel*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

qelcore::classref::ResultCode KitPanel::QueryInterfaceOrOwn(const qelcore::utility::Guid& ownID,
                                                            const qelcore::classref::InterfaceID& iid, void** out) {
    // A null out falls through to QueryInterface, which refuses it.
    if (out && iid == ownID) {
        *out = static_cast<IKitPanel*>(this);
        return qelcore::classref::kResult_OK;
    }
    return KitPanel::QueryInterface(iid, out);
}

}  // namespace KitPanel
