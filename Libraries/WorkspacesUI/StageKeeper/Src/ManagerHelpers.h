#pragma once
// Small helpers the manager's command, panel, message and mode files share.
#include <cstdint>

#include "StageKeeperImpl.h"
#include "Tuvex/Command.h"
#include "Workspace/FloatingView.h"
#include "Workspace/ViewFactory.h"

namespace WM {

using qelcore::utility::PlatformString;

// The first record of the view id, or null.
WSP::WSPFloatingViewPtr FindPanel(const std::vector<WSP::WSPFloatingViewPtr>& panels, const PlatformString& viewID);
// Closed by the desktop (its window's close box, Alt+F4), a panel took its
// container and its view's window down with it: its record shows nothing
// any more, and the panel is made afresh.
bool ClosedByTheDesktop(const WSP::WSPFloatingViewPtr& panel);

// The view factory, or NullInterfaceException when there is none.
WSP::ViewFactory& Views();
// The view's window (null for an empty reference or a view without one).
Tuvex::ViewBase* WindowOf(const WSP::IWSPViewRef& view);
// The view from the factory; empty when it cannot be made.
WSP::IWSPViewRef GetViewOrEmpty(const PlatformString& viewID);

PlatformString LocalizeKey(const char* key);

// A guided edit is running.
bool GuidedEditRunning();
// The running guided edit's step, 0 when none runs.
std::uint32_t GuidedEditStep();

// Where a panel of the given width starts under its title-bar button: right
// edges aligned, just below the button, one pixel higher at scale 2.0.
Tuvex::Point PanelOriginUnderButton(const Tuvex::Rect& button, int panelWidth, float viewScale);

// The main window's client area in screen coordinates.
Tuvex::Rect MainClientScreenRect();
// The area floating panels must stay in.
Tuvex::Rect PanelArea();
// The application holds the panels where they are.
bool PanelHidingSuppressed();

// Asks whether to leave the running guided edit; true when confirmed.
bool AskToLeaveGuidedEdit();

// A panel whose view this build does not make says so, by its name, rather
// than opening nothing.
void TellPanelMissing(const PlatformString& name);

}  // namespace WM
