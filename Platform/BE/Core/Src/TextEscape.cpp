#include "TextEscape.h"

#include <cstdio>

#include "qelcore/utility/UTF.h"

namespace BE::detail {

namespace {

// Expects a code point up to 0x10FFFF and does not look for surrogates. For example, 0x20AC takes
// the three-byte branch: 0xE0 | 0x2, 0x80 | 0x2 and 0x80 | 0x2C give E2 82 AC.
void AppendUTF8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The unit must not exceed 0xFFFF: a fifth digit would be read back as ordinary text, since
// Unescape takes exactly four.
void AppendUnitEscape(std::string& out, char32_t unit) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
    out += buffer;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(byte));
    out += buffer;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives a value only when all the digits are there and hexadecimal; "00E9" with four digits gives
// 233.
std::optional<unsigned> ReadHex(std::string_view text, std::size_t pos, std::size_t digits) {
    if (pos + digits > text.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int d = HexDigit(text[pos + i]);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
}

// Walks an escaped text, handing each piece to the sinks.
template <class OnChar, class OnUnit, class OnByte>
bool Unescape(std::string_view text, OnChar onChar, OnUnit onUnit, OnByte onByte) {
    // A failure can come after earlier pieces have reached the sinks, so the callers drop their
    // output on false.
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\') {
            char32_t cp = 0;
            const std::size_t n = DecodeUTF8(text, i, cp);
            if (n == 0) return false;  // the document was checked; this is no text we wrote
            onChar(cp);
            i += n;
            continue;
        }
        if (i + 1 >= text.size()) return false;
        const char kind = text[i + 1];
        if (kind == '\\') {
            onChar(U'\\');
            i += 2;
        } else if (kind == 'u') {
            const auto unit = ReadHex(text, i + 2, 4);
            if (!unit) return false;
            onUnit(static_cast<char16_t>(*unit));
            i += 6;
        } else if (kind == 'x') {
            const auto byte = ReadHex(text, i + 2, 2);
            if (!byte) return false;
            onByte(static_cast<unsigned char>(*byte));
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::size_t DecodeUTF8(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const qelcore::utility::UTF8Char c = qelcore::utility::DecodeUTF8Char(text.substr(pos));
    if (!c.valid) return 0;
    codePoint = c.codePoint;
    return c.length;
}

bool IsStorableUTF8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUTF8(text, i, cp);
        if (n == 0 || !IsXmlChar(cp)) return false;
        i += n;
    }
    return true;
}

bool IsStorableUTF16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate followed by a low one is a character above 0xFFFF, which XML allows. A
        // surrogate without its partner falls through to IsXmlChar, which refuses it.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (!IsXmlChar(c)) return false;
    }
    return true;
}

std::string EscapeUTF8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUTF8(bytes, i, cp);
        if (n == 0) {
            // Only one byte is escaped before decoding starts again, so valid text right after a
            // bad byte is kept as text.
            AppendByteEscape(out, static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        // Without the doubling, a text that itself contains \x41 would come back as the letter A.
        if (cp == U'\\') out += "\\\\";
        else if (!IsXmlChar(cp)) AppendUnitEscape(out, cp);  // all such characters are single units
        else out.append(bytes.substr(i, n));
        i += n;
    }
    return out;
}

std::string EscapeUTF16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size() + 8);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins the pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUTF8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (c == u'\\') {
            out += "\\\\";
        } else if (!IsXmlChar(c)) {
            AppendUnitEscape(out, c);
        } else {
            AppendUTF8(out, c);
        }
    }
    return out;
}

std::optional<std::string> UnescapeToUTF8(std::string_view text) {
    std::string out;
    // Byte escapes go in raw, which restores bytes that EscapeUTF8 could not decode. A surrogate
    // unit has no UTF-8 form and becomes U+FFFD, each half on its own even when two escapes would
    // make a pair.
    const bool ok = Unescape(
        text, [&out](char32_t cp) { AppendUTF8(out, cp); },
        [&out](char16_t unit) { AppendUTF8(out, IsSurrogate(unit) ? 0xFFFD : unit); },
        [&out](unsigned char byte) { out.push_back(static_cast<char>(byte)); });
    if (!ok) return std::nullopt;
    return out;
}

std::optional<qelcore::utility::PlatformString> UnescapeToUTF16(std::string_view text) {
    qelcore::utility::PlatformString out;
    // Units go in unchecked, so a lone surrogate written by EscapeUTF16 comes back as it was. A
    // byte escape has no UTF-16 counterpart and becomes U+FFFD.
    const bool ok = Unescape(
        text,
        [&out](char32_t cp) {
            if (cp < 0x10000) {
                out.push_back(static_cast<char16_t>(cp));
            } else {
                // Splits what EscapeUTF16 joined: 0x1F600 leaves 0xF600, whose upper bits 0x3D and
                // lower ten bits 0x200 give D83D DE00.
                cp -= 0x10000;
                out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            }
        },
        [&out](char16_t unit) { out.push_back(unit); }, [&out](unsigned char) { out.push_back(0xFFFD); });
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace BE::detail
