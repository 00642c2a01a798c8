/*
 * Leaves hashing, comparison with a ByteRunKey and output to derived entries, and itself holds
 * just the pointer that chains them.
 */
#pragma once
#include <cstdint>
#include <iosfwd>

#include "Brakka/Encoding.h"

namespace Brakka_private {

class ByteRunKey;

// A link of a hash bucket's chain.
class HashItem {
public:
    HashItem() = default;
    HashItem(const HashItem&) = delete;
    HashItem& operator=(const HashItem&) = delete;

    virtual void Write(std::ostream& stream, bool binary, Brakka::EncodingContext context) const = 0;
    // Unless overridden, this and WriteValue both emit the whole item.
    virtual void WriteKey(std::ostream& stream, bool binary, Brakka::EncodingContext context) const {
        Write(stream, binary, context);
    }
    virtual void WriteValue(std::ostream& stream, bool binary, Brakka::EncodingContext context,
                            int endian) const {
        Write(stream, binary, context);
    }
    virtual ~HashItem() = default;
    virtual std::uint32_t Hash(std::uint32_t modulus) const = 0;
    virtual bool Equals(const ByteRunKey& other) const = 0;

    // Null ends the chain. The destructor does not follow it, so links must be deleted one by one.
    HashItem* next = nullptr;
};

}  // namespace Brakka_private
