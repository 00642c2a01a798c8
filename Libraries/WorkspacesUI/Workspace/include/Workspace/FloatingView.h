#pragma once
// Floating panels: a registered view hosted by a floating window of its own,
// inside a container with an optional title strip and options button. The
// workspace manager keeps the records and decides when panels show.
#include <cstdint>
#include <memory>

#include "Tuvex/FloatingWindow.h"
#include "Workspace/FloatingViewContainer.h"
#include "Workspace/IWSPView.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class Commander;
}

namespace WSP {

// The edge or corner of the content area a panel keeps to when the main
// window moves or resizes.
enum WSPFloatingViewAlignment : std::int32_t {
    kWSPFloatingViewAlignment_Left = 0,
    kWSPFloatingViewAlignment_Top = 1,
    kWSPFloatingViewAlignment_Right = 2,
    kWSPFloatingViewAlignment_Bottom = 3,
    kWSPFloatingViewAlignment_TopLeft = 4,
    kWSPFloatingViewAlignment_TopRight = 5,
    kWSPFloatingViewAlignment_BottomRight = 6,
    kWSPFloatingViewAlignment_BottomLeft = 7,
    kWSPFloatingViewAlignment_None = 8,
};

// 1 marks the panels that an unforced hide of all panels leaves shown.
enum WSPFloatingViewType : std::int32_t {
    kWSPFloatingViewType_Normal = 0,
    kWSPFloatingViewType_StaysShown = 1,
};

struct WSPFloatingView {
    qelcore::utility::PlatformString mViewID;
    Tuvex::FloatingWindowPtr mFloatingWindow;
    IWSPViewRef mView;
    // Declared after the window, so a dropped record takes the container
    // down while the window still hosts it.
    std::unique_ptr<FloatingViewContainer> mContainer;
    // Recorded by the workspace manager.
    qelcore::utility::PlatformString mWorkspaceID;
    bool mHasPlacement = false;
    // Relative to the screen position of the main window's client area.
    qelcore::geom::RectT<int> mPlacementRect;
    // Not interpreted here: the workspace manager's values.
    WSPFloatingViewAlignment mAlignment = kWSPFloatingViewAlignment_None;
    WSPFloatingViewType mType = kWSPFloatingViewType_Normal;
};

using WSPFloatingViewPtr = std::shared_ptr<WSPFloatingView>;

// Hosts the registered view in a new floating window at rect (screen
// coordinates; the view gets rect's size, the title strip is added above it).
// The window stays hidden. Empty when no view is registered under the id.
WSPFloatingViewPtr CreateFloatingView(Tuvex::Commander* commander, qelcore::utility::PlatformString viewID,
                                      const qelcore::geom::RectT<int>& rect, WSPFloatingViewAlignment alignment,
                                      WSPFloatingViewType type, bool titleBar, qelcore::utility::PlatformString title);
// Takes the container and window down; the view stays registered with its state.
void DestroyFloatingView(WSPFloatingViewPtr floatingView);
// Shows the window with the platform's animation (a fade for a resizable
// window, a slide down for a fixed one, durations from the registry), or
// hides it at once. The third argument has no effect.
void ShowFloatingWindow(Tuvex::FloatingWindowPtr window, bool show, bool unused);

}  // namespace WSP
