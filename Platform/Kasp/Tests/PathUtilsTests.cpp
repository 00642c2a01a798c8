// The parts of a path and the path checks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Kasp/PathUtils.h"
#include "qelcore/utility/UTF.h"

namespace Kasp {
namespace {

// A path and the parts expected from it. In the table directory plus fullFile gives back path, and
// file plus extension gives fullFile; new rows should keep to that.
struct PathCase {
    const char16_t* path;
    const char16_t* directory;
    const char16_t* fullFile;
    const char16_t* file;
    const char16_t* extension;
};

// The last dot alone starts the extension, dots in folder names don't count, and a name whose sole
// dot comes first has no extension.
TEST(PathUtils, SplitsPathsIntoTheirParts) {
    const PathCase cases[] = {
        {u"/home/u/Docs/Custom.kys", u"/home/u/Docs/", u"Custom.kys", u"Custom", u".kys"},
        {u"/a/b.c/name.tar.gz", u"/a/b.c/", u"name.tar.gz", u"name.tar", u".gz"},
        {u"/a/b.c/noext", u"/a/b.c/", u"noext", u"noext", u""},
        {u"/a/.hidden", u"/a/", u".hidden", u".hidden", u""},
        {u"/a/folder/", u"/a/folder/", u"", u"", u""},
        {u"plain.xml", u"", u"plain.xml", u"plain", u".xml"},
        {u"", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(c.path));
        EXPECT_EQ(c.directory, PathUtils::GetFullDirectoryPart(c.path));
        // Holds whether or not the platform has drives.
        EXPECT_EQ(PathUtils::GetDrivePart(c.path) + PathUtils::GetDirectoryPart(c.path),
                  PathUtils::GetFullDirectoryPart(c.path));
        EXPECT_EQ(c.fullFile, PathUtils::GetFullFilePart(c.path));
        EXPECT_EQ(c.file, PathUtils::GetFilePart(c.path));
        EXPECT_EQ(c.extension, PathUtils::GetExtensionPart(c.path));
    }
    EXPECT_EQ(u"/a/", PathUtils::AddTrailingSlash(u"/a"));
    EXPECT_EQ(u"/a/", PathUtils::AddTrailingSlash(u"/a/"));
    EXPECT_EQ(u"/a", PathUtils::RemoveTrailingSlash(u"/a/"));
    // The root keeps its slash, as removing it would leave an empty path.
    EXPECT_EQ(u"/", PathUtils::RemoveTrailingSlash(u"/"));
    EXPECT_EQ(u"/", PathUtils::kPathSeparator);
}

TEST(PathUtils, ValidPathsAreBoundedAndWellFormed) {
    EXPECT_TRUE(PathUtils::IsValidPath(u"/a/b \u00E9/\U0001F3AC.kys"));
    EXPECT_FALSE(PathUtils::IsValidPath(u""));
    // The explicit length of 4 is needed, because the constructor would otherwise stop at the
    // embedded null.
    EXPECT_FALSE(PathUtils::IsValidPath(std::u16string(u"/a\0b", 4)));
    // A high surrogate with no partner is malformed UTF-16.
    EXPECT_FALSE(PathUtils::IsValidPath(std::u16string(u"/a") + char16_t(0xD800)));
    // One name may have 255 units but not 256, as this pair of checks shows.
    EXPECT_FALSE(PathUtils::IsValidPath(u"/" + std::u16string(256, u'x')));
    EXPECT_TRUE(PathUtils::IsValidPath(u"/" + std::u16string(255, u'x')));
    // No name is too long here, so the total length is what fails.
    EXPECT_FALSE(PathUtils::IsValidPath(std::u16string(4096, u'/')));
}

TEST(PathUtils, ReadOnlyMeansPresentAndNotChangeable) {
    // A missing path is not reported as read-only.
    EXPECT_FALSE(PathUtils::IsReadOnly(u"/no/such/path/anywhere"));
    const auto temp = qelcore::utility::UTF8to16(std::filesystem::temp_directory_path().string());
    EXPECT_FALSE(PathUtils::IsReadOnly(temp));
    // Permissions do not bind the super-user; only other users see the file as read-only.
    const std::string file = std::filesystem::temp_directory_path() / "kasp-readonly-test";
    std::ofstream(file) << "x";
    // Replaces the whole permission set, which clears the owner's write bit.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(::geteuid() != 0, PathUtils::IsReadOnly(qelcore::utility::UTF8to16(file)));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Kasp
