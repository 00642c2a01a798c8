/*
 * Reorders and trims a null-terminated array of language tags in place; the strings themselves are
 * never copied or freed. For each preference in turn, OrderByPreference lets MoveFirstMatch pull
 * matching entries to the end of an already sorted front part, whose length is the running count.
 * Tags are compared through LanguageTag, so case and the separator used do not matter: "pt_BR"
 * equals "PT-br".
 */
#include "LanguageCodes/LanguageOrdering.h"

#include "LanguageCodes/LanguageTag.h"
#include "LanguageCodes/PreferredLanguages.h"
#include "LanguageCodes/SystemLocaleTable.h"

namespace LC {

namespace {
std::size_t Count(const char** offered) {
    std::size_t n = 0;
    while (offered[n]) ++n;
    return n;
}
}  // namespace

// The exact form compares full tags, the other one only language and script. A start at or past
// the terminator is refused, which also ends the repeated calls in OrderByPreference.
bool MoveFirstMatch(const char** offered, std::size_t start, const std::string& tag, bool exact) {
    if (!offered || !offered[0] || start >= Count(offered)) return false;
    const LanguageTag wanted(tag.c_str());
    const std::string wantedText = exact ? wanted.FullTag() : wanted.LanguageScriptKey();
    for (std::size_t k = start; offered[k]; ++k) {
        const LanguageTag candidate(offered[k]);
        if ((exact ? candidate.FullTag() : candidate.LanguageScriptKey()) != wantedText) continue;
        const char* match = offered[k];
        // Shifting instead of swapping keeps the order of the entries passed over: with start 1
        // and k 3, {a, b, c, d} becomes {a, d, b, c}.
        for (std::size_t j = k; j > start; --j) offered[j] = offered[j - 1];
        offered[start] = match;
        return true;
    }
    return false;
}

// Tries four matches from close to loose: the full tag, the bare language-script key, the key's
// default region, then whatever shares the key. For "zh-TW" that places zh-TW, then zh-Hant, and
// zh-HK at the latest in the loop, because its default script is also Hant. Entries without a
// match stay behind the placed ones in their old order.
std::size_t OrderByPreference(const char** offered, const std::vector<std::string>& preferences) {
    std::size_t placed = 0;
    for (const auto& preference : preferences) {
        const LanguageTag p(preference.c_str());
        if (MoveFirstMatch(offered, placed, p.FullTag(), true)) ++placed;
        const std::string key = p.LanguageScriptKey();
        if (MoveFirstMatch(offered, placed, key, true)) ++placed;
        const std::string regionTag = DefaultRegionTag(key);
        if (!regionTag.empty() && MoveFirstMatch(offered, placed, regionTag, true)) ++placed;
        while (MoveFirstMatch(offered, placed, key, false)) ++placed;
    }
    return placed;
}

std::size_t SortLanguagesByPreference(const char** offered) {
    const std::string preferences = GetPreferredLanguages();
    return OrderByPreference(offered, SplitLanguageList(preferences.c_str()));
}

// English is kept for every code page. Since kept never passes k, compacting in place overwrites
// only entries already tested.
void FilterLanguagesByCodePage(const char** offered) {
    if (!offered) return;
    const auto codePage = static_cast<unsigned>(GetCodePage());
    std::size_t kept = 0, k = 0;
    for (; offered[k]; ++k) {
        const LanguageTag tag(offered[k]);
        if (tag.Language() == "en" || CodePageForTag(offered[k]) == codePage) offered[kept++] = offered[k];
    }
    // Clears the slots freed by compacting, so the array ends right after the last kept entry;
    // when nothing was dropped, the old terminator still stands.
    for (std::size_t j = kept; j < k; ++j) offered[j] = nullptr;
}

}  // namespace LC
