/*
 * Gives a value its kind, its assignment and its text form by visiting the variant it holds. The
 * alternative held at that moment decides everything: ToText picks the conversion by it, and
 * FromText parses into it without switching to another. A value must therefore already hold the
 * wanted type before text is read into it.
 */
#include "BE/Serialization/SerializeableValue.h"

#include <type_traits>

#include "BE/Serialization/Conversion.h"
#include "qelcore/utility/UTF.h"

namespace BE {

using qelcore::utility::PlatformString;

ValueKind SerializeableValue::GetKind() const {
    return std::visit(
        [](const auto& v) -> ValueKind {
            using T = std::decay_t<decltype(v)>;
            // The tests compare exact types and the last else stands for the UTF-16 string, so an
            // alternative added to the variant needs its own branch or it is reported as
            // kUTF16String.
            if constexpr (std::is_same_v<T, std::int32_t>) return ValueKind::kInt32;
            else if constexpr (std::is_same_v<T, std::uint32_t>) return ValueKind::kUInt32;
            else if constexpr (std::is_same_v<T, std::int64_t>) return ValueKind::kInt64;
            else if constexpr (std::is_same_v<T, std::uint64_t>) return ValueKind::kUInt64;
            else if constexpr (std::is_same_v<T, float>) return ValueKind::kFloat;
            else if constexpr (std::is_same_v<T, double>) return ValueKind::kDouble;
            else if constexpr (std::is_same_v<T, std::string>) return ValueKind::kUTF8String;
            else if constexpr (std::is_same_v<T, bool>) return ValueKind::kBool;
            else return ValueKind::kUTF16String;
        },
        mValue);
}

void SerializeableValue::Set(const SerializeableValue& other) {
    // Compares which alternative is held, not the number: an int64 of 5 cannot be set into an
    // int32. The throw comes before the assignment, so this value keeps what it had.
    if (other.mValue.index() != mValue.index()) throw exSerializeableTypeMismatch();
    mValue = other.mValue;
}

std::string SerializeableValue::ToText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, PlatformString>) return qelcore::utility::UTF16to8(v);
            else return Conversion::ToText(v);
        },
        mValue);
}

// Both string kinds take whatever text comes, so a false result can come only from the bool and
// number conversions.
bool SerializeableValue::FromText(std::string_view text) {
    return std::visit(
        [text](auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) { v.assign(text); return true; }
            // The format reads bytes that are no UTF-8 as U+FFFD in a UTF-16 value.
            else if constexpr (std::is_same_v<T, PlatformString>) { v = qelcore::utility::UTF8to16Replacing(text); return true; }
            else if constexpr (std::is_same_v<T, bool>) return Conversion::TextToBool(text, v);
            else if constexpr (std::is_same_v<T, std::int32_t>) return Conversion::TextToInt32(text, v);
            else if constexpr (std::is_same_v<T, std::uint32_t>) return Conversion::TextToUInt32(text, v);
            else if constexpr (std::is_same_v<T, std::int64_t>) return Conversion::TextToInt64(text, v);
            else if constexpr (std::is_same_v<T, std::uint64_t>) return Conversion::TextToUInt64(text, v);
            else if constexpr (std::is_same_v<T, float>) return Conversion::TextToFloat(text, v);
            else return Conversion::TextToDouble(text, v);
        },
        mValue);
}

const char* SerializeableValue::KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::kInt32: return "int32";
        case ValueKind::kUInt32: return "uint32";
        case ValueKind::kInt64: return "int64";
        case ValueKind::kUInt64: return "uint64";
        case ValueKind::kFloat: return "float";
        case ValueKind::kDouble: return "double";
        case ValueKind::kUTF8String: return "utf8";
        case ValueKind::kBool: return "bool";
        case ValueKind::kUTF16String: return "utf16";
    }
    // Reached by a value that matches none of the cases; callers get an empty name, not a null
    // pointer.
    return "";
}

}  // namespace BE
