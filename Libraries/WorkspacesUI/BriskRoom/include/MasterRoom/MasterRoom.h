#pragma once
// The expert workspace's plug-in: the workspace window and its bottom bar.
#include <memory>

#include "Kasp/Module.h"
#include "SharedPanes/CommonActionBar.h"
#include "Workspace/Workspace.h"
#include "qelcore/messaging/Message.h"

namespace MASTERROOM {

// The expert workspace's bar: the common bar with the workspace's id.
class MasterRoomActionBar : public WCV::CommonActionBar {
public:
    MasterRoomActionBar();
};

// The expert workspace: a plain workspace window over its bar.
class MasterRoom : public WSP::Workspace, public qelcore::messaging::Listener {
public:
    MasterRoom(Tuvex::Commander* commander, std::shared_ptr<WSP::ActionBar> actionBar);
    void ListenToMessage(const qelcore::messaging::Message&) override {}
};

// A new workspace (no window yet) with the commander as its super-commander.
std::shared_ptr<WSP::Workspace> GetMasterRoomPtr(Tuvex::Commander* commander);
std::shared_ptr<Kasp::Module>& GetModule();
// Never filled by the library itself.
std::shared_ptr<Kasp::Module>& GetLocalizedModule();
// Valid only while the holders hold a module.
const Kasp::Module& GetResourceCollection();
const Kasp::Module& GetLocalizedResourceCollection();

}  // namespace MASTERROOM
