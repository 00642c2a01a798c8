/*
 * Finds or creates the floating panel of a view and places it at a rectangle; if creation fails it
 * returns null and leaves the keeper's list as it was.
 */
#include "PanelPlacing.h"

namespace WM::testing {

WSP::WSPFloatingViewPtr PlacePanel(StageKeeper& keeper, const qelcore::utility::PlatformString& viewID,
                                   const Tuvex::Rect& rect) {
    auto& panels = keeper.GetFloatingPanels();
    WSP::WSPFloatingViewPtr panel;
    for (const auto& p : panels)
        if (p->mViewID == viewID) panel = p;
    if (!panel) {
        panel = WSP::CreateFloatingView(&keeper, viewID, rect, WSP::kWSPFloatingViewAlignment_None,
                                        WSP::kWSPFloatingViewType_Normal, true, qelcore::utility::PlatformString());
        if (!panel) return nullptr;
        // Must come before ShowViewAt, which only places panels already listed.
        panels.push_back(panel);
    }
    keeper.ShowViewAt(viewID, rect);
    return panel;
}

}  // namespace WM::testing
