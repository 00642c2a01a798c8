/*
 * Runs the editor's entry point in the test process against a fake executable folder and checks
 * exit codes, message boxes and what is left behind. A test links one of the test libraries in as
 * the start-up library, calls wWinMain or RunEditorStartup, then reads what the library's Run
 * recorded in the debug database. The database, the launcher and the platform overrides are shared
 * by the whole process, so the fixture resets what it can before and after a test. Failure paths
 * are held to the same clean-up as a successful run.
 */
#include <gtest/gtest.h>

#include "EditorStartup.h"
#include "Fastwake.h"
#include "Kasp/Language.h"
#include "QELInitializer.h"
#include "RegistryFixture.h"
#include "Win/MessageBox.h"
#include "Win/Ole.h"
#include "Win/Process.h"
#include "Win/ShellFolders.h"
#include "Win/Wer.h"
#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/DebugDatabase.h"

namespace {

using qelcore::debug::DebugDatabase;

// A fake executable folder whose "Startup.dll" is one of the test libraries.
class EditorStartupTest : public testing::Test {
protected:
    // The folder must be declared before the registry, which is built over it. Both application
    // data folders are pointed inside it, so a dictionary that a test writes under "common" is the
    // one the start finds.
    EditorStartupTest() : folder("startup"), registry(folder) {
        Win::SetSpecialFolderOverride(CSIDL_COMMON_APPDATA, qelcore::utility::UTF8to16(folder / "common"));
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder / "user"));
        Win::ClearRecordedMessageBoxes();
        // The database outlives a test. A stale test.run.called would break the checks for
        // "<unset>", and a stale test.run.result would change the exit code of the next run.
        for (const char* key : {"test.run.called", "test.run.commandLine", "test.run.suppress", "test.run.result",
                                "SuppressCrashHandlerDialog"})
            DebugDatabase::Instance().RemoveEntry(key);
    }
    // Takes back the process-wide overrides. A processor feature set to false or a check that
    // throws would otherwise make later tests in the same process fail to start.
    ~EditorStartupTest() override {
        Win::ResetSpecialFolderOverrides();
        Win::SetProcessorFeatureOverride(PF_XMMI_INSTRUCTIONS_AVAILABLE, std::nullopt);
        Startup::SetInitializationCheckForTesting(nullptr);
    }

    // Links the chosen library in under the name the start loads. A second call in one test would
    // throw, because the link already exists.
    void UseStartupLibrary(const std::string& testLibrary) {
        std::filesystem::create_symlink(TestFolder::BinaryFolder() / testLibrary, folder.Path() / "libStartup.so");
    }
    // The text is taken by value because wWinMain wants a writable, null-terminated buffer; data()
    // gives one for an empty string too.
    int RunEntry(std::u16string commandLine, int show = 10) {
        return wWinMain(nullptr, nullptr, commandLine.data(), show);
    }
    // An entry that was not written reads as "<unset>", which is how a test tells that Run was not
    // reached.
    static std::string Seen(const std::string& key) { return DebugDatabase::Instance().GetEntry(key, "<unset>"); }
    std::u16string CrashPath() const { return qelcore::utility::UTF8to16(folder / "qelcrashhandler.dll"); }

    TestFolder folder;
    RegistryFolder registry;
};

TEST_F(EditorStartupTest, RunGetsTheCommandLineAndItsResultIsTheExitCode) {
    UseStartupLibrary("libTestStartupRun.so");
    folder.Write("ahead.bin", "a");
    folder.Write("Fastwake-vosk.xml",
                 "<L><Application name=\"vosk\"><FileList><File fileRelativePath=\"ahead.bin\" isForeground=\"1\"/>"
                 "</FileList></Application></L>");
    // The launcher is shared by all starts in the process, and a start leaves it stopped. Only the
    // first start can therefore print the read-ahead lines, and this must be sampled before
    // RunEntry, after which the stop is always requested.
    const bool launcherFresh = !Fastwake::GetLauncher().IsStopRequested();

    testing::internal::CaptureStdout();
    const int exitCode = RunEntry(u"--open \"C:\\My Videos\\a b.mp4\"  x", 3);
    const std::string output = testing::internal::GetCapturedStdout();

    // With test.run.result unset the test library returns its own 42; the next test sets the entry
    // to "0" and gets 0.
    EXPECT_EQ(exitCode, 42);
    EXPECT_EQ(Seen("test.run.commandLine"), "--open \"C:\\My Videos\\a b.mp4\"  x");
    EXPECT_EQ(Seen("test.run.show"), "3");
    EXPECT_EQ(Seen("test.run.guardOk"), "yes");
    EXPECT_EQ(Seen("test.run.identity"), "Vantrelle Mirovel " + Startup::GetVersionText());
    EXPECT_EQ(Seen("test.run.crashValue"), "dword0");
    EXPECT_EQ(Seen("test.run.crashPath"), folder / "qelcrashhandler.dll");
    EXPECT_EQ(Seen("test.run.productName"), "QEL_PRODUCT_NAME");
    EXPECT_EQ(Seen("test.run.suppress"), "0");
    if (launcherFresh) {
        // The read-ahead ran before the identity was set and "Run" was called.
        const auto reading = output.find("Reading :" + (folder / "ahead.bin"));
        ASSERT_NE(reading, std::string::npos) << output;
        EXPECT_LT(reading, output.find("Run called"));
    }
    EXPECT_TRUE(Fastwake::GetLauncher().IsStopRequested());

    // Afterwards: the crash handler is gone, the library unloaded, the platform withdrawn.
    EXPECT_FALSE(RegistryFolder::HasCrashValue(CrashPath()));
    EXPECT_TRUE(Win::GetRuntimeExceptionModules().empty());
    EXPECT_FALSE(Win::IsLibraryLoaded(folder / "libStartup.so"));
    EXPECT_EQ(qelcore::config::ErrorManager::Get(), nullptr);
    EXPECT_EQ(Win::GetOleInitializeCount(), 0);
    EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS);
    EXPECT_EQ(Win::GetHeapCompatibilityMode(), 2u);
    EXPECT_TRUE(Win::GetRecordedMessageBoxes().empty());
}

TEST_F(EditorStartupTest, EmptyCommandLineArrivesAsEmptyText) {
    UseStartupLibrary("libTestStartupRun.so");
    DebugDatabase::Instance().SetEntry("test.run.result", "0");
    EXPECT_EQ(RunEntry(u""), 0);
    EXPECT_EQ(Seen("test.run.commandLine"), "");
    EXPECT_EQ(Startup::RunEditorStartup(nullptr, nullptr, nullptr, 1), 0);  // a null line too
    EXPECT_EQ(Seen("test.run.commandLine"), "");
}

// A missing library gives -1 and a library without Run gives -2. The first is reported on standard
// error alone, so that a start with no one at the screen is not held up by a box.
TEST_F(EditorStartupTest, MissingLibraryEndsWithMinusOneAndNoMessage) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunEntry(u"--headless"), -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("start-up library " + (folder / "libStartup.so") + " could not be loaded"), std::string::npos)
        << errors;
    EXPECT_TRUE(Win::GetRecordedMessageBoxes().empty());
    EXPECT_FALSE(RegistryFolder::HasCrashValue(CrashPath()));
    EXPECT_TRUE(Win::GetRuntimeExceptionModules().empty());
}

TEST_F(EditorStartupTest, LibraryWithoutRunEndsWithMinusTwoAndIsUnloaded) {
    UseStartupLibrary("libTestStartupNoRun.so");
    EXPECT_EQ(RunEntry(u""), -2);
    EXPECT_FALSE(Win::IsLibraryLoaded(folder / "libStartup.so"));
    EXPECT_FALSE(RegistryFolder::HasCrashValue(CrashPath()));
    EXPECT_TRUE(Win::GetRuntimeExceptionModules().empty());
}

TEST_F(EditorStartupTest, ProcessorWithoutSseShowsOneLocalisedBox) {
    UseStartupLibrary("libTestStartupRun.so");
    Win::SetProcessorFeatureOverride(PF_XMMI_INSTRUCTIONS_AVAILABLE, false);
    // A user dictionary translates the caption; the message keeps its default.
    folder.Write("common/Quendor/Vantrelle Mirovel/" + Startup::GetVersionText() + "/locale/" +
                     qelcore::utility::UTF16to8(Kasp::GetLanguageString()) + "/Dictionaries/zdictionary.dat",
                 "$$$/Frontend/FEAppStartupErrorTitle=Translated Startup Error\n");
    const std::string caption = "Translated Startup Error";
    EXPECT_EQ(RunEntry(u""), -1);
    const auto boxes = Win::GetRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_EQ(boxes[0].text,
              "Quendor Vantrelle Mirovel cannot run on this computer because the processor does not support the SSE "
              "instruction set.");
    EXPECT_EQ(boxes[0].type, MB_ICONERROR);
    EXPECT_EQ(Seen("test.run.called"), "<unset>");
    EXPECT_FALSE(Win::IsLibraryLoaded(folder / "libStartup.so"));
    EXPECT_FALSE(RegistryFolder::HasCrashValue(CrashPath()));
}

TEST_F(EditorStartupTest, SuppressSwitchCountsOnlyTheExactText) {
    UseStartupLibrary("libTestStartupRun.so");
    // Pairs of the stored text and the value Run should see. Case, a trailing space and "1" all
    // count as false.
    const std::pair<const char*, const char*> cases[] = {
        {"true", "1"}, {"TRUE", "0"}, {"True", "0"}, {"1", "0"}, {"true ", "0"}, {"", "0"}};
    for (const auto& [value, suppress] : cases) {
        DebugDatabase::Instance().SetEntry("SuppressCrashHandlerDialog", value);
        EXPECT_EQ(Startup::RunEditorStartup(nullptr, nullptr, nullptr, 1), 42);
        EXPECT_EQ(Seen("test.run.suppress"), suppress) << '"' << value << '"';
    }
    // A switch with no entry takes the caller's default, so both defaults are tried.
    EXPECT_FALSE(Startup::ReadDebugBool("NoSuchSwitch", false));
    EXPECT_TRUE(Startup::ReadDebugBool("NoSuchSwitch", true));
}

TEST_F(EditorStartupTest, FailingPlatformInitialisationTearsDownAndReturnsNegative) {
    UseStartupLibrary("libTestStartupRun.so");
    // The check runs as the last configuration step, so by the time it throws the error manager
    // and OLE are already set up and have to be withdrawn again.
    Startup::SetInitializationCheckForTesting([] { throw std::runtime_error("no platform"); });
    EXPECT_EQ(Startup::RunEditorStartup(nullptr, nullptr, nullptr, 1), Startup::kExitPlatformInitializationFailed);
    EXPECT_EQ(Seen("test.run.called"), "<unset>");
    EXPECT_FALSE(RegistryFolder::HasCrashValue(CrashPath()));
    EXPECT_TRUE(Win::GetRuntimeExceptionModules().empty());
    EXPECT_EQ(qelcore::config::ErrorManager::Get(), nullptr);
    EXPECT_EQ(Win::GetOleInitializeCount(), 0);
}

}  // namespace
