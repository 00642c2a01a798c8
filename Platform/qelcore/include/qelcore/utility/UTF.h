#pragma once
// Conversions between UTF-8, UTF-16 and ASCII. Malformed input never throws:
// an invalid UTF-8 sequence or a lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

#include "qelcore/utility/PlatformString.h"

namespace qelcore::utility {

PlatformString UTF8to16(std::string_view utf8);
std::string UTF16to8(std::u16string_view utf16);

// ASCII is widened byte by byte; bytes above 0x7F become U+FFFD.
PlatformString AsciiToUTF16(std::string_view ascii);
// Characters outside ASCII become '?'.
std::string UTF16ToAscii(std::u16string_view utf16);

// A narrow standard string as the platform holds it (UTF-8 on this system).
inline PlatformString StdToUTF16String(const std::string& s) { return UTF8to16(s); }

}  // namespace qelcore::utility
