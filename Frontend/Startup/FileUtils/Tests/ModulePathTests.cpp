/*
 * Checks the paths built from the program's location and the user's folders, and the check for an
 * already running instance. System answers are replaced through process-wide overrides, which have
 * to be reset so that later tests see the real ones. The instance tests play the other process by
 * locking the same file, then look at which recorded windows were activated and in what order.
 */
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "FileUtils/ModulePath.h"
#include "FileUtils/SingleInstance.h"
#include "Win/Modules.h"
#include "Win/ShellFolders.h"
#include "Win/Sync.h"
#include "Win/TopLevelWindows.h"

namespace {

TEST(ModulePath, ExecutablePathAndFolder) {
    Win::SetModuleFileNameOverride(u"C:\\Apps\\Editor\\editor.exe");
    EXPECT_EQ(FU::GetModulePathUtf8(true), "C:/Apps/Editor/editor.exe");
    // The folder comes back without a trailing slash, and both forms use forward slashes.
    EXPECT_EQ(FU::GetModulePathUtf8(false), "C:/Apps/Editor");
    Win::SetModuleFileNameOverride(u"");
    EXPECT_EQ(FU::GetModulePathUtf8(false), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(ModulePath, UserDataAndRegistryPaths) {
    EXPECT_EQ(FU::BuildUserRegistryKeyPath("Editor", "Layouts"), u"Software\\Quendor\\Editor\\Layouts\\");
    EXPECT_EQ(FU::BuildUserRegistryKeyPath("Editor", ""), u"Software\\Quendor\\Editor\\");

    const auto dir = std::filesystem::temp_directory_path() / ("fu-appdata-" + std::to_string(::getpid()));
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, dir.u16string());
    Win::SetSpecialFolderFailure(CSIDL_COMMON_APPDATA, true);  // all users falls back to the user's folder
    EXPECT_EQ(FU::BuildUserDataPath(true, "Editor", "Layouts"), dir.string() + "\\Quendor\\Editor\\Layouts\\");
    Win::SetSpecialFolderFailure(CSIDL_APPDATA, true);
    // With both special folders failing there is no base to fall back on, so the result is a
    // relative path.
    EXPECT_EQ(FU::BuildUserDataPath(false, "Editor", ""), "Quendor\\Editor\\");
    Win::ResetSpecialFolderOverrides();
    std::filesystem::remove_all(dir);
}

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time from sharing lock files.
        mDir = std::filesystem::temp_directory_path() / ("fu-mutex-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
        Win::SetMutexFolder(mDir.string());
        Win::ClearTopLevelWindows();
        Win::ClearWindowActions();
    }
    void TearDown() override {
        Win::SetMutexFolder("");
        Win::ClearTopLevelWindows();
        std::filesystem::remove_all(mDir);
    }
    // Takes the instance's lock file as another process would.
    int HoldAsOtherProcess(const std::string& name) {
        // An flock lock belongs to the open file, not to the process, so a second open conflicts
        // just as another process would. The name is widened byte by byte, which fits ASCII names.
        // The caller must close the returned descriptor, and that releases the lock.
        const int fd = ::open(Win::MutexLockFilePath(std::u16string(name.begin(), name.end())).c_str(),
                              O_RDWR | O_CREAT, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    }
    std::filesystem::path mDir;
};

TEST_F(SingleInstanceTest, FirstInstanceOwnsTheName) {
    EXPECT_FALSE(FU::CheckOtherInstance("FirstOwner", "Cls", false));
    // The lock is really held: another process could not take it.
    const int fd = ::open(Win::MutexLockFilePath(u"FirstOwner").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a held lock fail at once; without it the test would wait forever on a lock of
    // its own process.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

TEST_F(SingleInstanceTest, SecondInstanceActivatesTheMatchingWindow) {
    const int fd = HoldAsOtherProcess("Mirovel");
    const HWND wrongClass = Win::AddTopLevelWindow({u"Project - Mirovel", u"Other", false, nullptr});
    const HWND popup = Win::AddTopLevelWindow({u"Dialog", u"Popup", false, nullptr});
    // The title contains more than the instance name and still matches. The window starts
    // minimised and has a popup, so both restoring it and acting on the popup can be seen.
    const HWND target = Win::AddTopLevelWindow({u"Project - Mirovel", u"MainCls", true, popup});
    const HWND later = Win::AddTopLevelWindow({u"Mirovel", u"MainCls", true, nullptr});

    EXPECT_TRUE(FU::CheckOtherInstance("Mirovel", "MainCls", true));
    EXPECT_FALSE(Win::IsWindowIconic(target));
    // This window would match as well, so its staying minimised shows that the search ended
    // earlier.
    EXPECT_TRUE(Win::IsWindowIconic(later));  // enumeration stopped at the first match
    const auto actions = Win::GetWindowActions();
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].window, target);
    EXPECT_EQ(actions[0].action, "foreground");
    EXPECT_EQ(actions[2].action, "restore");
    EXPECT_EQ(actions[3].window, popup);
    (void)wrongClass;
    ::close(fd);
}

TEST_F(SingleInstanceTest, EmptyClassMatchesAnyWindow) {
    const HWND w = Win::AddTopLevelWindow({u"Mirovel", u"", false, nullptr});
    FU::WindowMatchRequest request{u"Mirovel", u""};
    // FALSE ends a window enumeration and TRUE goes on to the next window, so FALSE here means
    // that the window was accepted.
    EXPECT_EQ(FU::ActivateMatchingWindow(w, reinterpret_cast<LPARAM>(&request)), FALSE);
    FU::WindowMatchRequest other{u"Mirovel", u"Cls"};
    EXPECT_EQ(FU::ActivateMatchingWindow(w, reinterpret_cast<LPARAM>(&other)), TRUE);  // class unreadable
    // A null request also ends the enumeration, as there is nothing to look for.
    EXPECT_EQ(FU::ActivateMatchingWindow(w, 0), FALSE);
}

TEST(SingleInstancePaths, NamesCannotLeaveTheLockFolder) {
    const std::string path = Win::MutexLockFilePath(u"../../etc/passwd");
    EXPECT_EQ(path.find("/../"), std::string::npos);
    // Replacing the slash with an underscore would give both names one lock file, and two
    // unrelated programs would take each other for a running instance.
    EXPECT_NE(Win::MutexLockFilePath(u"a/b"), Win::MutexLockFilePath(u"a_b"));
}

}  // namespace
