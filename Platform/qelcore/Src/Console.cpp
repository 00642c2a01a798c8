/*
 * Appends text to a log file that can be opened, replaced and closed at run time, and finds the
 * folder of the running program. One mutex guards the file and its path, so they change together.
 * Text that can't be written is dropped without a report.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <filesystem>

#include "qelcore/console/ConsoleLogFile.h"
#include "qelcore/filesupport/Dir.h"
#include "qelcore/utility/UTF.h"

namespace qelcore::console {

ConsoleLogFile& ConsoleLogFile::GetInstance() {
    static auto* log = new ConsoleLogFile();
    return *log;
}

bool ConsoleLogFile::OpenLogFile(const std::string& utf8Path) {
    // Opened before the lock is taken and stored only on success: a failed open leaves the current
    // log in use.
    filesupport::OwnFile opened = filesupport::OwnFile::Open(utf8Path, O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (!opened.IsOpen()) return false;
    std::lock_guard lock(mMutex);
    mFile = std::move(opened);
    mPath = utility::UTF8to16(utf8Path);
    return true;
}

void ConsoleLogFile::CloseLogFile() {
    std::lock_guard lock(mMutex);
    mFile.Close();
    mPath.clear();
}

bool ConsoleLogFile::IsOpen() const {
    std::lock_guard lock(mMutex);
    return mFile.IsOpen();
}

bool ConsoleLogFile::GetLogFilePath(utility::PlatformString& path, bool) const {
    std::lock_guard lock(mMutex);
    if (!mFile.IsOpen()) return false;
    path = mPath;
    return true;
}

void ConsoleLogFile::WriteToLog(const std::string& text, bool) {
    std::lock_guard lock(mMutex);
    // write may take only part of the text, so each round continues after the bytes already
    // written. An interrupted call is repeated; any other failure gives up the rest.
    for (std::size_t written = 0; mFile.IsOpen() && written < text.size();) {
        const ssize_t n = ::write(mFile.Fd(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += std::size_t(n);
    }
}

}  // namespace qelcore::console

namespace qelcore::filesupport {

Dir Dir::AppDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // "/opt/app/tool" gives "/opt/app/"; an unreadable link gives "./", the current folder.
    std::string folder = ec ? std::string(".") : exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return Dir(utility::UTF8to16(folder));
}

}  // namespace qelcore::filesupport
