// Registry keys over the platform's registry, in a private registry folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Kasp/RegistryKey.h"
#include "Win/Registry.h"
#include "qelcore/utility/UTF.h"

namespace Kasp {
namespace {

// Points the registry at a temporary folder for each test, so the tests neither read nor change
// entries stored elsewhere.
class Registry : public ::testing::Test {
protected:
    Registry() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kasp-reg-XXXXXX").string();
        // mkdtemp fills in the pattern in place, so the string holds the created folder's name.
        mFolder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        Win::SetRegistryFolder(qelcore::utility::UTF8to16(mFolder));
    }
    ~Registry() override {
        // The registry is directed away before its folder is deleted.
        Win::SetRegistryFolder(u"");
        std::error_code ec;
        // With an error_code a failed removal doesn't throw from the destructor.
        std::filesystem::remove_all(mFolder, ec);
    }
    std::string mFolder;
};

TEST_F(Registry, ValuesAreWrittenReadBackAndSurviveARestart) {
    const auto path = GetRegistryBaseKey() + u"DurationForAnimation";
    {
        // The inner block closes this key before the registry is reset below.
        RegistryKey key;
        // Open must not create a missing key.
        EXPECT_FALSE(key.Open(RegistryKey::kRoot_CurrentUser, path, RegistryKey::kAccess_Read));
        ASSERT_TRUE(key.Create(RegistryKey::kRoot_CurrentUser, path, RegistryKey::kAccess_ReadWrite));
        EXPECT_TRUE(key.SetUInt32Value(u"TimeforFadeIn", 350));
        EXPECT_TRUE(key.SetStringValue(u"Name", u"\u00E9t\u00E9"));
    }
    // Takes the place of a restart: the reads below have to find what was stored before it.
    Win::ResetRegistry();

    RegistryKey key;
    ASSERT_TRUE(key.Open(RegistryKey::kRoot_CurrentUser, path, RegistryKey::kAccess_Read));
    // 200 plays the part of a caller's default; the missing value must leave it unchanged.
    std::uint32_t fadeIn = 200, slideDown = 200;
    EXPECT_TRUE(key.GetUInt32Value(u"TimeforFadeIn", fadeIn));
    EXPECT_EQ(350u, fadeIn);
    EXPECT_FALSE(key.GetUInt32Value(u"TimeforSlideDown", slideDown));
    EXPECT_EQ(200u, slideDown);
    std::u16string name;
    EXPECT_TRUE(key.GetStringValue(u"Name", name));
    EXPECT_EQ(u"\u00E9t\u00E9", name);
    // Another type, or a write through a key opened for reading, fails.
    EXPECT_FALSE(key.GetUInt32Value(u"Name", fadeIn));
    EXPECT_FALSE(key.SetUInt32Value(u"TimeforSlideDown", 1));
}

TEST_F(Registry, BadRootsAccessAndClosedKeysFailCleanly) {
    RegistryKey key;
    // 7 matches no root, and the next call asks for no access; both must fail and leave the key
    // closed.
    EXPECT_FALSE(key.Create(7, u"Software\\X", RegistryKey::kAccess_ReadWrite));
    EXPECT_FALSE(key.Create(RegistryKey::kRoot_CurrentUser, u"Software\\X", 0));
    EXPECT_FALSE(key.IsOpen());
    // Starts at 1 so the last check can show that failed reads don't write to it.
    std::uint32_t v = 1;
    EXPECT_FALSE(key.GetUInt32Value(u"v", v));
    EXPECT_FALSE(key.SetUInt32Value(u"v", 2));
    EXPECT_FALSE(key.DeleteValue(u"v"));

    ASSERT_TRUE(key.Create(RegistryKey::kRoot_LocalMachine, u"Software\\X", RegistryKey::kAccess_ReadWrite, true));
    EXPECT_TRUE(key.SetUInt32Value(u"v", 2));
    EXPECT_TRUE(key.DeleteValue(u"v"));
    EXPECT_FALSE(key.GetUInt32Value(u"v", v));
    EXPECT_EQ(1u, v);

    // The base key is shared by the process, so the former value is put back at the end.
    SetRegistryBaseKey(u"Software\\Other");
    EXPECT_EQ(u"Software\\Other\\", GetRegistryBaseKey());
    SetRegistryBaseKey(u"Software\\Quendor\\Cutwright\\");
}

}  // namespace
}  // namespace Kasp
