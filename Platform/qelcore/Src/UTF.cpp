/*
 * Converts text between UTF-8, UTF-16 and ASCII. Both UTF-8 readers step through their input with
 * the same decoder and differ in how they treat bad bytes: one keeps each as a lone low surrogate,
 * the other writes U+FFFD. The way back to UTF-8 turns lone surrogates into U+FFFD, so it does not
 * restore bytes kept like that.
 */
#include "qelcore/utility/UTF.h"

namespace qelcore::utility {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

// Expects at most 0x10FFFF, which the decoder ensures. U+1F600 less 0x10000 is 0xF600: its upper
// bits 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
void AppendCodePoint(PlatformString& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}
}  // namespace

// For bad input that is not empty, the length is the lead byte plus the continuation bytes that
// matched, so it is at least 1 and a caller's loop moves on.
UTF8Char DecodeUTF8Char(std::string_view in) {
    if (in.empty()) return {};
    const auto b0 = static_cast<unsigned char>(in[0]);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; minimum = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; minimum = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; minimum = 0x10000; }
    else return {0, 1, false};
    std::size_t got = 1;
    while (got < len && got < in.size() && (static_cast<unsigned char>(in[got]) & 0xC0) == 0x80) {
        cp = (cp << 6) | (static_cast<unsigned char>(in[got]) & 0x3F);
        ++got;
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused with
    // length 2. UTF8to16Replacing then writes one U+FFFD for both bytes, UTF8to16 writes 0xDCC0
    // and 0xDC80.
    if (got < len || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, got, false};
    return {cp, len, true};
}

PlatformString UTF8to16(std::string_view in) {
    PlatformString out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const UTF8Char c = DecodeUTF8Char(in.substr(i));
        if (c.valid) {
            AppendCodePoint(out, c.codePoint);
            i += c.length;
        } else {
            // Only the first byte is taken: what follows it may start a good character.
            out.push_back(static_cast<char16_t>(0xDC00 | static_cast<unsigned char>(in[i])));
            ++i;
        }
    }
    return out;
}

PlatformString UTF8to16Replacing(std::string_view in) {
    PlatformString out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const UTF8Char c = DecodeUTF8Char(in.substr(i));
        if (c.valid) AppendCodePoint(out, c.codePoint);
        else out.push_back(kReplacement);
        i += c.length;
    }
    return out;
}

std::string UTF16to8(std::u16string_view in) {
    std::string out;
    // Only a starting size: one unit can need three bytes.
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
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
    return out;
}

PlatformString AsciiToUTF16(std::string_view ascii) {
    PlatformString out;
    out.reserve(ascii.size());
    // Bytes outside ASCII name no character here: they become U+FFFD.
    for (char c : ascii) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(byte < 0x80 ? char16_t(byte) : u'\uFFFD');
    }
    return out;
}

std::string UTF16ToAscii(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    // Works by unit, so a surrogate pair becomes two question marks.
    for (char16_t c : utf16) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace qelcore::utility
