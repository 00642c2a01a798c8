#pragma once
// The best-frame workspace's plug-in: a workspace window without a bottom bar
// that tells the manager's title bar when it comes and goes.
#include <memory>

#include "Tuvex/ResourceCollection.h"
#include "Workspace/Workspace.h"
#include "qelcore/messaging/Message.h"

namespace SnapfindRoom {

class SnapfindRoom : public WSP::Workspace, public qelcore::messaging::Listener {
public:
    explicit SnapfindRoom(Tuvex::Commander* commander);
    void ListenToMessage(const qelcore::messaging::Message&) override {}

protected:
    // Posts the best-frame mode on after the window exists, off before it goes.
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
};

std::shared_ptr<WSP::Workspace> GetSnapfindRoomPtr(Tuvex::Commander* commander);
std::shared_ptr<Tuvex::Module>& GetModule();
std::shared_ptr<Tuvex::Module>& GetLocalizedModule();
// Null while the holder is empty.
const Tuvex::ResourceCollection* GetResourceCollection();
const Tuvex::ResourceCollection* GetLocalizedResourceCollection();

}  // namespace SnapfindRoom
