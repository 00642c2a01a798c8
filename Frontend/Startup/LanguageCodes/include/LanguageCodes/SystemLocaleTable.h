#pragma once
// The locales Windows supports, one entry per language and script: which
// region is the primary one and which ANSI code page it uses. One table per
// process, created empty when the program loads and filled on first use; it
// has no lock, so it is used from one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LanguageCodes/LanguageTag.h"
#include "LanguageCodes/LocaleIds.h"

namespace LC {

struct LocaleInfo {
    LanguageTag tag;
    bool isPrimary = false;
    std::uint32_t ansiCodePage = 0;
};

class SystemLocaleTable {
public:
    static void Create();
    static void Destroy();
    // Creates the table if needed, empties it and enumerates the Windows
    // locales into it; the number of entries.
    static std::size_t Rebuild();
    // Empties the table; the next lookup fills it again.
    static void Clear();
    // The first locale of a key fixes the entry; a later primary locale of
    // the same key changes only its region. False only without a table.
    static bool AddLocale(Lcid lcid);

    // Used by the lookups: the table, created and filled when it is missing or empty.
    static bool Find(const std::string& key, LocaleInfo& out);
    static std::size_t Size();
};

// By FullTag, then (unless exactOnly) by LanguageScriptKey.
bool FindLocale(std::string tag, LocaleInfo& out, bool exactOnly);
// The FullTag of the primary locale of the tag's language and script
// ("pt" -> "pt-BR", "zh-Hans" -> "zh-CN"); empty when the entry is not primary.
std::string DefaultRegionTag(std::string tag);
// The ANSI code page of the tag's locale; 0 when none.
unsigned CodePageForTag(std::string tag);

}  // namespace LC
