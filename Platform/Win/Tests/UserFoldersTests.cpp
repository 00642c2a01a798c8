/*
 * Tests how the special folders are derived from HOME, the XDG variables and the password
 * database. Each case sets the variables through scoped guards, asks for the folders and compares
 * the paths. An unset or empty HOME falls back to the password entry, and an XDG value counts only
 * when it is an absolute path.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Win/ShellFolders.h"
#include "qelcore/utility/UTF.h"

namespace {

// Sets or unsets an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : mName(name) {
        // Copied before the change, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (mOld) ::setenv(mName, mOld->c_str(), 1);
        else ::unsetenv(mName);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* mName;
    std::optional<std::string> mOld;
};

std::string PasswordHome() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string Folder(int csidl) {
    char16_t buffer[MAX_PATH + 1] = {};
    // No valid path equals this text, so a failed call shows up as a mismatch in the comparison.
    if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) return "<failed>";
    return qelcore::utility::UTF16to8(buffer);
}

TEST(UserFolders, HomeComesFromThePasswordDatabaseAndRelativeXdgValuesAreIgnored) {
    const std::string pw = PasswordHome();
    ASSERT_FALSE(pw.empty());
    // A home of "/" becomes empty, so that adding "/.config" does not give "//.config".
    const std::string pwBase = pw == "/" ? "" : pw;
    struct Case {
        const char* name;
        std::optional<std::string> home;
        std::optional<std::string> configHome;
        std::optional<std::string> dataHome;
        std::string config;
        std::string localData;
    };
    const std::vector<Case> cases = {
        {"HOME set", "/home/someone", std::nullopt, std::nullopt, "/home/someone/.config",
         "/home/someone/.local/share"},
        {"HOME unset", std::nullopt, std::nullopt, std::nullopt, pwBase + "/.config", pwBase + "/.local/share"},
        {"HOME empty", "", std::nullopt, std::nullopt, pwBase + "/.config", pwBase + "/.local/share"},
        {"XDG absolute", "/home/someone", "/etc/xdg-conf", "/srv/data", "/etc/xdg-conf", "/srv/data"},
        {"XDG relative", "/home/someone", "conf", "./data", "/home/someone/.config", "/home/someone/.local/share"},
        {"XDG empty", "/home/someone", "", "", "/home/someone/.config", "/home/someone/.local/share"},
        {"both unusable", std::nullopt, "rel", "", pwBase + "/.config", pwBase + "/.local/share"},
    };
    for (const auto& c : cases) {
        // The guards end with each pass, in reverse order, so every case starts from the process's
        // own environment.
        ScopedEnv homeVariable("HOME", c.home);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv documents("XDG_DOCUMENTS_DIR", std::nullopt);
        EXPECT_EQ(c.config, Folder(CSIDL_APPDATA)) << c.name;
        EXPECT_EQ(c.localData, Folder(CSIDL_LOCAL_APPDATA)) << c.name;
        EXPECT_EQ(c.localData + "/common", Folder(CSIDL_COMMON_APPDATA)) << c.name;
        // Works out the expected home by the same rule, since the table has no column for the
        // documents folder.
        const std::string home = c.home && !c.home->empty() ? *c.home : pwBase;
        EXPECT_EQ(home + "/Documents", Folder(CSIDL_PERSONAL)) << c.name;
    }
}

}  // namespace
