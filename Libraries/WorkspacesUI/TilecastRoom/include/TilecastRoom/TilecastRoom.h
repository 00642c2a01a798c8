#pragma once
// The collage workspace's plug-in: the workspace window, which tells the
// manager's title bar when it comes and goes, over the collage bar.
#include <memory>

#include "Tuvex/ResourceCollection.h"
#include "Workspace/Workspace.h"
#include "qelcore/messaging/Message.h"

namespace TilecastRoom {

class TilecastRoom : public WSP::Workspace, public qelcore::messaging::Listener {
public:
    TilecastRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar);
    void ListenToMessage(const qelcore::messaging::Message&) override {}

protected:
    // Posts the collage mode on after the window exists, off before it goes.
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
};

std::shared_ptr<WSP::Workspace> GetTilecastRoomPtr(Tuvex::Commander* commander);
std::shared_ptr<Tuvex::Module>& GetModule();
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
// Null while the holder is empty.
const Tuvex::ResourceCollection* GetResourceCollection();
const Tuvex::ResourceCollection* GetLocalizedResourceCollection();

}  // namespace TilecastRoom
