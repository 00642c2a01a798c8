#pragma once
// The novice workspace's library, loaded by the workspace manager by name
// ("StarterRoom.dll") through the exported STARTERROOM_GetStarterRoomPtr. Its
// workspace shows the layout's novice area; loading the library registers the
// home view that area names.
#include <memory>

#include "Workspace/Workspace.h"

namespace STARTERROOM {

std::shared_ptr<WSP::Workspace> GetStarterRoomPtr(Tuvex::Commander* commander);

}  // namespace STARTERROOM

extern "C" __attribute__((visibility("default"))) void STARTERROOM_GetStarterRoomPtr(
    Tuvex::Commander* commander, std::shared_ptr<WSP::Workspace>* out);
