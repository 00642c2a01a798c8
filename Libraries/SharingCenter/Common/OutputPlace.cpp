#include "OutputPlace.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Texts.h"
#include "qelcore/utility/ReplaceInString.h"
#include "qelcore/utility/UTF.h"

namespace SharingCenter {

namespace {

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

PlatformString Reason(const char* text, const PlatformString& name = {}) {
    return qelcore::utility::ReplaceInString(Localize(text), {name});
}

// What a refused creation of a file in the folder says of it.
PlatformString ReasonOfError(int error) {
    switch (error) {
        case ENOENT: return Reason(Texts::kFolderNoNewFileReason);
        case ENOTDIR: return Reason(Texts::kFolderIsFileReason);
        case EACCES:
        case EPERM: return Reason(Texts::kFolderNoPermissionReason);
        case EROFS: return Reason(Texts::kFolderReadOnlyDiskReason);
        case ENOSPC:
        case EDQUOT: return Reason(Texts::kFolderDiskFullReason);
        default: return UTF8to16(std::generic_category().message(error));
    }
}

}  // namespace

std::optional<PlatformString> WhyFolderCannotTakeFile(const PlatformString& folder) {
    const std::string path = UTF16to8(folder);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return Reason(Texts::kFolderMissingReason);
    if (status.type() != fs::file_type::directory) {
        if (error) return ReasonOfError(error.value());
        return Reason(Texts::kFolderIsFileReason);
    }
    // A file system with blocks of which none is left is full (a virtual one,
    // as /proc, has no blocks at all).
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return Reason(Texts::kFolderReadOnlyDiskReason);
        if (disk.f_blocks > 0 && disk.f_bavail == 0) return Reason(Texts::kFolderDiskFullReason);
    }
    // Only making a file there tells whether one can be made (a folder of
    // the kernel's, an access list, a full table of files): an empty hidden
    // one, gone at once.
    std::string probe = (fs::path(path) / ".cutwright-save-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return ReasonOfError(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

OutputPlace PlaceOutput(const PlatformString& folder, const PlatformString& fileName) {
    OutputPlace place{folder, fileName, {}, std::nullopt};
    // A name may lead into folders below the chosen one ("Holidays/Day 1"),
    // not out of it nor to a folder itself.
    const fs::path name(UTF16to8(fileName));
    bool named = !fileName.empty() && fileName.find(u'\0') == PlatformString::npos &&
                 fileName.find(u'\\') == PlatformString::npos && name.is_relative() && name.has_filename();
    for (const fs::path& part : name)
        if (part == "." || part == ".." || part.empty()) named = false;
    if (!named) {
        place.problem = fileName.empty() ? Reason(Texts::kNoFileNameReason) : Reason(Texts::kNotAFileNameReason, fileName);
        return place;
    }
    if (name.has_parent_path()) place.folder = UTF8to16((fs::path(UTF16to8(folder)) / name.parent_path()).string());
    place.fullPath = UTF8to16((fs::path(UTF16to8(place.folder)) / name.filename()).string());
    if (const std::optional<PlatformString> why = WhyFolderCannotTakeFile(place.folder)) {
        place.problem = why;
        return place;
    }
    const std::string full = UTF16to8(place.fullPath);
    const PlatformString leaf = UTF8to16(name.filename().string());
    std::error_code error;
    if (fs::is_directory(full, error)) place.problem = Reason(Texts::kFileIsFolderReason, leaf);
    else if (fs::exists(full, error) && ::access(full.c_str(), W_OK) != 0)
        place.problem = Reason(Texts::kFileReadOnlyReason, leaf);
    return place;
}

PlatformString FolderCannotTakeFileText(const PlatformString& folder, const PlatformString& why) {
    return qelcore::utility::ReplaceInString(Localize(Texts::kFolderUnusable), {folder, why});
}

}  // namespace SharingCenter
