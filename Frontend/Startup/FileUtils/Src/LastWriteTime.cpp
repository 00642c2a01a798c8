/*
 * Reads and sets a path's last write time as a time_t count held in 64 bits; a missing path leaves
 * the output untouched on reading and is skipped on setting.
 */
#include "FileUtils/LastWriteTime.h"

#include <boost/filesystem/operations.hpp>

namespace FU {

bool GetLastWriteTime(const std::string& path, std::int64_t& time) {
    const boost::filesystem::path p(path);
    const auto type = boost::filesystem::status(p).type();
    if (type == boost::filesystem::status_error || type == boost::filesystem::file_not_found) return false;
    // This overload throws if the time can't be read.
    time = static_cast<std::int64_t>(boost::filesystem::last_write_time(p));
    return true;
}

void SetLastWriteTime(const std::string& path, std::int64_t time) {
    const boost::filesystem::path p(path);
    if (boost::filesystem::exists(boost::filesystem::status(p)))
        boost::filesystem::last_write_time(p, static_cast<std::time_t>(time));
}

}  // namespace FU
