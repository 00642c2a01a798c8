#pragma once
// The editor as the start-up library puts it together: the UI controls
// library, the application object, the shortcut service with the main menu
// and the preferred set, optionally the demo project or an empty one, and the main window
// with the workspace manager in it. The start-up's run and the tests' editor
// bench both build it here, so they show the same editor.
//
// The windowing backend is chosen before an Editor is made (the display's
// scale must be known before anything is laid out) and is not its concern.
#include <memory>
#include <string>

#include "Tuvex/Types.h"

namespace Startup {

class DemoProject;
class EditorApplication;
class MainWindow;

class Editor {
public:
    struct Options {
        // The application's name, as the title bar and the platform show it.
        std::string applicationName;
        // Opens the demo project in the quick workspace once the window is open.
        bool demo = false;
        // Opens a new project with one empty movie in the quick workspace
        // instead (the demo wins when both are asked).
        bool emptyProject = false;
        // Where the demo keeps its sample footage; empty: a folder of its
        // own, removed with it.
        std::string demoFootageFolder;
    };

    // Starts the UI controls library, makes the application object and sets
    // the shortcut service up; the main window waits for Open.
    explicit Editor(const Options& options);
    // Closes the main window (the manager first), then drops the demo
    // project, the application object and the UI controls library.
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Opens the main window at its first size (no larger than the desktop's
    // screen), centred on the screen, with the title bar and the start
    // workspace in it, and shows the demo project when asked.
    // False, with a one-line reason in why, when the workspaces could not be
    // set up; the window is shown either way.
    bool Open(std::string& why);

    EditorApplication& GetApplication();
    MainWindow& GetMainWindow();

    // The main window's first size at the view scale (MainWindowSize.h).
    static Tuvex::Extent MainWindowSize();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Startup
