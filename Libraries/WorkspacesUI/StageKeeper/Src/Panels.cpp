// The floating panels as far as opening and switching workspaces needs them:
// open, show at a place, close, hide all, keep with the main window, and
// store their rectangles in the layout.
#include "StageKeeperImpl.h"
#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindow.h"
#include "Workspace/FloatingContainerInfo.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceMessages.h"

namespace WM {

namespace {

using qelcore::messaging::BroadcastMessage;

constexpr Tuvex::Extent kDefaultPanelSize{400, 300};  // a panel without a stored size

WSP::WSPFloatingViewPtr FindPanel(std::vector<WSP::WSPFloatingViewPtr>& panels, const qelcore::utility::PlatformString& id) {
    for (auto& panel : panels)
        if (panel->mViewID == id) return panel;
    return nullptr;
}

}  // namespace

std::vector<WSP::WSPFloatingViewPtr>& StageKeeper::GetFloatingPanels() { return mImpl->floatingPanels; }

void StageKeeper::OpenView(const PlatformString& viewID) {
    Tuvex::Rect rect{mImpl->contentRect.x, mImpl->contentRect.y + WorkspaceTitleBar::GetTitleBarHeight(),
                     kDefaultPanelSize.width, kDefaultPanelSize.height};
    auto layouts = WSP::LayoutManager::Instance();
    const PlatformString workspaceID = mImpl->currentWorkspace ? mImpl->currentWorkspace->GetID() : PlatformString();
    if (auto info = layouts ? layouts->GetFloatingContainerInfo(workspaceID, viewID) : nullptr) {
        const Tuvex::Rect stored = info->GetContainerRect();
        if (stored.width > 0 && stored.height > 0) rect = stored.Offset(mImpl->contentRect.x, mImpl->contentRect.y);
    }
    if (auto panel = FindPanel(mImpl->floatingPanels, viewID); panel && panel->mFloatingWindow)
        rect = panel->mFloatingWindow->GetBounds();
    ShowViewAt(viewID, rect);
}

void StageKeeper::ShowViewAt(const PlatformString& viewID, const IntRect& screenRect) {
    auto panel = FindPanel(mImpl->floatingPanels, viewID);
    if (!panel) {
        panel = WSP::CreateFloatingView(this, viewID, screenRect, WSP::kWSPFloatingViewAlignment_None,
                                        WSP::kWSPFloatingViewType_Normal, true, PlatformString());
        if (!panel) return;
        mImpl->floatingPanels.push_back(panel);
    } else if (panel->mFloatingWindow) {
        panel->mFloatingWindow->SetBounds(screenRect);
    }
    if (mImpl->currentWorkspace && panel->mView) panel->mView->SetWorkspaceID(mImpl->currentWorkspace->GetID());
    if (panel->mFloatingWindow) WSP::ShowFloatingWindow(panel->mFloatingWindow, true, true);
    BroadcastMessage(WSP::kStation_OpenCloseView, WSP::WSPViewOpenMessage(viewID));
    EnsureInfoPanelVisibleForView(viewID);
}

void StageKeeper::MovePanelsWithContent(const IntRect& delta) {
    // delta: change of left, top, right and bottom.
    const int dLeft = delta.x, dTop = delta.y, dRight = delta.width, dBottom = delta.height;
    for (const auto& panel : mImpl->floatingPanels) {
        if (!panel->mFloatingWindow) continue;
        int dx = 0, dy = 0;
        switch (panel->mAlignment) {
            case WSP::kWSPFloatingViewAlignment_Left: dx = dLeft; break;
            case WSP::kWSPFloatingViewAlignment_Top: dy = dTop; break;
            case WSP::kWSPFloatingViewAlignment_Right: dx = dRight; break;
            case WSP::kWSPFloatingViewAlignment_Bottom: dy = dBottom; break;
            case WSP::kWSPFloatingViewAlignment_TopLeft: dx = dLeft, dy = dTop; break;
            case WSP::kWSPFloatingViewAlignment_TopRight: dx = dRight, dy = dTop; break;
            case WSP::kWSPFloatingViewAlignment_BottomRight: dx = dRight, dy = dBottom; break;
            case WSP::kWSPFloatingViewAlignment_BottomLeft: dx = dLeft, dy = dBottom; break;
            default: break;
        }
        if (dx || dy) panel->mFloatingWindow->SetBounds(panel->mFloatingWindow->GetBounds().Offset(dx, dy));
    }
}

}  // namespace WM
