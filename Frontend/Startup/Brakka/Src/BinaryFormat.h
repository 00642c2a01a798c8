#pragma once
// The binary form of a dictionary: the header with its version, the older
// hash-bucket bodies (versions 1.0 and 1.5) and the paged-store body of
// version 2, written as 2.7.
#include <cstdint>
#include <string>

#include "Brakka/Encoding.h"

namespace Brakka_private {

class ByteSource;
class DictionaryTable;

inline constexpr std::uint8_t kWriteMajor = 2;
inline constexpr std::uint8_t kWriteMinor = 7;

// Reads a whole binary dictionary from the magic on. False when the file is
// rejected; nothing of a rejected body is kept.
bool LoadBinary(DictionaryTable& table, ByteSource& source);

// The 2.7 form of the table: header, name, one segment with or without keys.
// bigEndian follows endian code 0. Throws std::length_error when an entry
// does not fit the format's 16-bit lengths.
std::string WriteBinary(const DictionaryTable& table, bool withKeys, bool bigEndian, std::uint32_t baseIndex);

// The body of a version 1.5 file for the hash-mode entries, values as UTF-16
// or, with a context, as 8-bit text in that encoding. No operation of the
// library uses it; it makes files of that version.
std::string WriteVersion15Body(const DictionaryTable& table, Brakka::EncodingContext valueEncoding);

}  // namespace Brakka_private
