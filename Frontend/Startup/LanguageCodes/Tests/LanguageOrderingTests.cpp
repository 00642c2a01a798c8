/*
 * Checks how null-terminated lists of language codes are reordered and filtered in place. Each
 * test builds an Offered list, hands its raw pointer array to the library and reads the order
 * back, which also checks that each remaining pointer is one of the originals. A
 * LanguageEnvironment comes first in every test, so the machine's own settings cannot sway the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageCodes/LanguageOrdering.h"
#include "LanguageCodes/PreferredLanguages.h"
#include "LanguageEnvironment.h"

namespace {

using Texts = std::vector<std::string>;

// An offered list over texts the test owns, so pointer identity shows that
// entries are moved, never copied.
class Offered {
public:
    // The pointers refer to the member copy, not to the argument, so a temporary list may be
    // passed. mTexts must not change after this.
    explicit Offered(const Texts& texts) : mTexts(texts) {
        for (const auto& t : mTexts) mPointers.push_back(t.c_str());
        mPointers.push_back(nullptr);
    }
    const char** Get() { return mPointers.data(); }
    Texts Order() const {
        Texts out;
        for (const char* const* p = mPointers.data(); *p; ++p) {
            EXPECT_TRUE(OwnsText(*p));
            out.emplace_back(*p);
        }
        return out;
    }
    // Includes the list's own terminator, so a list that has lost no entry gives 1.
    std::size_t NullsAtEnd() const {
        std::size_t n = 0;
        for (auto it = mPointers.rbegin(); it != mPointers.rend() && !*it; ++it) ++n;
        return n;
    }

private:
    bool OwnsText(const char* p) const {
        for (const auto& t : mTexts)
            if (t.c_str() == p) return true;
        return false;
    }
    Texts mTexts;
    std::vector<const char*> mPointers;
};

TEST(LanguageOrdering, OrdersByPreference) {
    LanguageEnvironment environment;
    struct Case {
        Texts offered, preferences, expected;
        std::size_t placed;
    };
    // In the first case zh-TW implies the Hant script and takes zh_Hant, pt-PT reaches pt_BR and
    // fr-CA reaches fr through the shared language. That places 3 entries; en and zh_Hans follow
    // in their offered order. The count is of entries, not preferences: de-DE alone places 3
    // below.
    const Case cases[] = {
        {{"en", "fr", "pt_BR", "zh_Hans", "zh_Hant"},
         {"zh-TW", "pt-PT", "fr-CA"},
         {"zh_Hant", "pt_BR", "fr", "en", "zh_Hans"},
         3},
        {{"en_US", "en"}, {"en-GB"}, {"en", "en_US"}, 2},
        {{"zh_Hant", "zh_Hans"}, {"zh-CN"}, {"zh_Hans", "zh_Hant"}, 1},
        {{"de", "fr"}, {}, {"de", "fr"}, 0},
        {{"de", "fr"}, {"ja", "english"}, {"de", "fr"}, 0},
        // Every entry of the preferred key follows, in its offered order.
        {{"fr", "de_AT", "de_CH", "de"}, {"de-DE"}, {"de", "de_AT", "de_CH", "fr"}, 3},
        {{}, {"fr"}, {}, 0},
    };
    for (const auto& c : cases) {
        Offered offered(c.offered);
        EXPECT_EQ(LC::OrderByPreference(offered.Get(), c.preferences), c.placed) << c.offered.size();
        EXPECT_EQ(offered.Order(), c.expected);
    }
}

TEST(LanguageOrdering, MoveFirstMatchBounds) {
    LanguageEnvironment environment;
    Offered offered({"en", "fr", "fr_CA"});
    // Index 3 is the terminator, so there is nothing left to search.
    EXPECT_FALSE(LC::MoveFirstMatch(offered.Get(), 3, "fr", false));
    // From index 2 only fr_CA remains, and an exact search for fr does not accept it.
    EXPECT_FALSE(LC::MoveFirstMatch(offered.Get(), 2, "fr", true));
    // The match moves from index 2 to the start index 0, and the entries between shift back by
    // one.
    EXPECT_TRUE(LC::MoveFirstMatch(offered.Get(), 0, "fr-CA", true));
    EXPECT_EQ(offered.Order(), (Texts{"fr_CA", "en", "fr"}));
    // The search starts at 1, so fr_CA at index 0 stays put although it shares the language; fr
    // moves from 2 to 1.
    EXPECT_TRUE(LC::MoveFirstMatch(offered.Get(), 1, "fr-BE", false));
    EXPECT_EQ(offered.Order(), (Texts{"fr_CA", "fr", "en"}));
}

TEST(LanguageOrdering, FiltersByCodePage) {
    LanguageEnvironment environment;
    {
        // Russian and Japanese need other code pages, and the last two entries name no known
        // language, so these four go.
        LC::SetCodePageOverride(1252);
        Offered offered({"en", "ru", "fr", "ja", "de", "en_GB", "xx", "english"});
        LC::FilterLanguagesByCodePage(offered.Get());
        EXPECT_EQ(offered.Order(), (Texts{"en", "fr", "de", "en_GB"}));
        // Eight entries and the terminator make nine slots; four entries stay, which leaves five
        // nulls.
        EXPECT_EQ(offered.NullsAtEnd(), 5u);
    }
    {
        // English is kept under the Cyrillic code page too, while French is dropped.
        LC::SetCodePageOverride(1251);
        Offered offered({"en_GB", "ru", "fr", "uk", "sr-Cyrl"});
        LC::FilterLanguagesByCodePage(offered.Get());
        EXPECT_EQ(offered.Order(), (Texts{"en_GB", "ru", "uk", "sr-Cyrl"}));
    }
    LC::SetCodePageOverride(0);
    EXPECT_EQ(LC::GetCodePage(), 1252);  // the system's ANSI code page
}

TEST(LanguageOrdering, SortsByTheUserPreferences) {
    LanguageEnvironment environment;
    const char* preferences[] = {"ja", "fr-CA", nullptr};
    LC::SetPreferredLanguagesOverride(preferences);
    Offered offered({"en", "fr", "ja_JP"});
    // ja places ja_JP and fr-CA places fr; en matches neither and goes last.
    EXPECT_EQ(LC::SortLanguagesByPreference(offered.Get()), 2u);
    EXPECT_EQ(offered.Order(), (Texts{"ja_JP", "fr", "en"}));
}

}  // namespace
