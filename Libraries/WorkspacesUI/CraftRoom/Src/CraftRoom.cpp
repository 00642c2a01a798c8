#include "CraftRoom/CraftRoom.h"

#include "CraftRoom/CraftRoomActionBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace CraftRoom {

CraftRoom::CraftRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar)
    : WSP::Workspace(commander, std::move(actionBar), WSP::kCraftRoomID) {}

std::shared_ptr<WSP::Workspace> GetCraftRoomPtr(Tuvex::Commander* commander) {
    auto bar = std::make_shared<CraftRoomActionBar>();
    return std::make_shared<CraftRoom>(commander, bar);
}

std::shared_ptr<Tuvex::Module>& GetModule() {
    static std::shared_ptr<Tuvex::Module> holder;
    return holder;
}
std::shared_ptr<Tuvex::Module>& GetLocalizedModule() {
    static std::shared_ptr<Tuvex::Module> holder;
    return holder;
}
const Tuvex::ResourceCollection* GetResourceCollection() {
    return GetModule() ? GetModule()->GetResourceCollection() : nullptr;
}
const Tuvex::ResourceCollection* GetLocalizedResourceCollection() {
    return GetLocalizedModule() ? GetLocalizedModule()->GetResourceCollection() : nullptr;
}

namespace {
struct ModuleEntry {
    ModuleEntry() { Tuvex::Module::Create(CwThisModuleInstance(), GetModule()); }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;
}  // namespace

}  // namespace CraftRoom

extern "C" __attribute__((visibility("default"))) void CraftRoom_GetCraftRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    if (out) *out = CraftRoom::GetCraftRoomPtr(commander);
}
