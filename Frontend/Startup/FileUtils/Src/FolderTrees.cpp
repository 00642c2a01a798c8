/*
 * Walks folders with Windows find searches to list names, count files and add up sizes. The
 * recursive functions add to a total passed by reference and never reset it, so the caller sets
 * the start value. Folders that can't be searched add nothing, and linked folders aren't entered.
 */
#include "FileUtils/FolderTrees.h"

#include <cstring>

#include "FileUtils/PathNames.h"
#include "FileUtils/Utf.h"
#include "FindHandle.h"

namespace FU {

// The pattern is a prefix: "C:/dir/" lists the folder's content, "C:/dir/ab" the names starting
// with "ab". Matching "." and ".." entries are kept.
std::vector<std::string> ListFolderEntries(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW((Utf8ToWide(pattern) + u"*").c_str(), &data));
    if (!find.IsValid()) return names;
    do {
        names.push_back(WideToUtf8(data.cFileName));
    } while (FindNextFileW(find.Get(), &data));
    return names;
}

bool CountFilesInTree(const std::string& folder, int& count) {
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(Utf8ToWide(folder + "/*").c_str(), &data));
    if (!find.IsValid()) return true;
    const std::u16string prefix = Utf8ToWide(ToBackslashes(folder + "/"));
    do {
        // A linked folder fails both tests: it is neither entered nor counted.
        if (IsWalkableFolder(data.dwFileAttributes)) {
            if (IsDotEntry(data.cFileName)) continue;
            if (!CountFilesInTree(WideToUtf8(prefix + data.cFileName), count)) return false;
        } else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ++count;
        }
    } while (FindNextFileW(find.Get(), &data));
    return true;
}

// This walk and the next use the ANSI calls, so their paths are not converted from UTF-8 as above.
void FolderTreeSize(const std::string& folder, std::uint64_t& total) {
    WIN32_FIND_DATAA data;
    const FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find.IsValid()) return;
    do {
        if (IsDotEntry(data.cFileName)) continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (IsWalkableFolder(data.dwFileAttributes)) FolderTreeSize(folder + "\\" + data.cFileName, total);
        } else {
            // Widened before the shift, as 32 bits couldn't hold the result: high 1 and low 5 give
            // 4294967301.
            total += (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) + data.nFileSizeLow;
        }
    } while (FindNextFileA(find.Get(), &data));
}

void SizeOfNamedSubfolders(const std::string& name, const std::string& folder, std::uint64_t& total) {
    WIN32_FIND_DATAA data;
    const FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find.IsValid()) return;
    do {
        if (!IsWalkableFolder(data.dwFileAttributes) || IsDotEntry(data.cFileName)) continue;
        const std::string path = folder + "\\" + data.cFileName;
        // A match is summed whole and not searched further, so a folder of the same name inside it
        // isn't counted twice. Case matters in the comparison.
        if (name == data.cFileName) FolderTreeSize(path, total);
        else SizeOfNamedSubfolders(name, path, total);
    } while (FindNextFileA(find.Get(), &data));
}

}  // namespace FU
