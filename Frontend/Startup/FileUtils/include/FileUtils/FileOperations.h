#pragma once
// Single operations on files and folders. Paths are UTF-8 with "/" as the
// separator; failures are results (false), never messages.
#include <string>
#include <vector>

namespace FU {

// Creates every folder on the way to the last component of path ("a/b/"
// creates a and a/b; "a/b/clip.mp4" creates a and a/b); true when the last
// folder so reached exists. A path without "/" creates nothing: false.
bool CreateParentFolders(const std::string& path);
// True for a folder, also an unreadable one; false for a file or nothing.
bool FolderExists(const std::string& path);
// A file or folder (or something the system will not tell about) is there.
bool PathExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Only an empty folder is removed.
bool RemoveEmptyFolder(const std::string& path);
// Into the user's trash, a folder with its contents.
bool MoveToRecycleBin(const std::string& path);
// The UTF-16 path followed by two zero units.
std::vector<char16_t> MakeDoubleNulPath(const std::string& path);

}  // namespace FU
