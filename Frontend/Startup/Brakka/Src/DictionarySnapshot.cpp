/*
 * Freezes the entries a dictionary can find into one block of 32-bit words with an index of record
 * offsets. The constructor walks the table twice, first to add up the size and then to fill the
 * records and the index. Find hashes the key, compares it within the record and returns a view
 * into the block, without asking the default table. FallbackText supplies the text for a key that
 * Find misses.
 */
#include "Brakka/DictionarySnapshot.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "DictionaryTable.h"
#include "FlatIndex.h"
#include "LineParser.h"

namespace Brakka {

namespace {
// Serves both as the mark of an empty index slot and as the result of a failed search, so no
// record may start at this offset.
constexpr std::uint32_t kNoRecord = 0xFFFFFFFF;

// One record per key, all in one block: key length, value length (units),
// the key bytes padded to an even count, then the value units. A lookup
// touches one slot of the index and one record.
struct RecordHead {
    std::uint32_t keyLength;
    std::uint32_t valueLength;
};
constexpr std::size_t kUnitAlign = alignof(char16_t);
static_assert(sizeof(RecordHead) % kUnitAlign == 0);

// Rounds up to an even count so that the value units after the key are aligned: 3 becomes 4, and 4
// stays 4.
std::size_t PaddedKeyBytes(std::size_t keyLength) { return (keyLength + kUnitAlign - 1) & ~(kUnitAlign - 1); }
}  // namespace

struct DictionarySnapshot::Impl {
    bool valid = true;
    // Records start at offsets aligned for RecordHead.
    std::vector<std::uint32_t> block;
    Brakka_private::FlatIndex<std::uint32_t, kNoRecord> index;

    const RecordHead& Head(std::uint32_t at) const { return *reinterpret_cast<const RecordHead*>(block.data() + at); }
    const char* KeyBytes(std::uint32_t at) const { return reinterpret_cast<const char*>(&Head(at) + 1); }
    const char16_t* Units(std::uint32_t at) const {
        return reinterpret_cast<const char16_t*>(KeyBytes(at) + PaddedKeyBytes(Head(at).keyLength));
    }
    bool KeyEquals(std::uint32_t at, std::string_view key) const {
        const RecordHead& head = Head(at);
        return head.keyLength == key.size() && std::memcmp(KeyBytes(at), key.data(), key.size()) == 0;
    }
};

DictionarySnapshot::DictionarySnapshot(const Dictionary& dictionary) {
    auto impl = std::make_unique<Impl>();
    const Brakka_private::DictionaryTable& table = dictionary.Table();
    impl->valid = table.IsValid();
    // Rounds a record up to whole words so that the next head is aligned. A one-byte key with two
    // units takes 8 + 2 + 4 = 14 bytes, hence 4 words.
    const auto words = [](std::string_view key, std::size_t units) {
        const std::size_t bytes = sizeof(RecordHead) + PaddedKeyBytes(key.size()) + units * sizeof(char16_t);
        return (bytes + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    };
    std::size_t total = 0;
    table.ForEachFound([&](std::string_view key, const char16_t*, std::size_t units) { total += words(key, units); });
    // Offsets are 32-bit word numbers; no dictionary under the file bound
    // comes near this.
    if (total >= kNoRecord) throw std::length_error("dictionary too large to freeze");
    // Sized once and never grown, as head and bytes below point into it. The second walk must meet
    // the same entries as the first, or the records would not fit.
    impl->block.resize(total);
    impl->index.Reserve(table.FoundCount());
    std::size_t at = 0;
    table.ForEachFound([&](std::string_view key, const char16_t* units, std::size_t unitCount) {
        const auto record = static_cast<std::uint32_t>(at);
        auto* head = reinterpret_cast<RecordHead*>(impl->block.data() + at);
        head->keyLength = static_cast<std::uint32_t>(key.size());
        head->valueLength = static_cast<std::uint32_t>(unitCount);
        auto* bytes = reinterpret_cast<char*>(head + 1);
        if (!key.empty()) std::memcpy(bytes, key.data(), key.size());
        if (unitCount > 0) std::memcpy(bytes + PaddedKeyBytes(key.size()), units, unitCount * sizeof(char16_t));
        at += words(key, unitCount);
        const Impl& self = *impl;
        // Indexed only after the record is filled, because the comparison reads keys back out of
        // the block. If a key came twice, the first record would stay the one found.
        impl->index.AddIfAbsent(Brakka_private::HashKey(key), record,
                                [&](std::uint32_t other) { return self.KeyEquals(other, key); });
    });
    mImpl = std::move(impl);
}

DictionarySnapshot::~DictionarySnapshot() = default;

bool DictionarySnapshot::IsValid() const { return mImpl->valid; }
std::size_t DictionarySnapshot::Count() const { return mImpl->index.Size(); }

bool DictionarySnapshot::Find(std::string_view key, std::u16string_view& value) const {
    const Impl& impl = *mImpl;
    const std::uint32_t at =
        impl.index.Find(Brakka_private::HashKey(key), [&](std::uint32_t record) { return impl.KeyEquals(record, key); });
    // On a miss the caller's view is left as it was.
    if (at == kNoRecord) return false;
    // The view points into the block, so it must not outlive the snapshot.
    value = std::u16string_view(impl.Units(at), impl.Head(at).valueLength);
    return true;
}

std::u16string FallbackText(std::string_view keyText, EncodingContext context) {
    std::u16string out;
    Brakka_private::KeyTextParts parts;
    if (Brakka_private::SplitKeyText(keyText, parts))
        Brakka_private::FallbackTextInto(nullptr, parts.key, parts.defaultText, context, out);
    return out;
}

}  // namespace Brakka
