#pragma once
// A small project of a few clips, a transition and music, made active and
// shown in the quick workspace, so that a snapshot of the editor shows the
// storyboard with something on it. The clips are sample footage made on the
// spot in a temporary folder (removed with the demo), so thumbnails show
// decoded frames. Not a feature of the editor.
#include <memory>
#include <string>

namespace Startup {

class DemoProject {
public:
    // With a footage folder, the footage is kept there and used again by
    // the next demo that is given the folder.
    explicit DemoProject(const std::string& footageFolder = {});
    ~DemoProject();
    DemoProject(const DemoProject&) = delete;
    DemoProject& operator=(const DemoProject&) = delete;

    // Opens the quick workspace (with a plain workspace in place of its
    // library while that is absent) once the main window is open.
    void ShowInQuickWorkspace();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Startup
