/*
 * Finds the user's preferred languages as one text of tags separated by ";", most wanted first. An
 * override set by the program wins, then a registry value of the current user, and only then the
 * Windows settings: the user interface language followed by the preferred list. The code page
 * follows the same idea, with an override before the system's ANSI code page. Both overrides are
 * process-wide and affect later calls only.
 */
#include "LanguageCodes/PreferredLanguages.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "LanguageCodes/LocaleIds.h"
#include "Win/Locale.h"
#include "Win/Modules.h"
#include "Win/RegistryAnsi.h"

namespace LC {

namespace {

// Without a value, the registry and Windows are asked; SetPreferredLanguagesOverride never stores
// an empty text here.
std::optional<std::string> gPreferredLanguagesOverride;
// 0 stands for no override.
int gCodePageOverride = 0;

constexpr const char* kPreferenceKey = "Software\\Quendor\\Orvic";
constexpr const char* kPreferenceValue = "Telvar5LangPref";

// Closes the key on every way out of a function; a key that was never opened stays null and is not
// closed.
class RegistryKey {
public:
    ~RegistryKey() {
        if (mKey) RegCloseKey(mKey);
    }
    HKEY* Out() { return &mKey; }
    HKEY Get() const { return mKey; }

private:
    HKEY mKey = nullptr;
};

// Asks for the size first, then for the data. A missing key or value, an empty value or a failed
// read all give empty text, which sends GetPreferredLanguages on to the Windows settings.
std::string ReadRegistryPreference() {
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPreferenceKey, 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return {};
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.Get(), kPreferenceValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return {};
    // One byte more than reported, so a value stored without its NUL still
    // ends inside the buffer.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (RegQueryValueExA(key.Get(), kPreferenceValue, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        return {};
    // For "de" stored without a NUL, size is 2 and the buffer 3 bytes, so the terminator lands in
    // the spare byte. The text returned ends at the first NUL.
    buffer[std::min<std::size_t>(size, buffer.size() - 1)] = '\0';
    return std::string(buffer.data());
}

}  // namespace

// Looks the function up at run time, so the program still starts on a Windows without it and false
// is returned. The first query gives the size in UTF-16 units, the second the names, each ended by
// a NUL. The list is only added to, and true does not promise that a name was added.
bool AppendWindowsPreferredLanguages(std::string& list) {
    const HMODULE kernel = GetModuleHandleW(u"Kernel32.dll");
    const auto query = reinterpret_cast<GetUserPreferredUILanguagesFn>(
        kernel ? GetProcAddress(kernel, "GetUserPreferredUILanguages") : nullptr);
    if (!query) return false;
    ULONG count = 0, size = 0;
    if (!query(MUI_LANGUAGE_NAME, &count, nullptr, &size)) return false;
    std::unique_ptr<char16_t[]> buffer(new (std::nothrow) char16_t[size + 1]);
    if (!buffer) return false;
    buffer[size] = u'\0';
    if (query(MUI_LANGUAGE_NAME, &count, buffer.get(), &size) && count > 0) {
        const char16_t* p = buffer.get();
        const char16_t* end = buffer.get() + size;
        // Bounded by both the reported count and the end of the buffer, so neither a short list
        // nor a missing NUL leads past the data.
        for (ULONG taken = 0; taken < count && p < end; ++taken) {
            while (p < end && *p == u'\0') ++p;
            if (p == end) break;
            std::string name;
            // Language names are plain ASCII, so the low byte of each unit is the whole character.
            for (; p < end && *p; ++p) name.push_back(static_cast<char>(*p & 0xFF));
            if (!list.empty()) list += ";";
            list += name;
        }
    }
    return true;
}

// The interface language is put first and Windows' own list is appended unfiltered, so a tag can
// occur twice.
std::string GetPreferredLanguages() {
    if (gPreferredLanguagesOverride) return *gPreferredLanguagesOverride;
    std::string fromRegistry = ReadRegistryPreference();
    if (!fromRegistry.empty()) return fromRegistry;
    std::string list = LocaleFromLcid(GetUserDefaultUILanguage()).FullTag();
    AppendWindowsPreferredLanguages(list);
    return list;
}

// Null or an empty array removes the override. Otherwise the tags are joined into an own copy,
// {"fr", "de"} giving "fr;de", so the caller's array need not outlive the call.
void SetPreferredLanguagesOverride(const char* const* tags) {
    gPreferredLanguagesOverride.reset();
    if (!tags || !tags[0]) return;
    std::string joined;
    for (const char* const* t = tags; *t; ++t) {
        if (t != tags) joined += ";";
        joined += *t;
    }
    if (!joined.empty()) gPreferredLanguagesOverride = std::move(joined);
}

void SetCodePageOverride(int codePage) { gCodePageOverride = codePage; }

// Without an override this is the system's ANSI code page, against which FilterLanguagesByCodePage
// tests the offered languages.
int GetCodePage() { return gCodePageOverride != 0 ? gCodePageOverride : static_cast<int>(GetACP()); }

}  // namespace LC
