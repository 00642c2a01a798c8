#pragma once
// The editor's entry and start-up sequence: prepare the process, read ahead,
// give the platform the product identity, register the crash handler,
// configure the platform, check the processor and hand the command line to
// the platform's start-up library, whose result is the exit code.
#include <string>

#include "Win/Types.h"

namespace Startup {

inline constexpr char kProductName[] = "Vantrelle Mirovel";
inline constexpr char kSupportUrl[] = "https://community.quendor.com/vantrelle-mirovel";
inline constexpr char kProductNameKey[] = "QEL_PRODUCT_NAME";
inline constexpr char16_t kStartupLibraryName[] = u"Startup.dll";

inline constexpr int kExitUnsupportedProcessor = -1;
inline constexpr int kExitNoStartupLibrary = -1;
inline constexpr int kExitNoRunExport = -2;
inline constexpr int kExitPlatformInitializationFailed = -3;

// "<major>.0"
std::string GetVersionText();

int RunEditorStartup(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int show);

// A developer switch of the debug database: true exactly for the text "true".
bool ReadDebugBool(const std::string& key, bool defaultValue);

}  // namespace Startup

// The process entry: commandLine is everything after the program's name.
int wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int show);
