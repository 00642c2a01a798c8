#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "RefCountObj.h"

namespace Brakka_private {

// An immutable run of UTF-16 code units, shared by reference count. The
// units follow the object in the same allocation.
class ByteRunValue final : public RefCountObj {
public:
    // A new value (count 0) holding a copy of count units; throws
    // std::length_error when the byte length does not fit 32 bits.
    static ByteRunValue* Make(const char16_t* units, std::size_t count);

    std::uint32_t ByteLength() const { return mByteLength; }
    std::size_t UnitCount() const { return mByteLength / 2; }
    const char16_t* Units() const { return reinterpret_cast<const char16_t*>(this + 1); }

    static void operator delete(void* p) { ::operator delete(p); }

private:
    explicit ByteRunValue(std::uint32_t byteLength) noexcept : mByteLength(byteLength) {}
    static void* operator new(std::size_t size, std::size_t units) { return ::operator new(size + units * 2); }

    std::uint32_t mByteLength = 0;
};
static_assert(sizeof(ByteRunValue) % alignof(char16_t) == 0);

}  // namespace Brakka_private
