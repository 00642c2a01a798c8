/*
 * Keeps the window of a presets view in step with the panel around it. The view object exists from
 * constructor to destructor, so its owner can give it a back end through View() before the window
 * is created; fitting, refreshing and destroying do nothing while there is no window.
 */
#include "HostedPresetsView.h"

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"

namespace KitPanel::internal {

HostedPresetsView::HostedPresetsView(Tuvex::WindowImpl& panel)
    : mPanel(panel), mView(std::make_unique<PresetsView>(&panel, qelcore::classref::InterfaceRef<Dravo::IToolBE>())) {}

// An earlier explicit Destroy does no harm, as the window is tested first.
HostedPresetsView::~HostedPresetsView() { Destroy(); }

void HostedPresetsView::Create(const char* windowName) {
    mView->Create(windowName, static_cast<Tuvex::OSWindow*>(&mPanel), mPanel.GetClientRect(), true, true);
    mView->Show();
}

void HostedPresetsView::Fit() {
    if (IsCreated()) mView->SetBounds(mPanel.GetClientRect());
}

void HostedPresetsView::Destroy() {
    if (IsCreated()) mView->Destroy();
}

std::int32_t HostedPresetsView::PanelHeight(std::int32_t fallback) const {
    return IsCreated() ? mView->GetPreferredHeight() : fallback;
}

void HostedPresetsView::Refresh() {
    if (IsCreated()) mView->RefreshSelection();
}

void PaintPanelBackground(Tuvex::DC& dc, const Tuvex::Rect& client) {
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.kasp.white")), 255);
}

}  // namespace KitPanel::internal
