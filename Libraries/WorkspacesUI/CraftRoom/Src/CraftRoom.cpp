/*
 * Makes the CraftRoom workspace over a new bar of its own and exports that creator under a C name.
 * One LibraryModules object, built for this library's instance, answers the four module and
 * resource getters.
 */
#include "CraftRoom/CraftRoom.h"

#include "CraftRoom/CraftRoomActionBar.h"
#include "Tuvex/LibraryModules.h"
#include "Workspace/WorkspaceIDs.h"

namespace CraftRoom {

CraftRoom::CraftRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar)
    : WSP::Workspace(commander, std::move(actionBar), WSP::kCraftRoomID) {}

std::shared_ptr<WSP::Workspace> GetCraftRoomPtr(Tuvex::Commander* commander) {
    auto bar = std::make_shared<CraftRoomActionBar>();
    return std::make_shared<CraftRoom>(commander, bar);
}

namespace {
// The object is built on the first call, so a getter used early in loading still finds it.
// Initialising gModules makes that call at load if nothing else has.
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

}  // namespace CraftRoom

extern "C" __attribute__((visibility("default"))) void CraftRoom_GetCraftRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    // A null out makes the call do nothing; otherwise the workspace replaces what out held.
    if (out) *out = CraftRoom::GetCraftRoomPtr(commander);
}
