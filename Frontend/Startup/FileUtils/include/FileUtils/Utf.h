#pragma once
// UTF-8 <-> UTF-16 conversion for the executable's own paths and names. The
// decoder is lenient: it never rejects input and never tests continuation
// bytes; malformed input gives fixed, documented values, so a conversion
// always moves forward. Appends never clear their output first.
#include <cstdint>
#include <string>

namespace FU {

std::u16string Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::u16string& wide);

std::u16string& AppendUtf8AsUtf16(const char* begin, const char* end, std::u16string& out);
std::string& AppendUtf16AsUtf8(const char16_t* begin, const char16_t* end, std::string& out);

// One code point from the cursor, which moves over every unit used. At the
// end of the input (cursor == end) nothing is read and 0 is returned.
std::uint32_t DecodeUtf8(const char*& cursor, const char* end);
std::uint32_t DecodeUtf16(const char16_t*& cursor, const char16_t* end);

std::u16string& AppendUtf16CodePoint(std::uint32_t codePoint, std::u16string& out);
std::string& AppendUtf8CodePoint(std::uint32_t codePoint, std::string& out);

// The steps of DecodeUtf8 for a form of one length (cursor at its lead byte).
std::uint32_t DecodeUtf8Tail2(const char*& cursor, const char* end);
std::uint32_t DecodeUtf8Tail3(const char*& cursor, const char* end);
std::uint32_t DecodeUtf8Tail4(const char*& cursor, const char* end);
// The steps of AppendUtf8CodePoint for one length, without a range test.
std::string& AppendUtf8Bytes2(std::uint32_t codePoint, std::string& out);
std::string& AppendUtf8Bytes3(std::uint32_t codePoint, std::string& out);
std::string& AppendUtf8Bytes4(std::uint32_t codePoint, std::string& out);

// What a lead byte 0xF8-0xFF and a high surrogate at the end of the input yield.
inline constexpr std::uint32_t kInvalidLeadCodePoint = 0xFFFD;

}  // namespace FU
