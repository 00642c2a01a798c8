#pragma once
#include <memory>
#include <new>

#include "ByteRunKey.h"
#include "StringRep.h"

namespace Brakka_private {

// A stored entry: an owned copy of its key and its shared value. The key
// bytes follow the entry in the same allocation.
class DictionaryEntry final : public ByteRunKey {
public:
    static std::unique_ptr<DictionaryEntry> Make(const unsigned char* key, std::size_t keyLength,
                                                 const StringRep& value);
    static void operator delete(void* p) { ::operator delete(p); }

    // Write gives the whole text line; WriteKey and WriteValue its two halves.
    void Write(std::ostream& stream, bool binary, Brakka::EncodingContext context) const override;
    void WriteKey(std::ostream& stream, bool binary, Brakka::EncodingContext context) const override;
    void WriteValue(std::ostream& stream, bool binary, Brakka::EncodingContext context,
                    int endian) const override;

    const StringRep& Value() const { return mValue; }

private:
    DictionaryEntry(const unsigned char* key, std::size_t keyLength, const StringRep& value);
    static void* operator new(std::size_t size, std::size_t keyBytes) { return ::operator new(size + keyBytes); }

    StringRep mValue;
};

}  // namespace Brakka_private
