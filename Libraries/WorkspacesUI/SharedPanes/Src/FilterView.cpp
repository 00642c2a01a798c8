#include "SharedPanes/FilterView.h"

#include "Workspace/WorkspaceMessages.h"

namespace WCV {

FilterView::FilterView(Tuvex::ViewBase* parent) : mParent(parent) {
    qelcore::messaging::RegisterStation(kStation_FilterView);
    qelcore::messaging::AddListener(kStation_FilterView, this);
    qelcore::messaging::AddListener(WSP::kStation_Workspace, this);
}

FilterView::~FilterView() {
    LeaveAllStations();
    if (IsCreated()) Destroy();
}

void FilterView::Init(Tuvex::Commander* commander) { SetSuperCommander(commander); }

void FilterView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (message.Is<WSP::ViewContainerResizingStartMessage>()) mResizing = true;
    else if (message.Is<WSP::ViewContainerResizingEndMessage>()) mResizing = false;
}

}  // namespace WCV
