/*
 * Supplies a workspace that brackets its window's life with a pair of mode messages, and exports a
 * factory with C linkage that hands it out. The resource accessors all draw on one shared holder
 * object.
 */
#include "SnapfindRoom/SnapfindRoom.h"

#include "Tuvex/LibraryModules.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace SnapfindRoom {

SnapfindRoom::SnapfindRoom(Tuvex::Commander* commander) : WSP::Workspace(commander, WSP::kSnapfindRoomID) {}

void SnapfindRoom::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    WSP::Workspace::FinishCreateSelf(position, size);
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::SetWorkspaceSnapfindMode(true));
}

void SnapfindRoom::DestroySelf() {
    // Goes out before the base teardown, the reverse of the order used at creation.
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::SetWorkspaceSnapfindMode(false));
    WSP::Workspace::DestroySelf();
}

std::shared_ptr<WSP::Workspace> GetSnapfindRoomPtr(Tuvex::Commander* commander) {
    return std::make_shared<SnapfindRoom>(commander);
}

namespace {
// The local static is built on the first call, so an accessor used before gModules is initialised
// still gets a constructed object.
Tuvex::LibraryModules& Modules() {
    static Tuvex::LibraryModules modules(CwThisModuleInstance());
    return modules;
}
// Made as the library loads.
const Tuvex::LibraryModules& gModules = Modules();
}  // namespace

std::shared_ptr<Tuvex::Module>& GetModule() { return Modules().GetModule(); }
std::shared_ptr<Tuvex::Module>& GetLocalizedModule() { return Modules().GetLocalizedModule(); }
const Tuvex::ResourceCollection* GetResourceCollection() { return Modules().GetResourceCollection(); }
const Tuvex::ResourceCollection* GetLocalizedResourceCollection() { return Modules().GetLocalizedResourceCollection(); }

}  // namespace SnapfindRoom

extern "C" __attribute__((visibility("default"))) void SnapfindRoom_GetSnapfindRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    // With a null out no workspace is made; otherwise the assignment drops whatever *out owned
    // before.
    if (out) *out = SnapfindRoom::GetSnapfindRoomPtr(commander);
}
