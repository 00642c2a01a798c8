#include "Brakka/DictString.h"

#include "StringRep.h"

namespace Brakka {

DictString::DictString() : mRep(std::make_unique<Brakka_private::StringRep>()) {}

DictString::DictString(const char16_t* units, std::size_t count)
    : mRep(std::make_unique<Brakka_private::StringRep>(units, count)) {}

DictString::DictString(std::u16string_view units) : DictString(units.data(), units.size()) {}

DictString::DictString(const char* bytes, std::size_t count, EncodingContext context) {
    const std::u16string units = MultibyteToUnicode(std::string_view(bytes ? bytes : "", bytes ? count : 0), context);
    mRep = std::make_unique<Brakka_private::StringRep>(units.data(), units.size());
}

DictString::DictString(const Brakka_private::StringRep& rep)
    : mRep(std::make_unique<Brakka_private::StringRep>(rep)) {}

DictString::DictString(const DictString& other)
    : mRep(std::make_unique<Brakka_private::StringRep>(other.Rep())) {}

namespace {
const Brakka_private::StringRep& EmptyRep() {
    static const Brakka_private::StringRep empty;
    return empty;
}
}  // namespace

// A moved-from string reads as empty.
DictString::DictString(DictString&& other) noexcept : mRep(std::move(other.mRep)) {}

DictString& DictString::operator=(const DictString& other) {
    if (this == &other) return *this;
    if (mRep) *mRep = other.Rep();
    else mRep = std::make_unique<Brakka_private::StringRep>(other.Rep());
    return *this;
}

DictString& DictString::operator=(DictString&& other) noexcept {
    mRep.swap(other.mRep);
    return *this;
}

DictString::~DictString() = default;

void DictString::Clear() {
    if (mRep) *mRep = EmptyRep();
}

const Brakka_private::StringRep& DictString::Rep() const { return mRep ? *mRep : EmptyRep(); }
const char16_t* DictString::Data() const { return Rep().Units(); }
std::size_t DictString::Length() const { return Rep().UnitCount(); }

}  // namespace Brakka
