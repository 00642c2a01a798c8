#pragma once
// The platform's console log: a file that console output is copied into.
#include <fstream>
#include <mutex>
#include <string>

#include "qelcore/utility/PlatformString.h"

namespace qelcore::console {

class ConsoleLogFile {
public:
    static ConsoleLogFile& GetInstance();

    // Opens (appending) the log at a UTF-8 path; false when it cannot be opened.
    bool OpenLogFile(const std::string& utf8Path);
    void CloseLogFile();
    bool IsOpen() const;
    // The open log's path; false when no log is open (the out value is kept).
    bool GetLogFilePath(utility::PlatformString& path, bool /*create*/) const;
    void WriteToLog(const std::string& text);

private:
    ConsoleLogFile() = default;
    mutable std::mutex mMutex;
    std::ofstream mStream;
    utility::PlatformString mPath;
};

}  // namespace qelcore::console
