#pragma once
// The two messages the program may have to show before any localisation
// dictionary is loaded, in 32 languages, and the choice of the best one.
#include <cstddef>
#include <span>

namespace LC {

struct StartupMessageRow {
    const char* code;                   // "" for the English fallback row
    const char16_t* resourceFailure;    // the localised resources could not be loaded
    const char16_t* unsupportedLanguage;  // the system's language is not one the program supports
};

// The 32 language rows in table order, then the English fallback row.
std::span<const StartupMessageRow> StartupMessageTable();
inline constexpr std::size_t kStartupMessageLanguageCount = 32;

// In the language that best matches the user's preferred languages; in
// English when none of them matches a table language. The texts are
// constant data.
const char16_t* GetResourceLoadFailureMessage();
// Sorts offered (a null-terminated array of tags, may be null) by the user's
// preferences, then answers in the table language that best matches offered
// in that order; in English when none matches.
const char16_t* GetUnsupportedLanguageMessage(const char** offered);

}  // namespace LC
