/*
 * Turns numbers, booleans and rectangles into the text stored in documents and back, using
 * to_chars and from_chars so that the result does not depend on the locale. Parsing is strict: the
 * whole text must be consumed, and on failure the function returns false and leaves the output as
 * it was.
 */
#include "BE/Serialization/Conversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace BE::Conversion {

namespace {

template <class T>
std::string IntegerText(T value) {
    // The longest 64-bit integers take 20 characters, such as -9223372036854775808, so the
    // conversion cannot run out of room and ec needs no check.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, end);
}

template <class T>
std::string FloatText(T value) {
    // to_chars writes "inf"/"nan" for the special values, which the reader takes back.
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same value, so
    // 0.1f becomes 0.1.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Text left over after the digits counts as failure: "12px" stops at the p and is refused. So
    // is a number too large for T, such as 300 billion for an int32.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

template <class T>
bool ParseFloat(std::string_view text, T& out) {
    if (text.empty()) return false;
    // from_chars takes no leading '+'; it takes "inf", "infinity" and "nan".
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The range depends on T: "1e39" is refused for float but accepted for double.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string ToText(bool value) { return value ? "true" : "false"; }
std::string ToText(std::int32_t value) { return IntegerText(value); }
std::string ToText(std::uint32_t value) { return IntegerText(value); }
std::string ToText(std::int64_t value) { return IntegerText(value); }
std::string ToText(std::uint64_t value) { return IntegerText(value); }
std::string ToText(float value) { return FloatText(value); }
std::string ToText(double value) { return FloatText(value); }

std::string RectToText(const qelcore::geom::RectT<std::int32_t>& rect) {
    // The text holds edges, not sizes: x 10, y 20, width 30, height 40 is stored as 10, 20, 40,
    // 60. The sums are made in 64 bits because x 2147483647 with width 10 would overflow an int32.
    const std::int64_t right = std::int64_t(rect.x) + rect.width;
    const std::int64_t bottom = std::int64_t(rect.y) + rect.height;
    return IntegerText(rect.x) + kDataDelimiterUTF8 + IntegerText(rect.y) + kDataDelimiterUTF8 +
           IntegerText(right) + kDataDelimiterUTF8 + IntegerText(bottom);
}

// Matches the exact lower-case words that ToText writes; "True" and "1" are refused.
bool TextToBool(std::string_view text, bool& out) {
    if (text == "true") { out = true; return true; }
    if (text == "false") { out = false; return true; }
    return false;
}

bool TextToInt32(std::string_view text, std::int32_t& out) { return ParseInteger(text, out); }
bool TextToUInt32(std::string_view text, std::uint32_t& out) { return ParseInteger(text, out); }
bool TextToInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool TextToUInt64(std::string_view text, std::uint64_t& out) { return ParseInteger(text, out); }
bool TextToFloat(std::string_view text, float& out) { return ParseFloat(text, out); }
bool TextToDouble(std::string_view text, double& out) { return ParseFloat(text, out); }

bool TextToRect(std::string_view text, qelcore::geom::RectT<std::int32_t>& out) {
    std::int64_t parts[4];
    const std::string_view delimiter(kDataDelimiterUTF8);
    for (int i = 0; i < 4; ++i) {
        // The fourth part takes all the remaining text, so anything after the last number makes
        // its parse fail.
        const std::size_t pos = i < 3 ? text.find(delimiter) : text.size();
        if (pos == std::string_view::npos) return false;
        if (!ParseInteger(text.substr(0, pos), parts[i])) return false;
        text.remove_prefix(i < 3 ? pos + delimiter.size() : pos);
    }
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    auto fits = [&](std::int64_t v) { return v >= lo && v <= hi; };
    // Differences of two int64 values can overflow; bound the edges first.
    if (!fits(parts[0]) || !fits(parts[1])) return false;
    // An edge is the sum of two int32 values, so it may lie outside the int32 range but not beyond
    // twice its limits.
    if (parts[2] < 2 * lo || parts[2] > 2 * hi || parts[3] < 2 * lo || parts[3] > 2 * hi) return false;
    const std::int64_t width = parts[2] - parts[0];
    const std::int64_t height = parts[3] - parts[1];
    // Edges within bounds can still be too far apart: left -2147483648 and right 10 give a width
    // of 2147483658, which no int32 holds.
    if (!fits(width) || !fits(height)) return false;
    out = qelcore::geom::RectT<std::int32_t>(std::int32_t(parts[0]), std::int32_t(parts[1]), std::int32_t(width),
                                             std::int32_t(height));
    return true;
}

}  // namespace BE::Conversion
