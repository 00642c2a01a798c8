/*
 * Converts between dictionary tables and their binary form. LoadBinary checks the magic, reads the
 * version and hands the rest to one of three body readers. The two version 1 readers collect
 * entries in a pending list, and LinkAll moves them into the table once the whole body has been
 * read, so a rejected version 1 body leaves the table untouched. WriteBinary emits the header,
 * then takes the segment from the paged store or has WriteHashSegment build it from the bucket
 * chains. WriteVersion15Body emits the layout ReadVersion15 reads, without magic or version.
 */
#include "BinaryFormat.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ByteSink.h"
#include "ByteSource.h"
#include "DictionaryTable.h"
#include "TextFormat.h"

namespace Brakka_private {

namespace {

constexpr std::uint32_t kBuckets = DictionaryTable::kBucketCount;

// An entry that was read but is not in the table yet. It owns the entry, so a reader that returns
// early frees everything it had collected.
struct PendingEntry {
    std::uint32_t bucket;
    std::unique_ptr<DictionaryEntry> entry;
};

// Key bytes are kept as they stand in the file; only the value is converted. Encoding 0 means the
// value is already UTF-16LE, and any other code goes by address to the multibyte conversion.
std::unique_ptr<DictionaryEntry> MakeEntry(const std::string& key, const std::string& value, std::int32_t encoding) {
    std::u16string units;
    if (encoding != 0) {
        units = Brakka::MultibyteToUnicode(value, &encoding);
    } else {
        // UTF-16LE units; a lone last byte is no unit.
        units.resize(value.size() / 2);
        // The casts to unsigned char stop sign extension: bytes E9 00 must give 0x00E9, while a
        // signed E9 would fill the high byte and give 0xFFE9. Five bytes 41 00 42 00 43 give the
        // two units "AB".
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(value[2 * i]) |
                                             (static_cast<unsigned char>(value[2 * i + 1]) << 8));
    }
    return DictionaryEntry::Make(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                 StringRep(units.data(), units.size()));
}

// The length is compared with what is left before the string is resized, so a corrupt length fails
// here instead of causing a huge allocation.
bool ReadBytes(ByteSource& in, std::uint32_t length, std::string& out) {
    if (length > in.Remaining()) return false;
    out.resize(length);
    return in.Read(out.data(), length);
}

// Links what a body read, bucket run by bucket run, once all of it was read.
void LinkAll(DictionaryTable& table, std::vector<PendingEntry>& pending) {
    std::size_t i = 0;
    // Neighbouring entries with the same bucket form one run. Buckets 3, 3, 7, 3 make three calls:
    // two entries for 3, one for 7, then one for 3 again.
    while (i < pending.size()) {
        const std::uint32_t bucket = pending[i].bucket;
        std::vector<std::unique_ptr<DictionaryEntry>> run;
        for (; i < pending.size() && pending[i].bucket == bucket; ++i) run.push_back(std::move(pending[i].entry));
        table.LinkRunAtHead(bucket, std::move(run));
    }
}

// The body holds a count of listed buckets, one end per bucket, all lengths, the bucket numbers,
// and then the key and value bytes. Lengths come in pairs, key before value, and an end is an
// index into the lengths. With ends 4 and 6, the first bucket takes the pairs at 0 and 2, and the
// second the pair at 4.
bool ReadVersion15(DictionaryTable& table, ByteSource& in, std::int32_t encoding) {
    std::uint32_t listed = 0;
    if (!in.ReadU32(listed, false)) return false;
    // No listed buckets is a valid, empty dictionary, unlike version 1.0, where at least one
    // record is required.
    if (listed == 0) return true;
    // Each listed bucket needs its end and its number: six bytes.
    if (listed > in.Remaining() / 6) return false;
    std::vector<std::uint32_t> ends;
    if (!in.ReadArray(ends, listed, false)) return false;
    // An odd end would split a key from its value, and a falling end would break the running index
    // below. Since the ends never fall, the last one is also the number of lengths.
    for (std::uint32_t i = 0; i < listed; ++i)
        if (ends[i] % 2 != 0 || (i > 0 && ends[i] < ends[i - 1])) return false;
    std::vector<std::uint32_t> lengths;
    std::vector<std::uint16_t> buckets;
    if (!in.ReadArray(lengths, ends[listed - 1], false) || !in.ReadArray(buckets, listed, false)) return false;
    // The sum is kept in 64 bits so that many large 32-bit lengths cannot wrap round to a small
    // total and pass the check.
    std::uint64_t bytes = 0;
    for (const std::uint32_t n : lengths) bytes += n;
    if (bytes > in.Remaining()) return false;
    std::vector<PendingEntry> pending;
    pending.reserve(lengths.size() / 2);
    std::string key, value;
    // Runs on across buckets and is not reset: each bucket starts where the one before it ended.
    // Two equal ends give a bucket without entries.
    std::uint32_t pair = 0;
    for (std::uint32_t i = 0; i < listed; ++i) {
        if (buckets[i] >= kBuckets) return false;
        for (; pair < ends[i]; pair += 2) {
            if (!ReadBytes(in, lengths[pair], key) || !ReadBytes(in, lengths[pair + 1], value)) return false;
            pending.push_back({buckets[i], MakeEntry(key, value, encoding)});
        }
    }
    LinkAll(table, pending);
    return true;
}

// The body starts with records of a bucket number and an offset, six bytes each. A record's
// entries run from its offset to that of the next record, so the last record only closes the run
// before it, and a single record means an empty dictionary.
bool ReadVersion10(DictionaryTable& table, ByteSource& in, std::int32_t encoding) {
    std::uint16_t records = 0;
    if (!in.ReadU16(records, false) || records == 0) return false;
    if (records > in.Remaining() / 6) return false;
    std::vector<std::uint16_t> buckets(records);
    std::vector<std::uint32_t> offsets(records);
    for (std::uint16_t r = 0; r < records; ++r) {
        if (!in.ReadU16(buckets[r], false) || !in.ReadU32(offsets[r], false)) return false;
        if (r > 0 && offsets[r] < offsets[r - 1]) return false;
        // The last record owns no entries, so its bucket number is not checked.
        if (r + 1 < records && buckets[r] >= kBuckets) return false;
    }
    // Only differences of offsets count; they must stay inside the body.
    if (offsets[records - 1] - offsets[0] > in.Remaining()) return false;
    std::vector<PendingEntry> pending;
    std::string key, value;
    // Follows the file's own numbering, which need not start at 0. It is 64 bits wide so that
    // adding two 32-bit lengths cannot wrap.
    std::uint64_t position = offsets[0];
    for (std::uint16_t r = 0; r + 1 < records; ++r) {
        while (position < offsets[r + 1]) {
            std::uint32_t keyLength = 0, valueLength = 0;
            if (!in.ReadU32(keyLength, false) || !ReadBytes(in, keyLength, key)) return false;
            if (!in.ReadU32(valueLength, false) || !ReadBytes(in, valueLength, value)) return false;
            pending.push_back({buckets[r], MakeEntry(key, value, encoding)});
            // The 8 counts the two length fields. With offsets 100 and 120, a key of 4 bytes and a
            // value of 8 move the position by 20 to 120, which ends the run.
            position += 8 + static_cast<std::uint64_t>(keyLength) + valueLength;
        }
    }
    LinkAll(table, pending);
    return true;
}

// The table's name comes before the segment, and both use the byte order given in the header. The
// header's encoding byte plays no part in this version.
bool ReadVersion2(DictionaryTable& table, ByteSource& in, bool bigEndian) {
    std::uint32_t nameLength = 0;
    if (!in.ReadU32(nameLength, bigEndian)) return false;
    std::string name;
    if (!ReadBytes(in, nameLength, name)) return false;
    return table.LoadSegment(in, bigEndian, name);
}

// The hash-mode entries as the paged store would write them: one segment,
// every entry live, in bucket and chain order.
void WriteHashSegment(const DictionaryTable& table, ByteSink& sink, bool withKeys) {
    struct Item {
        const DictionaryEntry* entry;
        std::uint32_t bucket;
    };
    std::vector<Item> items;
    std::uint64_t keyBytes = 0, valueBytes = 0;
    std::uint32_t listed = 0;
    for (std::uint32_t b = 0; b < kBuckets; ++b) {
        // Remembers the size so that a bucket whose entries were all skipped is not counted as
        // listed. The count must match the buckets written at the end, which are those with a
        // count above 0.
        const std::size_t before = items.size();
        for (const HashItem* item = table.BucketHead(b); item; item = item->next) {
            const auto* e = static_cast<const DictionaryEntry*>(item);
            if (!table.IsFound(e)) continue;  // shadowed: no lookup reaches it
            // A key of length 0 marks a dead entry in this format; an empty
            // key (possible in older versions) has no form in it.
            if (e->KeyLength() == 0) continue;
            if (e->KeyLength() > FastArray::kMaxTextBytes || e->Value().UnitCount() * 2 > FastArray::kMaxTextBytes)
                throw std::length_error("entry too long for the binary form");
            items.push_back({e, b});
            keyBytes += e->KeyLength();
            valueBytes += e->Value().UnitCount() * 2;
        }
        if (items.size() > before) ++listed;
    }
    // Offsets are written as 32-bit running sums, so the totals must fit before anything is
    // written.
    if (items.size() > 0x7FFFFFFF || keyBytes > 0xFFFFFFFF || valueBytes > 0xFFFFFFFF)
        throw std::length_error("dictionary too large for the binary form");
    const auto count = static_cast<std::uint32_t>(items.size());
    // The segment holds the whole table, numbered from 0: the caller's base
    // index numbers a paged store's segment, which follows others.
    sink.U32(0);
    sink.U8(withKeys ? 'Y' : 'N');
    sink.U32(count);
    sink.U32(count);
    sink.U32(listed);
    if (withKeys) sink.U32(static_cast<std::uint32_t>(keyBytes));
    sink.U32(static_cast<std::uint32_t>(valueBytes));
    // Each offset is the sum of the lengths before it: keys of 3, 5 and 2 bytes get offsets 0, 3
    // and 8. The bytes further down must therefore be written in the same item order.
    std::uint32_t offset = 0;
    if (withKeys) {
        for (const Item& i : items) {
            sink.U32(offset);
            offset += i.entry->KeyLength();
        }
        for (const Item& i : items) sink.U16(static_cast<std::uint16_t>(i.entry->KeyLength()));
    }
    offset = 0;
    for (const Item& i : items) {
        sink.U32(offset);
        offset += static_cast<std::uint32_t>(i.entry->Value().UnitCount() * 2);
    }
    for (const Item& i : items) sink.U16(static_cast<std::uint16_t>(i.entry->Value().UnitCount() * 2));
    if (withKeys)
        for (const Item& i : items) sink.Bytes(i.entry->KeyBytes(), i.entry->KeyLength());
    for (const Item& i : items) sink.Units({i.entry->Value().Units(), i.entry->Value().UnitCount()});
    // The bucket index: the numbers of the non-empty buckets in rising order, their entry counts
    // in the same order, then the entry numbers bucket by bucket.
    if (withKeys) {
        std::vector<std::uint32_t> counts(kBuckets, 0);
        for (const Item& i : items) ++counts[i.bucket];
        for (std::uint32_t b = 0; b < kBuckets; ++b)
            if (counts[b] > 0) sink.U16(static_cast<std::uint16_t>(b));
        for (std::uint32_t b = 0; b < kBuckets; ++b)
            if (counts[b] > 0) sink.U32(counts[b]);
        for (std::uint32_t n = 0; n < count; ++n) sink.U32(n);  // items are in bucket order
    }
    sink.U32(0);  // no extra texts
}

}  // namespace

bool LoadBinary(DictionaryTable& table, ByteSource& in) {
    char magic[kBinaryMagic.size()];
    if (!in.Read(magic, sizeof magic) || std::string_view(magic, sizeof magic) != kBinaryMagic) return false;
    std::uint8_t majorByte = 0, minorByte = 0, encoding = 0;
    if (!in.ReadU8(majorByte) || !in.ReadU8(minorByte) || !in.ReadU8(encoding)) return false;
    // The version bytes are taken as signed, so a byte such as 0xFF becomes -1 and matches no
    // reader.
    const auto major = static_cast<std::int8_t>(majorByte);
    const auto minor = static_cast<std::int8_t>(minorByte);
    bool bigEndian = false;
    // The byte order flag exists only from version 2.1 on. A 2.0 file goes straight from the
    // encoding byte to its body and is read without swapping. Only the lowest bit of the flag
    // counts.
    if (major >= 2 && minor >= 1) {
        std::uint8_t order = 0;
        if (!in.ReadU8(order)) return false;
        bigEndian = (order & 1) != 0;
    }
    if (major == 2 && minor >= 0) return ReadVersion2(table, in, bigEndian);
    if (major == 1 && minor == 5) return ReadVersion15(table, in, encoding);
    if (major == 1 && minor == 0) return ReadVersion10(table, in, encoding);
    return false;
}

// The fields before the byte order flag are single bytes, so a reader can take them without
// knowing the order. The name's length is the first field that depends on it.
std::string WriteBinary(const DictionaryTable& table, bool withKeys, bool bigEndian, std::uint32_t baseIndex) {
    ByteSink sink(bigEndian);
    sink.Bytes(kBinaryMagic.data(), kBinaryMagic.size());
    sink.U8(kWriteMajor);
    sink.U8(kWriteMinor);
    sink.U8(0);  // values are always UTF-16
    sink.U8(bigEndian ? 1 : 0);
    const std::string_view name = table.Name() ? std::string_view(table.Name()) : std::string_view("en_US");
    sink.U32(static_cast<std::uint32_t>(name.size()));
    sink.Bytes(name.data(), name.size());
    std::string out = sink.Result();
    // A paged table's store adds its segment to the header already in out; a hash-mode table gets
    // its segment from a second sink with the same byte order.
    if (table.IsPaged()) {
        table.Store().WriteSegment(out, withKeys, bigEndian, baseIndex);
        return out;
    }
    ByteSink body(bigEndian);
    WriteHashSegment(table, body, withKeys);
    out += body.Result();
    return out;
}

// Walks every chain in full, so shadowed entries and empty keys, which WriteHashSegment skips, are
// written here.
std::string WriteVersion15Body(const DictionaryTable& table, Brakka::EncodingContext valueEncoding) {
    std::vector<std::uint32_t> ends, lengths;
    std::vector<std::uint16_t> buckets;
    std::string data;
    for (std::uint32_t b = 0; b < kBuckets; ++b) {
        if (!table.BucketHead(b)) continue;
        for (const HashItem* item = table.BucketHead(b); item; item = item->next) {
            const auto* e = static_cast<const DictionaryEntry*>(item);
            const std::u16string_view units(e->Value().Units(), e->Value().UnitCount());
            std::string value;
            if (valueEncoding) {
                value = Brakka::UnicodeToMultibyte(units, valueEncoding);
            } else {
                for (const char16_t u : units) {
                    value.push_back(static_cast<char>(u & 0xFF));
                    value.push_back(static_cast<char>(u >> 8));
                }
            }
            lengths.push_back(e->KeyLength());
            lengths.push_back(static_cast<std::uint32_t>(value.size()));
            data.append(reinterpret_cast<const char*>(e->KeyBytes()), e->KeyLength());
            data += value;
        }
        // The end is the number of lengths so far, two per entry: a first bucket with two entries
        // ends at 4, and a second with one at 6.
        ends.push_back(static_cast<std::uint32_t>(lengths.size()));
        buckets.push_back(static_cast<std::uint16_t>(b));
    }
    // Little-endian regardless of the caller, because ReadVersion15 reads its fields without
    // swapping.
    ByteSink sink(false);
    sink.U32(static_cast<std::uint32_t>(ends.size()));
    for (const std::uint32_t n : ends) sink.U32(n);
    for (const std::uint32_t n : lengths) sink.U32(n);
    for (const std::uint16_t n : buckets) sink.U16(n);
    sink.Bytes(data.data(), data.size());
    return sink.Result();
}

}  // namespace Brakka_private
