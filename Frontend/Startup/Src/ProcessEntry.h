#pragma once
// The process entry the executable finds by name in the start-up code's
// library (Main.cpp): the command line after the program's name goes on as
// one UTF-16 text, arguments quoted the Windows way so the start-up library
// can split them again, to wWinMain; its result is the exit code.

namespace Startup {

// The library beside the executable, and its entry.
inline constexpr char kEditorStartupLibraryFile[] = "libEditorStartup.so";
inline constexpr char kProcessEntryExportName[] = "CutwrightMain";
using ProcessEntryFunction = int (*)(int argc, char** argv);

}  // namespace Startup

extern "C" int CutwrightMain(int argc, char** argv);
