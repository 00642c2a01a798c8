#include "TilecastRoom/TilecastRoom.h"

#include "TilecastRoom/TilecastRoomActionBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace TilecastRoom {

TilecastRoom::TilecastRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar)
    : WSP::Workspace(commander, std::move(actionBar), WSP::kTilecastRoomID) {}

void TilecastRoom::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    WSP::Workspace::FinishCreateSelf(position, size);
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

}  // namespace TilecastRoom

extern "C" __attribute__((visibility("default"))) void TilecastRoom_GetTilecastRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    if (out) *out = TilecastRoom::GetTilecastRoomPtr(commander);
}
