/*
 * Runs a piece of work in a forked copy of the process and brings back the text it returns, so
 * that whatever the work changes in memory vanishes with the copy. Files outlive a process, so
 * those under the kept folder are read into memory before the fork and put back once the copy has
 * ended. The text travels through a pipe, which the parent drains before it waits for the copy and
 * judges its exit status.
 */
#include "GuidedEditExplorer/SavedState.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <vector>
#include <cstdio>
#include <thread>

namespace GEW::Explorer {

namespace {

namespace fs = std::filesystem;

// Threads a library starts for a moment (the font stack's set-up) end by
// themselves: the copy waits this long for them.
constexpr auto kThreadPatience = std::chrono::seconds(2);
// A copy running longer than this (real time) has hung.
constexpr unsigned kCopyPatienceSeconds = 300;

// A write may take only part of the text, so the loop goes on from what is done: if 4096 of 10000
// bytes went, the next call offers the remaining 5904. An interrupted call is repeated; any other
// error gives false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The files of a folder, their bytes kept, to put back as they were.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::string& folder) : mFolder(folder) {
        if (folder.empty()) return;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec)) mFiles.emplace(it->path().string(), Read(it->path()));
    }
    // Compares byte for byte, so an unchanged file is not rewritten. New files are gathered first
    // and removed after the walk, which keeps the folder from changing under the iterator.
    void Restore() const {
        if (mFolder.empty()) return;
        std::error_code ec;
        std::vector<fs::path> extra;
        for (auto it = fs::recursive_directory_iterator(mFolder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const auto found = mFiles.find(it->path().string());
            if (it->is_regular_file(ec) && found == mFiles.end()) extra.push_back(it->path());
            else if (found != mFiles.end() && Read(it->path()) != found->second) Write(it->path(), found->second);
        }
        for (const fs::path& path : extra) fs::remove(path, ec);
        // Files the work deleted come back last; Write recreates their parent folders if those
        // went too.
        for (const auto& [path, bytes] : mFiles)
            if (!fs::exists(path, ec)) Write(path, bytes);
    }

private:
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string mFolder;
    std::map<std::string, std::string> mFiles;
};

}  // namespace

// Each entry of this folder is one thread, apart from the dot entries. If it cannot be opened the
// count is 0, which RunInCopy refuses just as it refuses more than one.
int ThreadCount() {
    int count = 0;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        ::closedir(tasks);
    }
    return count;
}

CopyRun RunInCopy(const std::function<std::string()>& work, const std::string& keptFolder) {
    CopyRun run;
    const FolderSnapshot files(keptFolder);
    const auto until = std::chrono::steady_clock::now() + kThreadPatience;
    // fork copies only the calling thread: a lock held by another thread would stay locked in the
    // copy for good. Hence the wait, and the refusal below when it was not enough.
    while (ThreadCount() > 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (const int threads = ThreadCount(); threads != 1) {
        run.error = "the process runs " + std::to_string(threads) + " threads: it cannot be copied";
        return run;
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        run.error = "no pipe to a copy";
        return run;
    }
    // What either side has buffered is written once, not twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        run.error = "the process could not be copied";
        return run;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // A copy that hangs is ended, and said so.
        ::alarm(kCopyPatienceSeconds);
        // The text is sent only after the work has returned, so a copy that dies during the work
        // delivers nothing.
        const std::string output = work();
        const bool written = WriteAll(pipeEnds[1], output);
        ::close(pipeEnds[1]);
        // Nothing is torn down: the copy's state is thrown away whole.
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // Reading must come before waiting: a pipe holds a limited amount, and a copy with a longer
    // text would block in its write while the parent waited for its exit. The read reports the end
    // only when no write end is open, so the parent has closed its own first.
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // User and system time of this one copy: 1 s and 0 s with 500000 and 250000 microseconds give
    // 1.75.
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Done after the wait, when the copy can no longer write, and however the copy ended.
    files.Restore();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.ran = true;
    } else if (WIFSIGNALED(status)) {
        run.error = WTERMSIG(status) == SIGALRM ? "the copy did not finish (it hung)"
                                                : "the copy ended on signal " + std::to_string(WTERMSIG(status));
    } else {
        run.error = "the copy ended with status " + std::to_string(WEXITSTATUS(status));
    }
    return run;
}

}  // namespace GEW::Explorer
