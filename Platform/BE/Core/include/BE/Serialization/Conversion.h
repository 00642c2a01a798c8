#pragma once
// Text forms of the serializer's values. Every conversion is locale
// independent and strict: the whole text must be a value of the requested
// kind and in its range, otherwise the conversion fails and the output is left
// as it was.
#include <cstdint>
#include <string>
#include <string_view>

#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

namespace BE {

// Separates the four numbers of a stored rectangle.
inline constexpr const char* kDataDelimiterUTF8 = ",";
inline constexpr const char16_t* kDataDelimiter = u",";

namespace Conversion {

std::string ToText(bool value);
std::string ToText(std::int32_t value);
std::string ToText(std::uint32_t value);
std::string ToText(std::int64_t value);
std::string ToText(std::uint64_t value);
// Shortest text that reads back to the same value.
std::string ToText(float value);
std::string ToText(double value);
// left, top, right, bottom: the right and bottom edges are computed without
// overflow, so every rectangle of 32-bit values has a text.
std::string RectToText(const qelcore::geom::RectT<std::int32_t>& rect);

// "true" or "false".
bool TextToBool(std::string_view text, bool& out);
// Decimal digits, a leading '-' only for the signed kinds.
bool TextToInt32(std::string_view text, std::int32_t& out);
bool TextToUInt32(std::string_view text, std::uint32_t& out);
bool TextToInt64(std::string_view text, std::int64_t& out);
bool TextToUInt64(std::string_view text, std::uint64_t& out);
// Decimal or exponent form, "inf", "-inf" and "nan"; out-of-range fails.
bool TextToFloat(std::string_view text, float& out);
bool TextToDouble(std::string_view text, double& out);
// Four integers separated by kDataDelimiterUTF8 (left, top, right, bottom);
// fails when a width or height does not fit 32 bits.
bool TextToRect(std::string_view text, qelcore::geom::RectT<std::int32_t>& out);

}  // namespace Conversion
}  // namespace BE
