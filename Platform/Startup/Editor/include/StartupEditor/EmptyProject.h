#pragma once
// A new project with one empty movie, made active and shown in the quick
// workspace: where a user starts who brings footage of their own.
#include <memory>

namespace Startup {

class EmptyProject {
public:
    EmptyProject();
    ~EmptyProject();
    EmptyProject(const EmptyProject&) = delete;
    EmptyProject& operator=(const EmptyProject&) = delete;

    // Opens the quick workspace once the main window is open.
    void ShowInQuickWorkspace();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Startup
