#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "RefCountObj.h"

namespace Brakka_private {

// An immutable run of UTF-16 code units, shared by reference count.
class ByteRunValue final : public RefCountObj {
public:
    // Copies count units; throws std::length_error when the byte length does
    // not fit the 32-bit length field.
    ByteRunValue(const char16_t* units, std::size_t count);

    std::uint32_t ByteLength() const { return mByteLength; }
    std::size_t UnitCount() const { return mByteLength / 2; }
    const char16_t* Units() const { return mUnits ? mUnits.get() : u""; }

private:
    std::uint32_t mByteLength = 0;
    std::unique_ptr<char16_t[]> mUnits;
};

}  // namespace Brakka_private
