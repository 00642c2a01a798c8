#pragma once
// The editor's main window. Its whole client area is the content area, which
// belongs to the workspace manager: set up when the window opens, kept at the
// window's size and torn down before the window goes. As the root of the
// command chain it answers the project-wide edit commands.
#include <optional>
#include <string>

#include "StageKeeper/StageKeeper.h"
#include "Tuvex/WindowImpl.h"

namespace Startup {

class MainWindow : public Tuvex::WindowImpl {
public:
    MainWindow() = default;
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window at screenBounds, makes it the application's main
    // window, sets the workspace manager up in it and shows it. False, with a
    // one-line reason in why, when the manager could not be set up; the window
    // is shown either way.
    bool Open(const std::string& title, const Tuvex::Rect& screenBounds, std::string& why);
    // Tears the manager down, then destroys the window (also done by the
    // destructor).
    void Close();

    // Whether the open workspace is the Quick one; none before a workspace opens.
    std::optional<bool> IsQuickWorkspaceOpen() const;

    // Where a main window of the given size goes on a screen: centred, no
    // larger than the screen.
    static Tuvex::Rect PlaceOnScreen(const Tuvex::Extent& wanted, const Tuvex::Extent& screen);

    // The top of the command chain: 'undo' and 'redo' that no view took step
    // through the open project's history (the Edit menu, the keys and the
    // action bars' buttons all end here).
    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;

protected:
    void BoundsChanged(const Tuvex::Rect& oldBounds, const Tuvex::Rect& newBounds) override;

private:
    WM::StageKeeper::Ref mKeeper;
};

}  // namespace Startup
