#pragma once
// What a user may do at a guided step besides following it, read from the
// live windows: every control of every shown window (the main window, the
// floating panels and tools, a contextual pop-up; the information window's
// own buttons are choices of their own), each other item of the list the
// step drops from dropped where the step's own would go, the desktop's close
// request for each floating window, the information window's Next, Back
// (the walk then comes back to the step) and close box, Escape, Ctrl+Z and
// Ctrl+Y, and a double-click and a right-click on what the arrow frames.
// A choice that brings up a menu, a box or a dialog is tried again with each
// control that window offers (the windows' own choices).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GuidedEditExplorer/Desk.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Types.h"

namespace Tuvex {
class OSWindow;
}

namespace GEW::Explorer {

class Follower;
class User;

struct Choice {
    enum class Kind : std::uint8_t {
        kClick,
        kDoubleClick,
        kRightClick,
        kDrop,
        kCloseRequest,
        kKey,
        kNext,
        kBack,
        kCloseBox,  // the information window's
    };
    Kind kind = Kind::kClick;
    std::string name;  // what the user would call it, for the findings
    Tuvex::Point at;
    Tuvex::Point to;  // a drop's target
    int key = 0;
    Tuvex::KeyModifiers mods = Tuvex::kKeyModNone;
    // The window a close request goes to (the same in a copy of the process).
    Tuvex::OSWindow* window = nullptr;
    // What is done in the windows the choice brings up, in order.
    std::vector<ModalAct> then;

    // Whether a user expects the movie to stay as it was (Back, the undo
    // keys during a step, a question answered Cancel).
    bool KeepsTheMovie() const;
    // The choice with its answers, as the findings name it.
    std::string Describe() const;
};

// The choices at the step shown, in a fixed order. dropTarget: where the
// step's own drop goes (none when the step asks for no drop).
std::vector<Choice> ChoicesAtStep(const std::optional<Tuvex::Point>& dropTarget);

// Does the choice as the user would; false when the screen no longer
// offers it.
bool Make(User& user, const Choice& choice);

}  // namespace GEW::Explorer
