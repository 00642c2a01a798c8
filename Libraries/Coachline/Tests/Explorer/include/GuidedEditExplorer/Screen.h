#pragma once
// What a user of the editor sees, read from the live windows: the guided
// step shown (its heading, Next and Back, whether it is the edit's last),
// where the overlay's arrow points and what lies under its tip, the windows
// on the screen and the state the explorer compares before and after a
// choice. Nothing here acts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tuvex/Types.h"

namespace EditorBench {
class Bench;
}
namespace Tuvex {
class OSWindow;
class ViewBase;
}  // namespace Tuvex

namespace GEW::Explorer {

// The guided step on the screen (step 0: no guided edit runs).
struct StepShown {
    std::uint32_t step = 0;
    bool overlay = false;  // the information window shows
    bool next = false;
    bool back = false;
    bool last = false;  // the edit's last step
    std::string heading;
    std::string description;
};
StepShown ReadStep();

// How far past the arrow's tip a user's pointer lands, inside what it points at.
inline constexpr int kPastTheTip = 3;
// The point past the arrow's tip ({-1, -1} while no arrow shows).
Tuvex::Point ArrowTip();
// The deepest shown view at a point of the screen, in the topmost window
// there (null: nothing of the editor's).
Tuvex::ViewBase* ViewAtScreen(const Tuvex::Point& screen);
// What the arrow frames: the view under its tip (null when no arrow shows,
// nothing lies there, or the information window does).
Tuvex::ViewBase* Framed();
// Shown and enabled all the way up, and taking the pointer while the
// guided step keeps other views inactive.
bool TakesInput(const Tuvex::ViewBase* view);
bool IsInInfoWindow(const Tuvex::ViewBase* view);
// What a user calls the view: a button's or box's label, else its name or
// the name of the nearest view around it that has one.
std::string NameOf(const Tuvex::ViewBase* view);
// The view's rectangle on the screen.
Tuvex::Rect ScreenRectOf(const Tuvex::ViewBase& view);
Tuvex::Point Middle(const Tuvex::Rect& rect);
// Where a user clicks a control: a check box on its box, anything else in
// its middle.
Tuvex::Point ClickPoint(const Tuvex::ViewBase& view);
// Whether a click at the view's middle reaches it (nothing covers it there).
bool Reachable(const Tuvex::ViewBase& view);
// A point of the screen rectangle where a click reaches the view (its
// middle when nothing covers that, else the first uncovered point of a grid
// over it); none when the view is covered all over.
std::optional<Tuvex::Point> UncoveredPoint(const Tuvex::ViewBase& view, const Tuvex::Rect& screen);

// The top-level windows a user sees, topmost first, the overlay's arrow
// and tool tips left out.
std::vector<Tuvex::OSWindow*> ShownWindows();
// A window the user must answer before anything else (a pop-up menu, a
// message box, a dialog): shown, top-level, of the pop-up kind and not one
// of the overlay's or the contextual pop-up.
bool IsModalWindow(const Tuvex::OSWindow& window);
Tuvex::OSWindow* ShownModalWindow();
// The floating windows a step may open (panels, tools, pop-ups the user
// can close), topmost first.
std::vector<Tuvex::OSWindow*> ClosableWindows();
std::string RoleOf(const Tuvex::OSWindow& window);

// Why the step shown leaves the user no way on (empty when it does not):
// Next is off and the arrow frames nothing that shows and takes input.
std::string StrandedWhy();

// The state a choice is judged by: the step and its buttons, the movie and
// its selection and undo history, the workspace, the windows shown and what
// the arrow frames. Two equal fingerprints are the same place in the guided
// edit for the user (a panel scrolled or another tab of it shown is not told
// apart: what the step asks for is, through what the arrow frames).
struct Fingerprint {
    std::uint32_t step = 0;
    bool next = false;
    bool back = false;
    std::string movie;
    std::size_t undoCount = 0;
    std::size_t redoCount = 0;
    std::vector<std::string> selection;
    std::string workspace;
    std::vector<std::string> windows;
    std::string framed;

    bool operator==(const Fingerprint&) const = default;
    // One line for the records and the pipes between processes. The redo
    // side of the history is left out: nothing redoes during a step.
    std::string Key() const;
    // The same of the guide's state alone: the step, its buttons, the
    // workspace, the windows and what the arrow frames (not the movie).
    std::string GuideKey() const;
};
Fingerprint TakeFingerprint(const EditorBench::Bench& editor);

}  // namespace GEW::Explorer
