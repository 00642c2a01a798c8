#pragma once
// A program run as a whole process, as a user's start is: its CPU time
// (user and system, every thread) and its peak memory, from the kernel's
// accounting of the reaped child.
#include <string>
#include <vector>

namespace StartupBench {

struct ProcessFigures {
    bool ran = false;      // started and reaped
    int exitStatus = -1;   // its exit code; -1 when it did not exit normally
    double cpuSeconds = 0;     // user and system
    double systemSeconds = 0;  // of which in the kernel (mapping, faults, files)
    double peakMiB = 0;
};

// Runs program with arguments; its environment is this process's without
// HOME and the XDG folders, with HOME set to home. Its output streams go to
// /dev/null.
ProcessFigures RunWholeProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& home);

// Every byte of the two files, or false when either cannot be read.
bool SameFileBytes(const std::string& a, const std::string& b);

// The folder of this executable, where the editor and its floors are built.
std::string BinaryFolder();

}  // namespace StartupBench
