#pragma once
// The editor as "--headless --demo" shows it, in the test's process: the
// main window with the workspace manager (title bar, the quick workspace and
// the others on a switch), the storyboard from its handler library loaded
// through the handler loader, and the guided-edit overlay, over the demo
// project, with the user's configuration in a temporary folder. A test drives
// it as a user would (clicks, drags and keys at a view's points, the
// workspace selector, guided edits' Next and Back) and looks at the result
// (the active sequence described, the undo history, the pixels).
//
// The guided edits are the tests' fakes, whose step follows Next and Back,
// unless the options leave them out for the real ones. Time is a fake clock that moves only when the test says.
// The destructor takes everything down and calls ResetAll, so benches can
// run one after another in one test binary; one lives at a time (a second
// one made meanwhile boots nothing and says so in GetError).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/Keys.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class ViewBase;
class WindowImpl;
}  // namespace Tuvex

namespace EditorBench {

using qelcore::utility::PlatformString;

// The names of the steps undo and redo would take next, and how many each
// side holds.
struct UndoHistory {
    std::size_t undoCount = 0;
    std::size_t redoCount = 0;
    std::string undoName;
    std::string redoName;
};

class Bench {
public:
    struct Options {
        // The overlay's fake guided edits; off for a bench that runs the
        // real ones (registered before it boots).
        bool fakeGuidedEdits = true;
        // The platform's stand-in monitor, Project Assets and Add Media; off
        // for a bench whose tests put scripted views in their place (their
        // panes then stay empty).
        bool platformViews = true;
        // Pieces left out, as if they failed to come up: the manager's title
        // bar, and the Expert workspace's action bar (the workspace opens
        // bare).
        bool titleBar = true;
        bool expertActionBar = true;
    };

    // Boots the editor and lets it settle. IsReady says whether the
    // workspaces came up (GetError says why not).
    Bench() : Bench(Options{}) {}
    explicit Bench(const Options& options);
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    bool IsReady() const;
    const std::string& GetError() const;
    // The editor's main window; only while the bench is ready.
    Tuvex::WindowImpl& GetMainWindow();
    // The folder standing in for the user's configuration and data.
    const std::string& GetConfigFolder() const;

    // Runs queued work, timers that are due and repaints until nothing is
    // left; Advance moves the fake clock, running what falls due on the way.
    void Settle();
    void Advance(int milliseconds);

    // Views by view id: null when the view was never made or its window is
    // not on the screen. ScreenPoint turns a point of the view's client area
    // into a screen point (the view's middle when none is given).
    Tuvex::ViewBase* FindView(const PlatformString& viewID) const;
    Tuvex::Point ScreenPoint(const PlatformString& viewID) const;
    Tuvex::Point ScreenPoint(const PlatformString& viewID, const Tuvex::Point& local) const;
    // The view's client area in screen coordinates (empty when not shown).
    Tuvex::Rect ScreenRect(const PlatformString& viewID) const;

    // Input at screen points, settled after each gesture.
    void Click(const Tuvex::Point& screen, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone);
    void DoubleClick(const Tuvex::Point& screen, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone);
    void RightClick(const Tuvex::Point& screen, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone);
    // Press at from, moves in steps to to, release there.
    void Drag(const Tuvex::Point& from, const Tuvex::Point& to, int steps = 4,
              Tuvex::KeyModifiers mods = Tuvex::kKeyModNone);
    // A key press and release (Windows virtual-key code) at the focused view;
    // true when the press was taken.
    bool Key(int virtualKey, Tuvex::KeyModifiers mods = Tuvex::kKeyModNone);
    // A command sent to the workspace manager as the title bar's and menus'
    // buttons send theirs; true when someone obeyed.
    bool Command(std::int32_t commandID);

    // Switches with the title bar's selector: Quick, Expert or Glimsa (online
    // content). False for other ids, or when the switch did not happen.
    bool SwitchWorkspace(const PlatformString& workspaceID);
    // The open workspace's id (empty when none).
    PlatformString GetWorkspaceID() const;

    // Guided edits: started by their command id (as the guided-edit list
    // starts them) at their first step (false for an id of no guided edit,
    // or while one runs); Next and Back as the information
    // window's buttons; the current step (0 when none runs).
    bool StartGuidedEdit(std::int32_t commandID);
    void Next();
    void Back();
    std::uint32_t GetCurrentStep() const;
    void EndGuidedEdit();

    // The active sequence as BE::Testing::Describe writes it, its undo
    // history, and selecting one of its items as a click on it will.
    std::string Describe() const;
    UndoHistory GetUndoHistory() const;
    // The items of the active sequence's selection, by track line and index
    // ("V1:0"), in track order.
    std::vector<std::string> GetSelection() const;
    bool SelectItem(int videoTrack, std::size_t index);

    // The main window's pixels, fully repainted (client origin at 0, 0); a
    // pixel of the desktop (the overlay's windows over the main window
    // included); the main window written as PNG.
    Tuvex::PixelBuffer Snapshot();
    Tuvex::Color PixelAt(const Tuvex::Point& screen);
    bool WriteSnapshot(const std::string& pngPath);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace EditorBench
