#pragma once
// The online-content workspace's plug-in: a plain workspace window without a
// bottom bar. The manager shows the online-content view for this workspace
// instead of calling the creator; the creator keeps the plug-ins' form.
#include <memory>

#include "Kasp/Module.h"
#include "Workspace/Workspace.h"
#include "qelcore/messaging/Message.h"

namespace GLIMSAROOM {

class GlimsaRoom : public WSP::Workspace, public qelcore::messaging::Listener {
public:
    explicit GlimsaRoom(Tuvex::Commander* commander);
    void ListenToMessage(const qelcore::messaging::Message&) override {}
};

std::shared_ptr<WSP::Workspace> GetGlimsaRoomPtr(Tuvex::Commander* commander);
std::shared_ptr<Kasp::Module>& GetModule();
std::shared_ptr<Kasp::Module>& GetLocalizedModule();
const Kasp::Module& GetResourceCollection();
const Kasp::Module& GetLocalizedResourceCollection();

}  // namespace GLIMSAROOM
