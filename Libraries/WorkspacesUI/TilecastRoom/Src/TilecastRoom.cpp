/*
 * Builds the collage workspace together with its action bar, and holds the library's resource
 * modules. GetTilecastRoomPtr makes the bar first because the workspace takes it in its
 * constructor; the exported C function hands the result to a loader that finds it by name.
 * Creating and destroying the workspace announce its mode on the workspace station.
 */
#include "TilecastRoom/TilecastRoom.h"

#include "TilecastRoom/TilecastRoomActionBar.h"
#include "Tuvex/LibraryModules.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace TilecastRoom {

TilecastRoom::TilecastRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar)
    : WSP::Workspace(commander, std::move(actionBar), WSP::kTilecastRoomID) {}

void TilecastRoom::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    WSP::Workspace::FinishCreateSelf(position, size);
    // Posted, not sent: listeners hear of the mode only when the UI thread next handles messages,
    // after creation has returned.
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::SetWorkspaceTilecastMode(true));
}

void TilecastRoom::DestroySelf() {
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::SetWorkspaceTilecastMode(false));
    WSP::Workspace::DestroySelf();
}

std::shared_ptr<WSP::Workspace> GetTilecastRoomPtr(Tuvex::Commander* commander) {
    auto bar = std::make_shared<TilecastRoomActionBar>();
    return std::make_shared<TilecastRoom>(commander, bar);
}

namespace {
Tuvex::LibraryModules& Modules() {
    // A function-local static is built on first use, so the accessors below work even if called
    // before gModules is initialised.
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

}  // namespace TilecastRoom

extern "C" __attribute__((visibility("default"))) void TilecastRoom_GetTilecastRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    // A null out makes no workspace at all.
    if (out) *out = TilecastRoom::GetTilecastRoomPtr(commander);
}
