// Folder-tree copies with a progress callback next to "cp -r", and the size
// of a tree of 100,000 files next to "du -s --apparent-size", on the same
// trees. The trees are made once under the temporary folder and kept for
// later runs. CW_BENCH_COPY_MIB sets the size of the copied tree (1024 MiB
// by default).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FileUtils/CopyMove.h"
#include "FileUtils/FolderTrees.h"

// Handed to posix_spawnp so that the child programs inherit this process's environment, PATH
// included.
extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() { return fs::temp_directory_path() / "cw-bench-filetree"; }

// Text that does not start with a number reads as 0 and, like a negative value, falls back to
// 1024.
std::uint64_t CopyTreeMiB() {
    const char* value = std::getenv("CW_BENCH_COPY_MIB");
    const long mib = value ? std::atol(value) : 1024;
    return static_cast<std::uint64_t>(mib > 0 ? mib : 1024);
}

// Writes in blocks of at most 1 MiB. A size of 0 leaves an empty file, which is how the "complete"
// markers are made.
void WriteFile(const fs::path& path, std::uint64_t bytes, std::uint32_t seed) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::vector<std::uint32_t> block(1 << 18);  // 1 MiB of varied data, so nothing compresses or dedups
    for (std::uint64_t written = 0; written < bytes;) {
        // The seed carries on from word to word and block to block, so a file does not repeat its
        // first block, and the same seed gives the same bytes again.
        for (auto& word : block) word = seed = seed * 1664525u + 1013904223u;
        // The last block is cut to what remains: 2.5 MiB goes out as 1, 1 and 0.5 MiB.
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes - written, block.size() * 4));
        if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) break;
        written += n;
    }
    ::close(fd);
}

// Eight folders, each with four large files and 32 files of 1 MiB: the
// large ones take three quarters of the bytes.
const fs::path& CopySource() {
    // The static's initializer runs on the first call only; later calls in the process return the
    // same path.
    static const fs::path source = [] {
        const std::uint64_t total = CopyTreeMiB() << 20;
        const fs::path root = BenchFolder() / ("copy-" + std::to_string(total >> 20) + "MiB");
        // The marker is written last, so a tree whose making was interrupted lacks it and is
        // removed and made afresh. The size is part of the folder name, so another size gets its
        // own tree.
        if (fs::exists(root / "complete")) return root;
        fs::remove_all(root);
        const std::uint64_t perFolder = total / 8;
        // At 1024 MiB a folder holds 128 MiB: small files of 1 MiB and large ones of (128 - 32) /
        // 4 = 24 MiB. At 256 MiB they shrink to 256 KiB and 6 MiB, keeping the proportion; above
        // 1024 MiB the small files stay at 1 MiB and the large ones take the growth.
        const std::uint64_t small = std::min<std::uint64_t>(1 << 20, perFolder / 128);
        const std::uint64_t large = (perFolder - 32 * small) / 4;
        for (int f = 0; f < 8; ++f) {
            const fs::path folder = root / ("folder" + std::to_string(f)) / "clips";
            fs::create_directories(folder);
            for (int i = 0; i < 4; ++i) WriteFile(folder / ("large" + std::to_string(i) + ".mp4"), large, f * 100 + i);
            for (int i = 0; i < 32; ++i) WriteFile(folder / ("small" + std::to_string(i) + ".jpg"), small, f * 1000 + i);
        }
        WriteFile(root / "complete", 0, 0);
        return root;
    }();
    return source;
}

// 100 folders of 1,000 files of 1 to 4,000 bytes.
const fs::path& SizeTree() {
    static const fs::path root = [] {
        const fs::path r = BenchFolder() / "size-100000";
        if (fs::exists(r / "complete")) return r;
        fs::remove_all(r);
        std::string content(4000, 'x');
        for (int f = 0; f < 100; ++f) {
            const fs::path folder = r / ("f" + std::to_string(f));
            fs::create_directories(folder);
            for (int i = 0; i < 1000; ++i) {
                const int fd = ::open((folder / ("file" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                if (fd >= 0) {
                    // Sizes cycle with the file's overall number: number 3999 (f 3, i 999) gets
                    // 4000 bytes and number 4000 starts again at 1.
                    [[maybe_unused]] const auto n = ::write(fd, content.data(), 1 + (f * 1000 + i) % 4000);
                    ::close(fd);
                }
            }
        }
        WriteFile(r / "complete", 0, 0);
        return r;
    }();
    return root;
}

// Runs a program (no shell) with its output thrown away; its exit status.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // null added below ends the list.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected, so the program's error messages still show.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1, as does one that could not be
    // spawned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Shared by both copy benchmarks, so each clears it before every copy.
fs::path CopyDestination() { return BenchFolder() / "copy-destination"; }

void BM_CopyFolderWithProgress(benchmark::State& state) {
    // Fetched before the loop, so making the tree on a first run is not timed.
    const fs::path& source = CopySource();
    std::uint64_t reported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(CopyDestination());
        state.ResumeTiming();
        const bool ok = FU::CopyFolderWithProgress(source.string(), CopyDestination().string(),
                                                   [&](std::uint64_t done, std::uint64_t, std::u16string) {
                                                       reported += done;
                                                       return 1;
                                                   });
        if (!ok) state.SkipWithError("copy failed");
    }
    benchmark::DoNotOptimize(reported);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (CopyTreeMiB() << 20)));
}
BENCHMARK(BM_CopyFolderWithProgress)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CpR(benchmark::State& state) {
    const fs::path& source = CopySource();
    for (auto _ : state) {
        state.PauseTiming();
        // With the destination already there, cp -r would put the source inside it as a subfolder
        // instead of making the same tree; the removal is kept out of the time.
        fs::remove_all(CopyDestination());
        state.ResumeTiming();
        if (Run({"cp", "-r", source.string(), CopyDestination().string()}) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (CopyTreeMiB() << 20)));
}
// The copying happens in a child process, whose CPU time is not in this process's CPU column, so
// wall time is the figure to compare.
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_FolderTreeSize(benchmark::State& state) {
    const std::string root = SizeTree().string();
    std::uint64_t total = 0;
    for (auto _ : state) {
        // Cleared on each pass, so the counter below shows the size from a single call.
        total = 0;
        FU::FolderTreeSize(root, total);
        benchmark::DoNotOptimize(total);
    }
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_FolderTreeSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DuApparentSize(benchmark::State& state) {
    const std::string root = SizeTree().string();
    for (auto _ : state)
        if (Run({"du", "-s", "--apparent-size", root}) != 0) state.SkipWithError("du failed");
}
BENCHMARK(BM_DuApparentSize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // The error code overload does not throw, and a destination that was never made is no error.
    // The source trees stay for later runs.
    fs::remove_all(CopyDestination(), ec);
    return 0;
}
