#pragma once
// Where the Share page's controls are, from the size of its window (a
// floating window of its own), as the desktop runs click them.
#include "Tuvex/Types.h"

namespace startup_desktop_test {

// Export & Share in the title bar, which opens the page, in the main window.
inline constexpr Tuvex::Point kExportButton{1131, 21};

struct SharePage {
    Tuvex::Rect r;
    // The page's lengths grow with the view scale, as its window does (860
    // pixels wide at scale 1).
    int S(int length) const { return static_cast<int>(length * (r.width / 860.0)); }
    int SettingsBottom() const { return r.height - (4 * (S(24) + S(8)) + S(10)); }
    int FieldLeft() const { return S(10) + S(180) + S(10) + S(80); }
    Tuvex::Point FirstDestination() const { return {r.x + S(10) + S(90), r.y + S(10) + S(14)}; }
    Tuvex::Point NameField() const { return {r.x + FieldLeft() + S(40), r.y + SettingsBottom() + S(8) + S(12)}; }
    Tuvex::Point FolderField() const { return {r.x + FieldLeft() + S(40), r.y + SettingsBottom() + S(40) + S(12)}; }
    Tuvex::Point Save() const { return {r.x + r.width - S(10) - S(45), r.y + SettingsBottom() + S(72) + S(14)}; }
    Tuvex::Rect Result() const { return {r.x + S(200), r.y + SettingsBottom() + S(108), r.width - S(210), S(24)}; }
};

}  // namespace startup_desktop_test
