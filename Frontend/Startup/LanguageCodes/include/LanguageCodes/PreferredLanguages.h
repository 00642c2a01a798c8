#pragma once
// The user's preferred user-interface languages and the code page that
// decides which languages can be shown. Both overrides are process-wide and
// unlocked: one thread at a time.
#include <string>

namespace LC {

// ";"-separated tags, earlier ones preferred: the override when set, else
// the registry value "Telvar5LangPref" under HKEY_CURRENT_USER
// "Software\Quendor\Orvic" when it is not empty, else the FullTag of the
// Windows default UI language followed by the Windows preferred list.
std::string GetPreferredLanguages();
// Appends the Windows user's preferred UI languages (";"-separated); false,
// with list unchanged, when the system cannot tell.
bool AppendWindowsPreferredLanguages(std::string& list);
// tags: a null-terminated array, joined with ";"; null or an empty array
// removes the override.
void SetPreferredLanguagesOverride(const char* const* tags);
// 0 removes the override.
void SetCodePageOverride(int codePage);
// The override when set, else the system's ANSI code page.
int GetCodePage();

}  // namespace LC
