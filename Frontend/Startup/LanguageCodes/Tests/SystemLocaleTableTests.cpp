/*
 * Checks the answers per locale identifier against fixed rows, then the table built from them
 * through lookups by tag. The table is one per process, so three of the tests first put it in a
 * known state by rebuilding, clearing or destroying it. A lookup fills a missing or empty table
 * from the system, so a single entry added by hand is enough to keep the system's locales out.
 */
#include <gtest/gtest.h>

#include "LanguageCodes/LocaleIds.h"
#include "LanguageCodes/StartupMessages.h"
#include "LanguageCodes/SystemLocaleTable.h"
#include "LanguageEnvironment.h"

namespace {

TEST(LocaleIds, AnswersPerIdentifier) {
    struct Case {
        LC::Lcid lcid;
        const char *language, *region, *script;
        unsigned codePage;
        // The sublanguage is the identifier shifted right by 10: 0x0409 gives 1 and is primary,
        // 0x0816 gives 2 and is not, while 0x0804 also gives 2 but is among the fixed primary
        // identifiers.
        bool primary;
    };
    const Case cases[] = {
        {0x0409, "en", "US", "Latn", 1252, true},
        {0x046B, "quz", "BO", "Latn", 1252, true},   // fixed language code
        {0x2409, "en", "029", "Latn", 1252, false},  // fixed region code
        {0x201A, "bs", "BA", "Cyrl", 1251, true},    // fixed code page and script
        {0x081A, "sr", "CS", "Latn", 1250, true},
        {0x0804, "zh", "CN", "Hans", 936, true},
        {0x0C04, "zh", "HK", "Hant", 950, false},
        {0x0850, "mn", "CN", "Mong", 0, true},
        {0x043F, "kk", "KZ", "Cyrl", 0, true},
        {0x0439, "hi", "IN", "Deva", 0, true},
        {0x0411, "ja", "JP", "Jpan", 932, true},
        {0x0816, "pt", "PT", "Latn", 1252, false},
        {0x1234, "und", "ZZ", "Zyyy", 0, false},  // unknown to Windows
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LC::LanguageCodeForLcid(c.lcid), c.language) << std::hex << c.lcid;
        EXPECT_EQ(LC::RegionCodeForLcid(c.lcid), c.region) << std::hex << c.lcid;
        EXPECT_EQ(LC::ScriptCodeForLcid(c.lcid), c.script) << std::hex << c.lcid;
        EXPECT_EQ(LC::AnsiCodePageForLcid(c.lcid), c.codePage) << std::hex << c.lcid;
        EXPECT_EQ(LC::IsPrimaryLocale(c.lcid), c.primary) << std::hex << c.lcid;
    }
    EXPECT_EQ(LC::LocaleFromLcid(0x0C1A).FullTag(), "sr-Cyrl-CS");
}

TEST(SystemLocaleTable, FilledFromTheSystemOnFirstLookup) {
    LanguageEnvironment environment;
    EXPECT_GT(LC::SystemLocaleTable::Rebuild(), 100u);
    EXPECT_EQ(LC::DefaultRegionTag("pt"), "pt-BR");
    // The key leaves out the region, so pt-PT falls back to the entry for pt, whose primary region
    // is BR.
    EXPECT_EQ(LC::DefaultRegionTag("pt-PT"), "pt-BR");
    EXPECT_EQ(LC::DefaultRegionTag("zh-Hans"), "zh-CN");
    EXPECT_EQ(LC::DefaultRegionTag("zh-Hant"), "zh-TW");
    EXPECT_EQ(LC::DefaultRegionTag("sr-Latn"), "sr-Latn-CS");
    EXPECT_EQ(LC::DefaultRegionTag("en"), "en-US");
    EXPECT_EQ(LC::DefaultRegionTag("xx"), "");
    EXPECT_EQ(LC::CodePageForTag("fr-CA"), 1252u);  // found under its key
    EXPECT_EQ(LC::CodePageForTag("ru"), 1251u);
    // Seven letters fit no language token of two or three, so the tag does not parse and no code
    // page is found.
    EXPECT_EQ(LC::CodePageForTag("english"), 0u);
    LC::LocaleInfo info;
    EXPECT_FALSE(LC::FindLocale("fr-CA", info, true));
    EXPECT_FALSE(LC::FindLocale("qps", info, false));  // pseudo-locales are skipped

    // Cleared, the next lookup fills it again.
    LC::SystemLocaleTable::Clear();
    EXPECT_EQ(LC::SystemLocaleTable::Size(), 0u);
    EXPECT_EQ(LC::CodePageForTag("el"), 1253u);
    EXPECT_GT(LC::SystemLocaleTable::Size(), 100u);
}

TEST(SystemLocaleTable, EveryStartupMessageLanguageIsKnown) {
    LanguageEnvironment environment;
    for (const auto& row : LC::StartupMessageTable().first(LC::kStartupMessageLanguageCount)) {
        // A new record per row, so a failed lookup cannot pass the code page check with the
        // previous row's value.
        LC::LocaleInfo info;
        EXPECT_TRUE(LC::FindLocale(row.code, info, false)) << row.code;
        EXPECT_NE(info.ansiCodePage, 0u) << row.code;
    }
}

TEST(SystemLocaleTable, FirstLocaleOfAKeyFixesTheEntry) {
    LanguageEnvironment environment;
    LC::SystemLocaleTable::Clear();
    ASSERT_TRUE(LC::SystemLocaleTable::AddLocale(0x0C04));  // zh-HK, not primary
    LC::LocaleInfo info;
    ASSERT_TRUE(LC::FindLocale("zh-Hant", info, true));
    EXPECT_EQ(info.tag.FullTag(), "zh-HK");

    LC::SystemLocaleTable::AddLocale(0x1404);  // zh-MO, not primary: nothing changes
    ASSERT_TRUE(LC::FindLocale("zh-Hant", info, true));
    EXPECT_EQ(info.tag.Region(), "HK");

    LC::SystemLocaleTable::AddLocale(0x0404);  // zh-TW, primary: only the region changes
    ASSERT_TRUE(LC::FindLocale("zh-Hant", info, true));
    EXPECT_EQ(info.tag.Region(), "TW");
    EXPECT_EQ(info.tag.Script(), "Hant");
    // The entry keeps the flag of zh-HK, its first locale, so DefaultRegionTag answers empty
    // although the region is now TW.
    EXPECT_FALSE(info.isPrimary);
    EXPECT_EQ(info.ansiCodePage, 950u);
    EXPECT_EQ(LC::DefaultRegionTag("zh-Hant"), "");
}

TEST(SystemLocaleTable, WithoutATableAddingFailsAndALookupMakesOne) {
    LanguageEnvironment environment;
    LC::SystemLocaleTable::Destroy();
    EXPECT_FALSE(LC::SystemLocaleTable::AddLocale(0x0409));
    EXPECT_EQ(LC::CodePageForTag("de"), 1252u);
    // The lookup has already filled in English; true says only that a table exists, not that an
    // entry was added.
    EXPECT_TRUE(LC::SystemLocaleTable::AddLocale(0x0409));
}

}  // namespace
