#pragma once
// Runs tests of the current test binary in a child process, outside any
// sharding, and collects what it printed and how it ended.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace TestMainTests {

struct ChildRun {
    int exitCode = -1;  // -1: killed by a signal or not started
    std::string output;
};

inline ChildRun RunOwnTests(const std::string& filter) {
    std::array<char, 4096> self{};
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_OUTPUT '" +
                                std::string(self.data(), static_cast<std::size_t>(n)) +
                                "' --gtest_also_run_disabled_tests '--gtest_filter=" + filter + "' 2>&1";
    ChildRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace TestMainTests
