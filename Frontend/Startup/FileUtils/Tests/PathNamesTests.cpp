/*
 * Checks how paths are split and how drives and volumes are described, mostly through tables of
 * inputs and expected results. The path tests are pure text work. The volume tests replace the
 * system's drives with a fixed table for the length of one test, so results do not depend on the
 * machine.
 */
#include <gtest/gtest.h>

#include "FileUtils/PathNames.h"
#include "FileUtils/Volumes.h"
#include "Win/Process.h"
#include "Win/Volumes.h"

namespace {

TEST(PathNames, ParentFolderAndFilePart) {
    struct Case {
        std::string path, parent, parentWithSlash, file;
    };
    // The split is at the last slash. "/x" has an empty parent unless the slash is kept, and
    // "C:/a/" ends in a slash, so its file part is empty.
    const Case cases[] = {
        {"C:/a/b.txt", "C:/a", "C:/a/", "b.txt"},
        {"b.txt", "", "", "b.txt"},
        {"/x", "", "/", "x"},
        {"C:/a/", "C:/a", "C:/a/", ""},
        {"//server/share/v.mp4", "//server/share", "//server/share/", "v.mp4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FU::ParentFolder(c.path, false), c.parent) << c.path;
        EXPECT_EQ(FU::ParentFolder(c.path, true), c.parentWithSlash) << c.path;
        EXPECT_EQ(FU::FileNamePart(c.path), c.file) << c.path;
    }
}

TEST(PathNames, RootAndSeparators) {
    // A root ends in a slash even when the input does not: "C:" gives "C:/". A network root takes
    // in server and share, a path with one leading slash gives its first folder, and a relative
    // path has no root.
    const std::pair<std::string, std::string> roots[] = {
        {"C:/Videos/a.mp4", "C:/"}, {"C:", "C:/"},
        {"//server/share/dir/a.mp4", "//server/share/"}, {"//server/share", "//server/share/"},
        {"//server", "//server/"}, {"/media/clips", "/media/"}, {"a/b", ""}, {"abc", ""},
    };
    for (const auto& [path, root] : roots) EXPECT_EQ(FU::PathRoot(path), root) << path;
    EXPECT_EQ(FU::ToForwardSlashes("C:\\a\\b/c"), "C:/a/b/c");
    EXPECT_EQ(FU::ToBackslashes("C:/a/b\\c"), "C:\\a\\b\\c");
}

class VolumeTest : public testing::Test {
protected:
    void SetUp() override {
        // The drives differ so that each case has one: E: has no medium, Z: is mapped to a share,
        // and Q: is left out to stand for an unknown drive.
        Win::SetVolumeTable({
            {u"C:\\", DRIVE_FIXED, u"System", 1234},
            {u"E:\\", DRIVE_CDROM, u"", 0, /*mediumPresent=*/false},
            {u"R:\\", DRIVE_RAMDISK, u"Ram", 7},
            {u"Z:", DRIVE_REMOTE, u"Share", 99, true, u"\\\\server\\share"},
        });
    }
    void TearDown() override { Win::ClearVolumeTable(); }
};

TEST_F(VolumeTest, DriveKinds) {
    const std::pair<std::string, FU::DriveKind> cases[] = {
        {"C:/Videos/a.mp4", FU::kDriveFixed}, {"E:/", FU::kDriveCDROM}, {"R:/x", FU::kDriveRAMDisk},
        {"Z:/x", FU::kDriveRemote}, {"//server/share/x", FU::kDriveRemote}, {"Q:/nothing", FU::kDriveUnknown},
        {"/", FU::kDriveUnknown} /* a relative-looking root: empty */,
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(FU::GetDriveKind(path), kind) << path;
}

TEST_F(VolumeTest, VolumeInfoAndNetworkForm) {
    std::string name = "keep", serial = "keep";
    // A bare share with nothing after it is refused, and the outputs keep their earlier values.
    EXPECT_FALSE(FU::GetVolumeInfo("//server/share", name, serial, false));
    EXPECT_EQ(name, "keep");
    EXPECT_TRUE(FU::GetVolumeInfo("//server/share/dir/a.mp4", name, serial, false));
    // For a network path the share serves as both name and serial.
    EXPECT_EQ(name, "//server/share");
    EXPECT_EQ(serial, "//server/share");

    // Sets a known starting value, so the check below can tell that the query put the mode back.
    SetErrorMode(0);
    EXPECT_TRUE(FU::GetVolumeInfo("C:/Videos/a.mp4", name, serial, false));
    EXPECT_EQ(name, "System");
    // The serial is written as a decimal number.
    EXPECT_EQ(serial, "1234");
    EXPECT_FALSE(FU::GetVolumeInfo("E:/a", name, serial, false));  // no medium: outputs kept
    EXPECT_EQ(name, "System");
    EXPECT_EQ(GetErrorMode(), 0u);  // restored after the query

    EXPECT_EQ(FU::ToNetworkPath("Z:/clips/a.mp4"), "//server/share/clips/a.mp4");
    // The drive letter is replaced by its share and the rest of the path is kept, here nothing.
    // Paths on a local drive or already in network form come back unchanged.
    EXPECT_EQ(FU::ToNetworkPath("Z:"), "//server/share");
    EXPECT_EQ(FU::ToNetworkPath("C:/clips/a.mp4"), "C:/clips/a.mp4");
    EXPECT_EQ(FU::ToNetworkPath("//s/h/a"), "//s/h/a");
    EXPECT_TRUE(FU::GetTempFolder().ends_with("/"));
}

}  // namespace
