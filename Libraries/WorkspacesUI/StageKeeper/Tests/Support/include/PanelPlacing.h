#pragma once
// A panel for a view at a given rectangle, made the way a command makes one
// when the view has none yet (a view request only places existing panels).
#include "StageKeeper/StageKeeper.h"
#include "Workspace/FloatingView.h"

namespace WM::testing {

WSP::WSPFloatingViewPtr PlacePanel(StageKeeper& keeper, const qelcore::utility::PlatformString& viewID,
                                   const Tuvex::Rect& rect);

}  // namespace WM::testing
