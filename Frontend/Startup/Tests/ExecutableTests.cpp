// The editor executable as a person starts it from a terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EditorStartup.h"
#include "Kasp/Language.h"
#include "TestFolder.h"
#include "qelcore/utility/UTF.h"

namespace {

// The outcome of one finished run. An exitCode of -1 means that the program could not be started
// or was ended by a signal.
struct Result {
    int exitCode = -1;
    std::string errors;
    std::string output;
};

// This process's environment with the given NAME=value entries in place of its own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& given) {
    std::vector<std::string> merged = given;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its "=", so a given "HOME=/x" replaces HOME but leaves a variable such as
        // HOMEDRIVE alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(given.begin(), given.end(), [&](const std::string& g) { return g.starts_with(name); }))
            merged.push_back(entry);
    }
    return merged;
}

// The pointers borrow from the strings, which must outlive them and stay unchanged. execve needs
// the closing null to find the end of the list.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const auto& s : strings) out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// limitSeconds: a run that takes longer is ended (SIGALRM) rather than
// waited on, for runs that a fault would hang.
Result RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}, unsigned limitSeconds = 0) {
    // The argument and environment lists are built before the fork, so the child has nothing to
    // allocate. After a fork in a process with several threads, an allocation could wait on a lock
    // that no thread is left to release.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> env = EnvironmentWith(environment);
    const std::vector<char*> argv = Pointers(words), envp = Pointers(env);
    // Standard output goes to a file, so neither stream waits on the other.
    std::FILE* output = std::tmpfile();
    // A run that cannot be set up returns the default Result, whose -1 fails any check for a real
    // exit code.
    if (!output) return {};
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::fclose(output);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::dup2(::fileno(output), STDOUT_FILENO);
        ::close(pipeFds[0]);
        if (limitSeconds) ::alarm(limitSeconds);  // kept across execve
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Result result;
    char buffer[4096];
    // Reads until the last write end of the pipe is closed, which is why the parent closes its own
    // copy first. Reading comes before waitpid because a child that fills the pipe blocks until
    // someone empties it, and would then never end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.errors.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A run ended by the alarm has no exit status and gives -1; a program that execve could not
    // start gives 127.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The child's standard output shares its file position with this stream, so the position
    // stands after the child's last byte and must go back to the start.
    std::rewind(output);
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;) result.output.append(buffer, n);
    std::fclose(output);
    return result;
}

Result RunEditor(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                 unsigned limitSeconds = 0) {
    return RunProgram((TestFolder::BinaryFolder() / "Cutwright").string(), arguments, environment, limitSeconds);
}

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// occurs twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A file that cannot be opened reads as empty text, so a comparison with expected content fails
// instead of throwing.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The files a start reads from the user's folders. Each replaced by a named
// pipe (planted, say, by another user of a shared home): the start runs to
// its end, says each once and leaves it. Each damaged: it is set aside whole,
// said on standard error and, for the preferences and the registry, in a box;
// the next start finds nothing more to say.
TEST(Executable, HostileFilesInTheUsersFoldersNeitherHangTheStartNorGoUnsaid) {
    const TestFolder folder("exe-hostile");
    // Every folder the editor could take from the user is redirected, so the test neither reads
    // nor damages the files of the person running it.
    const std::vector<std::string> environment = {
        "HOME=" + folder / "home", "XDG_CONFIG_HOME=" + folder / "config", "XDG_DATA_HOME=" + folder / "data",
        "XDG_STATE_HOME=" + folder / "state", "XDG_CACHE_HOME=" + folder / "cache"};
    // A clean first start creates the preferences and the layout that the later steps replace. The
    // 300 seconds end a start that hangs, which then shows as exit code -1.
    const Result first = RunEditor({"--headless"}, environment, 300);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const std::string config = folder / "config/Cutwright";
    const std::string preferences = config + "/Preferences.xml", layout = config + "/Layouts/Editing.layout18",
                      registry = config + "/registry-HKCU.txt",
                      dictionary = folder / ("data/common/Quendor/Vantrelle Mirovel/" + Startup::GetVersionText() +
                                             "/locale/" + qelcore::utility::UTF16to8(Kasp::GetLanguageString()) +
                                             "/Dictionaries/zdictionary.dat");
    ASSERT_TRUE(std::filesystem::exists(preferences) && std::filesystem::exists(layout));
    // Kept so that the layout can be put back byte for byte after its pipe is removed.
    const std::string savedLayout = FileText(layout);

    const std::vector<std::string> files = {preferences, layout, registry, dictionary};
    for (const std::string& file : files) {
        // The first start need not have made every one of these files. A missing parent folder is
        // created, and removing a file that is not there is no error.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::remove(file);
        // Opening a named pipe for reading normally waits until a writer comes, and none ever does
        // here. A start that opened one plainly would hang until the alarm.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
    }
    const std::string shot = folder / "shot.png";
    const Result piped = RunEditor({"--headless", "--snapshot", shot}, environment, 300);
    EXPECT_EQ(piped.exitCode, 0) << piped.errors;
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const std::string& file : files) {
        // Exactly one message per file: none would leave the skipped file unsaid, and two would
        // mean that it was tried again.
        EXPECT_EQ(Occurrences(piped.errors, "Skipped \"" + file + "\": not a regular file"), 1u) << file << "\n"
                                                                                                 << piped.errors;
        EXPECT_TRUE(std::filesystem::is_fifo(file)) << file;
    }
    EXPECT_EQ(piped.errors.find("Contract failed"), std::string::npos) << piped.errors;

    // The pipes have to go before the files are written, because opening a pipe for writing would
    // wait for a reader. The dictionary is not written again and stays missing.
    for (const std::string& file : files) std::filesystem::remove(file);
    // The document breaks off inside a tag, as after an interrupted write, so it cannot be parsed.
    const std::string cut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SerializedData format=\"1\">\n  <Value key";
    std::ofstream(preferences, std::ios::binary) << cut;
    // The layout itself is undamaged; it is set aside only because the preferences beside it are
    // lost.
    std::ofstream(layout, std::ios::binary) << savedLayout;
    // One "k" followed by 600 times "\k" makes a key path 601 levels deep under a valid header
    // line, so it is the depth that gets the file refused.
    std::string deep = "# registry v1\nkey\tk";
    for (int i = 0; i < 600; ++i) deep += "\\k";
    std::ofstream(registry, std::ios::binary) << deep << "\n";
    const Result damaged = RunEditor({"--headless"}, environment, 300);
    EXPECT_EQ(damaged.exitCode, 0) << damaged.errors;
    // The layout the lost preferences vouched for goes aside too: the next
    // save would write over it.
    for (const std::string& file : {preferences, layout, registry}) {
        EXPECT_EQ(Occurrences(damaged.errors, "\"" + file + "\" could not be used ("), 1u) << file << "\n"
                                                                                        << damaged.errors;
        EXPECT_NE(damaged.errors.find("set aside as \"" + file + ".bad\""), std::string::npos) << damaged.errors;
    }
    // The files set aside must hold the exact bytes that were found, so that nothing the user had
    // is lost.
    EXPECT_EQ(FileText(preferences + ".bad"), cut);
    EXPECT_EQ(FileText(layout + ".bad"), savedLayout);
    EXPECT_EQ(FileText(registry + ".bad"), deep + "\n");
    EXPECT_EQ(Occurrences(damaged.errors, "[message box] File Set Aside: Your preferences file \"" + preferences), 1u)
        << damaged.errors;
    EXPECT_EQ(Occurrences(damaged.errors, "[message box] File Set Aside: Your registry file \"" + registry), 1u)
        << damaged.errors;

    // The damaged files have been moved away, so this start must be silent. A "could not be used"
    // here would mean that the previous run left a damaged file in place or wrote one.
    const Result next = RunEditor({"--headless"}, environment, 300);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors.find("could not be used"), std::string::npos) << next.errors;
    EXPECT_EQ(next.errors.find("[message box]"), std::string::npos) << next.errors;
    // A second file set aside would take this numbered name, so its absence shows that the
    // preferences were not set aside again.
    EXPECT_FALSE(std::filesystem::exists(preferences + ".bad-2"));
}

// The executable links only the C and C++ run-times and loads its start-up
// code by name: alone in a folder it still starts, and says what it misses.
TEST(Executable, WithoutItsStartupCodeItSaysWhatItMisses) {
    const TestFolder folder("alone");
    std::filesystem::copy_file(TestFolder::BinaryFolder() / "Cutwright", folder.Path() / "Cutwright");
    // Even --version needs the start-up library, so nothing reaches standard output and the
    // message names the missing file.
    const Result alone = RunProgram(folder / "Cutwright", {"--version"});
    // Only the low eight bits of an exit code reach the parent, so a code of -1 would be seen as
    // 255.
    EXPECT_EQ(alone.exitCode, 255) << alone.errors;
    EXPECT_NE(alone.errors.find("libEditorStartup.so"), std::string::npos) << alone.errors;
    EXPECT_EQ(alone.output, "");
}

TEST(Executable, VersionAndHelpPrintOnlyTheirText) {
    const Result version = RunEditor({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.errors;
    // Empty standard error and a single line of output keep the version usable in scripts; a stray
    // message on either stream fails here.
    EXPECT_EQ(version.errors, "");
    EXPECT_TRUE(version.output.starts_with("Vantrelle Mirovel ")) << version.output;
    EXPECT_EQ(std::count(version.output.begin(), version.output.end(), '\n'), 1) << version.output;

    const Result help = RunEditor({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.errors;
    EXPECT_EQ(help.errors, "");
    EXPECT_TRUE(help.output.starts_with("Options:\n")) << help.output;
    // The help must come without the read-ahead having announced any files.
    EXPECT_EQ(help.output.find("Reading :"), std::string::npos) << help.output;
}

// Starting without a project is the usual start, not a fault of anyone's.
TEST(Executable, APlainStartReportsNoFault) {
    const Result plain = RunEditor({"--headless"});
    EXPECT_EQ(plain.exitCode, 0) << plain.errors;
    EXPECT_EQ(plain.errors.find("Contract failed"), std::string::npos) << plain.errors;
    EXPECT_EQ(plain.errors.find("contract violation"), std::string::npos) << plain.errors;
}

TEST(Executable, ASnapshotNameThatIsNotUtf8IsRefusedNotRenamed) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("cw-exe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The byte 0xFF occurs in no valid UTF-8 text, yet it is allowed in a file name on this
    // platform, so the argument reaches the editor as it stands.
    const std::string badName = (folder / "shot\xff.png").string();
    const Result result = RunEditor({"--headless", "--snapshot", badName});
    EXPECT_EQ(result.exitCode, 2) << result.errors;
    EXPECT_NE(result.errors.find("not valid UTF-8"), std::string::npos) << result.errors;
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // nothing written under another name

    // The bytes C3 A9 are the UTF-8 form of U+00E9. This shows that the refusal concerns invalid
    // text and not every name outside ASCII.
    const Result good = RunEditor({"--headless", "--snapshot", (folder / "shot\xc3\xa9.png").string()});
    EXPECT_EQ(good.exitCode, 0) << good.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "shot\xc3\xa9.png"));
    std::filesystem::remove_all(folder);
}

// An editor left running on its console: it reads standard input until it is
// closed, with the environment given on top of this one.
struct RunningEditor {
    // Holds the child from a successful fork until Finish, Kill or the destructor has waited for
    // it; -1 means there is no child to wait for.
    pid_t pid = -1;
    int input = -1;  // the editor's standard input

    RunningEditor(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
        const std::string program = (TestFolder::BinaryFolder() / "Cutwright").string();
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const std::vector<std::string> env = EnvironmentWith(environment);
        const std::vector<char*> argv = Pointers(words), envp = Pointers(env);
        int fds[2];
        // Close-on-exec keeps this pipe out of editors started later. If one of them inherited the
        // write end, closing it here would not end this editor's input. The copies that dup2 makes
        // in the child do not carry the flag, so they survive execve. On failure pid stays -1,
        // which the tests check.
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[0], STDIN_FILENO);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[0]);
        ::close(quiet);
        // The write end is held open for as long as the editor should run, since the end of its
        // input is what closes it.
        input = fds[1];
    }
    // Also covers a test that an assertion leaves early: no editor outlives it. After Finish or
    // Kill pid is -1, so an id that the system may have given to another process is not signalled.
    ~RunningEditor() {
        if (input >= 0) ::close(input);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    RunningEditor(const RunningEditor&) = delete;
    RunningEditor& operator=(const RunningEditor&) = delete;

    // Closes its input and waits for the end; the exit code, or -1.
    int Finish() {
        ::close(input);
        // Marks the descriptor as closed, so the destructor does not close a number that may since
        // have been reused.
        input = -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        // True only if the signal is what ended the editor. One that had already exited by itself
        // would report a normal exit, and the test would no longer be about a killed demo.
        const bool killed = ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
        pid = -1;
        return killed;
    }
};

// Finds the footage folders by the start of their names. The error code makes a folder that cannot
// be opened give an empty list instead of an exception, which suits polling.
std::vector<std::filesystem::path> DemoFolders(const std::filesystem::path& temp) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec))
        if (entry.path().filename().string().starts_with("cutwright-demo-")) found.push_back(entry.path());
    return found;
}

// Polls until the condition holds, for at most a minute.
template <typename Condition>
bool PollUntil(const Condition& condition) {
    // The steady clock is not moved by changes to the system time, so the minute is a real one.
    // The condition is tested before the deadline, hence at least once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A demo killed as it runs cannot remove its footage folder; the next start
// does, and leaves the folder of a demo still running beside it.
TEST(Executable, TheFootageOfAKilledDemoGoesAtTheNextStart) {
    const TestFolder folder("exe-killed");
    const std::filesystem::path temp = folder.Path() / "tmp";
    std::filesystem::create_directories(temp);
    // All three editors share these folders: the next start must be able to see the footage and
    // the records of the demos before it.
    const std::vector<std::string> environment = {"TMPDIR=" + temp.string(), "XDG_STATE_HOME=" + folder / "state",
                                                  "XDG_CONFIG_HOME=" + folder / "config"};
    const std::vector<std::string> demo = {"--headless", "--demo", "--console"};

    // Declared after the folder, so that on an early return both editors are ended before the
    // folder they use goes.
    RunningEditor killed(demo, environment);
    ASSERT_GT(killed.pid, 0);
    ASSERT_TRUE(PollUntil([&] { return DemoFolders(temp).size() == 1; })) << "the demo made no footage folder";
    // Taken while there is only one folder. Once the second demo has made its own, the names alone
    // would not tell which belongs to which.
    const std::filesystem::path killedFootage = DemoFolders(temp).front();
    RunningEditor running(demo, environment);
    ASSERT_GT(running.pid, 0);
    ASSERT_TRUE(PollUntil([&] { return DemoFolders(temp).size() == 2; })) << "the second demo made no footage folder";
    ASSERT_TRUE(killed.Kill());
    // SIGKILL cannot be caught, so the editor had no chance to clean up. If the folder were
    // already gone, the check on the next start would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(killedFootage)) << "nothing should have run in the killed editor";

    const Result next = RunEditor({"--headless"}, environment);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_FALSE(std::filesystem::exists(killedFootage)) << "the next start left the killed demo's footage";
    const auto left = DemoFolders(temp);
    ASSERT_EQ(left.size(), 1u) << "only the running demo's footage should be left";
    // One folder left is not enough: it must be the running demo's, not the killed one's.
    EXPECT_NE(left.front(), killedFootage);

    // Closing the input ends the console normally, so this demo does remove its own footage,
    // unlike the killed one.
    EXPECT_EQ(running.Finish(), 0);
    EXPECT_TRUE(DemoFolders(temp).empty()) << "the demo did not remove its own footage";
    // No record may stay behind for either demo. is_empty throws if the folder itself is missing,
    // so the folder must still be there.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "state" / "Cutwright" / "Leftovers"));
}

}  // namespace
