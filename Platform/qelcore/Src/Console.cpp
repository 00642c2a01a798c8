#include <unistd.h>

#include <climits>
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
    std::ofstream opened(utf8Path, std::ios::out | std::ios::app);
    if (!opened.is_open()) return false;
    std::lock_guard lock(mMutex);
    mStream = std::move(opened);
    mPath = utility::UTF8to16(utf8Path);
    return true;
}

void ConsoleLogFile::CloseLogFile() {
    std::lock_guard lock(mMutex);
    if (mStream.is_open()) mStream.close();
    mPath.clear();
}

bool ConsoleLogFile::IsOpen() const {
    std::lock_guard lock(mMutex);
    return mStream.is_open();
}

bool ConsoleLogFile::GetLogFilePath(utility::PlatformString& path, bool) const {
    std::lock_guard lock(mMutex);
    if (!mStream.is_open()) return false;
    path = mPath;
    return true;
}

void ConsoleLogFile::WriteToLog(const std::string& text, bool flush) {
    std::lock_guard lock(mMutex);
    if (!mStream.is_open()) return;
    mStream << text;
    if (flush) mStream.flush();
}

}  // namespace qelcore::console

namespace qelcore::filesupport {

Dir Dir::AppDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string folder = ec ? std::string(".") : exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return Dir(utility::UTF8to16(folder));
}

}  // namespace qelcore::filesupport
