#pragma once
// The escape form of stored texts (docs/serializer-format.md, "Texts XML
// cannot hold"). XML 1.0 cannot hold some characters at all (NUL, most
// control characters, U+FFFE, U+FFFF), a UTF-16 text may hold a lone
// surrogate and a UTF-8 text may hold bytes that are no UTF-8. Such a text is
// stored escaped: "\\" for a backslash, "\uXXXX" for a UTF-16 unit, "\xHH"
// for a byte; every other character as itself.
#include <optional>
#include <string>
#include <string_view>

#include "qelcore/utility/PlatformString.h"

namespace BE::detail {

// Whether a character may stand in an XML 1.0 document.
bool IsXmlChar(char32_t c);

// Whether text is valid UTF-8 of characters XML can hold (stored as is).
bool IsStorableUTF8(std::string_view text);
bool IsStorableUTF16(std::u16string_view text);

std::string EscapeUTF8(std::string_view bytes);
std::string EscapeUTF16(std::u16string_view units);

// Nullopt for a malformed escape. A unit read into UTF-8 that is a lone
// surrogate becomes U+FFFD, a byte read into UTF-16 that is no UTF-8 too:
// each kind reads back exactly what was written as that kind.
std::optional<std::string> UnescapeToUTF8(std::string_view text);
std::optional<qelcore::utility::PlatformString> UnescapeToUTF16(std::string_view text);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Returns the length of the valid sequence at text[pos] and its code point,
// or 0 when the bytes there are no UTF-8.
std::size_t DecodeUTF8(std::string_view text, std::size_t pos, char32_t& codePoint);

}  // namespace BE::detail
