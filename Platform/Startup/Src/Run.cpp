// The start-up library's entry. For now it understands its own options and
// runs the UI loop until there is nothing left to do; opening the main
// window and handing it to the workspace manager come later.
#include <cstdio>
#include <string>

#include "Plov/Plov.h"
#include "Startup/Run.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

#if __has_include("Tuvex/Application.h") && defined(CW_HAVE_TUVEX)
#include "Tuvex/Application.h"
#include "Tuvex/Testing/Desktop.h"
#define CW_STARTUP_WITH_UI 1
#endif

namespace {

struct Options {
    bool version = false;
    bool headless = false;
    std::u16string snapshotPath;  // empty: no snapshot
};

int RunEditor(const Options& options) {
    qelcore::threads::SetMainThread();
#ifdef CW_STARTUP_WITH_UI
    Tuvex::Application application(qelcore::utility::UTF8to16(Plov::GetApplicationName()), 0);
    // Until the main window exists there is nothing to wait for: the loop
    // runs what is queued and the run is over.
    application.RunUntilIdle();
    if (!options.snapshotPath.empty()) {
        const std::string path = qelcore::utility::UTF16to8(options.snapshotPath);
        if (!Tuvex::Testing::Desktop::Get().WriteSnapshot(path)) {
            std::fprintf(stderr, "Startup: could not write the snapshot '%s'.\n", path.c_str());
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
        if (argument == u"--version") {
            options.version = true;
        } else if (argument == u"--headless") {
            options.headless = true;
        } else if (argument == u"--snapshot" && i + 1 < arguments.size() && !arguments[i + 1].empty()) {
            options.snapshotPath = arguments[++i];
        } else {
            std::fprintf(stderr,
                         "Startup: unknown option '%s'. Options: --version, --headless, --snapshot FILE.\n",
                         qelcore::utility::UTF16to8(argument).c_str());
            return Startup::kRunExitUsage;
        }
    }
    if (options.version) {
        std::printf("%s %s (build %s)\n", Plov::GetApplicationName().c_str(), Plov::GetApplicationVersion().c_str(),
                    Plov::GetApplicationBuild().c_str());
        std::fflush(stdout);
        return Startup::kRunExitOk;
    }
    return RunEditor(options);
}
