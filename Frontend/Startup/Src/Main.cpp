// The process entry on this system. The start-up code is a library the
// executable loads by name rather than links: every library of the process,
// those loaded by name too, looks a symbol up first among the executable and
// the libraries it links, in order, so the executable links none but the C
// and C++ run-times (the symbols most looked up), and a lookup for one of the
// editor's own symbols passes those few before it reaches the libraries that
// define it.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "ProcessEntry.h"

namespace {

// The result of a start whose start-up code is missing, as of one whose
// start-up library is.
constexpr int kExitNoStartupCode = -1;

std::string ExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= ssize_t(sizeof path)) return {};
    const std::string executable(path, std::size_t(length));
    return executable.substr(0, executable.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string library = ExecutableFolder() + Startup::kEditorStartupLibraryFile;
    // Functions are bound at their first call, as in the libraries loaded
    // by name after it (Win's LoadLibraryExW).
    void* handle = ::dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto entry =
        handle ? reinterpret_cast<Startup::ProcessEntryFunction>(::dlsym(handle, Startup::kProcessEntryExportName))
               : nullptr;
    if (!entry) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "Cutwright: the start-up code %s could not be loaded: %s\n", library.c_str(),
                     why ? why : "it has no entry point");
        return kExitNoStartupCode;
    }
    // The library stays loaded to the end of the process: its objects' code
    // runs to the last static destructor.
    return entry(argc, argv);
}
