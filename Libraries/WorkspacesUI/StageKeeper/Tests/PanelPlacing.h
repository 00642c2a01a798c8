#pragma once
// A panel for a view at a given rectangle, made the way a command makes one
// when the view has none yet (a view request only places existing panels).
#include "StageKeeper/StageKeeper.h"
#include "Workspace/FloatingView.h"

namespace WM::testing {

inline WSP::WSPFloatingViewPtr PlacePanel(StageKeeper& keeper, const qelcore::utility::PlatformString& viewID,
                                          const Tuvex::Rect& rect) {
    auto& panels = keeper.GetFloatingPanels();
    WSP::WSPFloatingViewPtr panel;
    for (const auto& p : panels)
        if (p->mViewID == viewID) panel = p;
    if (!panel) {
        panel = WSP::CreateFloatingView(&keeper, viewID, rect, WSP::kWSPFloatingViewAlignment_None,
                                        WSP::kWSPFloatingViewType_Normal, true, qelcore::utility::PlatformString());
        if (!panel) return nullptr;
        panels.push_back(panel);
    }
    keeper.ShowViewAt(viewID, rect);
    return panel;
}

}  // namespace WM::testing
