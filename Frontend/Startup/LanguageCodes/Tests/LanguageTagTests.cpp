/*
 * Checks how language tags are parsed, normalised and compared, and how a list of them is split.
 * The central table runs each text through Parse and compares all parts and both composed forms,
 * the full tag and the language and script key. Parsing fails on malformed tokens but merely stops
 * at an empty one, so success does not mean that a language was found. The tests use no system
 * state and need no LanguageEnvironment.
 */
#include <gtest/gtest.h>

#include <string>

#include "LanguageCodes/LanguageTag.h"

namespace {

using LC::LanguageTag;

TEST(LanguageTag, ParsesAndNormalises) {
    struct Case {
        const char* text;
        bool ok;
        // fullTag is the normalised spelling with the region; key leaves the region out and is
        // what groups related tags.
        const char *language, *script, *region, *fullTag, *key;
    };
    // For "zh_TW" the region supplies the script Hant. The full tag omits it, as the region
    // implies it, but the key needs it: "zh-TW" and "zh-Hant". Where a script is needed but cannot
    // be derived, its place stays empty: "az-AZ" gives "az--AZ" and "az-".
    const Case cases[] = {
        {"en-US", true, "en", "", "US", "en-US", "en"},
        {"EN_us", true, "en", "", "US", "en-US", "en"},
        {"pt_BR", true, "pt", "", "BR", "pt-BR", "pt"},
        {"es-419", true, "es", "", "419", "es-419", "es"},
        {"zh-hans", true, "zh", "Hans", "", "zh-Hans", "zh-Hans"},
        {"zh_TW", true, "zh", "Hant", "TW", "zh-TW", "zh-Hant"},
        {"zh-Hant-CN", true, "zh", "Hans", "CN", "zh-CN", "zh-Hans"},  // the region's script wins
        {"zh_HK", true, "zh", "Hant", "HK", "zh-HK", "zh-Hant"},
        {"zh", true, "zh", "", "", "zh-", "zh-"},
        {"mn-MN", true, "mn", "Cyrl", "MN", "mn-MN", "mn"},
        {"mn-CN", true, "mn", "Mong", "CN", "mn-CN", "mn"},
        {"pa-PK", true, "pa", "Arab", "PK", "pa-PK", "pa"},
        {"sr-Latn-RS", true, "sr", "Latn", "RS", "sr-Latn-RS", "sr-Latn"},
        {"az-AZ", true, "az", "", "AZ", "az--AZ", "az-"},
        {"quz", true, "quz", "", "", "quz", "quz"},
        {"en--US", true, "en", "", "", "en", "en"},  // an empty token ends the parse
        {"", true, "", "", "", "", ""},
        {"-en", true, "", "", "", "", ""},
        {"en-US-POSIX", false, "", "", "", "", ""},
        {"english", false, "", "", "", "", ""},
        {"en_US.UTF-8", false, "", "", "", "", ""},
        {"e", false, "", "", "", "", ""},
        // Bytes of 0x80 and above are never letters: they end a token.
        {"de\xC3\xA9", true, "de", "", "", "de", "de"},
        {"\xC3\xA9n-US", true, "", "", "", "", ""},
        {"fr-\xFF\xFF", true, "fr", "", "", "fr", "fr"},
    };
    for (const auto& c : cases) {
        // A new tag for each case, so no part can be left over from the text before.
        LanguageTag tag;
        EXPECT_EQ(tag.Parse(c.text), c.ok) << c.text;
        EXPECT_EQ(tag.Language(), c.language) << c.text;
        EXPECT_EQ(tag.Script(), c.script) << c.text;
        EXPECT_EQ(tag.Region(), c.region) << c.text;
        EXPECT_EQ(tag.FullTag(), c.fullTag) << c.text;
        EXPECT_EQ(tag.LanguageScriptKey(), c.key) << c.text;
    }
}

TEST(LanguageTag, NullTextFailsAndClears) {
    // Starts with a parsed tag, so the empty result below proves that a failed parse removes the
    // old parts.
    LanguageTag tag("fr-FR");
    EXPECT_FALSE(tag.Parse(nullptr));
    EXPECT_EQ(tag.FullTag(), "");
    LanguageTag unparsed(nullptr);
    EXPECT_EQ(unparsed.FullTag(), "");
}

TEST(LanguageTag, HostileTextsEndCleanly) {
    // One token far beyond any valid length must fail, whereas texts that open with a separator or
    // a high byte end at an empty first token and succeed with an empty tag.
    const std::string longToken(10000, 'a');
    EXPECT_FALSE(LanguageTag().Parse(longToken.c_str()));
    std::string separators(10000, ';');
    EXPECT_TRUE(LanguageTag().Parse(separators.c_str()));
    std::string high(10000, '\x80');
    LanguageTag tag;
    EXPECT_TRUE(tag.Parse(high.c_str()));
    EXPECT_EQ(tag.FullTag(), "");
}

TEST(LanguageTag, Equality) {
    // Both have the key zh-Hant, yet their full tags are zh-TW and zh-Hant.
    EXPECT_TRUE(LanguageTag("zh_TW").SameLanguageScript(LanguageTag("zh-Hant")));
    EXPECT_FALSE(LanguageTag("zh_TW").SameFullTag(LanguageTag("zh-Hant")));
    EXPECT_TRUE(LanguageTag("fr-CA").SameLanguageScript(LanguageTag("fr")));
    EXPECT_TRUE(LanguageTag("en_us").SameFullTag(LanguageTag("EN-US")));
    EXPECT_TRUE(LC::IsMultiScriptLanguage("uz"));
    // Chinese is not in this group, although its key carries a script as well.
    EXPECT_FALSE(LC::IsMultiScriptLanguage("zh"));
}

TEST(LanguageList, SplitsOnAnythingButTagCharacters) {
    using V = std::vector<std::string>;
    // Entries keep their spelling: the underscore in de_DE is not normalised here.
    EXPECT_EQ(LC::SplitLanguageList("fr-FR;de_DE, en"), (V{"fr-FR", "de_DE", "en"}));
    // Runs of separators yield no empty entries.
    EXPECT_EQ(LC::SplitLanguageList(";;  ;"), V{});
    EXPECT_EQ(LC::SplitLanguageList(nullptr), V{});
    // Both bytes of the accented letter separate, so the text breaks into de and x.
    EXPECT_EQ(LC::SplitLanguageList("de\xC3\xA9x;fr"), (V{"de", "x", "fr"}));
    EXPECT_EQ(LC::LanguageList("pt_BR:fr"), (V{"pt_BR", "fr"}));
}

}  // namespace
