#pragma once
// A typed value record: made with a kind and a default, filled by a read or
// a preference lookup, and written as text. A record keeps its kind for its
// whole life; asking it for, or handing it, another kind raises
// exSerializeableTypeMismatch.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "qelcore/utility/PlatformString.h"

namespace BE {

// The numbers are the kinds' stable codes (stored nowhere; used by callers
// that switch on the kind).
enum class ValueKind : std::uint32_t {
    kInt32 = 5,
    kUInt32 = 6,
    kInt64 = 7,
    kUInt64 = 8,
    kFloat = 9,
    kDouble = 10,
    kUTF8String = 11,
    kBool = 12,
    kUTF16String = 13,
};

class exSerializeableTypeMismatch : public std::logic_error {
public:
    exSerializeableTypeMismatch() : std::logic_error("Serializeable value of another kind.") {}
};

class SerializeableValue {
public:
    explicit SerializeableValue(bool value) : mValue(value) {}
    explicit SerializeableValue(std::int32_t value) : mValue(value) {}
    explicit SerializeableValue(std::uint32_t value) : mValue(value) {}
    explicit SerializeableValue(std::int64_t value) : mValue(value) {}
    explicit SerializeableValue(std::uint64_t value) : mValue(value) {}
    explicit SerializeableValue(float value) : mValue(value) {}
    explicit SerializeableValue(double value) : mValue(value) {}
    // UTF-8 text.
    explicit SerializeableValue(std::string value) : mValue(std::move(value)) {}
    explicit SerializeableValue(const char* value) : mValue(std::string(value ? value : "")) {}
    // UTF-16 text (stored as UTF-8).
    explicit SerializeableValue(qelcore::utility::PlatformString value) : mValue(std::move(value)) {}

    ValueKind GetKind() const;

    bool GetBool() const { return Get<bool>(); }
    std::int32_t GetInt32() const { return Get<std::int32_t>(); }
    std::uint32_t GetUInt32() const { return Get<std::uint32_t>(); }
    std::int64_t GetInt64() const { return Get<std::int64_t>(); }
    std::uint64_t GetUInt64() const { return Get<std::uint64_t>(); }
    float GetFloat() const { return Get<float>(); }
    double GetDouble() const { return Get<double>(); }
    const std::string& GetUTF8String() const { return Get<std::string>(); }
    const qelcore::utility::PlatformString& GetUTF16String() const { return Get<qelcore::utility::PlatformString>(); }

    // Replaces the value; the new value must be of the record's kind.
    void Set(const SerializeableValue& other);

    // The stored text of the value (see Conversion.h).
    std::string ToText() const;
    // Parses text as the record's kind; false (value unchanged) when the text
    // is no value of that kind.
    bool FromText(std::string_view text);

    // The kind's name as stored in files ("bool", "uint32", "utf8", ...).
    static const char* KindName(ValueKind kind);

    friend bool operator==(const SerializeableValue&, const SerializeableValue&) = default;

private:
    template <class T>
    const T& Get() const {
        if (const T* v = std::get_if<T>(&mValue)) return *v;
        throw exSerializeableTypeMismatch();
    }

    std::variant<std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string, bool,
                 qelcore::utility::PlatformString>
        mValue;
};

}  // namespace BE
