/*
 * Implements a workspace plug-in under the names RoomNames.h picks for the build. The exported
 * function calls the creator, which makes a new bar and a workspace over it; nothing is cached, so
 * each call gives a separate pair. A static object fills the module holder as the library loads,
 * and the resource getters read through the holders.
 */
#include "RoomNames.h"

#include "Tuvex/ResourceCollection.h"
#include "Workspace/WorkspaceIDs.h"

namespace CW_ROOM_NAMESPACE {

CW_ROOM_BAR_CLASS::CW_ROOM_BAR_CLASS() : WCV::CommonActionBar(nullptr) { SetWorkspaceID(CW_ROOM_ID); }

CW_ROOM_CLASS::CW_ROOM_CLASS(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar)
    : WSP::Workspace(commander, std::move(actionBar), CW_ROOM_ID) {}

std::shared_ptr<WSP::Workspace> CW_ROOM_CREATOR(Tuvex::Commander* commander) {
    auto bar = std::make_shared<CW_ROOM_BAR_CLASS>();
    return std::make_shared<CW_ROOM_CLASS>(commander, bar);
}

std::shared_ptr<Kasp::Module>& GetModule() {
    // Built on first use, so it exists when gModuleEntry's constructor stores the module in it.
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
    ModuleEntry() {
        std::shared_ptr<Kasp::Module> module;
        Kasp::Module::Create(CwThisModuleInstance(), module);
        GetModule() = module;
    }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;

}  // namespace

}  // namespace CW_ROOM_NAMESPACE

// What the workspace manager finds by name when it first opens the workspace.
extern "C" __attribute__((visibility("default"))) void CW_ROOM_EXPORT(Tuvex::Commander* commander,
                                                                      std::shared_ptr<WSP::Workspace>* out) {
    // With a null out no workspace is made at all.
    if (out) *out = CW_ROOM_NAMESPACE::CW_ROOM_CREATOR(commander);
}
