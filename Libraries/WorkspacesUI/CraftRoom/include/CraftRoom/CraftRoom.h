#pragma once
// The story workspace's plug-in: a plain workspace window over the story bar.
#include <memory>

#include "Tuvex/ResourceCollection.h"
#include "Workspace/Workspace.h"
#include "qelcore/messaging/Message.h"

namespace CraftRoom {

class CraftRoom : public WSP::Workspace, public qelcore::messaging::Listener {
public:
    CraftRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar);
    void ListenToMessage(const qelcore::messaging::Message&) override {}
};

std::shared_ptr<WSP::Workspace> GetCraftRoomPtr(Tuvex::Commander* commander);
std::shared_ptr<Tuvex::Module>& GetModule();
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
// Null while the holder is empty.
const Tuvex::ResourceCollection* GetResourceCollection();
const Tuvex::ResourceCollection* GetLocalizedResourceCollection();

}  // namespace CraftRoom
