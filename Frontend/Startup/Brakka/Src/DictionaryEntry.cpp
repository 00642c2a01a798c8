/*
 * Builds entries that keep the key bytes and the object in one allocation, and writes them as
 * lines of the UTF-16 text form. Write frames a line and calls WriteKey and WriteValue for its
 * halves; with binary set, all three write nothing.
 */
#include "DictionaryEntry.h"

#include <ostream>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "TextFormat.h"

namespace Brakka_private {

namespace {
// Splits each unit low byte first, whatever the byte order of the machine: 0x2028 goes out as 28
// 20.
void WriteUnitsLE(std::ostream& stream, std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

// The base only borrows the key, since its bytes lie in this entry's own allocation and go away
// with it.
DictionaryEntry::DictionaryEntry(const unsigned char* key, std::size_t keyLength, const StringRep& value)
    : ByteRunKey(key, keyLength, Ownership::kBorrow), mValue(value) {}

std::unique_ptr<DictionaryEntry> DictionaryEntry::Make(const unsigned char* key, std::size_t keyLength,
                                                       const StringRep& value) {
    // Checked before allocating, so a key whose length does not fit 32 bits costs nothing.
    if (keyLength > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("key too long");
    void* memory = DictionaryEntry::operator new(sizeof(DictionaryEntry), keyLength);
    auto* bytes = static_cast<unsigned char*>(memory) + sizeof(DictionaryEntry);
    // An empty key may come with a null pointer, which memcpy must not be given.
    if (keyLength > 0) std::memcpy(bytes, key, keyLength);
    // Nothing below throws: the value is only retained.
    return std::unique_ptr<DictionaryEntry>(::new (memory) DictionaryEntry(bytes, keyLength, value));
}

void DictionaryEntry::WriteKey(std::ostream& stream, bool binary, Brakka::EncodingContext context) const {
    if (binary) return;
    // With its "$$$" so that a key which itself begins with "$" reads back.
    WriteUnitsLE(stream, u"$$$");
    ByteRunKey::Write(stream, binary, context);
}

void DictionaryEntry::WriteValue(std::ostream& stream, bool binary, Brakka::EncodingContext, int) const {
    if (binary) return;
    WriteUnitsLE(stream, EscapeValue({mValue.Units(), mValue.UnitCount()}));
}

void DictionaryEntry::Write(std::ostream& stream, bool binary, Brakka::EncodingContext context) const {
    if (binary) return;
    WriteUnitsLE(stream, u"\"");
    WriteKey(stream, binary, context);
    WriteUnitsLE(stream, u"=");
    WriteValue(stream, binary, context, 0);
    // The closing quote comes before CR LF, so a line reads as quote, $$$, key, equals sign,
    // escaped value, quote.
    WriteUnitsLE(stream, u"\"\r\n");
}

}  // namespace Brakka_private
