// The start-up library's entry: it understands its own options, puts the
// windows on the desktop (or keeps them headless), settles the view scale and
// then runs the editor from the session library (Session.h), which it loads
// only then.
#include <cstdio>
#include <string_view>
#include <string>

#include "Plov/Plov.h"
#include "SignalWatch.h"
#include "Startup/Run.h"
#include "Win/Leftovers.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

#if defined(CW_HAVE_TUVEX)
#include "Session.h"
#include "StartupEditor/MainWindowSize.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WindowBackend.h"
#include "Win/Modules.h"
#define CW_STARTUP_WITH_UI 1
#endif
#if defined(CW_HAVE_TUVEXSDL)
#include "TuvexSDL/SDLBackend.h"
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

// A view scale too large for the screen would push the workspaces' controls
// out of the main window: the scale (the display's, or CW_VIEW_SCALE) is held
// to the largest the screen has room for, and the user is told.
void HoldViewScaleToTheScreen() {
    const Tuvex::Extent screen = Tuvex::Desktop::Get().GetScreenSize();
    Tuvex::LimitViewScale(Startup::LargestViewScale(screen));
    if (Tuvex::IsViewScaleLimited())
        std::fprintf(stderr,
                     "Startup: the screen (%dx%d) has room for the editor at a view scale of %.2f at most; "
                     "using that.\n",
                     screen.width, screen.height, double(Tuvex::GetViewScaleFactor()));
}

// The editor's run, from the session library; it stays loaded to the end of
// the process (its objects' code runs to the last window's close).
int RunSession(const Startup::SessionOptions& options) {
    HMODULE library = LoadLibraryExW(Startup::kSessionLibraryName, nullptr, 0);
    auto run = library ? reinterpret_cast<Startup::RunSessionFunction>(
                             GetProcAddress(library, Startup::kRunSessionExportName))
                       : nullptr;
    if (!run) {
        const std::string reason = library ? "it has no entry point" : Win::GetLastLoadError();
        std::fprintf(stderr, "Startup: the editor's session library could not be loaded%s%s.\n",
                     reason.empty() ? "" : ": ", reason.c_str());
        return Startup::kRunExitSessionMissing;
    }
    return run(options);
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
    // The desktop first: its display's scale and size must be known before
    // anything is laid out, and the editor's libraries lay out their lengths
    // as they load.
    BackendReset backendReset;
    const bool onDesktop = ChooseWindowBackend(options);
    HoldViewScaleToTheScreen();
    return RunSession({onDesktop, options.demo, options.emptyProject, options.console, options.snapshotPath});
#else
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    if (!options.snapshotPath.empty()) {
        std::fprintf(stderr, "Startup: snapshots need the UI framework.\n");
        return Startup::kRunExitSnapshotFailed;
    }
    return Startup::kRunExitOk;
#endif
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
