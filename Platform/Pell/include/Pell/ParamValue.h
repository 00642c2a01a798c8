#pragma once
// A parameter value as effect parameters hand it around: the value and the
// code of its type, so that a reader can tell a float from a double.
#include <cstdint>

namespace Pell {

using ParamTypeCode = std::int32_t;

// Type codes of the value types the media layer carries.
template <class T>
struct ParamTypeOf;
template <>
struct ParamTypeOf<float> {
    static constexpr ParamTypeCode kCode = 9;
};

template <class T>
class ParamValue {
public:
    static constexpr ParamTypeCode kTypeCode = ParamTypeOf<T>::kCode;

    constexpr ParamValue() = default;
    constexpr explicit ParamValue(T value) : mValue(value) {}

    constexpr ParamTypeCode GetType() const { return kTypeCode; }
    constexpr T GetValue() const { return mValue; }
    constexpr void SetValue(T value) { mValue = value; }

    friend constexpr bool operator==(const ParamValue& a, const ParamValue& b) { return a.mValue == b.mValue; }

private:
    T mValue{};
};

}  // namespace Pell
