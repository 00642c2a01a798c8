// A start-up library for the tests: records what "Run" was given and what
// the process looked like at that moment, then returns the requested code.
#include <cstdio>
#include <string>

#include "../../Src/CrashContextRecord.h"
#include "Plov/Plov.h"
#include "Startup/Run.h"
#include "Win/Registry.h"
#include "Win/Wer.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/utility/UTF.h"

namespace {
constexpr char16_t kKey[] = u"SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\RuntimeExceptionHelperModules";

// Returns "dword0" when the current user's key holds a REG_DWORD of 0 under this name, "other" for
// a different type or number, and "absent" when the key or the value cannot be read.
std::string CrashValueState(const qelcore::utility::PlatformString& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "absent";
    // data starts at 1, so a query that succeeds without writing to it cannot pass for a stored 0.
    DWORD type = 0, data = 1, size = sizeof data;
    const LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return "absent";
    return type == REG_DWORD && data == 0 ? "dword0" : "other";
}
}  // namespace

// C linkage keeps the exported name a plain "Run". The arguments and the state of the process go
// into the debug database as test.run.* entries, where a test can read them.
extern "C" __attribute__((visibility("default"))) int Run(qelcore::utility::PlatformString* commandLine, int show,
                                                          std::uint32_t guard) {
    auto& db = qelcore::debug::DebugDatabase::Instance();
    std::printf("Run called\n");
    // Flushed at once, so the line is out even if the process later ends without closing its
    // streams.
    std::fflush(stdout);
    db.SetEntry("test.run.called", "yes");
    db.SetEntry("test.run.commandLine", commandLine ? qelcore::utility::UTF16to8(*commandLine) : "<null>");
    db.SetEntry("test.run.show", std::to_string(show));
    db.SetEntry("test.run.guardOk", guard == Startup::kStartupGuardValue ? "yes" : "no");
    db.SetEntry("test.run.identity", Plov::IsInitialized() ? Plov::GetApplicationName() + " " +
                                                                 Plov::GetApplicationVersion()
                                                           : "<none>");
    const auto modules = Win::GetRuntimeExceptionModules();
    // Details are stored only for exactly one registered module. Otherwise the path entry holds
    // the count, such as "<0 modules>", and the other crash entries are not written.
    if (modules.size() == 1) {
        db.SetEntry("test.run.crashPath", qelcore::utility::UTF16to8(modules[0].path));
        db.SetEntry("test.run.crashValue", CrashValueState(modules[0].path));
        // The context is an untyped pointer, so this cast relies on the registering code having
        // passed a CrashContextRecord of the same layout.
        const auto* record = static_cast<const Startup::CrashContextRecord*>(modules[0].context);
        db.SetEntry("test.run.suppress", std::to_string(record->suppressDialog));
        // Built from pointer and length, so the text needs no terminating null.
        db.SetEntry("test.run.productName", std::string(record->productName, record->productNameLength));
        db.SetEntry("test.run.logFolder",
                    record->logFolder ? std::string(record->logFolder, record->logFolderLength) : "<null>");
    } else {
        db.SetEntry("test.run.crashPath", "<" + std::to_string(modules.size()) + " modules>");
    }
    // std::stoi throws on text that does not start with a number, so a test must store a numeric
    // result.
    return std::stoi(db.GetEntry("test.run.result", "42"));
}
