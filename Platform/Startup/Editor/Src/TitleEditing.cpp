#include "StartupEditor/TitleEditing.h"

#include <iostream>

#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "Tuvex/ViewBase.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/FloatingView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"

namespace Startup {

TitleEditing::TitleEditing() { qelcore::messaging::AddListener(Dravo::kStation_TitleActivation, this); }

TitleEditing::~TitleEditing() { LeaveAllStations(); }

void TitleEditing::ListenToMessage(const qelcore::messaging::Message& message) {
    if (!message.Is<Dravo::TitleTrackItemOpenedMessage>()) return;
    try {
        Tesk::CreateHandlerModule(Tesk::kRichTitlesModuleID);
    } catch (const Tesk::ModuleLoadError& e) {
        std::cerr << "title editing: " << e.what() << '\n';
        return;
    }
    const auto keeper = WM::StageKeeper::Instance();
    if (!keeper || !keeper->IsInitialized()) return;
    // Shown already, it takes the title itself: a second show would hide it.
    if (const auto factory = WSP::ViewFactory::Instance())
        if (const auto view = factory->GetView(WSP::kRichTitleMainViewID))
            if (auto* window = view->GetView(); window && window->IsCreated() && window->IsVisible()) return;
    // At the content's top left, over the monitor (the titler shows the
    // title itself): clear of clip options at the top right, whose panels a
    // guided step may ask for while the titler is open, and of most of the
    // timeline.
    keeper->ShowPanel(WSP::kCmdEditMotionTitle, keeper.get(), WSP::kRichTitleMainViewID, false, true,
                      WSP::kWSPFloatingViewAlignment_TopLeft, 0, u"Titler");
}

}  // namespace Startup
