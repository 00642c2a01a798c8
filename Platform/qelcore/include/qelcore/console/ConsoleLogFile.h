#pragma once
// The platform's console log: a file that console output is copied into.
#include <mutex>
#include <string>

#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/utility/PlatformString.h"

namespace qelcore::console {

class ConsoleLogFile {
public:
    static ConsoleLogFile& GetInstance();

    // Opens (appending) the log at a UTF-8 path; false when it cannot be
    // opened, or is no regular file (a named pipe is not waited on), and the
    // log open before (if any) stays open. A log open before is closed only
    // once the new one is open.
    bool OpenLogFile(const std::string& utf8Path);
    void CloseLogFile();
    bool IsOpen() const;
    // The open log's path; false when no log is open (the out value is kept).
    bool GetLogFilePath(utility::PlatformString& path, bool /*create*/) const;
    // Appends UTF-8 text to the open log (nothing without one). Every text
    // goes to the file at once; flush is kept for callers that ask for it.
    void WriteToLog(const std::string& text, bool flush = true);

private:
    ConsoleLogFile() = default;
    mutable std::mutex mMutex;
    filesupport::OwnFile mFile;
    utility::PlatformString mPath;
};

}  // namespace qelcore::console
