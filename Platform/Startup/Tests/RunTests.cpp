/*
 * Loads the start-up library from beside the test binary and calls its exported run function with
 * UTF-16 command lines, judging each run by its exit code and by what it printed or wrote. The
 * fixture moves the configuration folder and registers plain workspaces before the library is
 * loaded, and takes all of it back after the library is closed. Output is captured around single
 * runs, and environment variables, standard input and test flags are process-wide state, so the
 * order of steps inside a test matters.
 */
#include <dlfcn.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>

#include "CoachMarks/GEWorkflowTable.h"
#include "Plov/Plov.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "Startup/Run.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/utility/UTF.h"

namespace {

// The start-up library as the editor loads it, from beside this binary. The
// workspace plug-ins are not part of this test: plain workspaces stand in,
// and the handler modules their layout names are missing (reported).
class StartupLibrary : public testing::Test {
protected:
    void SetUp() override {
        // The user's layout and preferences go to a folder of the test's own.
        mConfig = std::filesystem::temp_directory_path() / ("startup-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(mConfig);
        // Copied into an optional so that TearDown can tell a variable that was unset from one
        // that had a value; the pointer from getenv may not outlive the setenv below.
        if (const char* saved = std::getenv("XDG_CONFIG_HOME")) mSavedConfig = saved;
        setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
        for (const auto* id : {&WSP::kBriskRoomID, &WSP::kMasterRoomID, &WSP::kCraftRoomID, &WSP::kTilecastRoomID,
                               &WSP::kSnapfindRoomID, &WSP::kStarterRoomID})
            WM::Testing::SetWorkspaceCreator(*id, [id](Tuvex::Commander* commander) {
                // The lambda copies the pointer, not the loop variable, and the pointer leads to
                // an ID with static storage, so the creator can still be called long after this
                // loop has ended.
                return std::make_shared<WSP::Workspace>(commander, *id);
            });
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libStartup.so";
        // RTLD_NOW resolves every function at load time, so a missing symbol fails here with a
        // dlerror text and not in the middle of a test. RTLD_LOCAL keeps the library's symbols
        // from serving libraries loaded later.
        mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A failed assertion here skips the test's body, but TearDown still runs, which is why it
        // checks the handle.
        ASSERT_NE(mHandle, nullptr) << dlerror();
        mRun = reinterpret_cast<Startup::RunFunction>(dlsym(mHandle, Startup::kRunExportName));
        ASSERT_NE(mRun, nullptr);
        // The name and version given here are the ones OptionsAndCaller expects back in the output
        // of --version.
        Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
    }
    void TearDown() override {
        if (mHandle) dlclose(mHandle);
        WM::Testing::ResetWorkspaceCreators();
        // An unset variable has to be unset again: setting it to an empty string would leave the
        // process in another state than it started in.
        if (mSavedConfig) setenv("XDG_CONFIG_HOME", mSavedConfig->c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(mConfig, ignored);
    }
    // The command line is taken by value, so the pointer handed to the library stays valid for the
    // whole call. The guard has the right value by default; a test passes another one to play a
    // wrong caller.
    int Run(std::u16string commandLine, std::uint32_t guard = Startup::kStartupGuardValue) {
        return mRun(&commandLine, 10, guard);
    }

    std::filesystem::path mConfig;
    std::optional<std::string> mSavedConfig;
    // As a member it is constructed before SetUp and destroyed after TearDown, so it is in place
    // while the library is loaded, run and closed.
    qelcore::testing::ContractRecorder mMissingModules;
    void* mHandle = nullptr;
    Startup::RunFunction mRun = nullptr;
};

TEST_F(StartupLibrary, OptionsAndCaller) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(u"--version"), Startup::kRunExitOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vantrelle Mirovel 11.0 (build 0)\n");

    EXPECT_EQ(Run(u"--headless"), Startup::kRunExitOk);
    EXPECT_EQ(Run(u""), Startup::kRunExitOk);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(u"--headless --frobnicate"), Startup::kRunExitUsage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--frobnicate"), std::string::npos);
    testing::internal::CaptureStderr();
    // The same option succeeded above with the right guard, so the exit code here can only come
    // from the guard.
    EXPECT_EQ(Run(u"--version", 0x1234), Startup::kRunExitWrongCaller);
    // Calls the function pointer directly because Run has no way to pass a null command line. The
    // guard is right here, so it is the null that is refused.
    EXPECT_EQ(mRun(nullptr, 10, Startup::kStartupGuardValue), Startup::kRunExitWrongCaller);
    // Ends the capture and drops the text. Only one capture of a stream may be open at a time, so
    // it must not be left running.
    testing::internal::GetCapturedStderr();
}

// The run registers the guided edits before the overlay can be opened: the
// overlay's manager then makes them by class id.
TEST_F(StartupLibrary, TheRunRegistersTheGuidedEdits) {
    // The run has to come first: it does the registering that the lookups below read back.
    EXPECT_EQ(Run(u"--headless"), Startup::kRunExitOk);
    using qelcore::classref::ClassFactory;
    for (const auto& entry : GE::GetGEWorkflowTable())
        EXPECT_EQ(ClassFactory::GetClassName(*entry.classID), entry.className) << entry.className;
    EXPECT_EQ(ClassFactory::GetClassName(GE::kGEAddMediaClassID), "GEAddMedia");
    EXPECT_EQ(ClassFactory::GetClassName(GE::kGEWorkflowListPanelClassID), "WorkflowListPanel");
}

// The desktop snapshot is a PNG of the whole screen (1920x1080 unless set).
TEST_F(StartupLibrary, SnapshotWritesTheDesktopAsPng) {
    const auto dir = std::filesystem::temp_directory_path() / ("startup-snapshot-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "desktop.png";
    EXPECT_EQ(Run(u"--headless --snapshot \"" + qelcore::utility::UTF8to16(file.string()) + u"\""), Startup::kRunExitOk);
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each of width and height. A shorter file makes the read fail and the assertion below
    // stop the test.
    std::string header(24, '\0');
    in.read(header.data(), 24);
    ASSERT_TRUE(in.good());
    // The signature's first byte is not a letter, so the three letters start at index 1.
    EXPECT_EQ(header.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first. The casts to unsigned char keep bytes above
    // 127 from turning negative: 00 00 07 80 gives 7 * 256 + 128 = 1920.
    auto be32 = [&](int at) {
        return (unsigned(static_cast<unsigned char>(header[at])) << 24) | (unsigned(static_cast<unsigned char>(header[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(header[at + 2])) << 8) | unsigned(static_cast<unsigned char>(header[at + 3]));
    };
    EXPECT_GT(be32(16), 0u);  // width
    EXPECT_GT(be32(20), 0u);  // height

    testing::internal::CaptureStderr();
    // The folder "missing" is not created, so the file cannot be opened, and the system's own text
    // for that must reach standard error.
    EXPECT_EQ(Run(u"--snapshot " + qelcore::utility::UTF8to16((dir / "missing" / "x.png").string())),
              Startup::kRunExitSnapshotFailed);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No such file or directory"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// The display, sound and codec libraries come with the first window on a
// desktop, sound or media file: a headless run with a snapshot never loads
// them. Checked in a fresh process (other tests here load the desktop
// backend).
TEST_F(StartupLibrary, AHeadlessRunLoadsNoDisplaySoundOrCodecLibraries) {
    const std::string savedStyle = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style starts the binary afresh for the child and runs this test there from
    // SetUp on; a plain fork would inherit whatever libraries earlier tests had loaded. The child
    // has its own process id and so its own configuration folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto file = mConfig / "desktop.png";
    // The child lists each library name found in its memory map once and prints the list between
    // the colon and the full stop. The pattern wants the full stop right after the colon, so
    // "loaded: libSDL2." does not match. The child leaves through std::exit, without TearDown, and
    // so removes its folder itself.
    EXPECT_EXIT(
        {
            const int result = Run(u"--headless --snapshot \"" + qelcore::utility::UTF8to16(file.string()) + u"\"");
            std::ifstream maps("/proc/self/maps");
            std::string loaded;
            for (std::string line; std::getline(maps, line);)
                for (const char* name :
                     {"libSDL2", "libasound", "libpulse", "libavformat", "libavcodec", "libswscale", "libsndfile"})
                    if (line.find(name) != std::string::npos && loaded.find(name) == std::string::npos)
                        loaded += std::string(" ") + name;
            std::fprintf(stderr, "run %d, loaded:%s.\n", result, loaded.c_str());
            std::error_code ignored;
            std::filesystem::remove_all(mConfig, ignored);  // this process's own folder
            std::exit(result == Startup::kRunExitOk && loaded.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "run 0, loaded:\\.");
    // The flag belongs to the whole process, so later death tests would otherwise run in this
    // style too.
    GTEST_FLAG_SET(death_test_style, savedStyle);
}

TEST_F(StartupLibrary, OptionMessages) {
    struct Case {
        std::u16string commandLine;
        int result;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    };
    // The two odd paths hold half a surrogate pair each, a low half before ".png" and a high half
    // at the very end. Neither can be turned into UTF-8, so the option is refused as a usage
    // error.
    const Case cases[] = {
        {u"--help", Startup::kRunExitOk, "--snapshot FILE", ""},
        {u"--headless --snapshot", Startup::kRunExitUsage, "", "--snapshot needs a file name"},
        {u"--snapshot \"\"", Startup::kRunExitUsage, "", "--snapshot needs a file name"},
        {u"--snapshot /tmp/a\xDCFF.png", Startup::kRunExitUsage, "", "not valid UTF-8"},
        {u"--snapshot /tmp/a\xD800", Startup::kRunExitUsage, "", "not valid UTF-8"},
        {u"--frobnicate", Startup::kRunExitUsage, "", "unknown option '--frobnicate'"},
        {u"--headless --demo --new", Startup::kRunExitUsage, "", "give one of them"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(c.commandLine), c.result) << qelcore::utility::UTF16to8(c.commandLine);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
}

TEST_F(StartupLibrary, WithoutADisplayItRunsHeadlessAndSaysSoOnce) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(u""), Startup::kRunExitOk);
    const auto displayLines = [](const std::string& text) {
        int lines = 0;
        // After a hit the search goes on from the next line end, so a line counts once however
        // often it has the word. The search is case-sensitive: DISPLAY in the message is no hit.
        // Without a further line end the position becomes npos and the next search ends the loop.
        for (std::size_t at = 0; (at = text.find("display", at)) != std::string::npos; at = text.find('\n', at)) ++lines;
        return lines;
    };
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Startup: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(displayLines(err), 1) << err;

    // Asked for headless, it says nothing about displays.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(u"--headless"), Startup::kRunExitOk);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(displayLines(err), 0) << err;
}

// Headless, the console takes its lines from standard input and prints its
// output when the input ends.
TEST_F(StartupLibrary, TheConsoleRunsTheLinesOfStandardInput) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string input = "con.echo\ncon.help\nnope\n";
    // The few bytes fit in the pipe's buffer, so the write returns although nothing reads yet.
    // Closing the write end afterwards is what gives the run an end of input.
    ASSERT_EQ(::write(fds[1], input.data(), input.size()), ssize_t(input.size()));
    ::close(fds[1]);
    const int savedStdin = ::dup(0);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    // A stream that has met the end of its input stays at the end until it is cleared, even when
    // descriptor 0 leads elsewhere by then. The same is done after the run for whoever reads next.
    std::cin.clear();
    testing::internal::CaptureStdout();
    const int result = Run(u"--headless --console");
    const std::string output = testing::internal::GetCapturedStdout();
    ::dup2(savedStdin, 0);
    ::close(savedStdin);
    std::cin.clear();
    EXPECT_EQ(result, Startup::kRunExitOk);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the echo state.
    EXPECT_EQ(output.rfind("Echo is currently on!\nDocs at ", 0), 0u) << output;
    EXPECT_NE(output.find("\ncon.echo <on | off> - Turns on or off echo of QEL_TRACE statements."), std::string::npos);
    EXPECT_NE(output.find("\ncon.help - Lists all installed commands.\n"), std::string::npos);
    EXPECT_NE(output.find("Command nope unknown!. Try 'con.help'.\n"), std::string::npos);
}

}  // namespace
