#pragma once
// Last-write times in seconds since 1 January 1970. A system error other
// than a missing path raises boost::filesystem::filesystem_error.
#include <cstdint>
#include <string>

namespace FU {

// False (time unchanged) when nothing is at path.
bool GetLastWriteTime(const std::string& path, std::int64_t& time);
// Does nothing when nothing is at path.
void SetLastWriteTime(const std::string& path, std::int64_t time);

}  // namespace FU
