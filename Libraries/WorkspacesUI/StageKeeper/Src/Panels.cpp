// The floating panels as far as opening and switching workspaces needs them:
// open, show at a place, close, hide all, keep with the main window, and
// store their rectangles in the layout.
#include <algorithm>

#include "ManagerHelpers.h"
#include "StageKeeperImpl.h"
#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Scale.h"
#include "Workspace/FloatingContainerInfo.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/CommandIDs.h"

namespace WM {

std::vector<WSP::WSPFloatingViewPtr>& StageKeeper::GetFloatingPanels() { return mImpl->floatingPanels; }

void StageKeeper::OpenView(const PlatformString& viewID) {
    auto& impl = *mImpl;
    if (viewID == WSP::kTransitionViewID) {
        // The transitions live in clip options: made here, the view shows
        // them when the request's right-panel message follows.
        GetViewOrEmpty(WSP::kClipOptionsViewID);
        return;
    }
    if (viewID == WSP::kReadyreelsViewID) {
        ShowPanel(WSP::kCmdReadyreel, this, viewID, true, true, WSP::kWSPFloatingViewAlignment_None, 1, PlatformString());
        return;
    }
    if (viewID == WSP::kProjectViewID) {
        // The media panel never opens over the embedded browser.
        auto browser = FindPanel(impl.floatingPanels, WSP::kEmbeddedSortavelViewID);
        if (browser && browser->mFloatingWindow && browser->mFloatingWindow->IsVisible()) return;
    }
    if (ClosedByTheDesktop(FindPanel(impl.floatingPanels, viewID))) CloseView(viewID);
    if (FindPanel(impl.floatingPanels, viewID)) {
        ShowViewAt(viewID, IntRect{});
        if (viewID == WSP::kProjectViewID || viewID == WSP::kAddMediaViewID) EnsureInfoPanelVisibleForView(viewID);
        return;
    }
    if (viewID == WSP::kProjectViewID) {
        ShowProjectAssetsPanel(WSP::kCmdProjectAssets);
    } else if (viewID == WSP::kAudioNarrationViewID) {
        ShowPanel(WSP::kCmdNarration, this, viewID, true, true, WSP::kWSPFloatingViewAlignment_None, 1, PlatformString());
    } else if (viewID == WSP::kTimelineViewID) {
        ShowPanel(WSP::kCmdTimelinePanel, this, viewID, true, true, WSP::kWSPFloatingViewAlignment_Bottom, 0, PlatformString());
    } else if (viewID == WSP::kClipOptionsViewID) {
        // The action bar's panels keep to the content's top right, over the
        // monitor's edge, clear of the timeline the user drags onto.
        ShowPanel(WSP::kCmdEffectsPanel, this, viewID, false, true, WSP::kWSPFloatingViewAlignment_TopRight, 0,
                  PlatformString());
    }
    // Any other view without a panel is left alone: its panel is made by its
    // own command.
}

Tuvex::Rect StageKeeper::ComputePanelPlacement(const WSP::WSPFloatingViewPtr& panel, Tuvex::Rect r) const {
    auto& impl = *mImpl;
    const PlatformString& viewID = panel->mViewID;
    const auto button = [&](std::uint32_t command) {
        return impl.titleBar ? impl.titleBar->GetButtonScreenRect(command) : Tuvex::Rect{};
    };
    r.x = 50;
    r.width = 50;
    r.height = 500;
    int hint = WSP::kWSPFloatingViewAlignment_None;
    bool centre = false;
    const bool timeline = viewID == WSP::kTimelineViewID;
    auto layouts = WSP::LayoutManager::Instance();
    if (viewID == WSP::kProjectViewID) {
        const Tuvex::Rect b = button(WSP::kCmdProjectAssets);
        r.y = b.y + b.height;
        hint = impl.titleBar && impl.titleBar->GetTitleBarMode() == kWorkspaceTitleBarMode_MotionTracking
                   ? WSP::kWSPFloatingViewAlignment_TopRight
                   : WSP::kWSPFloatingViewAlignment_TopLeft;
    } else if (viewID == WSP::kAddMediaViewID) {
        const Tuvex::Rect b = button(WSP::kCmdAddMedia);
        r.y = b.y + b.height;
        r.height = 560;
        hint = WSP::kWSPFloatingViewAlignment_TopLeft;
    } else if (viewID == WSP::kShareViewID) {
        const Tuvex::Rect b = button(WSP::kCmdExportAndShare);
        r.y = b.y + b.height;
        hint = WSP::kWSPFloatingViewAlignment_TopRight;
    } else if (timeline && layouts && layouts->GetLayoutType() == WSP::kLayoutType_DualMonitor) {
        if (auto info = layouts->GetFloatingContainerInfo(WSP::kMasterRoomID, viewID)) r = info->GetContainerRect();
        else centre = true;
    } else if (viewID == WSP::kClipOptionsViewID) {
        r.y = button(WSP::kCmdEffectsPanel).y + button(WSP::kCmdEffectsPanel).height;
        hint = WSP::kWSPFloatingViewAlignment_TopRight;
    } else if (viewID == WSP::kEmbeddedSortavelViewID) {
        const Tuvex::Rect b = button(WSP::kCmdAddMedia);
        r.x = b.x;
        r.y = b.y + b.height;
        hint = WSP::kWSPFloatingViewAlignment_TopLeft;
    } else {
        r = {0, 0, 100, 100};
        centre = true;
    }

    const Tuvex::Rect m = MainClientScreenRect();
    const Tuvex::Rect a = PanelArea();
    if (panel->mView) {
        if (impl.currentWorkspace) panel->mView->SetWorkspaceID(impl.currentWorkspace->GetID());
    }
    const auto s = panel->mView ? panel->mView->GetFloatingSize() : qelcore::geom::ExtentT<int>{0, 0};
    if (viewID == WSP::kEmbeddedSortavelViewID) {
        r.width = s.width;
        r.height = s.height;
    } else if (!timeline || centre) {
        if (!timeline) r.x = r.x + r.width - s.width;
        r.width = s.width;
        r.height = s.height;
    }
    if (centre) {
        r.x = int(m.x + (m.width - r.width) * 0.5);
        r.y = int(m.y + (m.height - r.height) * 0.5);
    } else if ((viewID == WSP::kProjectViewID || viewID == WSP::kClipOptionsViewID) &&
               hint == WSP::kWSPFloatingViewAlignment_TopRight) {
        r.x = a.x + a.width - s.width;
    } else if (!timeline && r.x < a.x) {
        r.x = a.x;
    }
    return r;
}

Tuvex::Rect StageKeeper::KeptBelowTitleBar(Tuvex::Rect r) const {
    // Over the title bar a panel would take the clicks meant for its buttons
    // (Create, Export & Share, the settings).
    const auto& bar = mImpl->titleBar;
    if (!bar || !bar->IsCreated()) return r;
    // A panel under a button meets it at the buttons' bottom edge, over the
    // strip below them.
    const Tuvex::Rect b = bar->GetButtonRowScreenRect();
    const int bottom = PanelOriginUnderButton(b, 0, Tuvex::GetViewScaleFactor()).y;
    const bool besideBar = r.x >= b.x + b.width || r.x + r.width <= b.x;
    if (besideBar || r.y >= bottom || r.y + r.height <= b.y) return r;
    r.y = bottom;
    const Tuvex::Rect area = PanelArea();
    if (!area.IsEmpty() && r.y + r.height > area.y + area.height) r.height = std::max(0, area.y + area.height - r.y);
    return r;
}

void StageKeeper::ShowViewAt(const PlatformString& viewID, const IntRect& screenRect) {
    // Only a view that has a panel is placed; panels are made by their commands.
    auto panel = FindPanel(mImpl->floatingPanels, viewID);
    if (!panel) return;
    const bool computed = screenRect.width == 0 || screenRect.height == 0;
    auto& window = panel->mFloatingWindow;
    if (!window) return;
    // A rectangle the caller gives is applied as it is, below the title bar.
    window->SetBounds(KeptBelowTitleBar(computed ? ComputePanelPlacement(panel, screenRect) : screenRect));
    if (window->IsVisible()) return;  // a shown panel is only moved
    if (auto* content = WindowOf(panel->mView)) {
        content->Show(true);
        if (content->IsCreated()) content->SetFocus();
    }
    WSP::ShowFloatingWindow(window, true, true);
}

void StageKeeper::MovePanelsWithContent(const IntRect& delta) {
    // delta: change of left, top, right and bottom.
    const int dLeft = delta.x, dTop = delta.y, dRight = delta.width, dBottom = delta.height;
    for (const auto& panel : mImpl->floatingPanels) {
        if (!panel->mFloatingWindow) continue;
        // A panel whose view was never made has nothing on screen to follow.
        const auto* content = WindowOf(panel->mView);
        if (!content || !content->IsCreated()) continue;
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
