/*
 * Runs a program to its end as a child process and reads its cost from the kernel, then offers
 * what a comparison of two such runs needs. The child gets a filtered copy of this process's
 * environment plus the given home, and null devices for its three standard streams.
 * RunWholeProcess blocks until the child is reaped, so files the child itself wrote can be
 * compared afterwards with SameFileBytes.
 */
#include "WholeProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

extern char** environ;

namespace StartupBench {

namespace {

// What the runs must not inherit from the shell that started the bench: a
// home or XDG folder of its own, a view scale, a screen size or a trace would
// change what the editor shows and does.
bool Inherited(std::string_view variable) {
    // Prefixes ending in an equals sign match one variable exactly; XDG_ and CW_ match whole
    // families.
    for (const std::string_view prefix : {"HOME=", "XDG_", "CW_", "DISPLAY=", "WAYLAND_DISPLAY="})
        if (variable.starts_with(prefix)) return false;
    return true;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

ProcessFigures RunWholeProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& home) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (Inherited(*variable)) environment.emplace_back(*variable);
    environment.push_back("HOME=" + home);
    std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
    // Pointers are taken only once the list is complete, since growing the vector could move the
    // strings they point into.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProcessFigures figures;
    // The figures still hold their defaults here, so ran is false.
    if (spawned != 0) return figures;
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child, where getrusage would lump together all children reaped
    // so far.
    if (wait4(child, &status, 0, &usage) != child) return figures;
    figures.ran = true;
    figures.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    figures.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    figures.systemSeconds = Seconds(usage.ru_stime);
    // Linux reports the peak in KiB, so 51200 becomes 50 MiB.
    figures.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return figures;
}

bool SameFileBytes(const std::string& a, const std::string& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    if (!first || !second) return false;
    // Passing both ends makes a length difference count, so a file that is merely the start of the
    // other is unequal.
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

std::string BinaryFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

}  // namespace StartupBench
