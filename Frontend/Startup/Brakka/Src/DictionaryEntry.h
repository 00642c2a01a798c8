#pragma once
#include "ByteRunKey.h"
#include "StringRep.h"

namespace Brakka_private {

// A stored entry: an owned key and its shared value.
class DictionaryEntry final : public ByteRunKey {
public:
    DictionaryEntry(const unsigned char* key, std::size_t keyLength, const StringRep& value);

    // Write gives the whole text line; WriteKey and WriteValue its two halves.
    void Write(std::ostream& stream, bool binary, Brakka::EncodingContext context) const override;
    void WriteKey(std::ostream& stream, bool binary, Brakka::EncodingContext context) const override;
    void WriteValue(std::ostream& stream, bool binary, Brakka::EncodingContext context,
                    int endian) const override;

    const StringRep& Value() const { return mValue; }

private:
    StringRep mValue;
};

}  // namespace Brakka_private
