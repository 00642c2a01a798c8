/*
 * Isolates a test from the process-wide settings that language detection reads, for as long as the
 * object lives. The constructor saves and unsets the locale variables and resets the registry
 * folder, the overrides and the locale table; the destructor puts the variables back and resets
 * the rest. The static setters change the same shared state, so call them while an instance
 * exists, or their changes outlast the test.
 */
#pragma once
// Gives a test its own user environment: the locale variables, an empty
// registry in a temporary folder and no overrides; everything is put back
// afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "LanguageCodes/PreferredLanguages.h"
#include "LanguageCodes/SystemLocaleTable.h"
#include "Win/Locale.h"
#include "Win/RegistryAnsi.h"
#include "qelcore/utility/UTF.h"

class LanguageEnvironment {
public:
    LanguageEnvironment()
        : mRegistry(std::filesystem::temp_directory_path() / ("cw-lang-" + std::to_string(::getpid()))) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            const char* value = std::getenv(name);
            // Copied before unsetenv, which can invalidate the pointer from getenv. nullopt keeps
            // a variable that was unset apart from one set to an empty text.
            mSaved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        std::filesystem::remove_all(mRegistry);
        Win::SetRegistryFolder(qelcore::utility::UTF8to16(mRegistry.string()));
        LC::SetPreferredLanguagesOverride(nullptr);
        LC::SetCodePageOverride(0);
        // Only emptied here; the first lookup in the test fills it again.
        LC::SystemLocaleTable::Clear();
    }
    ~LanguageEnvironment() {
        for (const auto& [name, value] : mSaved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        Win::SetRegistryFolder(u"");
        Win::SetBuiltinExportHidden("GetUserPreferredUILanguages", false);
        LC::SetPreferredLanguagesOverride(nullptr);
        LC::SetCodePageOverride(0);
        LC::SystemLocaleTable::Rebuild();
        std::error_code ec;
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(mRegistry, ec);
    }
    // A copy would restore the variables and remove the folder a second time.
    LanguageEnvironment(const LanguageEnvironment&) = delete;
    LanguageEnvironment& operator=(const LanguageEnvironment&) = delete;

    static void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

    // Stores the preference value with the given registry type and bytes.
    static void SetPreferenceValue(DWORD type, const std::u16string& data, bool withNul = true) {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Quendor\\Orvic", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
        // The size is in bytes: "de-DE" takes 12 with its NUL and 10 without. c_str() guarantees
        // the NUL after the text, so reading one character more stays in bounds.
        const auto bytes = static_cast<DWORD>((data.size() + (withNul ? 1 : 0)) * sizeof(char16_t));
        RegSetValueExW(key, u"Telvar5LangPref", 0, type, reinterpret_cast<const BYTE*>(data.c_str()), bytes);
        RegCloseKey(key);
    }

private:
    std::filesystem::path mRegistry;
    std::map<std::string, std::optional<std::string>> mSaved;
};
