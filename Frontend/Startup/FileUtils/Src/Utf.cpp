/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The decoders take the cursor by
 * reference and move it past what they read, at least one unit if the range isn't empty, so the
 * Append loops end. Malformed input raises no error: continuation bytes aren't checked, and a
 * sequence cut off by the end of the range yields 0 or the bits read so far.
 */
#include "FileUtils/Utf.h"

namespace FU {

namespace {
inline std::uint32_t Byte(const char* p) { return static_cast<unsigned char>(*p); }
}  // namespace

// Needs at least one byte in the range. C3 A9 gives (3 << 6) | 0x29 = 0xE9; the mask 0x7F is
// enough because a proper continuation byte has bit 6 clear.
std::uint32_t DecodeUtf8Tail2(const char*& cursor, const char* end) {
    const std::uint32_t b0 = Byte(cursor++);
    if (cursor == end) return 0;
    const std::uint32_t b1 = Byte(cursor++);
    return ((b0 & 0x3F) << 6) | (b1 & 0x7F);
}

// E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. Without the third byte only the top bits come
// back, here 0x2000.
std::uint32_t DecodeUtf8Tail3(const char*& cursor, const char* end) {
    const std::uint32_t b0 = Byte(cursor++);
    if (cursor == end) return 0;
    const std::uint32_t b1 = Byte(cursor++);
    if (cursor == end) return (b0 & 0x1F) << 12;
    const std::uint32_t b2 = Byte(cursor++);
    return ((b0 & 0x1F) << 12) | ((b1 & 0x7F) << 6) | (b2 & 0x7F);
}

std::uint32_t DecodeUtf8Tail4(const char*& cursor, const char* end) {
    const std::uint32_t b0 = Byte(cursor++);
    if (cursor == end) return 0;
    const std::uint32_t b1 = Byte(cursor++);
    if (cursor == end) return (b0 & 0x0F) << 18;
    const std::uint32_t b2 = Byte(cursor++);
    if (cursor == end) return ((b0 & 0x0F) << 18) | ((b1 & 0x7F) << 12);
    const std::uint32_t b3 = Byte(cursor++);
    return ((b0 & 0x0F) << 18) | ((b1 & 0x7F) << 12) | ((b2 & 0x7F) << 6) | (b3 & 0x7F);
}

// The lead byte alone picks the length. The 0 for an empty range looks like a decoded NUL, so
// callers test the range first.
std::uint32_t DecodeUtf8(const char*& cursor, const char* end) {
    if (cursor >= end) return 0;
    const std::uint32_t b0 = Byte(cursor);
    if (b0 < 0x80) {
        ++cursor;
        return b0;
    }
    if (b0 < 0xE0) return DecodeUtf8Tail2(cursor, end);
    if (b0 < 0xF0) return DecodeUtf8Tail3(cursor, end);
    if (b0 < 0xF8) return DecodeUtf8Tail4(cursor, end);
    ++cursor;
    return kInvalidLeadCodePoint;
}

std::uint32_t DecodeUtf16(const char16_t*& cursor, const char16_t* end) {
    if (cursor >= end) return 0;
    const std::uint32_t u0 = *cursor++;
    if (u0 < 0xD800 || u0 > 0xDBFF) return u0;
    if (cursor == end) return kInvalidLeadCodePoint;
    const std::uint32_t u1 = *cursor++;
    // The constant is (0xD800 << 10) + 0xDC00 - 0x10000, which removes both surrogate bases and
    // adds the offset in one step: D83D DE00 gives 0x360F400 + 0xDE00 - 0x35FDC00 = 0x1F600.
    return (u0 << 10) + u1 - 0x35FDC00u;
}

std::u16string& AppendUtf16CodePoint(std::uint32_t cp, std::u16string& out) {
    if (cp <= 0xFFFF) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // The subtraction wraps, and the cast keeps the low 16 bits: for 0x1F600, 0x7D - 0x2840
        // becomes 0xD83D. The low half is 0xDC00 | 0x200 = 0xDE00.
        out.push_back(static_cast<char16_t>((cp >> 10) - 0x2840));
        out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    }
    return out;
}

std::string& AppendUtf8Bytes2(std::uint32_t cp, std::string& out) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return out;
}

std::string& AppendUtf8Bytes3(std::uint32_t cp, std::string& out) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return out;
}

std::string& AppendUtf8Bytes4(std::uint32_t cp, std::string& out) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return out;
}

// Picks the shortest form that holds the value. Values from 0x200000 on need more than four bytes
// and append nothing.
std::string& AppendUtf8CodePoint(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) AppendUtf8Bytes2(cp, out);
    else if (cp < 0x10000) AppendUtf8Bytes3(cp, out);
    else if (cp < 0x200000) AppendUtf8Bytes4(cp, out);
    return out;
}

std::u16string& AppendUtf8AsUtf16(const char* begin, const char* end, std::u16string& out) {
    while (begin < end) AppendUtf16CodePoint(DecodeUtf8(begin, end), out);
    return out;
}

std::string& AppendUtf16AsUtf8(const char16_t* begin, const char16_t* end, std::string& out) {
    while (begin < end) AppendUtf8CodePoint(DecodeUtf16(begin, end), out);
    return out;
}

std::u16string Utf8ToWide(const std::string& utf8) {
    std::u16string out;
    // Enough for well-formed text, where four bytes make two units and shorter sequences one.
    out.reserve(utf8.size());
    return AppendUtf8AsUtf16(utf8.data(), utf8.data() + utf8.size(), out);
}

std::string WideToUtf8(const std::u16string& wide) {
    std::string out;
    // Only a first guess: one unit can need three bytes, so the string may still grow.
    out.reserve(wide.size());
    return AppendUtf16AsUtf8(wide.data(), wide.data() + wide.size(), out);
}

}  // namespace FU
