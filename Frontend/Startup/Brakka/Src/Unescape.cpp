/*
 * Turns the raw text of a dictionary value into its final characters in two passes: first
 * backslash and caret pairs, then "#{...}" entities. UnescapeInto runs the first pass and hands
 * its result to ExpandEntitiesInto, which asks MatchEntity at a "#" what stands there and how many
 * units it spans. Entities may also drop, restart or end the text by platform. An unrecognised
 * sequence is no error and is treated as plain text. The input must not view the output buffer,
 * which is cleared or overwritten.
 */
#include "Unescape.h"

#include <string>

namespace Brakka_private {

const EscapeEntry kBackslashEscapes[] = {
    {u'"', u'"'}, {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'}, {u'b', u'\b'}, {0, 0}};

const EscapeEntry kCaretEscapes[] = {
    {u'Q', u'"'},     {u'[', 0x201C},  {u']', 0x201D}, {u'{', 0x2018}, {u'}', 0x2019}, {u'C', 0x00A9},
    {u'R', 0x00AE},   {u'T', 0x2122},  {u'D', 0x00B0}, {u'B', 0x2022}, {u'#', 0x2318}, {u'!', 0x00AC},
    {u'I', 0x2206},   {u'S', 0x2211},  {u'n', u'\n'},  {u'r', u'\r'},  {0, 0}};

// Walks to the entry with unit 0 that ends the table; a null table finds nothing. Since 0 means
// not found, no escape can map to NUL.
char16_t LookupEscape(const EscapeEntry* table, char16_t unit) {
    for (; table && table->unit != 0; ++table)
        if (table->unit == unit) return table->replacement;
    return 0;
}

namespace {

// One name between the braces. The character counts just for kCharacter; the other kinds carry 0
// and are acted on by kind in ExpandEntitiesInto.
struct NamedEntity {
    std::u16string_view name;
    EntityKind kind;
    char16_t character;
};

// Names whose meaning is not one character come first; table order decides
// when one name begins another ("copyyear" before "copy").
constexpr NamedEntity kSpecialNames[] = {
    {u"endl", EntityKind::kEndLine, 0},        {u"comment", EntityKind::kComment, 0},
    {u"copyyear", EntityKind::kCopyYear, 0},   {u"mswindows", EntityKind::kWindows, 0},
    {u"ios", EntityKind::kOtherPlatform, 0},   {u"android", EntityKind::kOtherPlatform, 0},
    {u"macos", EntityKind::kOtherPlatform, 0}, {u"tab", EntityKind::kCharacter, 0x09},
    {u"cr", EntityKind::kCharacter, 0x0D},     {u"lf", EntityKind::kCharacter, 0x0A},
};

// U+00A0 to U+00FF in order.
constexpr std::u16string_view kLatin1Names[] = {
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",
    u"uml",    u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",
    u"deg",    u"plusmn", u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot",
    u"cedil",  u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest",
    u"Agrave", u"Aacute", u"Acirc",  u"Atilde", u"Auml",   u"Aring",  u"AElig",  u"Ccedil",
    u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",
    u"ETH",    u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",
    u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",  u"Uuml",   u"Yacute", u"THORN",  u"szlig",
    u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil",
    u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",
    u"eth",    u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide",
    u"oslash", u"ugrave", u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml",
};
// The position gives the character, 0xA0 plus the index, so "copy" at index 9 is U+00A9. A name
// added, lost or moved would shift others; this check catches a wrong count, not a wrong order.
static_assert(std::size(kLatin1Names) == 96);

constexpr NamedEntity kOtherNames[] = {
    {u"quot", EntityKind::kCharacter, 0x0022},   {u"amp", EntityKind::kCharacter, 0x0026},
    {u"lt", EntityKind::kCharacter, 0x003C},     {u"gt", EntityKind::kCharacter, 0x003E},
    {u"OElig", EntityKind::kCharacter, 0x0152},  {u"oelig", EntityKind::kCharacter, 0x0153},
    {u"Scaron", EntityKind::kCharacter, 0x0160}, {u"scaron", EntityKind::kCharacter, 0x0161},
    {u"Yuml", EntityKind::kCharacter, 0x0178},   {u"circ", EntityKind::kCharacter, 0x02C6},
    {u"tilde", EntityKind::kCharacter, 0x02DC},  {u"ensp", EntityKind::kCharacter, 0x2002},
    {u"emsp", EntityKind::kCharacter, 0x2003},   {u"thinsp", EntityKind::kCharacter, 0x2009},
    {u"zwnj", EntityKind::kCharacter, 0x200C},   {u"zwj", EntityKind::kCharacter, 0x200D},
    {u"lrm", EntityKind::kCharacter, 0x200E},    {u"rlm", EntityKind::kCharacter, 0x200F},
    {u"ndash", EntityKind::kCharacter, 0x2013},  {u"mdash", EntityKind::kCharacter, 0x2014},
    {u"lsquo", EntityKind::kCharacter, 0x2018},  {u"rsquo", EntityKind::kCharacter, 0x2019},
    {u"sbquo", EntityKind::kCharacter, 0x201A},  {u"ldquo", EntityKind::kCharacter, 0x201C},
    {u"rdquo", EntityKind::kCharacter, 0x201D},  {u"bdquo", EntityKind::kCharacter, 0x201E},
    {u"dagger", EntityKind::kCharacter, 0x2020}, {u"Dagger", EntityKind::kCharacter, 0x2021},
    {u"permil", EntityKind::kCharacter, 0x2030}, {u"lsaquo", EntityKind::kCharacter, 0x2039},
    {u"rsaquo", EntityKind::kCharacter, 0x203A}, {u"euro", EntityKind::kCharacter, 0x20AC},
};

int HexValue(char16_t u) {
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// The first named entity, in table order, that rest begins with; null when
// none does. Latin-1 names are built into scratch.
const NamedEntity* FindName(std::u16string_view rest, NamedEntity& scratch) {
    for (const NamedEntity& e : kSpecialNames)
        if (rest.starts_with(e.name)) return &e;
    for (std::size_t i = 0; i < std::size(kLatin1Names); ++i) {
        if (rest.starts_with(kLatin1Names[i])) {
            // The Latin-1 table holds bare names, so the entry is built in the caller's scratch,
            // and the returned pointer lasts no longer than that.
            scratch = {kLatin1Names[i], EntityKind::kCharacter, static_cast<char16_t>(0xA0 + i)};
            return &scratch;
        }
    }
    for (const NamedEntity& e : kOtherNames)
        if (rest.starts_with(e.name)) return &e;
    return nullptr;
}

}  // namespace

EntityMatch MatchEntity(std::u16string_view text) {
    EntityMatch match;
    if (text.size() < 4 || text[0] != u'#' || text[1] != u'{') return match;
    const std::u16string_view rest = text.substr(2);
    NamedEntity scratch{};
    if (const NamedEntity* named = FindName(rest, scratch)) {
        // The name must be followed at once by "}". If not, the match fails without trying later
        // names or a hex code: "#{copying}" begins with "copy" and is left as text.
        if (rest.size() > named->name.size() && rest[named->name.size()] == u'}') {
            match.kind = named->kind;
            match.character = named->character;
            match.length = 2 + named->name.size() + 1;
        }
        return match;
    }
    // A hex code may be written #{U+20AC}, #{u20AC} or #{20AC}; all three give 0x20AC, with
    // lengths 9, 8 and 7. A fifth digit stands where "}" is expected, so longer codes do not match
    // and the code fits in 16 bits.
    for (const std::u16string_view prefix : {std::u16string_view(u"U+"), std::u16string_view(u"u"), std::u16string_view()}) {
        if (!rest.starts_with(prefix)) continue;
        std::size_t pos = prefix.size();
        std::uint32_t code = 0;
        int digits = 0;
        while (digits < 4 && pos < rest.size() && HexValue(rest[pos]) >= 0) {
            code = code * 16 + static_cast<std::uint32_t>(HexValue(rest[pos]));
            ++pos;
            ++digits;
        }
        if (digits > 0 && pos < rest.size() && rest[pos] == u'}') {
            match.kind = EntityKind::kCharacter;
            match.character = static_cast<char16_t>(code);
            match.length = 2 + pos + 1;
            return match;
        }
    }
    return match;
}

void ExpandEntitiesInto(std::u16string_view text, std::u16string& out) {
    out.clear();
    if (text.find(u'#') == std::u16string_view::npos) {
        out.assign(text);
        return;
    }
    // Enough for the whole result, as no entity expands to more units than it takes up.
    out.reserve(text.size());
    // With A#{macos}B#{mswindows}C, B is skipped, then the Windows mark throws away A and leaves
    // C. With A#{mswindows}B#{macos}C the result is B, as another platform's mark after the
    // Windows one ends the text. With no Windows mark, the text before the first other platform's
    // mark is kept.
    bool skipping = false;
    bool seenWindows = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'#') {
            const EntityMatch m = MatchEntity(text.substr(i));
            if (m.kind != EntityKind::kNone) {
                i += m.length;
                switch (m.kind) {
                    case EntityKind::kCharacter:
                        if (!skipping) out.push_back(m.character);
                        break;
                    case EntityKind::kEndLine:
                        if (!skipping) out += u"\r\n";
                        break;
                    case EntityKind::kCopyYear:
                        if (!skipping) out += u"2019";
                        break;
                    case EntityKind::kComment:
                        // Ends the text even while skipping; what was gathered so far is the
                        // result.
                        return;
                    case EntityKind::kWindows:
                        out.clear();
                        skipping = false;
                        seenWindows = true;
                        break;
                    case EntityKind::kOtherPlatform:
                        if (seenWindows) return;
                        skipping = true;
                        break;
                    case EntityKind::kNone:
                        break;
                }
                continue;
            }
        }
        // A "#" that opens no entity is copied alone, and the scan resumes at the very next unit.
        if (!skipping) out.push_back(text[i]);
        ++i;
    }
}

void UnescapeInto(std::u16string_view in, std::u16string& out) {
    bool escapes = false, entities = false;
    for (const char16_t c : in) {
        escapes = escapes || c == u'\\' || c == u'^';
        entities = entities || c == u'#';
    }
    if (!escapes) {
        if (entities) ExpandEntitiesInto(in, out);
        else out.assign(in);
        return;
    }
    std::u16string escaped;
    escaped.reserve(in.size());
    const std::size_t count = in.size();
    std::size_t i = 0;
    while (i < count) {
        const char16_t c = in[i];
        // An escape mark that is the last unit has no partner and is copied as it is.
        if ((c == u'\\' || c == u'^') && i + 1 < count) {
            const char16_t next = in[i + 1];
            const char16_t replacement = LookupEscape(c == u'\\' ? kBackslashEscapes : kCaretEscapes, next);
            if (replacement != 0) {
                escaped.push_back(replacement);
            } else if (next == c) {
                // A doubled mark gives one mark; neither table lists its own, so this case handles
                // it.
                escaped.push_back(c);
            } else {
                // An unknown pair is kept whole, and its second unit cannot start another escape:
                // \^n stays \^n.
                escaped.push_back(c);
                escaped.push_back(next);
            }
            // Both units are consumed together, so \\n becomes a backslash and an n, not a line
            // break.
            i += 2;
            continue;
        }
        escaped.push_back(c);
        ++i;
    }
    // Entities come last so that a character they yield is never read as an escape: #{5C}n ends up
    // as a backslash and an n.
    ExpandEntitiesInto(escaped, out);
}

Brakka::DictString ExpandEntities(const char16_t* units, std::size_t count) {
    std::u16string out;
    // Null units give an empty text whatever the count says, here and in Unescape.
    ExpandEntitiesInto(std::u16string_view(units ? units : u"", units ? count : 0), out);
    return Brakka::DictString(out);
}

Brakka::DictString Unescape(const char16_t* units, std::size_t count) {
    std::u16string out;
    UnescapeInto(std::u16string_view(units ? units : u"", units ? count : 0), out);
    return Brakka::DictString(out);
}

}  // namespace Brakka_private
