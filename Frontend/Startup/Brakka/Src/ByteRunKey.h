#pragma once
#include <cstddef>
#include <cstdint>

#include "HashItem.h"

namespace Brakka_private {

// The hash of a key: at most a handful of sampled bytes, so long keys cost
// no more than short ones.
std::uint32_t HashKeyBytes(const unsigned char* bytes, std::size_t length, std::uint32_t modulus);

// A key of bytes. A search key borrows the caller's bytes; a stored key owns
// a copy.
class ByteRunKey : public HashItem {
public:
    enum class Ownership { kBorrow, kCopy };
    // Throws std::length_error when the key does not fit the 32-bit length.
    ByteRunKey(const unsigned char* bytes, std::size_t length, Ownership ownership);
    ~ByteRunKey() override;

    void Write(std::ostream& stream, bool binary, Brakka::EncodingContext context) const override;
    std::uint32_t Hash(std::uint32_t modulus) const override;
    bool Equals(const ByteRunKey& other) const override;

    const unsigned char* KeyBytes() const { return mBytes; }
    std::uint32_t KeyLength() const { return mLength; }

private:
    const unsigned char* mBytes = nullptr;
    std::uint32_t mLength = 0;
    bool mOwns = false;
};

}  // namespace Brakka_private
