#pragma once
// Conversions between UTF-8, UTF-16 and ASCII. Malformed input never throws.
#include <cstddef>
#include <string>
#include <string_view>

#include "qelcore/utility/PlatformString.h"

namespace qelcore::utility {

// One character at the front of a UTF-8 text. A well-formed character
// (shortest form, no surrogate, at most U+10FFFF) gives its code point and
// length. Anything else is not valid; its length is then that of the broken
// sequence: the first byte and the continuation bytes that follow it, up to
// the length the first byte announced. An empty text gives length 0.
struct UTF8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool valid = false;
};
UTF8Char DecodeUTF8Char(std::string_view utf8);

// UTF-8 to UTF-16 without loss: each byte that is not part of a well-formed
// character becomes the lone surrogate 0xDC00 | byte (U+DC80-U+DCFF), never
// U+FFFD, so text that was not UTF-8 stays distinct from text that was and
// is seen as such (UTF16to8 turns the lone surrogates into U+FFFD).
PlatformString UTF8to16(std::string_view utf8);
// UTF-8 to UTF-16 with each broken sequence as one U+FFFD, for readers whose
// format defines that replacement.
PlatformString UTF8to16Replacing(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string UTF16to8(std::u16string_view utf16);

// ASCII is widened byte by byte; bytes above 0x7F become U+FFFD.
PlatformString AsciiToUTF16(std::string_view ascii);
// Characters outside ASCII become '?'.
std::string UTF16ToAscii(std::u16string_view utf16);

// A narrow standard string as the platform holds it (UTF-8 on this system).
inline PlatformString StdToUTF16String(const std::string& s) { return UTF8to16(s); }

}  // namespace qelcore::utility
