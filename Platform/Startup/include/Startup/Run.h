#pragma once
// The platform's start-up library: its export "Run" takes over the process's
// main thread for the whole run of the application and returns its exit code.
#include <cstdint>
#include <string>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Startup {

// Callers prove they are the application's own executable with this value.
inline constexpr std::uint32_t kStartupGuardValue = 0x5C17A11Eu;
inline constexpr char kRunExportName[] = "Run";

// "Run" (command line after the program's name, show-window value, guard value).
using RunFunction = int (*)(qelcore::utility::PlatformString* commandLine, int show, std::uint32_t guard);

// Exit codes of "Run" itself.
inline constexpr int kRunExitOk = 0;
inline constexpr int kRunExitUsage = 2;       // an option it does not know
inline constexpr int kRunExitWrongCaller = 3;  // wrong guard value or no command line
inline constexpr int kRunExitSnapshotFailed = 4;  // --snapshot FILE could not be written
inline constexpr int kRunExitConsoleFailed = 5;   // --console: the console could not be opened
inline constexpr int kRunExitSessionMissing = 6;  // the editor's own session library could not be loaded

// Splits a command line the Windows way: blanks separate arguments, double
// quotes group, backslashes escape a quote only when they precede one.
std::vector<std::u16string> SplitCommandLine(const std::u16string& commandLine);

}  // namespace Startup
