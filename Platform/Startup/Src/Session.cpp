// The editor's run, once "Run" has chosen the windowing backend and settled
// the view scale (Session.h).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "Coachline/CoachlineModule.h"
#include "ConsoleSession.h"
#include "Plov/Plov.h"
#include "Session.h"
#include "Startup/Run.h"
#include "StartupEditor/Editor.h"
#include "StartupEditor/EditorApplication.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/utility/UTF.h"

namespace {

bool AnyWindowShown() {
    for (Tuvex::OSWindow* window : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (window->IsVisible()) return true;
    return false;
}

int RunEditorSession(const Startup::SessionOptions& options) {
    // The guided-edit library is loaded with this one; its classes must be
    // known before the title bar's guided-edit button can open the overlay.
    GEW::RegisterGEWClasses();
    Startup::Editor editor({Plov::GetApplicationName(), options.demo, options.emptyProject});
    {
        std::string why;
        if (!editor.Open(why)) std::fprintf(stderr, "Startup: the workspaces could not be set up: %s.\n", why.c_str());
    }
    Startup::EditorApplication& application = editor.GetApplication();
    // On the desktop the run lasts while a window is shown (closing the main
    // window ends it); headless, the loop runs what is queued and the run is
    // over.
    std::optional<Startup::ConsoleSession> console;
    if (options.console) {
        std::string why;
        console.emplace();
        if (!console->Open(why)) {
            std::fprintf(stderr, "Startup: the console could not be opened: %s.\n", why.c_str());
            return Startup::kRunExitConsoleFailed;
        }
    }
    application.RunUntilIdle();
    if (console && !options.onDesktop) {
        // Each line of standard input is typed into the command field.
        for (std::string line; std::getline(std::cin, line);) {
            console->TypeLine(qelcore::utility::UTF8to16(line));
            application.RunUntilIdle();
        }
        const std::string output = console->GetOutputText();
        std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
    }
    if (options.onDesktop && AnyWindowShown()) application.Run();
    if (!options.snapshotPath.empty()) {
        const std::string path = qelcore::utility::UTF16to8(options.snapshotPath);
        errno = 0;
        if (!Tuvex::Desktop::Get().WriteSnapshot(path)) {
            std::fprintf(stderr, "Startup: could not write the snapshot '%s': %s.\n", path.c_str(),
                         errno ? std::strerror(errno) : "the picture could not be encoded");
            return Startup::kRunExitSnapshotFailed;
        }
    }
    return Startup::kRunExitOk;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int RunSession(const Startup::SessionOptions& options) {
    return RunEditorSession(options);
}
