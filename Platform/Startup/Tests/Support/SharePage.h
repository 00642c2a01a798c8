#pragma once
// Where the Share page's controls are, from the size of its window (a
// floating window of its own), as the desktop runs click them.
#include "Tuvex/Types.h"

namespace startup_desktop_test {

// The title bar's Export & Share, which opens the page (main-window
// coordinates at the editor's first size and scale 1).
constexpr Tuvex::Point kExportButton{1131, 21};

struct SharePage {
    Tuvex::Rect r;
    static constexpr int kMargin = 10, kBottom = 4 * (24 + 8) + 10, kFieldLeft = 10 + 180 + 10 + 80;
    int SettingsBottom() const { return r.height - kBottom; }
    Tuvex::Point FirstDestination() const { return {r.x + kMargin + 90, r.y + kMargin + 14}; }
    Tuvex::Point NameField() const { return {r.x + kFieldLeft + 40, r.y + SettingsBottom() + 8 + 12}; }
    Tuvex::Point FolderField() const { return {r.x + kFieldLeft + 40, r.y + SettingsBottom() + 40 + 12}; }
    Tuvex::Point Save() const { return {r.x + r.width - kMargin - 45, r.y + SettingsBottom() + 72 + 14}; }
    Tuvex::Rect Result() const { return {r.x + 200, r.y + SettingsBottom() + 108, r.width - 210, 24}; }
};

}  // namespace startup_desktop_test
