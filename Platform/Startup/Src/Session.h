#pragma once
// The editor's run itself (the guided edits registered, the editor opened,
// the console, the loop, the snapshot) lives in a library of its own,
// "StartupSession.dll", which "Run" loads once the windowing backend is
// chosen and the view scale settled: the editor's libraries, which it
// brings in, fix their lengths at the view scale as they load.
#include <string>

namespace Startup {

struct SessionOptions {
    bool onDesktop = false;
    bool demo = false;
    bool emptyProject = false;
    bool console = false;
    std::u16string snapshotPath;  // empty: no snapshot
};

inline constexpr char16_t kSessionLibraryName[] = u"StartupSession.dll";
inline constexpr char kRunSessionExportName[] = "RunSession";
// "RunSession": the run's exit code, as "Run" answers it.
using RunSessionFunction = int (*)(const SessionOptions& options);

}  // namespace Startup
