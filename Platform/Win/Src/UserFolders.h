#pragma once
// The user's folders as the XDG base-directory rules give them. Private to
// the library: callers use SHGetSpecialFolderPathW.
#include <string>

namespace Win::detail {

// $HOME when set and not empty, else the home folder the password database
// holds for the user; empty when neither is known. Never the shared
// temporary folder, where any local user could plant files.
std::string HomeFolder();

// The folder an XDG variable names when it holds an absolute path (relative
// values are ignored, as the base-directory rules say), else belowHome under
// the home folder; empty when the home folder is unknown.
std::string XdgFolder(const char* variable, const char* belowHome);

}  // namespace Win::detail
