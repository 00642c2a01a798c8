/*
 * Picks the startup error text in the language that suits the user best. The table's language
 * codes are copied into a scratch list and reordered by preference, and the code that ends up
 * first names the row to return. The two messages differ in where the preferences come from: the
 * user's own list, or the languages the caller offers.
 */
#include "LanguageCodes/StartupMessages.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "LanguageCodes/LanguageOrdering.h"
#include "LanguageCodes/LanguageTag.h"
#include "LanguageCodes/PreferredLanguages.h"
#include "StartupMessageTexts.h"

namespace LC {

namespace {

using Codes = std::array<const char*, kStartupMessageLanguageCount + 1>;

Codes TableCodes() {
    Codes codes{};
    for (std::size_t i = 0; i < kStartupMessageLanguageCount; ++i) codes[i] = kStartupMessageRows[i].code;
    // OrderByPreference gets no length, so this null entry marks the end of the list.
    codes[kStartupMessageLanguageCount] = nullptr;
    return codes;
}

// The row of the best table language for the preferences; the fallback row
// when none of them reaches a table language.
const StartupMessageRow& BestRow(const std::vector<std::string>& preferences) {
    Codes codes = TableCodes();
    // With a count of 0, codes[0] is just the table's first code and must not be taken for a
    // match.
    if (OrderByPreference(codes.data(), preferences) > 0) {
        for (std::size_t i = 0; i < kStartupMessageLanguageCount; ++i)
            if (std::strcmp(kStartupMessageRows[i].code, codes[0]) == 0) return kStartupMessageRows[i];
    }
    return kStartupMessageRows[kStartupMessageLanguageCount];
}

}  // namespace

std::span<const StartupMessageRow> StartupMessageTable() { return kStartupMessageRows; }

const char16_t* GetResourceLoadFailureMessage() {
    const std::string preferences = GetPreferredLanguages();
    return BestRow(SplitLanguageList(preferences.c_str())).resourceFailure;
}

const char16_t* GetUnsupportedLanguageMessage(const char** offered) {
    std::vector<std::string> preferences;
    if (offered) {
        // Sorts the caller's array in place; the sorted codes then serve as the preferences, so a
        // row is matched against offered languages only.
        SortLanguagesByPreference(offered);
        for (const char** p = offered; *p; ++p) preferences.emplace_back(*p);
    }
    return BestRow(preferences).unsupportedLanguage;
}

}  // namespace LC
