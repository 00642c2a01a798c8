/*
 * Makes the workspace as a plain WSP::Workspace set apart by its ID, through an unmangled export
 * that can be looked up by name.
 */
#include "StarterRoom/StarterRoom.h"

#include "Workspace/WorkspaceIDs.h"

namespace STARTERROOM {

std::shared_ptr<WSP::Workspace> GetStarterRoomPtr(Tuvex::Commander* commander) {
    return std::make_shared<WSP::Workspace>(commander, WSP::kStarterRoomID);
}

}  // namespace STARTERROOM

extern "C" void STARTERROOM_GetStarterRoomPtr(Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out) {
    if (out) *out = STARTERROOM::GetStarterRoomPtr(commander);
}
