/*
 * Feeds Unescape texts with backslash escapes, caret escapes and #{...} names and compares the
 * units that come out. Sequences it does not recognise are expected back exactly as written.
 */
#include <gtest/gtest.h>

#include <string>

#include "Unescape.h"

namespace {

using Brakka_private::Unescape;

// The view refers to units held by a temporary, so they are copied before it goes away.
std::u16string Unescaped(std::u16string_view in) { return std::u16string(Unescape(in.data(), in.size()).View()); }

struct Case {
    const char16_t* in;
    const char16_t* out;
};

// A backslash before a caret keeps both as they are, so "\^Q" stays while "^Q" gives a quote.
// "^^0" gives "^0", which stays free for a parameter. A matching platform name drops the text
// before it and a foreign one cuts the rest, leaving "Win".
TEST(Unescape, EscapesAndNamedCharacters) {
    const Case cases[] = {
        // backslash escapes
        {u"Line1\\nLine2", u"Line1\nLine2"},
        {u"C:\\\\Temp", u"C:\\Temp"},
        {u"a\\qb", u"a\\qb"},
        {u"\\\"hi\\\"\\r\\t\\b", u"\"hi\"\r\t\b"},
        {u"end\\", u"end\\"},
        {u"\\^Q", u"\\^Q"},
        // caret escapes
        {u"^[Quote^]", u"\u201CQuote\u201D"},
        {u"^{^}^C^R^T^D^B^#^!^I^S^Q", u"\u2018\u2019\u00A9\u00AE\u2122\u00B0\u2022\u2318\u00AC\u2206\u2211\""},
        {u"^5 and ^0", u"^5 and ^0"},
        {u"^^0", u"^0"},
        {u"a^nb^rc", u"a\nb\rc"},
        {u"end^", u"end^"},
        // named characters
        {u"Press #{endl}OK", u"Press \r\nOK"},
        {u"x#{comment}y", u"x"},
        {u"(c) #{copyyear}", u"(c) 2019"},
        {u"#{tab}#{cr}#{lf}", u"\t\r\n"},
        {u"#{nbsp}#{yuml}#{deg}#{euro}#{amp}#{copy}#{sup1}", u"\u00A0\u00FF\u00B0\u20AC&\u00A9\u00B9"},
        {u"#{face}", u"\uFACE"},
        {u"#{a}", u"\n"},
        {u"#{ampx}", u"#{ampx}"},
        // platform selection
        {u"Mac#{mswindows}Win#{macos}Other", u"Win"},
        {u"Any#{macos}Mac #1", u"Any"},
        {u"A#{ios}B#{android}C", u"A"},
        // code forms
        {u"#{U+00E9}", u"\u00E9"},
        {u"#{u00e9}", u"\u00E9"},
        {u"#{e9}", u"\u00E9"},
        {u"#{U+1F600}", u"#{U+1F600}"},
        {u"#{U+}", u"#{U+}"},
        {u"#{}", u"#{}"},
        {u"# {e9} #{", u"# {e9} #{"},
        {u"#{e9", u"#{e9"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Unescaped(cases[i].in), cases[i].out) << "case " << i;
}

TEST(Unescape, EscapeOutputIsNotReadAsAnEntity) {
    // An escape that yields "#" would be read again by the entity pass; none
    // does, but "\\#{e9}" must still expand after the backslash.
    EXPECT_EQ(Unescaped(u"\\\\#{e9}"), u"\\\u00E9");
    // The first "#" has no brace after it and stays; the second opens the entity.
    EXPECT_EQ(Unescaped(u"##{e9}"), u"#\u00E9");
}

}  // namespace
