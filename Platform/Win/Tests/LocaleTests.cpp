/*
 * Tests locale enumeration, locale information queries and the choice of the UI language against
 * fixed locale identifiers. The enumeration callback gets nothing but the text, so it shares two
 * globals with the test, which resets them before each run. The UI language tests steer the result
 * through environment variables; their fixture clears these first and puts the process's own
 * values back afterwards. The last test finds its function by name through the module calls and
 * then hides that export.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Win/Errors.h"
#include "Win/Locale.h"
#include "Win/Modules.h"

namespace {

std::vector<LCID> gEnumerated;
// The list size at which Collect asks to stop; -1 matches no size, so the enumeration runs to its
// end.
int gStopAfter = -1;
// Stores the entry before deciding. With gStopAfter at 3 and an empty list, two calls return TRUE
// and the third FALSE, leaving three entries.
BOOL Collect(LPWSTR text) {
    // Hex digits survive the narrowing to char: "00000409" ends up as 0x0409.
    std::string narrow(text, text + std::char_traits<char16_t>::length(text));
    EXPECT_EQ(narrow.size(), 8u);
    gEnumerated.push_back(static_cast<LCID>(std::strtoul(narrow.c_str(), nullptr, 16)));
    return static_cast<int>(gEnumerated.size()) != gStopAfter;
}

TEST(Locale, EnumeratesSupportedLocalesAscending) {
    gEnumerated.clear();
    gStopAfter = -1;
    ASSERT_TRUE(EnumSystemLocalesW(&Collect, LCID_SUPPORTED));
    ASSERT_GT(gEnumerated.size(), 200u);
    EXPECT_TRUE(std::is_sorted(gEnumerated.begin(), gEnumerated.end()));
    // In a sorted list equal entries are neighbours, so comparing neighbours finds any duplicate.
    EXPECT_TRUE(std::adjacent_find(gEnumerated.begin(), gEnumerated.end()) == gEnumerated.end());
    for (LCID wanted : {0x0409u, 0x0416u, 0x0816u, 0x0804u, 0x0C04u, 0x0850u, 0x0C50u, 0x0846u, 0x081Au, 0x241Au,
                        0x141Au, 0x201Au, 0x082Cu, 0x0843u, 0x0501u})
        EXPECT_NE(std::find(gEnumerated.begin(), gEnumerated.end(), wanted), gEnumerated.end()) << std::hex << wanted;

    gEnumerated.clear();
    gStopAfter = 3;
    // Stopping from the callback still counts as success for the caller.
    EXPECT_TRUE(EnumSystemLocalesW(&Collect, LCID_SUPPORTED));
    EXPECT_EQ(gEnumerated.size(), 3u);
    EXPECT_FALSE(EnumSystemLocalesW(nullptr, LCID_SUPPORTED));
    EXPECT_FALSE(EnumSystemLocalesW(&Collect, 0x100));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(Locale, LocaleInfoFollowsTheBufferRules) {
    char buffer[10] = {};
    // The result counts the terminator, so "de" gives 3 for the size query and for the copy alike.
    EXPECT_EQ(GetLocaleInfoA(0x0407, LOCALE_SISO639LANGNAME, nullptr, 0), 3);
    EXPECT_EQ(GetLocaleInfoA(0x0407, LOCALE_SISO639LANGNAME, buffer, 10), 3);
    EXPECT_STREQ(buffer, "de");
    EXPECT_EQ(GetLocaleInfoA(0x0C07, LOCALE_SISO3166CTRYNAME | LOCALE_NOUSEROVERRIDE, buffer, 10), 3);
    EXPECT_STREQ(buffer, "AT");
    EXPECT_EQ(GetLocaleInfoA(0x0419, LOCALE_IDEFAULTANSICODEPAGE, buffer, 10), 5);
    EXPECT_STREQ(buffer, "1251");
    // A locale without an ANSI code page answers "0", 2 characters with its terminator.
    EXPECT_EQ(GetLocaleInfoA(0x0439, LOCALE_IDEFAULTANSICODEPAGE, buffer, 10), 2);
    EXPECT_STREQ(buffer, "0");

    // "1251" needs 5 characters, so a buffer of 4 gives 0 and an error.
    EXPECT_EQ(GetLocaleInfoA(0x0419, LOCALE_IDEFAULTANSICODEPAGE, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(GetLocaleInfoA(0x1234, LOCALE_SISO639LANGNAME, buffer, 10), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetLocaleInfoA(0x0409, 0x7777, buffer, 10), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(GetACP(), 1252u);
}

class EnvironmentTest : public testing::Test {
protected:
    EnvironmentTest() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The flag tells an unset variable from one set to an empty string. Entries stand in
            // the order of kNames, because the destructor uses one index for both.
            mSaved.emplace_back(value ? value : "", value != nullptr);
            ::unsetenv(name);
        }
    }
    ~EnvironmentTest() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (mSaved[i].second) ::setenv(kNames[i], mSaved[i].first.c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
        // The hidden state is not part of the fixture object and would reach later tests; the
        // destructor runs even when an ASSERT ends the test early.
        Win::SetBuiltinExportHidden("GetUserPreferredUILanguages", false);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::vector<std::pair<std::string, bool>> mSaved;
};

TEST_F(EnvironmentTest, DefaultUILanguage) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        LANGID expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. Encoding and modifier are ignored, a bare
    // language gets its default region ("fr" gives 0x040C), and C, POSIX, unknown or malformed
    // names fall back to 0x0409.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0x0409},
        {nullptr, nullptr, "de_DE.UTF-8", 0x0407},
        {nullptr, nullptr, "de_AT", 0x0C07},
        {nullptr, nullptr, "pt_PT.UTF-8@euro", 0x0816},
        {nullptr, nullptr, "fr", 0x040C},
        {nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", 0x0411},
        {"ru_RU.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", 0x0419},
        {nullptr, nullptr, "C.UTF-8", 0x0409},
        {nullptr, nullptr, "POSIX", 0x0409},
        {nullptr, nullptr, "xx_XX", 0x0409},
        {nullptr, nullptr, "\xC3\xA9\xFF", 0x0409},
    };
    for (const auto& c : cases) {
        // Setting or unsetting all three keeps one case from leaking into the next. The first
        // element names std::pair because the list's type is deduced from it.
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}}) {
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        }
        EXPECT_EQ(GetUserDefaultUILanguage(), c.expected) << (c.lang ? c.lang : "");
    }
}

TEST_F(EnvironmentTest, PreferredUILanguagesThroughKernel32) {
    const HMODULE kernel = GetModuleHandleW(u"Kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(GetModuleHandleW(u"KERNEL32"), kernel);
    const auto query =
        reinterpret_cast<GetUserPreferredUILanguagesFn>(GetProcAddress(kernel, "GetUserPreferredUILanguages"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(GetProcAddress(kernel, "NoSuchExport"), nullptr);

    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LANGUAGE", "pt_BR:fr::C", 1);
    ULONG count = 0, size = 0;
    ASSERT_TRUE(query(MUI_LANGUAGE_NAME, &count, nullptr, &size));
    // LANGUAGE takes precedence over LANG here, and its empty and "C" entries are dropped, leaving
    // two names.
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(size, 10u);  // "pt-BR\0fr\0\0"
    std::u16string buffer(size, u'x');
    // A separate variable, so that size still holds 10 for the call that should succeed.
    ULONG small = size - 1;
    EXPECT_FALSE(query(MUI_LANGUAGE_NAME, &count, buffer.data(), &small));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_TRUE(query(MUI_LANGUAGE_NAME, &count, buffer.data(), &size));
    // The explicit length keeps the embedded terminators in the comparison, and the 'x' fill would
    // show any that was not written.
    EXPECT_EQ(buffer, std::u16string(u"pt-BR\0fr\0\0", 10));

    ::unsetenv("LANGUAGE");
    ASSERT_TRUE(query(MUI_LANGUAGE_ID, &count, nullptr, &size));
    buffer.assign(size, u'x');
    ASSERT_TRUE(query(MUI_LANGUAGE_ID, &count, buffer.data(), &size));
    // With LANGUAGE gone LANG decides; four hex digits, their terminator and the list's terminator
    // make 6.
    EXPECT_EQ(buffer, std::u16string(u"0407\0\0", 6));

    Win::SetBuiltinExportHidden("GetUserPreferredUILanguages", true);
    EXPECT_EQ(GetProcAddress(kernel, "GetUserPreferredUILanguages"), nullptr);
    EXPECT_TRUE(FreeLibrary(kernel));  // a system module stays
    EXPECT_EQ(GetModuleHandleW(u"Kernel32.dll"), kernel);
}

}  // namespace
