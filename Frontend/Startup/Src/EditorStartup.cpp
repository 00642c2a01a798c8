#include "EditorStartup.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "CrashHandlerRegistration.h"
#include "Fastwake.h"
#include "Kasp/Module.h"
#include "Kasp/PathUtils.h"
#include "Plov/Plov.h"
#include "QELInitializer.h"
#include "Startup/Run.h"
#include "Win/MessageBox.h"
#include "Win/Modules.h"
#include "Win/Process.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/console/ConsoleLogFile.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

using qelcore::utility::PlatformString;

namespace {

// The crash handler reads this record (and the texts it points to) out of a
// crashed process, so all of it lives in static storage.
CrashContextRecord gCrashContext;

const std::string& ProductNameText() {
    static const std::string text = kProductNameKey;
    return text;
}
const std::string& SupportUrlText() {
    static const std::string text = kSupportUrl;
    return text;
}
std::string& LogFolderText() {
    static std::string text;
    return text;
}

// Reads the switches and the log folder into the record; a failure leaves
// the record as it was and start-up goes on.
void FillCrashContextFromPlatform() {
    try {
        gCrashContext.suppressDialog = ReadDebugBool("SuppressCrashHandlerDialog", false) ? 1 : 0;
        PlatformString logPath;
        if (qelcore::console::ConsoleLogFile::GetInstance().GetLogFilePath(logPath, false)) {
            std::string& folder = LogFolderText();
            folder = qelcore::utility::UTF16to8(Kasp::PathUtils::GetFullDirectoryPart(logPath));
            gCrashContext.logFolder = folder.c_str();
            gCrashContext.logFolderLength = folder.size();
        }
    } catch (...) {
    }
}

// SSE is the least the platform's media code needs; without it the user gets
// one explanation instead of a crash later on.
bool ProcessorIsSupported(HINSTANCE instance) {
    if (IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE)) return true;
    std::shared_ptr<Kasp::Module> module;
    Kasp::Module::Create(instance, module);
    qelcore::config::Localizer* localizer = qelcore::config::Localizer::Get();
    const PlatformString message = localizer->Localize(
        "$$$/Frontend/FEAppStartupNoSSE=Quendor Vantrelle Mirovel cannot run on this computer because the processor "
        "does not support the SSE instruction set.");
    const PlatformString caption =
        localizer->Localize("$$$/Frontend/FEAppStartupErrorTitle=Quendor Vantrelle Mirovel Startup Error");
    MessageBoxW(nullptr, message.c_str(), caption.c_str(), MB_ICONERROR);
    return false;
}

PlatformString ExecutableFolder() {
    char16_t buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    const PlatformString path(buffer, length < MAX_PATH ? length : MAX_PATH - 1);
    return Kasp::PathUtils::AddTrailingSlash(Kasp::PathUtils::GetFullDirectoryPart(path));
}

// Loads the start-up library and runs the editor through its "Run".
int HandOverToStartupLibrary(LPWSTR commandLine, int show) {
    const PlatformString libraryPath = ExecutableFolder() + kStartupLibraryName;
    HMODULE library = LoadLibraryExW(libraryPath.c_str(), nullptr, 0);
    if (!library) {
        // No message box here (the platform that would show one is missing),
        // but a person starting the editor from a terminal learns why.
        const std::string name = Win::MapLibraryName(qelcore::utility::UTF16to8(libraryPath));
        const std::string reason = Win::GetLastLoadError();
        std::fprintf(stderr, "Cutwright: the start-up library %s could not be loaded%s%s\n", name.c_str(),
                     reason.empty() ? "." : ": ", reason.c_str());
        return kExitNoStartupLibrary;
    }
    auto run = reinterpret_cast<RunFunction>(GetProcAddress(library, kRunExportName));
    if (!run) {
        FreeLibrary(library);
        return kExitNoRunExport;
    }
    int result = 0;
    {
        PlatformString commandLineText = commandLine ? PlatformString(commandLine) : PlatformString();
        result = run(&commandLineText, show, kStartupGuardValue);
    }
    FreeLibrary(library);
    return result;
}

}  // namespace

std::string GetVersionText() { return std::to_string(Fastwake::kMajorVersion) + ".0"; }

bool ReadDebugBool(const std::string& key, bool defaultValue) {
    return qelcore::debug::DebugDatabase::Instance().GetEntry(key, defaultValue ? "true" : "false") == "true";
}

int RunEditorStartup(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
    gCrashContext.reserved1 = 0;
    gCrashContext.productName = ProductNameText().c_str();
    gCrashContext.productNameLength = ProductNameText().size();
    gCrashContext.supportUrl = SupportUrlText().c_str();
    gCrashContext.supportUrlLength = SupportUrlText().size();

    // Objects are made in this order and go in the reverse order on every
    // path out: the crash handler covers the whole run, teardown included.
    CrashHandlerRegistration crashHandler(&gCrashContext);
    std::shared_ptr<Kasp::Module> module;
    Kasp::Module::Create(instance, module);
    std::unique_ptr<QELInitializer> initializer;
    try {
        initializer = std::make_unique<QELInitializer>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The platform could not be initialised: %s\n", e.what());
        return kExitPlatformInitializationFailed;
    } catch (...) {
        std::fprintf(stderr, "The platform could not be initialised.\n");
        return kExitPlatformInitializationFailed;
    }

    // The debug database owns the meaning of its value texts; "true" is its
    // value text for a switched-on entry.
    qelcore::debug::DebugDatabase::Instance().SetEntry("ImporterMPEG.disable_MTS_hwdec", "true");
    FillCrashContextFromPlatform();

    int result = 0;
    if (!ProcessorIsSupported(instance)) result = kExitUnsupportedProcessor;
    else result = HandOverToStartupLibrary(commandLine, show);

    initializer.reset();
    module.reset();
    return result;
}

}  // namespace Startup

namespace {

// A run that only prints its version or its options opens nothing, so it
// reads nothing ahead either: what it prints is its text alone.
bool OnlyPrintsText(LPCWSTR commandLine) {
    if (!commandLine) return false;
    for (const auto& argument : Startup::SplitCommandLine(commandLine))
        if (argument == u"--version" || argument == u"--help") return true;
    return false;
}

}  // namespace

int wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int show) {
    SetErrorMode(SEM_FAILCRITICALERRORS);
    if (HANDLE heap = GetProcessHeap()) {
        DWORD lowFragmentation = 2;
        HeapSetInformation(heap, HeapCompatibilityInformation, &lowFragmentation, sizeof lowFragmentation);
    }
    if (!OnlyPrintsText(commandLine)) Fastwake::RunLauncher(Fastwake::kLauncherVosk);
    const std::string version = Startup::GetVersionText();
    Plov::Initialize(static_cast<int>(Plov::ApplicationType::kEditor), Startup::kProductName, version.c_str(), nullptr,
                     nullptr, false);
    Plov::Feature::Audio51();
    const int result = Startup::RunEditorStartup(instance, previousInstance, commandLine, show);
    Fastwake::StopLauncher();
    return result;
}
