// Where the Graphics panel's pictures go: the user's cache folder when it
// takes them, else the next folder, never through a link, and the picture
// written once and then reused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ClipOptionsBay/GraphicPictures.h"
#include "TestMain/TempFolder.h"
#include "Tuvex/Color.h"
#include "Tuvex/PixelBuffer.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, putting back what was there.
class Variable {
public:
    Variable(const char* name, const std::string& value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~Variable() {
        if (mOld) ::setenv(mName, mOld->c_str(), 1);
        else ::unsetenv(mName);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

bool IsPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return in && magic[1] == 'P' && magic[2] == 'N' && magic[3] == 'G';
}

TEST(GraphicPictures, GoToTheFirstFolderThatTakesThemNeverThroughALink) {
    const TestMain::TempFolder folder{"graphic-pictures"};
    const fs::path root = folder.Path();
    const fs::path home = root / "home";
    fs::create_directories(home);
    const fs::path blocked = root / "blocked";
    std::ofstream(blocked) << "a file where the cache folder should be";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere / "cutwright" / "graphics");
    const fs::path linked = root / "linked";
    fs::create_directories(linked / "cutwright");
    fs::create_directory_symlink(elsewhere / "cutwright" / "graphics", linked / "cutwright" / "graphics");
    const fs::path inHome = home / ".cache" / "cutwright" / "graphics";
    const struct {
        const char* name;
        fs::path cache;
        fs::path expected;
    } cases[] = {
        {"the cache folder", root / "cache", root / "cache" / "cutwright" / "graphics"},
        {"a file in its way", blocked, inHome},
        {"a link to another folder", linked, inHome},
        {"a relative cache folder", "relative", inHome},
    };
    const Variable homeVariable("HOME", home.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(inHome);
        const Variable cache("XDG_CACHE_HOME", c.cache.string());
        for (const auto& item : ClipOptionsBay::GraphicItems()) {
            const auto path = ClipOptionsBay::GraphicPicturePath(item);
            ASSERT_TRUE(path) << item.name;
            EXPECT_EQ(fs::path(*path).parent_path(), c.expected) << item.name;
            EXPECT_TRUE(IsPng(*path)) << item.name;
        }
    }
    EXPECT_TRUE(fs::is_empty(elsewhere / "cutwright" / "graphics")) << "a picture went through the link";

    // Written once: a picture already there is the one handed out.
    const Variable cache("XDG_CACHE_HOME", (root / "cache").string());
    const auto first = ClipOptionsBay::GraphicItems().front();
    const auto path = ClipOptionsBay::GraphicPicturePath(first);
    ASSERT_TRUE(path);
    const auto written = fs::last_write_time(*path);
    EXPECT_EQ(ClipOptionsBay::GraphicPicturePath(first), path);
    EXPECT_EQ(fs::last_write_time(*path), written);
}

// The sky's cloud is its brightest band: its colours past full brightness
// once wrapped round to nearly black in the middle of the cloud.
TEST(GraphicPictures, TheSkysCloudIsPaleWhereItIsThickest) {
    const TestMain::TempFolder folder{"graphic-sky"};
    const Variable cache("XDG_CACHE_HOME", folder.Path().string());
    const auto& sky = ClipOptionsBay::GraphicItems()[1];
    ASSERT_STREQ(sky.name, "Drifting Sky");
    const auto path = ClipOptionsBay::GraphicPicturePath(sky);
    ASSERT_TRUE(path);
    const Tuvex::PixelBuffer picture = Tuvex::PixelBuffer::ReadPNG(*path);
    const Tuvex::Color thickest = picture.At(0, 150);
    EXPECT_GE(thickest.red, 230);
    EXPECT_GE(thickest.green, 230);
    EXPECT_GE(thickest.blue, 230);
}

}  // namespace
