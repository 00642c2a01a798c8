/*
 * Parses and prints 16-byte identifiers as hyphenated hex digits. TryParse takes them with or
 * without braces and reports bad text as nullopt; the constructor uses it but gives no sign of
 * failure. ToString writes the braced uppercase form, which TryParse reads back.
 */
#include "qelcore/utility/Guid.h"

#include <cstdio>

namespace qelcore::utility {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Guid> Guid::TryParse(std::string_view text) {
    // 38 is the 36 characters of the plain form plus two braces.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return std::nullopt;
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return std::nullopt;
    Guid g;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = HexValue(text[i]);
        // Stays in range: the length is 36 and the digit groups (8, 4, 4, 4, 12) are even, so
        // pairs never straddle a hyphen position. The 32 digits fill exactly 16 bytes.
        const int lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        g.mBytes[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return g;
}

Guid::Guid(std::string_view text) {
    if (auto g = TryParse(text)) *this = *g;
}

bool Guid::IsNull() const {
    for (auto b : mBytes)
        if (b) return false;
    return true;
}

std::string Guid::ToString() const {
    // 38 characters and the closing NUL.
    char buf[39];
    const auto& b = mBytes;
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return buf;
}

}  // namespace qelcore::utility
