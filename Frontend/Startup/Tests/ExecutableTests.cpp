// The editor executable as a person starts it from a terminal.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string errors;
};

Result RunEditor(const std::vector<std::string>& arguments) {
    const std::string program = (TestFolder::BinaryFolder() / "Cutwright").string();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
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
    return result;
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
