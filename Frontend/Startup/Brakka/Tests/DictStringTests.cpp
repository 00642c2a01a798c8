/*
 * Checks the string value class mostly through tables of input, operation and expected result:
 * parameters and tags, number parsing, text edits, comparison and copying into fixed buffers. The
 * buffer tests also fix what is left behind when the text does not fit, both when the call returns
 * and when it throws. The comparison test swaps a global callback and must put the built-in one
 * back, or later comparisons would go through the counting function.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Brakka/DictString.h"
#include "Brakka/ErrCode.h"
#include "StringRep.h"

namespace {

using Brakka::DictString;

std::u16string Str(const DictString& s) { return std::u16string(s.View()); }

// Replacement covers every occurrence of the one number asked for and leaves others alone. In
// "^^0" only the second caret belongs to the parameter, so the first one stays.
TEST(DictString, Parameters) {
    struct Case {
        std::u16string text;
        int n;
        std::u16string replaced;
        std::size_t count;
    };
    const Case cases[] = {
        {u"Deleted ^0 files", 0, u"Deleted five files", 1},
        {u"^^0", 0, u"^five", 1},
        {u"^0 and ^0, not ^1", 0, u"five and five, not ^1", 2},
        {u"no params ^", 0, u"no params ^", 0},
        {u"^\u0130", 256, u"^\u0130", 0},  // out of range: "0" + 256 is never a parameter
    };
    for (const Case& c : cases) {
        DictString s(c.text);
        EXPECT_EQ(s.CountParam(c.n), c.count) << c.n;
        EXPECT_EQ(s.HasParam(c.n), c.count > 0);
        s.ReplaceParam(c.n, u"five");
        EXPECT_EQ(Str(s), c.replaced);
    }
    // The edit makes a new value; a copy sharing the old one keeps it.
    DictString original(u"^0");
    const DictString copy = original;
    original.ReplaceParam(0, u"x");
    EXPECT_EQ(Str(copy), u"^0");
}

// Occurrences count from 1, so 0 matches nothing, and a failed call must leave the text as it was.
// White space inside the tag is tolerated. After the false start in "<<param", the search has to
// try again at the second "<".
TEST(DictString, ParamTags) {
    struct Case {
        const char16_t* text;
        int occurrence;
        bool replaced;
        const char16_t* result;
    };
    const Case cases[] = {
        {u"a < param  name = \"n\" /> b", 1, true, u"a X b"},
        {u"<param name=\"n\"/>,<param name=\"n\"/>", 2, true, u"<param name=\"n\"/>,X"},
        {u"<param name=\"n\"/>", 2, false, u"<param name=\"n\"/>"},
        {u"<param name=\"n\"/>", 0, false, u"<param name=\"n\"/>"},
        {u"<param name=\"m\"/>", 1, false, u"<param name=\"m\"/>"},
        {u"<<param name=\"n\"/>", 1, true, u"<X"},
        {u"<param nam=\"n\"/>", 1, false, u"<param nam=\"n\"/>"},
    };
    for (const Case& c : cases) {
        DictString s(c.text);
        EXPECT_EQ(s.ReplaceParamTag("n", u"X", c.occurrence), c.replaced) << static_cast<int>(std::u16string(c.text).size());
        EXPECT_EQ(Str(s), c.result);
    }
}

// The result is written even on failure. Characters that are not digits are skipped but clear the
// success flag, so "4x2" gives 42 and false; numbers out of range stop at the nearest 32-bit
// limit.
TEST(DictString, ToInteger) {
    struct Case {
        std::u16string text;
        std::int32_t value;
        bool ok;
    };
    const Case cases[] = {
        {u"\u0664\u0662", 42, true},      // Arabic-Indic
        {u"-7", -7, true},
        {u"+12", 12, true},
        {u"4x2", 42, false},
        {u"\u0BE6", 0, false},            // Tamil zero is no digit
        {u"\u0BE7\u0BE8", 12, true},
        {u"\u00B2", 2, true},
        {u"\u2070\u2071", 0, false},
        {u"\uFF19\u0F29", 99, true},
        {u"", 0, false},
        {u"2147483647", 2147483647, true},
        {u"-2147483648", -2147483647 - 1, true},
        {u"2147483648", 2147483647, false},
        {u"123456789012", 2147483647, false},
        {u"-123456789012", -2147483647 - 1, false},
    };
    for (const Case& c : cases) {
        // Starts at 99 so that the zero expected for empty text must have been written by the
        // call.
        std::int32_t value = 99;
        EXPECT_EQ(DictString(c.text).ToInteger(value), c.ok) << static_cast<int>(c.text.size());
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(Str(DictString(std::int32_t{-305})), u"-305");
}

// RemoveMnemonics drops a single "&", turns "&&" into "&", keeps one that stands before a space,
// and cuts the shortcut from the backspace on along with the space before it. Trim removes spaces
// but not tabs, although IsAllWhiteSpace accepts a wider set.
TEST(DictString, TextEdits) {
    struct Case {
        const char16_t* text;
        void (*edit)(DictString&);
        const char16_t* result;
    };
    const Case cases[] = {
        {u"&Open \bCtrl+O", [](DictString& s) { s.RemoveMnemonics(); }, u"Open"},
        {u"Save && Exit", [](DictString& s) { s.RemoveMnemonics(); }, u"Save & Exit"},
        {u"A & B&", [](DictString& s) { s.RemoveMnemonics(); }, u"A & B"},
        {u"More...", [](DictString& s) { s.RemoveTrailingEllipsis(); }, u"More"},
        {u"More\u2026", [](DictString& s) { s.RemoveTrailingEllipsis(); }, u"More"},
        {u"More..", [](DictString& s) { s.RemoveTrailingEllipsis(); }, u"More.."},
        {u"More\u2026", [](DictString& s) { s.ExpandTrailingEllipsis(); }, u"More..."},
        {u"  pad  ", [](DictString& s) { s.Trim(); }, u"pad"},
        {u"   ", [](DictString& s) { s.Trim(); }, u""},
        {u"\tkept ", [](DictString& s) { s.Trim(); }, u"\tkept"},
        {u"10:20:30", [](DictString& s) { s.ColonsToHyphens(); }, u"10-20-30"},
        {u"a.b.c", [](DictString& s) { EXPECT_TRUE(s.RemoveExtension()); }, u"a.b"},
        {u"abc", [](DictString& s) { EXPECT_FALSE(s.RemoveExtension()); }, u"abc"},
    };
    for (const Case& c : cases) {
        DictString s(c.text);
        c.edit(s);
        EXPECT_EQ(Str(s), c.result) << static_cast<int>(std::u16string(c.text).size());
    }
    EXPECT_TRUE(DictString(u"\u3000 \uFEFF").IsAllWhiteSpace());
    EXPECT_TRUE(DictString().IsAllWhiteSpace());
    EXPECT_FALSE(DictString(u" x").IsAllWhiteSpace());
}

int gCompareCalls = 0;
// Gives a result unlike the built-in order and counts its calls, so the test can tell whether it
// was used.
std::int32_t CountingCompare(const char16_t* a, std::size_t m, const char16_t* b, std::size_t n) {
    ++gCompareCalls;
    return static_cast<std::int32_t>(m) - static_cast<std::int32_t>(n) + (m && n ? a[0] - b[0] : 0);
}

TEST(DictString, Compare) {
    const DictString a(u"apple"), copy = a, b(u"apricot"), shorter(u"ap");
    const Brakka::CompareFn builtin = Brakka::SetCompareCallback(&CountingCompare);
    gCompareCalls = 0;
    // Copies that share a value, and two empty strings, must compare equal without reaching the
    // callback.
    EXPECT_EQ(a.Compare(copy), 0);
    EXPECT_EQ(DictString().Compare(DictString(u"")), 0);
    EXPECT_EQ(gCompareCalls, 0);
    // Null brings back the built-in comparison. It returns the difference of the first unlike
    // units, here 'p' - 'r' = -2, or the difference in length when one text begins the other: 5 -
    // 2 = 3.
    Brakka::SetCompareCallback(nullptr);
    EXPECT_EQ(a.Compare(b), u'p' - u'r');
    EXPECT_EQ(a.Compare(shorter), 3);
    EXPECT_TRUE(a < b && b > a && a <= copy && a >= copy && a == copy && a != b);
    EXPECT_EQ(builtin(u"\xFFFF", 1, u"a", 1), 0xFFFF - u'a');  // units compare unsigned
}

TEST(DictString, BuffersAreAlwaysTerminated) {
    const DictString s(u"caf\u00E9");
    char16_t units[8];
    units[0] = u'#';
    EXPECT_EQ(s.CopyUnits(units, 0, false), 0u);
    EXPECT_EQ(units[0], u'#');  // capacity 0 writes nothing
    // Room for 3 units means 2 of text and the terminator.
    EXPECT_EQ(s.CopyUnits(units, 3, false), 2u);
    EXPECT_EQ(std::u16string(units), u"ca");
    EXPECT_THROW(s.CopyUnits(units, 3, true), Brakka::ErrCodeException);
    EXPECT_EQ(s.CopyUnitsNoTerminator(units, 0, false), 0u);
    EXPECT_EQ(s.CopyUnitsNoTerminator(units, 8, false), 4u);

    static const std::int32_t utf8 = Brakka::kEncodingUTF8;
    // Both lengths include the terminator: the accented letter takes two bytes in UTF-8, giving 3
    // + 2 + 1 = 6, and one byte in the default encoding, giving 5.
    EXPECT_EQ(s.MultibyteLength(&utf8), 6u);
    EXPECT_EQ(s.MultibyteLength(nullptr), 5u);
    char bytes[4] = {'#', '#', '#', '#'};
    EXPECT_FALSE(s.ToMultibyte(bytes, sizeof bytes, &utf8, false));
    EXPECT_STREQ(bytes, "caf");
    try {
        s.ToMultibyte(bytes, 2, &utf8, true);
        FAIL() << "expected BUFF";
    } catch (const Brakka::ErrCodeException& e) {
        EXPECT_EQ(e.Code(), Brakka::kErrBuffer);
    }
    // The part that fits is written and terminated before the exception leaves: one letter in two
    // bytes.
    EXPECT_STREQ(bytes, "c");
    char whole[8];
    EXPECT_TRUE(s.ToMultibyte(whole, sizeof whole, &utf8, false));
    EXPECT_STREQ(whole, "caf\xC3\xA9");

    unsigned char prefixed[8];
    EXPECT_TRUE(s.ToLengthPrefixed(prefixed, sizeof prefixed, nullptr, false));
    EXPECT_EQ(prefixed[0], 4);
    // Five bytes are compared so that the terminator after the four characters is checked as well.
    EXPECT_EQ(std::memcmp(prefixed + 1, "caf\xE9", 5), 0);
    EXPECT_EQ(Str(DictString::FromLengthPrefixed(prefixed, nullptr)), u"caf\u00E9");

    // A length byte can't hold 300, so this fails even with 400 bytes of room. The result is then
    // an empty string, not a shortened one.
    const DictString long300(std::u16string(300, u'x'));
    std::vector<unsigned char> big(400, 0xAA);
    EXPECT_FALSE(long300.ToLengthPrefixed(big.data(), big.size(), nullptr, false));
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(big[1], 0);
    EXPECT_THROW(long300.ToLengthPrefixed(big.data(), big.size(), nullptr, true), Brakka::ErrCodeException);
    unsigned char tiny[3] = {0xAA, 0xAA, 0xAA};
    EXPECT_FALSE(s.ToLengthPrefixed(tiny, sizeof tiny, nullptr, false));
    EXPECT_EQ(tiny[0], 0);
}

// RequireAlive takes the address of a pointer and has to reject both a null address and a null
// pointer stored there; otherwise it returns the stored pointer.
TEST(DictString, RequireAliveAndCharacterClasses) {
    const Brakka_private::RefCountObj* none = nullptr;
    try {
        Brakka::RequireAlive(&none);
        FAIL() << "expected PARM";
    } catch (const Brakka::ErrCodeException& e) {
        EXPECT_EQ(e.Code(), Brakka::kErrParameter);
    }
    EXPECT_THROW(Brakka::RequireAlive(nullptr), Brakka::ErrCodeException);
    const Brakka_private::StringRep rep(u"x", 1);
    const Brakka_private::RefCountObj* value = rep.Value();
    EXPECT_EQ(Brakka::RequireAlive(&value), value);

    EXPECT_TRUE(Brakka::IsMinusSign(0x2212));
    EXPECT_FALSE(Brakka::IsMinusSign(u'+'));
    EXPECT_TRUE(Brakka::IsPlusSign(0xFF0B));
    EXPECT_TRUE(Brakka::IsWhiteSpace(0x200B));
    EXPECT_FALSE(Brakka::IsWhiteSpace(0x200C));
    // Superscript digits are not one continuous range: 4 is at 0x2074, but 1 is at 0x00B9, and the
    // unused 0x2072 must give -1.
    EXPECT_EQ(Brakka::DigitValue(0x2074), 4);
    EXPECT_EQ(Brakka::DigitValue(0x2072), -1);
    EXPECT_EQ(Brakka::DigitValue(0x00B9), 1);
    EXPECT_EQ(Brakka::ByteSwap(0x1234), 0x3412);
}

}  // namespace
