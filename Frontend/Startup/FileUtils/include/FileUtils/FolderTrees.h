#pragma once
// Listing, counting and sizing folder trees. The walks never follow a
// symbolic link into a folder, so a link loop cannot trap them; totals are
// added to, never reset.
#include <cstdint>
#include <string>
#include <vector>

namespace FU {

// The names the system reports for pattern + "*" ("." and ".." included):
// a folder path ending in "/" lists the folder; a longer prefix lists the
// names that begin with it. Empty when nothing matches.
std::vector<std::string> ListFolderEntries(const std::string& pattern);
// Adds the number of files in the tree; false only when a sub-walk fails.
bool CountFilesInTree(const std::string& folder, int& count);
// ANSI paths (the bytes Linux stores, "\" or "/" separators): adds the bytes
// of every file in the tree.
void FolderTreeSize(const std::string& folder, std::uint64_t& total);
// Adds FolderTreeSize of every folder called name (exactly) at any depth; a
// match is summed whole and not searched further.
void SizeOfNamedSubfolders(const std::string& name, const std::string& folder, std::uint64_t& total);

}  // namespace FU
