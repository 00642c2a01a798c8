/*
 * Compiles path expressions and tests paths against them through three functions fetched by name
 * from a library loaded at run time. The first PathPattern made triggers the load, and the table
 * of functions found then serves the later compile, match and free calls. A failed load, a bad
 * expression and a match that gives up all reach the caller as std::runtime_error.
 */
#include "PathPattern.h"

#include <dlfcn.h>

#include <iostream>
#include <stdexcept>

#include "PathPatterns/PathPatternExports.h"
#include "Win/Modules.h"
#include "qelcore/utility/UTF.h"

namespace Fastwake {

namespace {

struct Entries {
    PathPatterns::CompileFunction compile = nullptr;
    PathPatterns::MatchFunction match = nullptr;
    PathPatterns::FreeFunction free = nullptr;
    bool IsComplete() const { return compile && match && free; }
};

// The library ships beside this one; the executable's folder may be
// elsewhere (a test's stand-in executable path).
std::u16string LibraryPath() {
    Dl_info info{};
    std::string path;
    // dladdr names the loaded object that contains this very function. From "/opt/app/libA.so" the
    // path keeps "/opt/app/", slash included; without a slash, or when dladdr fails, the bare
    // library name is used.
    if (::dladdr(reinterpret_cast<const void*>(&LibraryPath), &info) != 0 && info.dli_fname) {
        path = info.dli_fname;
        const std::size_t slash = path.rfind('/');
        path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    return qelcore::utility::UTF8to16(path) + PathPatterns::kLibraryName;
}

// Loaded once and kept to the end of the process; a library that is missing
// is said once, and every expression then fails like a bad one.
const Entries& LoadEntries() {
    static const Entries entries = [] {
        Entries found;
        HMODULE library = LoadLibraryExW(LibraryPath().c_str(), nullptr, 0);
        if (library) {
            found.compile = reinterpret_cast<PathPatterns::CompileFunction>(
                GetProcAddress(library, PathPatterns::kCompileExportName));
            found.match =
                reinterpret_cast<PathPatterns::MatchFunction>(GetProcAddress(library, PathPatterns::kMatchExportName));
            found.free =
                reinterpret_cast<PathPatterns::FreeFunction>(GetProcAddress(library, PathPatterns::kFreeExportName));
        }
        if (!found.IsComplete()) {
            const std::string reason = library ? "an entry point is missing" : Win::GetLastLoadError();
            std::cerr << "Fastwake: the path-pattern library could not be loaded"
                      << (reason.empty() ? "" : ": " + reason) << "; folders with a pattern are not read ahead"
                      << std::endl;
        }
        return found;
    }();
    return entries;
}

}  // namespace

// unique_ptr calls this only for a non-null pattern, which exists only after the constructor found
// the table complete, so the free entry cannot be null here.
void PathPattern::Free::operator()(void* pattern) const { LoadEntries().free(pattern); }

PathPattern::PathPattern(const std::string& expression) {
    const Entries& entries = LoadEntries();
    if (!entries.IsComplete()) throw std::runtime_error("no path-pattern library");
    mPattern.reset(entries.compile(expression.data(), expression.size()));
    if (!mPattern) throw std::runtime_error("not a valid expression: " + expression);
}

bool PathPattern::Matches(const std::string& path) const {
    // A negative result means the matcher gave up, which must not pass for a mismatch; only 1 is a
    // match.
    const int result = LoadEntries().match(mPattern.get(), path.data(), path.size());
    if (result < 0) throw std::runtime_error("the expression gave up on " + path);
    return result == 1;
}

}  // namespace Fastwake
