// The start-up library's entry: it understands its own options, opens the
// main window with the workspace manager in it and runs the UI loop.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <string>

#include "Plov/Plov.h"
#include "SignalWatch.h"
#include "Startup/Run.h"
#include "Win/Leftovers.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

#if defined(CW_HAVE_TUVEX)
#include <iostream>
#include <optional>

#include "Coachline/CoachlineModule.h"
#include "ConsoleSession.h"
#include "StartupEditor/Editor.h"
#include "StartupEditor/EditorApplication.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/WindowBackend.h"
#define CW_STARTUP_WITH_UI 1
#endif
#if defined(CW_HAVE_TUVEXSDL)
#include "TuvexSDL/SDLBackend.h"
#include "Win/Modules.h"
#endif

namespace {

constexpr const char* kUsage =
    "Options:\n"
    "  --help           show these options and exit\n"
    "  --version        show the product name and version and exit\n"
    "  --headless       run without showing windows\n"
    "  --snapshot FILE  write a PNG picture of the desktop to FILE when the run ends\n"
    "  --console        open the developer console (headless: run the lines of standard input\n"
    "                   and print its output)\n"
    "  --demo           open a small demo project in the quick workspace (for snapshots)\n"
    "  --new            open a new, empty project in the quick workspace\n";

bool IsWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

struct Options {
    bool version = false;
    bool headless = false;
    bool demo = false;
    bool emptyProject = false;
    bool console = false;
    std::u16string snapshotPath;  // empty: no snapshot
};

#ifdef CW_STARTUP_WITH_UI
// Puts the windows on the desktop when there is one; otherwise says why in
// one line and leaves the headless backend in place. True on the desktop.
bool ChooseWindowBackend(const Options& options) {
    if (options.headless) return false;
#if defined(CW_HAVE_TUVEXSDL)
    // The desktop backend and the display and sound libraries under it are
    // loaded only here: a headless run never has them in memory. The library
    // stays loaded to the end of the process (the backend's code runs to the
    // last window's close).
    std::string why;
    HMODULE library = LoadLibraryExW(u"TuvexSDL.dll", nullptr, 0);
    auto install = library ? reinterpret_cast<TuvexSDL::InstallBackendFunction>(
                                 GetProcAddress(library, TuvexSDL::kInstallBackendExportName))
                           : nullptr;
    if (!library) {
        const std::string reason = Win::GetLastLoadError();
        why = "the desktop backend library could not be loaded" + (reason.empty() ? std::string() : ": " + reason);
    } else if (!install) {
        why = "the desktop backend library has no entry point";
    } else if (install(&why)) {
        return true;
    }
    std::fprintf(stderr, "Startup: %s; running headless.\n", why.c_str());
#else
    std::fprintf(stderr, "Startup: built without a desktop backend; running headless.\n");
#endif
    return false;
}

bool AnyWindowShown() {
    for (Tuvex::OSWindow* window : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (window->IsVisible()) return true;
    return false;
}

// Gives the windows back to the headless backend when the run ends, so the
// desktop's windows close before the objects behind them go.
struct BackendReset {
    ~BackendReset() { Tuvex::SetWindowBackend(nullptr); }
};
#endif

int RunEditor(const Options& options) {
    qelcore::threads::SetMainThread();
    // Made before the run makes any temporary file, gone after the last goes.
    const Startup::SignalWatch signals;
    // What runs that were killed left (an export's partial file, the demo's
    // footage) goes before this run makes its own.
    Win::RemoveLeftoversOfEndedRuns();
#ifdef CW_STARTUP_WITH_UI
    // The desktop first: its display's scale must be known before anything
    // is laid out.
    BackendReset backendReset;
    const bool onDesktop = ChooseWindowBackend(options);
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
    if (console && !onDesktop) {
        // Each line of standard input is typed into the command field.
        for (std::string line; std::getline(std::cin, line);) {
            console->TypeLine(qelcore::utility::UTF8to16(line));
            application.RunUntilIdle();
        }
        const std::string output = console->GetOutputText();
        std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
    }
    if (onDesktop && AnyWindowShown()) application.Run();
    if (!options.snapshotPath.empty()) {
        const std::string path = qelcore::utility::UTF16to8(options.snapshotPath);
        errno = 0;
        if (!Tuvex::Desktop::Get().WriteSnapshot(path)) {
            std::fprintf(stderr, "Startup: could not write the snapshot '%s': %s.\n", path.c_str(),
                         errno ? std::strerror(errno) : "the picture could not be encoded");
            return Startup::kRunExitSnapshotFailed;
        }
    }
#else
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    if (!options.snapshotPath.empty()) {
        std::fprintf(stderr, "Startup: snapshots need the UI framework.\n");
        return Startup::kRunExitSnapshotFailed;
    }
#endif
    return Startup::kRunExitOk;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int Run(qelcore::utility::PlatformString* commandLine, int show,
                                                          std::uint32_t guard) {
    (void)show;
    if (guard != Startup::kStartupGuardValue || !commandLine) {
        std::fprintf(stderr, "Startup: not called by the application's executable.\n");
        return Startup::kRunExitWrongCaller;
    }
    Options options;
    const auto arguments = Startup::SplitCommandLine(*commandLine);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (argument == u"--help") {
            std::printf("%s", kUsage);
            std::fflush(stdout);
            return Startup::kRunExitOk;
        } else if (argument == u"--version") {
            options.version = true;
        } else if (argument == u"--headless") {
            options.headless = true;
        } else if (argument == u"--demo") {
            options.demo = true;
        } else if (argument == u"--new") {
            options.emptyProject = true;
        } else if (argument == u"--console") {
            options.console = true;
        } else if (argument == u"--snapshot") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                std::fprintf(stderr, "Startup: --snapshot needs a file name.\n");
                return Startup::kRunExitUsage;
            }
            options.snapshotPath = arguments[++i];
            // The executable hands on bytes that are not UTF-8 as lone
            // surrogates; writing them would create a file of another name.
            if (!IsWellFormedUtf16(options.snapshotPath)) {
                std::fprintf(stderr, "Startup: the snapshot file name is not valid UTF-8.\n");
                return Startup::kRunExitUsage;
            }
        } else {
            std::fprintf(stderr, "Startup: unknown option '%s'.\n%s", qelcore::utility::UTF16to8(argument).c_str(),
                         kUsage);
            return Startup::kRunExitUsage;
        }
    }
    if (options.demo && options.emptyProject) {
        std::fprintf(stderr, "Startup: --demo and --new each open a project; give one of them.\n%s", kUsage);
        return Startup::kRunExitUsage;
    }
    if (options.version) {
        std::printf("%s %s (build %s)\n", Plov::GetApplicationName().c_str(), Plov::GetApplicationVersion().c_str(),
                    Plov::GetApplicationBuild().c_str());
        std::fflush(stdout);
        return Startup::kRunExitOk;
    }
    return RunEditor(options);
}
