#pragma once
// The controls of one clip-options panel, in a view of their own under the
// panel's heading. The clip-options view makes one of each kind at creation
// (MakePanelBodies), shows the one whose panel is open and hides the rest,
// so a panel's controls live in its own files.
#include <memory>
#include <string_view>
#include <vector>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "Tuvex/SubView.h"

namespace ClipOptionsBay {

class PanelBody : public Tuvex::SubView {
public:
    // The panel whose controls these are.
    virtual Panel GetPanel() const = 0;
    // Its panel was opened: show what the selection holds now.
    virtual void Refresh() {}
    // A guided step points at one of its controls (by name): bring it into
    // view, for controls the body shows only at times.
    virtual void RevealControl(std::string_view control) { (void)control; }
};

// One body per panel that has controls, in the order they are laid out.
std::vector<std::unique_ptr<PanelBody>> MakePanelBodies();

}  // namespace ClipOptionsBay
