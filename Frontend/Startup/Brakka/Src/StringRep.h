#pragma once
#include <cstddef>

#include "ByteRunValue.h"

namespace Brakka_private {

// One counted reference to a ByteRunValue. The empty rep shares one
// process-wide value of length 0.
class StringRep {
public:
    StringRep();
    StringRep(const char16_t* units, std::size_t count);
    StringRep(const StringRep& other);
    StringRep& operator=(const StringRep& other);
    ~StringRep();

    const char16_t* Units() const { return mValue->Units(); }
    std::size_t UnitCount() const { return mValue->UnitCount(); }
    const ByteRunValue* Value() const { return mValue; }

private:
    const ByteRunValue* mValue;
};

}  // namespace Brakka_private
