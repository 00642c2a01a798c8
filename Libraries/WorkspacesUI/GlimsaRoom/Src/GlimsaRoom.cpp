/*
 * Provides a workspace window with no behaviour of its own, a creator that hands it out as a
 * shared pointer, and the module holders its resources come from. Loading the library fills the
 * main holder and unloading empties both.
 */
#include "GlimsaRoom/GlimsaRoom.h"

#include "Tuvex/ResourceCollection.h"
#include "Workspace/WorkspaceIDs.h"

namespace GLIMSAROOM {

GlimsaRoom::GlimsaRoom(Tuvex::Commander* commander) : WSP::Workspace(commander, WSP::kGlimsaRoomID) {}

std::shared_ptr<WSP::Workspace> GetGlimsaRoomPtr(Tuvex::Commander* commander) {
    return std::make_shared<GlimsaRoom>(commander);
}

std::shared_ptr<Kasp::Module>& GetModule() {
    static std::shared_ptr<Kasp::Module> holder;
    return holder;
}
std::shared_ptr<Kasp::Module>& GetLocalizedModule() {
    static std::shared_ptr<Kasp::Module> holder;
    return holder;
}
const Kasp::Module& GetResourceCollection() { return *GetModule(); }
const Kasp::Module& GetLocalizedResourceCollection() { return *GetLocalizedModule(); }

namespace {
struct ModuleEntry {
    // The call to GetModule constructs its static holder before this constructor ends, so that
    // holder outlives gModuleEntry and the destructor can still reset it.
    ModuleEntry() { Kasp::Module::Create(CwThisModuleInstance(), GetModule()); }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;
}  // namespace

}  // namespace GLIMSAROOM

extern "C" __attribute__((visibility("default"))) void GLIMSAROOM_GetGlimsaRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    if (out) *out = GLIMSAROOM::GetGlimsaRoomPtr(commander);
}
