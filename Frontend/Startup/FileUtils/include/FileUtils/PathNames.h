#pragma once
// Path texts of the file utilities: UTF-8 with "/" as the separator. A path
// beginning with "//server/share" is a network path; "X:" at its start names
// a drive.
#include <string>

namespace FU {

std::string ToForwardSlashes(const std::string& path);
std::string ToBackslashes(const std::string& path);
// The text before the last "/" (with that "/" when withSlash); empty when
// the path holds no "/".
std::string ParentFolder(const std::string& path, bool withSlash);
// The text after the last "/"; the whole path when it holds no "/".
std::string FileNamePart(const std::string& path);
// "C:/" for "C:/Videos/a.mp4", "//server/share/" for a network path,
// "/media/" for "/media/clips", empty for a relative path.
std::string PathRoot(const std::string& path);

}  // namespace FU
