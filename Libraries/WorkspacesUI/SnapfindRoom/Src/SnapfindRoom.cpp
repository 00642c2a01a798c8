#include "SnapfindRoom/SnapfindRoom.h"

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
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::SetWorkspaceSnapfindMode(false));
    WSP::Workspace::DestroySelf();
}

std::shared_ptr<WSP::Workspace> GetSnapfindRoomPtr(Tuvex::Commander* commander) {
    return std::make_shared<SnapfindRoom>(commander);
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

}  // namespace SnapfindRoom

extern "C" __attribute__((visibility("default"))) void SnapfindRoom_GetSnapfindRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    if (out) *out = SnapfindRoom::GetSnapfindRoomPtr(commander);
}
