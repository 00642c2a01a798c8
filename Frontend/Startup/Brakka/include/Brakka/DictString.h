#pragma once
// An immutable, reference-counted UTF-16 text: the values of a dictionary.
// Copies share the same units; nothing changes them in place.
#include <cstddef>
#include <memory>
#include <string_view>

#include "Brakka/Encoding.h"

namespace Brakka_private {
class StringRep;
}

namespace Brakka {

class DictString {
public:
    DictString();
    DictString(const char16_t* units, std::size_t count);
    explicit DictString(std::u16string_view units);
    // Converts 8-bit text with the context (the default encoding when null).
    DictString(const char* bytes, std::size_t count, EncodingContext context);
    explicit DictString(const Brakka_private::StringRep& rep);
    DictString(const DictString& other);
    DictString(DictString&& other) noexcept;
    DictString& operator=(const DictString& other);
    DictString& operator=(DictString&& other) noexcept;
    ~DictString();

    void Clear();
    const char16_t* Data() const;
    std::size_t Length() const;
    bool IsEmpty() const { return Length() == 0; }
    std::u16string_view View() const { return {Data(), Length()}; }

    const Brakka_private::StringRep& Rep() const;

private:
    std::unique_ptr<Brakka_private::StringRep> mRep;
};

}  // namespace Brakka
