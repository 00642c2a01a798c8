// The editor executable as a person starts it from a terminal.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string errors;
    std::string output;
};

Result RunEditor(const std::vector<std::string>& arguments) {
    const std::string program = (TestFolder::BinaryFolder() / "Cutwright").string();
    // Standard output goes to a file, so neither stream waits on the other.
    std::FILE* output = std::tmpfile();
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
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Result result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.errors.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::rewind(output);
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;) result.output.append(buffer, n);
    std::fclose(output);
    return result;
}

TEST(Executable, VersionAndHelpPrintOnlyTheirText) {
    const Result version = RunEditor({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.errors;
    EXPECT_EQ(version.errors, "");
    EXPECT_TRUE(version.output.starts_with("Vantrelle Mirovel ")) << version.output;
    EXPECT_EQ(std::count(version.output.begin(), version.output.end(), '\n'), 1) << version.output;

    const Result help = RunEditor({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.errors;
    EXPECT_EQ(help.errors, "");
    EXPECT_TRUE(help.output.starts_with("Options:\n")) << help.output;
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
    const auto folder = std::filesystem::temp_directory_path() / ("cw-exe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string badName = (folder / "shot\xff.png").string();
    const Result result = RunEditor({"--headless", "--snapshot", badName});
    EXPECT_EQ(result.exitCode, 2) << result.errors;
    EXPECT_NE(result.errors.find("not valid UTF-8"), std::string::npos) << result.errors;
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // nothing written under another name

    const Result good = RunEditor({"--headless", "--snapshot", (folder / "shot\xc3\xa9.png").string()});
    EXPECT_EQ(good.exitCode, 0) << good.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "shot\xc3\xa9.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
