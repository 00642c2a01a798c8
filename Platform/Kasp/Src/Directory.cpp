/*
 * Creates, deletes and lists folders on disk. Paths are held as UTF-16 with a trailing slash and
 * turned into UTF-8 for each filesystem call. Both listing methods fill a Listing and let it walk
 * the tree, which applies the filter, the limit and the cancel function in one place. Filesystem
 * calls take error codes, so a folder that cannot be read gives fewer entries instead of an
 * exception.
 */
#include "Kasp/Directory.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "Kasp/PathUtils.h"
#include "qelcore/utility/UTF.h"

namespace Kasp {

namespace fs = std::filesystem;
using qelcore::utility::PlatformString;

namespace {

// Folds ASCII letters only; "É" and "é" stay different.
char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// '*' matches any run, '?' one unit; letter case is ignored.
bool WildcardMatch(const PlatformString& pattern, const PlatformString& name) {
    // star remembers the last '*' seen and resume the place in the name where its run currently
    // ends. On a mismatch the run grows by one unit and matching restarts after the star. For
    // "*.mov" against "a.mov.mov" the first ".mov" uses up the pattern too early, so the run grows
    // until it covers "a.mov" and the second ".mov" fits.
    std::size_t p = 0, n = 0, star = PlatformString::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != PlatformString::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // The name is used up and trailing stars are skipped, as they match an empty run. Anything
    // still left needs another unit, so "a?" does not match "a".
    return p == pattern.size();
}

bool Matches(const PlatformString& filter, const PlatformString& name) {
    if (filter.empty()) return true;
    // A filter that starts with a dot is taken as a name ending: ".mov" becomes "*.mov" and finds
    // "clip.MOV".
    if (filter.front() == u'.') return WildcardMatch(u"*" + filter, name);
    return WildcardMatch(filter, name);
}

// The settings and running count of one walk. The pointers borrow the calling method's arguments,
// so a Listing must not outlive that call. Subfolders are walked with the same object, which makes
// maxCount a limit for the whole tree.
struct Listing {
    const PlatformString* filter;  // null: every file
    bool recursive;
    std::uint32_t maxCount;
    const Directory::CancelFunction* cancel;
    std::vector<PlatformString>* files;
    std::vector<PlatformString>* folders;  // may be null
    std::uint32_t taken = 0;

    // A maxCount of 0 is full from the start and lists nothing.
    bool Full() const { return taken >= maxCount; }

    void List(const fs::path& folder) {
        std::vector<fs::directory_entry> entries;
        std::error_code ec;
        // All entries are read first because the iterator promises no order and they are sorted
        // below. If a step fails, those read so far are kept.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            // Asked before every entry. When a nested walk stops here, the loops above it ask
            // again before their next entry. An empty cancel function is not called.
            if (Full() || (*cancel && (*cancel)())) return;
            std::error_code typeError;
            // Follows links, so a link to a folder takes the folder branch. An entry whose type
            // cannot be read, such as a dangling link, is handled as a file.
            const bool isFolder = entry.is_directory(typeError);
            const PlatformString path = qelcore::utility::UTF8to16(entry.path().string());
            if (isFolder) {
                if (folders) {
                    folders->push_back(PathUtils::AddTrailingSlash(path));
                    ++taken;
                }
                // Links to folders are listed but not entered: they could loop.
                if (recursive && !entry.is_symlink(typeError)) List(entry.path());
                continue;
            }
            const PlatformString name = qelcore::utility::UTF8to16(entry.path().filename().string());
            // The filter applies to file names only; subfolders are entered whatever they are
            // called.
            if (filter && !Matches(*filter, name)) continue;
            files->push_back(path);
            ++taken;
        }
    }
};

}  // namespace

Directory::Directory(PlatformString path) : mPath(PathUtils::AddTrailingSlash(path)) {}

std::shared_ptr<Directory> Directory::ConstructDirectory(const PlatformString& path) {
    return std::make_shared<Directory>(path);
}

bool Directory::ExistsOnDisk() const { return PathUtils::IsDirectory(mPath); }

bool Directory::CreateOnDisk() const {
    std::error_code ec;
    fs::create_directories(fs::path(qelcore::utility::UTF16to8(mPath)), ec);
    // Judges by what is on disk, so a folder that already existed counts as success.
    return ExistsOnDisk();
}

int Directory::Delete() const {
    std::error_code ec;
    // With a trailing slash the status call would look through a link to its target. Without it, a
    // link to a folder is seen as a link and answers -1.
    const fs::path p(qelcore::utility::UTF16to8(PathUtils::RemoveTrailingSlash(mPath)));
    if (!fs::is_directory(fs::symlink_status(p, ec))) return -1;
    // Removes an empty folder only; one with contents stays and answers -2.
    return fs::remove(p, ec) ? 0 : -2;
}

void Directory::GetContainedFilePaths(std::vector<PlatformString>& files, const PlatformString& filter,
                                      bool recursive, std::uint32_t maxCount, const CancelFunction& cancel) const {
    // "*" is passed on as no filter, which spares matching each name.
    const PlatformString all = u"*";
    Listing listing{filter == all ? nullptr : &filter, recursive, maxCount, &cancel, &files, nullptr};
    listing.List(fs::path(qelcore::utility::UTF16to8(mPath)));
}

void Directory::GetContainedFileAndDirectoryPaths(std::vector<PlatformString>& files,
                                                  std::vector<PlatformString>& folders, bool recursive,
                                                  std::uint32_t maxCount, const CancelFunction& cancel) const {
    Listing listing{nullptr, recursive, maxCount, &cancel, &files, &folders};
    listing.List(fs::path(qelcore::utility::UTF16to8(mPath)));
}

}  // namespace Kasp
