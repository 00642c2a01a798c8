/*
 * Checks where the user's language list comes from and which startup message it leads to. The
 * tests follow the order of sources: an override comes first, then the registry value, then the
 * system's locale and language list. The message tests set an override and compare the chosen text
 * or pointer with the table. Each test that reads preferences creates a LanguageEnvironment first,
 * which also clears the override at its end; the override arrays are local to the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageCodes/PreferredLanguages.h"
#include "LanguageCodes/StartupMessages.h"
#include "LanguageEnvironment.h"
#include "qelcore/utility/UTF.h"

namespace {

// Turns messages into UTF-8 so that they compare by content with narrow literals; comparing the
// raw pointers instead checks for the very same table entry.
std::string Utf8(const char16_t* text) { return qelcore::utility::UTF16to8(text); }

TEST(PreferredLanguages, OverrideWinsWithoutReadingTheSystem) {
    LanguageEnvironment environment;
    LanguageEnvironment::SetPreferenceValue(REG_SZ, u"de-DE");
    const char* tags[] = {"fr", "", "pt_BR", nullptr};
    LC::SetPreferredLanguagesOverride(tags);
    // The registry holds de-DE, but the override wins. Its entries are joined with semicolons as
    // they are, so the empty one leaves two in a row.
    EXPECT_EQ(LC::GetPreferredLanguages(), "fr;;pt_BR");
    // An override with no entries counts as none, so the registry value shows through.
    const char* empty[] = {nullptr};
    LC::SetPreferredLanguagesOverride(empty);
    EXPECT_EQ(LC::GetPreferredLanguages(), "de-DE");
}

TEST(PreferredLanguages, RegistryValueOfAnyType) {
    LanguageEnvironment environment;
    // Gives the system source a known answer, so a case that falls through to it can be told from
    // one that uses the registry.
    LanguageEnvironment::Set("LANG", "it_IT.UTF-8");
    struct Case {
        DWORD type;
        std::u16string data;
        bool withNul;
        std::string expected;
    };
    // A usable registry value stands alone, with no system languages added. The fallback names
    // it-IT twice: once as the locale and once as the language list, which follows the locale when
    // LANGUAGE is unset. The last case needs an explicit length of 5 to keep the text behind its
    // embedded NUL, which the result must then leave out.
    const Case cases[] = {
        {REG_SZ, u"de-DE", true, "de-DE"},
        {REG_SZ, u"de-DE;fr", false, "de-DE;fr"},  // no NUL stored: read to the reported size only
        {REG_BINARY, u"", false, "it-IT;it-IT"},   // empty: falls through to the system
        {REG_SZ, u"", true, "it-IT;it-IT"},
        {REG_EXPAND_SZ, u"nl", true, "nl"},
        {REG_SZ, std::u16string(u"sv\0da", 5), true, "sv"},
    };
    for (const auto& c : cases) {
        LanguageEnvironment::SetPreferenceValue(c.type, c.data, c.withNul);
        EXPECT_EQ(LC::GetPreferredLanguages(), c.expected) << c.expected;
    }
    // A binary value is taken byte for byte up to its first NUL.
    LanguageEnvironment::SetPreferenceValue(REG_BINARY, u"\u6564", false);  // "de" in little-endian bytes
    EXPECT_EQ(LC::GetPreferredLanguages(), "de");
}

TEST(PreferredLanguages, FromTheEnvironment) {
    LanguageEnvironment environment;
    struct Case {
        const char *lcAll, *lang, *language;
        std::string expected;
    };
    // The first entry of each result is the locale, the rest the language list. An empty LC_ALL
    // gives way to LANG, while a set one beats it. C, POSIX and unknown locales become en-US, and
    // pt without a region gets its default, pt-BR. In the last case neither variable holds a
    // usable name, so both halves are en-US.
    const Case cases[] = {
        {"", "de_DE.UTF-8", "pt_BR:fr", "de-DE;pt-BR;fr"},
        {"", "de_DE.UTF-8", "", "de-DE;de-DE"},
        {"fr_CA.UTF-8", "de_DE.UTF-8", "", "fr-CA;fr-CA"},
        {"", "C", "", "en-US;en-US"},
        {"", "POSIX", "", "en-US;en-US"},
        {"", "xx_YY", "", "en-US;en-US"},
        {"", "pt", "", "pt-BR;pt-BR"},
        {"", "ja_JP\xFF\xFE", "C:\xC3\xA9t\xC3\xA9:", "en-US;en-US"},
    };
    // All three variables are written each time, so no value carries over from the previous case.
    for (const auto& c : cases) {
        LanguageEnvironment::Set("LC_ALL", c.lcAll);
        LanguageEnvironment::Set("LANG", c.lang);
        LanguageEnvironment::Set("LANGUAGE", c.language);
        EXPECT_EQ(LC::GetPreferredLanguages(), c.expected) << c.lang << " / " << c.language;
    }
}

TEST(PreferredLanguages, WithoutTheSystemListNothingIsAppended) {
    LanguageEnvironment environment;
    LanguageEnvironment::Set("LANG", "de_DE.UTF-8");
    LanguageEnvironment::Set("LANGUAGE", "pt_BR:fr");
    // Hides the system function behind the language list; the environment's destructor makes it
    // visible again.
    Win::SetBuiltinExportHidden("GetUserPreferredUILanguages", true);
    // The marker shows that a failed call leaves the caller's text untouched.
    std::string list = "x";
    EXPECT_FALSE(LC::AppendWindowsPreferredLanguages(list));
    EXPECT_EQ(list, "x");
    // Only the locale is left; the languages in LANGUAGE no longer appear.
    EXPECT_EQ(LC::GetPreferredLanguages(), "de-DE");
}

TEST(StartupMessages, TableHasEveryLanguageOnce) {
    const auto table = LC::StartupMessageTable();
    // Stops the test on a wrong size, since the loop below indexes the table. The extra row is the
    // fallback, which comes last.
    ASSERT_EQ(table.size(), LC::kStartupMessageLanguageCount + 1);
    const char* codes[] = {"ar", "bg", "cs", "da", "de", "el", "en", "es", "et", "fi", "fr",
                           "he", "hr", "hu", "it", "ja", "ko", "lt", "lv", "nb", "nl", "pl",
                           "pt_BR", "ro", "ru", "sk", "sl", "sv", "tr", "uk", "zh_Hans", "zh_Hant"};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_STREQ(table[i].code, codes[i]);
        // Each row has its own texts, except English, whose texts are the fallback's.
        if (std::string(codes[i]) != "en") {
            EXPECT_NE(Utf8(table[i].resourceFailure), Utf8(table.back().resourceFailure)) << codes[i];
            EXPECT_NE(Utf8(table[i].unsupportedLanguage), Utf8(table.back().unsupportedLanguage)) << codes[i];
        }
    }
    EXPECT_STREQ(table.back().code, "");
    EXPECT_EQ(Utf8(table.back().unsupportedLanguage),
              "This application does not support the current OS language. Please open the \xE2\x80\x9CRegional and "
              "Language Options\xE2\x80\x9D control panel from the Windows Start menu. Then, in the Advanced tab (in "
              "Vista, the Administrative tab), change the \"Language for non-Unicode programs\" setting to match "
              "the application language.");
}

TEST(StartupMessages, InTheBestLanguage) {
    LanguageEnvironment environment;
    const char* french[] = {"fr-CA", nullptr};
    LC::SetPreferredLanguagesOverride(french);
    EXPECT_TRUE(Utf8(LC::GetResourceLoadFailureMessage()).starts_with("Impossible de charger"));

    // There is no row for Portugal, so pt-PT must reach pt_BR through the shared language.
    const char* portuguese[] = {"pt-PT", nullptr};
    LC::SetPreferredLanguagesOverride(portuguese);
    EXPECT_TRUE(Utf8(LC::GetResourceLoadFailureMessage()).starts_with("N\xC3\xA3o foi poss\xC3\xADvel"));

    const char* taiwan[] = {"zh-TW", nullptr};
    LC::SetPreferredLanguagesOverride(taiwan);
    // Row 31 is zh_Hant, the last language before the fallback; zh-TW leads there because its
    // region implies that script.
    EXPECT_EQ(LC::GetResourceLoadFailureMessage(), LC::StartupMessageTable()[31].resourceFailure);

    const char* unknown[] = {"is", "xx", nullptr};
    LC::SetPreferredLanguagesOverride(unknown);
    EXPECT_EQ(LC::GetResourceLoadFailureMessage(), LC::StartupMessageTable().back().resourceFailure);
}

TEST(StartupMessages, UnsupportedLanguageSortsTheCallersList) {
    LanguageEnvironment environment;
    const char* preferences[] = {"de-AT", nullptr};
    LC::SetPreferredLanguagesOverride(preferences);
    const char* offered[] = {"en", "ko", "de", nullptr};
    // de-AT places de first, and en and ko keep their order behind it. The sorted list then
    // selects the German row.
    const char16_t* message = LC::GetUnsupportedLanguageMessage(offered);
    EXPECT_STREQ(offered[0], "de");
    EXPECT_STREQ(offered[1], "en");
    EXPECT_STREQ(offered[2], "ko");
    EXPECT_TRUE(Utf8(message).starts_with("Diese Anwendung unterst\xC3\xBCtzt"));

    // The user still prefers German here, but the message follows the offered list, and its one
    // language has no row in the table.
    const char* none[] = {"is", nullptr};
    EXPECT_EQ(LC::GetUnsupportedLanguageMessage(none), LC::StartupMessageTable().back().unsupportedLanguage);
    // A null list leaves no preferences at all, which also ends at the fallback row.
    EXPECT_EQ(LC::GetUnsupportedLanguageMessage(nullptr), LC::StartupMessageTable().back().unsupportedLanguage);
}

}  // namespace
