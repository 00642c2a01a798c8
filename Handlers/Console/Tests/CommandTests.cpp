// The console's own commands: echo, the log file and help.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ConsoleTestSupport.h"
#include "PromptBay/ConsoleTraceHandler.h"
#include "Win/ShellFolders.h"
#include "qelcore/console/Console.h"
#include "qelcore/console/ConsoleLogFile.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/testing/DebugTraceRecorder.h"

namespace PromptBay::testing {
namespace {

using ConsoleCommands = ConsoleFixture;

// The rows share one console and must stay in order, since each starts from the echo state the row
// before it left. The third row answers "off" only because the second switched it off.
TEST_F(ConsoleCommands, EchoSwitchesTheTraceHandler) {
    struct Case {
        const char* line;
        const char* answer;
        bool echoAfter;
    };
    // The argument is compared as a whole and without regard to case: "oFf" is accepted, while
    // "onx" and "on on" are refused and leave the state as it was.
    const Case cases[] = {
        {"con.echo", "Echo is currently on!", true},
        {"con.echo off", "Echo is now off!", false},
        {"con.echo", "Echo is currently off!", false},
        {"con.echo ON", "Echo is now on!", true},
        {"con.echo oFf", "Echo is now off!", false},
        {"con.echo On ", "Echo is now on!", true},  // the line's trailing blank goes first
        {"con.echo xyz", "Echo - invalid argument: xyz!", true},
        {"con.echo onx", "Echo - invalid argument: onx!", true},
        {"con.echo on on", "Echo - invalid argument: on on!", true},
    };
    for (const Case& c : cases) {
        Run(c.line);
        EXPECT_EQ(Output(), std::string(c.answer) + "\r\n") << c.line;
        EXPECT_EQ(ConsoleView::IsEchoOn(), c.echoAfter) << c.line;
        // The echo flag and the installed handler have to agree after every line, or the console
        // would report one state and act on the other.
        EXPECT_EQ(qelcore::debug::IsTraceHandlerInstalled(&ConsoleTraceHandler::Get()), c.echoAfter) << c.line;
        Panel().ClearOutput();
    }
}

TEST_F(ConsoleCommands, TracesReachThePanelOnlyWhileEchoIsOn) {
    // The recorder receives traces whatever the echo state, which makes it the control for this
    // test.
    auto& sink = qelcore::testing::GetDebugTraceRecorder();
    sink.Clear();
    QEL_TRACE("seen\n");
    EXPECT_EQ(Output(), "seen\n");
    Run("con.echo off");
    // Delivers the answer to "con.echo off" before the clear; if it were still queued, it would
    // land afterwards and spoil the check for empty output.
    Pump();
    Panel().ClearOutput();
    QEL_TRACE("unseen\n");
    EXPECT_EQ(Output(), "");
    // Finding "unseen" in the recorder shows that the trace was really sent, so the empty panel is
    // due to echo being off.
    const auto sunk = sink.Snapshot();
    EXPECT_NE(std::find(sunk.begin(), sunk.end(), "seen\n"), sunk.end());
    EXPECT_NE(std::find(sunk.begin(), sunk.end(), "unseen\n"), sunk.end());
}

TEST_F(ConsoleCommands, TheLogTakesWhatTheOutputAreaShows) {
    // A path that names an existing folder has no file name to open, so the command asks for one
    // and no log is opened.
    Run("con.openlog " + Folder().string());
    EXPECT_EQ(Output(), "Please specify a file name.\r\n");
    EXPECT_FALSE(qelcore::console::ConsoleLogFile::GetInstance().IsOpen());

    const auto log = Folder() / "console.log";
    Run("con.openlog " + log.string());
    // A search, not a comparison, because the output area still holds the answer to the first
    // con.openlog.
    EXPECT_NE(Output().find("Log opened.\r\n"), std::string::npos);
    Run("con.echo");
    // Text reaches the log when it is appended to the output area, so the queue is pumped while
    // the log is still open. The echo after con.closelog is pumped too, and must not add a second
    // line to the file.
    Pump();
    Run("con.closelog");
    Pump();
    Run("con.echo");
    Pump();
    // "Log closed." comes after the log was closed.
    EXPECT_EQ(ReadFile(log), "Log opened.\r\nEcho is currently on!\r\n");
    EXPECT_FALSE(qelcore::console::ConsoleLogFile::GetInstance().IsOpen());
}

// A log aimed at one of the editor's own files is refused (appending to the
// preferences left them unreadable, and the next start kept them aside), and
// so is a named pipe, at once (opening one for writing waited for a reader).
TEST_F(ConsoleCommands, ALogIsNeverTheEditorsOwnFileNorANamedPipe) {
    const auto config = Folder() / "config";
    const auto preferences = config / "Cutwright" / "Preferences.xml";
    std::filesystem::create_directories(preferences.parent_path());
    { std::ofstream(preferences) << "<SerializedData format=\"1\"/>"; }
    // Points the application data folder into the test's own folder, so that config/Cutwright
    // counts as the editor's and no real preferences are touched.
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, config.u16string());
    const auto pipe = Folder() / "pipe.log";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    // Three ways into the editor's folder: a file that exists, one in a Layouts folder that was
    // never made, and a path with a "." step, which a plain text comparison with the first would
    // miss.
    const std::string refused[] = {preferences.string(), (config / "Cutwright" / "Layouts" / "x.log").string(),
                                   (config / "Cutwright" / "." / "Preferences.xml").string()};
    for (const std::string& path : refused) {
        Panel().ClearOutput();
        Run("con.openlog " + path);
        EXPECT_EQ(Output(), "Log failed to open: " + path + " is among the editor's own files.\r\n") << path;
    }
    Panel().ClearOutput();
    Run("con.openlog " + pipe.string());
    // The pipe lies outside the editor's folder, so it gets the general failure message and not
    // the one about the editor's files.
    EXPECT_EQ(Output(), "Log failed to open. Likely a bad path or file already in use.\r\n");
    EXPECT_FALSE(qelcore::console::ConsoleLogFile::GetInstance().IsOpen());
    // A folder of a like name is not the editor's.
    const auto beside = config / "Cutwright2" / "x.log";
    // "Cutwright2" begins with "Cutwright", so a check on the bare text prefix would wrongly
    // refuse this path. The folder is made first so that nothing else can stop the log from
    // opening.
    std::filesystem::create_directories(beside.parent_path());
    Panel().ClearOutput();
    Run("con.openlog " + beside.string());
    EXPECT_NE(Output().find("Log opened."), std::string::npos) << Output();
    Run("con.closelog");
    Pump();
    // The fixture's tear-down does not undo the override, so it is reset here; otherwise later
    // tests in this process would keep it.
    Win::ResetSpecialFolderOverrides();
    // The unchanged bytes show that no refused attempt wrote even its "Log opened." line.
    EXPECT_EQ(ReadFile(preferences), "<SerializedData format=\"1\"/>");
}

TEST_F(ConsoleCommands, ALogThatCannotOpenKeepsThePreviousOne) {
    const auto first = Folder() / "first.log";
    Run("con.openlog " + first.string());
    Pump();
    const auto locked = Folder() / "locked";
    std::filesystem::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    const bool root = ::geteuid() == 0;  // root writes anywhere
    // One folder exists but is made read-only by the mode 0500, the other does not exist, so both
    // opens fail in the file system.
    const std::string bad[] = {(locked / "x.log").string(), (Folder() / "missing" / "x.log").string()};
    for (const auto& path : bad) {
        // For root the mode does not block writing, so this open would succeed and replace the
        // first log.
        if (root && path.find("locked") != std::string::npos) continue;
        Panel().ClearOutput();
        Run("con.openlog " + path);
        EXPECT_EQ(Output(), "Log failed to open. Likely a bad path or file already in use.\r\n") << path;
    }
    EXPECT_TRUE(qelcore::console::ConsoleLogFile::GetInstance().IsOpen());
    // An open flag alone would not tell which file is in use; this answer turning up in first.log
    // does.
    Run("con.echo");
    Pump();
    EXPECT_NE(ReadFile(first).find("Echo is currently on!"), std::string::npos);
    ::chmod(locked.c_str(), 0700);
}

TEST_F(ConsoleCommands, HelpListsTheConsolesCommandsWithTheOthers) {
    // The factory returns an empty pointer because help needs only the registered name and text,
    // not a command object. The registry is reached through static calls and is shared, so the
    // entry is removed straight after the run.
    qelcore::console::CommandRegistry::RegisterCommand(u"app.other", u"app.other - Another command.",
                                                       [](const auto&, const auto&) { return std::unique_ptr<qelcore::console::Command>(); });
    Run("con.help");
    qelcore::console::CommandRegistry::UnregisterCommand(u"app.other");
    // The list is in name order, which puts app.other ahead of the con. commands.
    EXPECT_EQ(Output(),
              std::string("Docs at ") + kConsoleDocsAddress +
                  "\r\n\r\n"
                  "app.other - Another command.\r\n"
                  "con.clear - Clears the console output area.\r\n"
                  "con.closelog - Closes the log file.\r\n"
                  "con.echo <on | off> - Turns on or off echo of QEL_TRACE statements. Omitting arguments will "
                  "return current state of echo\r\n"
                  "con.help - Lists all installed commands.\r\n"
                  "con.openlog <path> - Opens a log file to echo console output.\r\n"
                  "con.run - <path> Runs a batch file of commands.\r\n");
}

TEST_F(ConsoleCommands, ClearEmptiesTheOutputArea) {
    Run("con.echo");
    // Puts the answer into the output area first, so that con.clear has something to remove. The
    // command prints no answer of its own, and the line count goes back to 0 along with the text.
    Pump();
    Run("con.clear");
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(Panel().GetOutputLineCount(), 0);
}

}  // namespace
}  // namespace PromptBay::testing
