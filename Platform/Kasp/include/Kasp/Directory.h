#pragma once
// A folder on disk: listing, creation and removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Kasp {

class Directory {
public:
    // Called before each entry is taken; returning true stops the listing.
    using CancelFunction = std::function<bool()>;
    static constexpr std::uint32_t kNoLimit = 0xFFFFFFFFu;

    explicit Directory(qelcore::utility::PlatformString path);
    static std::shared_ptr<Directory> ConstructDirectory(const qelcore::utility::PlatformString& path);

    // The folder's path, ending with a separator.
    const qelcore::utility::PlatformString& GetPath() const { return mPath; }
    bool ExistsOnDisk() const;
    // Creates the folder and missing parents; true when it is a folder afterwards.
    bool CreateOnDisk() const;
    static bool CreateOnDisk(const qelcore::utility::PlatformString& path) { return Directory(path).CreateOnDisk(); }
    // Removes the folder if it is empty: 0, or a negative value on failure.
    int Delete() const;
    static int Delete(const qelcore::utility::PlatformString& path) { return Directory(path).Delete(); }

    // Appends the full paths of the files whose names match the filter, in
    // name order per folder, at most maxCount of them. The filter is empty or
    // "*" for all files, ".kys" or "*.kys" for an extension, or a pattern with
    // '*' and '?'; letter case is ignored. A recursive listing does not follow
    // links to folders. Folders that cannot be read are skipped.
    void GetContainedFilePaths(std::vector<qelcore::utility::PlatformString>& files,
                               const qelcore::utility::PlatformString& filter, bool recursive,
                               std::uint32_t maxCount = kNoLimit, const CancelFunction& cancel = {}) const;
    // Files and folders (folders end with a separator), both in name order.
    void GetContainedFileAndDirectoryPaths(std::vector<qelcore::utility::PlatformString>& files,
                                           std::vector<qelcore::utility::PlatformString>& folders, bool recursive,
                                           std::uint32_t maxCount = kNoLimit,
                                           const CancelFunction& cancel = {}) const;

private:
    qelcore::utility::PlatformString mPath;
};

}  // namespace Kasp
