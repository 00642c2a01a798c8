#pragma once
#include "Tuvex/Application.h"

namespace GE::internal {

// The editor's main window; none before the application is made.
inline Tuvex::OSWindow* MainWindow() {
    auto* app = Tuvex::Application::Instance();
    return app ? app->GetMainWindow() : nullptr;
}

}  // namespace GE::internal
