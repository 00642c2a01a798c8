#include "StringRep.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Brakka_private {

ByteRunValue* ByteRunValue::Make(const char16_t* units, std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max() / 2) throw std::length_error("text value too long");
    auto* value = new (count) ByteRunValue(static_cast<std::uint32_t>(count * 2));
    if (count > 0) std::copy_n(units, count, reinterpret_cast<char16_t*>(value + 1));
    return value;
}

namespace {
// The one empty value every empty string shares. It is retained once for
// the process, so it is never released by a string.
const ByteRunValue* EmptyValue() {
    static const ByteRunValue* const empty = [] {
        auto* v = ByteRunValue::Make(nullptr, 0);
        v->Retain();
        return v;
    }();
    return empty;
}

struct EmptyValueReleaser {
    ~EmptyValueReleaser() { EmptyValue()->Release(); }
};
}  // namespace

StringRep::StringRep() : mValue(EmptyValue()) {
    // Tie the release of the shared empty value to exit, after its first use.
    static EmptyValueReleaser releaser;
    mValue->Retain();
}

StringRep::StringRep(const char16_t* units, std::size_t count)
    : mValue(count == 0 ? EmptyValue() : ByteRunValue::Make(units, count)) {
    mValue->Retain();
}

StringRep::StringRep(const StringRep& other) : mValue(other.mValue) { mValue->Retain(); }

StringRep& StringRep::operator=(const StringRep& other) {
    other.mValue->Retain();
    mValue->Release();
    mValue = other.mValue;
    return *this;
}

StringRep::~StringRep() { mValue->Release(); }

}  // namespace Brakka_private
