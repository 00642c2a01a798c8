/*
 * Builds binary dictionary files as byte strings and finds the fields inside them, so tests can
 * patch single values. The small integer writers feed the header and the 1.0 file builder, while
 * Written, FromStream and FromMemory go through the library itself. SegmentLayout walks a written
 * file from its name length onwards and turns the stored counts and sizes into byte positions. It
 * reads little-endian fields only, which is why Written defaults to endian 1.
 */
#pragma once
// Building and taking apart binary dictionary files for the tests.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Brakka/Dictionary.h"
#include "BinaryFormat.h"

namespace BrakkaTest {

inline std::string U32LE(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
inline std::string U16LE(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
// The bytes go through unsigned char so that values from 0x80 up don't sign-extend. The top byte
// is widened to 32 bits unsigned first, since shifting it by 24 as an int could reach the sign
// bit.
inline std::uint32_t ReadU32LE(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8) |
           (static_cast<unsigned char>(s[at + 2]) << 16) | (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24);
}
// Overwrites four existing bytes; the string keeps its length only if all four are there.
inline void PutU32LE(std::string& s, std::size_t at, std::uint32_t v) { s.replace(at, 4, U32LE(v)); }

// Gives 24 bytes: 21 of signature, then major, minor and encoding. A 2.7 file has its byte-order
// byte after these.
inline std::string Header(int major, int minor, int encoding) {
    std::string h = "Tessary Binary Format";
    h += static_cast<char>(major);
    h += static_cast<char>(minor);
    h += static_cast<char>(encoding);
    return h;
}

inline std::string Utf16LE(std::u16string_view text) {
    std::string bytes;
    for (const char16_t u : text) bytes += U16LE(u);
    return bytes;
}

inline std::string Written(const Brakka::Dictionary& d, Brakka::WriteFormat format, int endian = 1,
                           std::uint32_t base = 0) {
    std::ostringstream out;
    d.Write(out, format, nullptr, endian, base);
    return out.str();
}

inline Brakka::Dictionary FromStream(const std::string& bytes) {
    Brakka::Dictionary d;
    std::istringstream in(bytes);
    d.LoadFromStream(in);
    return d;
}

inline Brakka::Dictionary FromMemory(const std::string& bytes) {
    Brakka::Dictionary d;
    d.LoadFromMemory(bytes.data(), bytes.size());
    return d;
}

// A version 1.0 file: one directory record per bucket run, entries after it.
inline std::string Version10File(const std::vector<std::pair<std::uint16_t, std::vector<std::pair<std::string, std::u16string>>>>& runs) {
    std::string entries;
    std::vector<std::pair<std::uint16_t, std::uint32_t>> records;
    for (const auto& [bucket, list] : runs) {
        records.emplace_back(bucket, static_cast<std::uint32_t>(entries.size()));
        for (const auto& [key, value] : list) {
            const std::string units = Utf16LE(value);
            entries += U32LE(static_cast<std::uint32_t>(key.size())) + key + U32LE(static_cast<std::uint32_t>(units.size())) + units;
        }
    }
    // Its offset marks where the last run ends, and it is included in the record count.
    records.emplace_back(0, static_cast<std::uint32_t>(entries.size()));  // sentinel
    std::string file = Header(1, 0, 0) + U16LE(static_cast<std::uint16_t>(records.size()));
    for (const auto& [bucket, offset] : records) file += U16LE(bucket) + U32LE(offset);
    return file + entries;
}

// Positions of the fields of the one segment of a little-endian 2.7 file
// written by the library (name length at 25).
struct SegmentLayout {
    // Takes the file's counts and sizes as they stand, without bounds checks, so build the layout
    // from the good file before patching it.
    explicit SegmentLayout(const std::string& file) {
        nameLength = 25;
        segment = 29 + ReadU32LE(file, 25);
        base = segment;
        marker = segment + 4;
        count = segment + 5;
        live = segment + 9;
        listed = segment + 13;
        // Marker N means no keys: the key size field is missing, the value size moves up into its
        // place, and the key and bucket tables are left out. The key and bucket positions then
        // have no meaning.
        const bool keys = file[marker] != 'N';
        keySize = keys ? segment + 17 : 0;
        valueSize = keys ? segment + 21 : segment + 17;
        const std::uint32_t n = ReadU32LE(file, count), b = ReadU32LE(file, listed);
        const std::uint32_t k = keys ? ReadU32LE(file, keySize) : 0, v = ReadU32LE(file, valueSize);
        std::size_t at = valueSize + 4;
        keyOffsets = at;
        // An entry takes 6 bytes per table, a 32-bit offset and a 16-bit length. With keys and two
        // entries, the key table starts at segment + 25, the value table at + 37 and the key bytes
        // at + 49.
        if (keys) at += 6 * n;
        valueOffsets = at;
        at += 6 * n + k + v;
        bucketNumbers = at;
        bucketCounts = at + 2 * b;
        // The bucket entry list has no length of its own; the per-bucket counts have to be added
        // up to find where the extras begin.
        std::uint64_t listedEntries = 0;
        if (keys)
            for (std::uint32_t i = 0; i < b; ++i) listedEntries += ReadU32LE(file, bucketCounts + 4 * i);
        bucketEntries = bucketCounts + 4 * b;
        extraCount = keys ? bucketEntries + 4 * listedEntries : valueOffsets + 6 * n + v;
        extraSize = extraCount + 4;
        extraIndices = extraSize + 4;
    }
    std::size_t nameLength, segment, base, marker, count, live, listed, keySize, valueSize, keyOffsets, valueOffsets,
        bucketNumbers, bucketCounts, bucketEntries, extraCount, extraSize, extraIndices;
};

}  // namespace BrakkaTest
