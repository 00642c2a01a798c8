/*
 * Checks small helpers: GUID parsing, UTF conversion, shared strings, placeholder filling, default
 * texts, contract reports, debug switches and rectangles. The GUID and UTF tests run over tables
 * and print the input or the row's name on failure, so a broken row can be found. The tests do not
 * depend on each other's results.
 */
#include <gtest/gtest.h>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/ReplaceInString.h"
#include "qelcore/utility/UTF.h"

using namespace qelcore::utility;

// Braces are optional but must come as a pair, and hex digits may be in either case. Accepted text
// is written back in upper case with braces, so the first two rows give the same canonical form.
TEST(GuidTest, ParsesTable) {
    struct Case {
        const char* text;
        bool ok;
        // Null for rejected rows, where it is not compared.
        const char* canonical;
    };
    const Case cases[] = {
        {"{814DDA28-5B41-4F12-B67A-7450BFA3191E}", true, "{814DDA28-5B41-4F12-B67A-7450BFA3191E}"},
        {"814dda28-5b41-4f12-b67a-7450bfa3191e", true, "{814DDA28-5B41-4F12-B67A-7450BFA3191E}"},
        {"{814DDA28-5B41-4F12-B67A-7450BFA3191E", false, nullptr},
        {"814DDA28-5B41-4F12-B67A-7450BFA3191E}", false, nullptr},
        {"{814DDA28X5B41-4F12-B67A-7450BFA3191E}", false, nullptr},
        {"{814DDA28-5B41-4F12-B67A-7450BFA3191G}", false, nullptr},
        {"", false, nullptr},
        {"(814DDA28-5B41-4F12-B67A-7450BFA3191E)", false, nullptr},
    };
    for (const auto& c : cases) {
        auto g = Guid::TryParse(c.text);
        EXPECT_EQ(c.ok, g.has_value()) << c.text;
        if (g) {
            EXPECT_EQ(c.canonical, g->ToString()) << c.text;
        } else {
            // The constructor reports bad text by giving a null Guid, where TryParse gives an
            // empty optional.
            EXPECT_TRUE(Guid(c.text).IsNull()) << c.text;
        }
    }
    EXPECT_EQ(Guid("{814DDA28-5B41-4F12-B67A-7450BFA3191E}"), Guid("814dda28-5b41-4f12-b67a-7450bfa3191e"));
}

TEST(UTFTest, RoundTripsAndRepairsTable) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Several rows sit at the edges of the encoded lengths: U+007F and U+0080, U+07FF and U+0800,
    // U+FFFF and U+10000. U+D7FF and U+E000 lie on either side of the surrogate range, and
    // U+10FFFF is the last code point.
    const Case good[] = {
        {"", u""},
        {"abc", u"abc"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xAC", u"\U0001F3AC"},  // surrogate pair
        {"\x7F\xC2\x80\xDF\xBF", u"\u007F\u0080\u07FF"},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\uD7FF\uE000\uFFFF"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
    };
    for (const auto& c : good) {
        EXPECT_EQ(c.utf16, UTF8to16(c.utf8));
        EXPECT_EQ(c.utf8, UTF16to8(c.utf16));
    }
    // Lossless: each byte outside well-formed UTF-8 is 0xDC00 | byte, and
    // decoding goes on at the next byte; replacing: one U+FFFD per broken
    // sequence. Both through the one decoder.
    struct BadCase {
        const char* name;
        std::string utf8;
        std::u16string lossless;
        std::u16string replacing;
    };
    // The bytes C0 AF show the difference: two units, DCC0 and DCAF, when lossless, but one U+FFFD
    // when replacing. Some literals are split after an escape because a following "b" would be
    // read as another hex digit of it.
    const BadCase bad[] = {
        {"lone continuation", "a\x80" "b", u"a\xDC80" u"b", u"a\uFFFDb"},
        {"every high byte alone", "\xC0\xC1\xF5\xF8\xFE\xFF", u"\xDCC0\xDCC1\xDCF5\xDCF8\xDCFE\xDCFF",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong 2-byte", "\xC0\xAF", u"\xDCC0\xDCAF", u"\uFFFD"},
        {"overlong 3-byte", "\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF", u"\uFFFD"},
        {"overlong 4-byte", "\xF0\x82\x82\xAC", u"\xDCF0\xDC82\xDC82\xDCAC", u"\uFFFD"},
        {"encoded high surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", u"\uFFFD"},
        {"encoded low surrogate", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80", u"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80", u"\uFFFD"},
        {"truncated 2-byte at end", "x\xC3", u"x\xDCC3", u"x\uFFFD"},
        {"truncated 3-byte before ASCII", "\xE2\x82x", u"\xDCE2\xDC82x", u"\uFFFDx"},
        {"truncated 4-byte before a good one", "\xF0\x9F\xC3\xA9", u"\xDCF0\xDC9F\u00E9", u"\uFFFD\u00E9"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(c.lossless, UTF8to16(c.utf8)) << c.name;
        EXPECT_EQ(c.replacing, UTF8to16Replacing(c.utf8)) << c.name;
    }
    for (const auto& c : good) EXPECT_EQ(c.utf16, UTF8to16Replacing(c.utf8));
    struct CharCase {
        std::string utf8;
        char32_t codePoint;
        // Bytes consumed, for broken input too: E2 82 before "!" gives 2, so decoding can go on at
        // the "!". Empty input gives 0, so a loop that advances by length must check for the end
        // itself.
        std::size_t length;
        bool valid;
    };
    const CharCase chars[] = {
        {"", 0, 0, false},           {"A", U'A', 1, true},       {"\xE2\x82\xAC!", 0x20AC, 3, true},
        {"\xE2\x82!", 0, 2, false}, {"\xFF\x80", 0, 1, false}, {"\xF4\x90\x80\x80", 0, 4, false},
    };
    for (const auto& c : chars) {
        const UTF8Char decoded = DecodeUTF8Char(c.utf8);
        EXPECT_EQ(c.codePoint, decoded.codePoint) << c.utf8;
        EXPECT_EQ(c.length, decoded.length) << c.utf8;
        EXPECT_EQ(c.valid, decoded.valid) << c.utf8;
    }
    EXPECT_EQ("\xEF\xBF\xBD", UTF16to8(std::u16string(1, char16_t(0xD800))));  // lone surrogate
    // The ASCII helpers decode no sequences: FF and 80 become one U+FFFD apiece, and the euro sign
    // becomes a single "?".
    EXPECT_EQ(u"A\uFFFD\uFFFD", AsciiToUTF16("A\xFF\x80"));
    EXPECT_EQ("A?", UTF16ToAscii(u"A\u20AC"));
}

TEST(ImmutableStringTest, EqualTextsShareOneHandle) {
    // The second text is put together at run time, so it cannot share the first literal's storage
    // by chance; equal c_str() pointers then prove one shared handle.
    ImmutableString a("wsp.workspace"), b(std::string("wsp.") + "workspace");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_NE(a, ImmutableString("ge.manager"));
    EXPECT_TRUE(ImmutableString().empty());
}

// The number after @ picks the argument. A placeholder without a matching argument stays as
// written, and so does an @ with no number.
TEST(ReplaceInStringTest, FillsPlaceholders) {
    EXPECT_EQ(u"Clip 3 of 7", ReplaceInString(u"Clip @0 of @1", {u"3", u"7"}));
    EXPECT_EQ(u"@1 stays", ReplaceInString(u"@1 stays", {u"x"}));
    EXPECT_EQ(u"x@", ReplaceInString(u"@0@", {u"x"}));
}

// For a key of the form $$$/path=text the answer is what follows the equals sign, with enclosing
// parentheses dropped. Text without such a key comes back unchanged.
TEST(LocalizerTest, DefaultLocalizerAnswersWithEnglishDefault) {
    auto* l = qelcore::config::Localizer::Get();
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(u"Transitions", l->Localize("$$$/WCV/CommonActionBar/TransitionsString=Transitions"));
    EXPECT_EQ(u"Text", l->Localize("($$$/A=Text)"));
    EXPECT_EQ(u"OK", l->Localize("OK"));
}

TEST(ErrorsTest, ContractReportsAreRecordedAndExecutionContinues) {
    // Must exist before the report is made. One report shows up twice: its condition in Reports()
    // and its key in Errors().
    qelcore::testing::ContractRecorder recorder;
    qelcore::debug::ReportInputContractViolation("mImpl.get() != NULL", "File", "Function");
    ASSERT_EQ(1u, recorder.Count());
    EXPECT_EQ("mImpl.get() != NULL", recorder.Reports()[0].condition);
    ASSERT_EQ(1u, recorder.Errors().size());
    EXPECT_EQ(qelcore::debug::kInputContractViolationKey, recorder.Errors()[0]);
}

TEST(DebugDatabaseTest, EntriesWithDefaults) {
    auto& db = qelcore::debug::DebugDatabase::Instance();
    EXPECT_EQ("dflt", db.GetEntry("Test.Missing", "dflt"));
    db.SetEntry("Test.Flag", "true");
    // The default is the opposite of the expected answer, here and for "True" below, so the result
    // must come from the entry. Only the exact text "true" switches on; "True" reads as false.
    EXPECT_TRUE(qelcore::debug::ReadDebugBoolSwitch("Test.Flag", false));
    db.SetEntry("Test.Flag", "True");
    EXPECT_FALSE(qelcore::debug::ReadDebugBoolSwitch("Test.Flag", true));
    db.RemoveEntry("Test.Flag");
    EXPECT_TRUE(qelcore::debug::ReadDebugBoolSwitch("Test.Flag", true));
}

TEST(GeomTest, RectOperations) {
    using qelcore::geom::Rect;
    // The arguments are x, y, width and height: the overlap starts at 5,5 and is 5 wide, and the
    // union reaches 15. The right edge is outside, so x = 10 is not contained while 9 is.
    const Rect a(0, 0, 10, 10), b(5, 5, 10, 10);
    EXPECT_EQ(Rect(5, 5, 5, 5), a.Intersect(b));
    EXPECT_EQ(Rect(0, 0, 15, 15), a.Union(b));
    EXPECT_TRUE(a.Contains({9, 9}));
    EXPECT_FALSE(a.Contains({10, 0}));
    EXPECT_TRUE(a.Intersect(Rect(20, 20, 1, 1)).IsEmpty());
}
