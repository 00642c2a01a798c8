#include "ByteRunKey.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace Brakka_private {

namespace {
// About five bytes spread over the key, folded base 32 modulo the table size.
template <class Modulus>
std::uint32_t SampledHash(const unsigned char* bytes, std::size_t length, Modulus modulus) {
    std::size_t step = length / 5;
    if (step == 0) step = 1;
    std::uint64_t h = 0;
    for (std::size_t p = 0; p < length; p += step) h = (h * 32 + bytes[p]) % modulus;
    return static_cast<std::uint32_t>(h);
}
// The tables' own size as a constant, so the remainder is a multiply, not a
// division per sampled byte: every key of a loaded file is hashed this way.
struct BucketModulus {
    friend constexpr std::uint64_t operator%(std::uint64_t v, BucketModulus) { return v % 1021u; }
};
}  // namespace

std::uint32_t HashKeyBytes(const unsigned char* bytes, std::size_t length, std::uint32_t modulus) {
    if (modulus == 0) return 0;
    if (modulus == 1021) return SampledHash(bytes, length, BucketModulus{});
    return SampledHash(bytes, length, std::uint64_t{modulus});
}

ByteRunKey::ByteRunKey(const unsigned char* bytes, std::size_t length, Ownership ownership) {
    if (length > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("key too long");
    mLength = static_cast<std::uint32_t>(length);
    if (ownership == Ownership::kCopy) {
        auto* copy = new unsigned char[length > 0 ? length : 1];
        if (length > 0) std::memcpy(copy, bytes, length);
        mBytes = copy;
        mOwns = true;
    } else {
        mBytes = bytes;
    }
}

ByteRunKey::~ByteRunKey() {
    if (mOwns) delete[] mBytes;
}

void ByteRunKey::Write(std::ostream& stream, bool binary, Brakka::EncodingContext) const {
    if (binary) return;
    // Each key byte as one UTF-16LE unit of the same value.
    for (std::uint32_t i = 0; i < mLength; ++i) {
        const char unit[2] = {static_cast<char>(mBytes[i]), 0};
        stream.write(unit, 2);
    }
}

std::uint32_t ByteRunKey::Hash(std::uint32_t modulus) const { return HashKeyBytes(mBytes, mLength, modulus); }

bool ByteRunKey::Equals(const ByteRunKey& other) const {
    return mLength == other.mLength && (mLength == 0 || std::memcmp(mBytes, other.mBytes, mLength) == 0);
}

}  // namespace Brakka_private
