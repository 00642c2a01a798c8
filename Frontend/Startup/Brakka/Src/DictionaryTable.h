#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <string>

#include "Brakka/DictString.h"
#include "Brakka/Encoding.h"
#include "DictionaryEntry.h"
#include "FlatIndex.h"

namespace Brakka_private {

// The hash-mode store of one dictionary: entries chained into 1021 buckets.
// No lock of its own: callers serialise all access to one table.
class DictionaryTable {
public:
    static constexpr std::uint32_t kBucketCount = 1021;

    DictionaryTable();
    // Deep copy: the copy owns copies of the keys and shares the values.
    DictionaryTable(const DictionaryTable& other);
    DictionaryTable& operator=(const DictionaryTable& other);
    ~DictionaryTable();

    // The first item of the key's chain equal to it; remembers the bucket and
    // the predecessor for Remove.
    DictionaryEntry* Find(const ByteRunKey& key) const;
    std::unique_ptr<DictionaryEntry> Remove(const ByteRunKey& key);
    void Insert(std::unique_ptr<DictionaryEntry> entry);
    // Replaces any entry of the same key: the last one added wins.
    void AddEntry(std::string_view key, const StringRep& value);
    void AddEntry(std::string_view key, std::u16string_view value);
    // Room in the key index for this many more entries (a hint of a loader).
    void ReserveEntries(std::size_t count) { mIndex.Reserve(mIndex.Size() + count); }
    // The stored units of the key in this table alone, without copying.
    bool FindUnits(std::string_view key, const char16_t*& units, std::size_t& count) const;
    // Calls visit(key, units, count) once for every key a lookup finds here,
    // with the value it finds, in no particular order.
    template <class Visit>
    void ForEachFound(Visit&& visit) const {
        // The key index holds exactly the entries that lookups find.
        mIndex.ForEach([&](const DictionaryEntry* e) {
            const std::string_view key(reinterpret_cast<const char*>(e->KeyBytes()), e->KeyLength());
            visit(key, e->Value().Units(), e->Value().UnitCount());
        });
    }
    // How many keys a lookup finds.
    std::size_t FoundCount() const { return mIndex.Size(); }

    Brakka::DictString Lookup(const char* keyText, Brakka::EncodingContext context) const;
    bool Exists(const char* keyText) const;
    bool FindValue(const char* keyText, const char16_t** units, std::size_t* count) const;
    std::size_t Count() const;

    bool Next();
    void ResetIteration() {}
    bool CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const;

    bool IsValid() const { return mValid; }
    // Once cleared, the valid flag stays clear.
    void Invalidate() { mValid = false; }
    bool IsPaged() const { return mMajorVersion >= 2; }
    const char* Name() const { return mName.get(); }

    const HashItem* BucketHead(std::uint32_t bucket) const { return mBuckets[bucket]; }

private:
    DictionaryEntry* FindKey(std::string_view key) const;
    void IndexIfFirst(DictionaryEntry* entry);
    void LinkAtHead(DictionaryEntry* entry);
    const DictionaryEntry* FindOwn(const char* key, std::size_t keyLength) const;
    void FreeChains();
    void CopyChainsFrom(const DictionaryTable& other);

    std::array<HashItem*, kBucketCount> mBuckets{};
    // The buckets sample only a few key bytes, so keys that share their
    // structure pile up in a few chains; this index finds an entry without
    // walking its chain. The chains still give the order of iteration and
    // writing.
    FlatIndex<DictionaryEntry*, nullptr> mIndex;
    std::size_t mChained = 0;  // entries in the chains
    mutable std::uint32_t mLastBucket = 0;
    mutable HashItem* mLastPredecessor = nullptr;
    bool mIterationAtStart = true;
    std::int32_t mIterationBucket = 0;
    HashItem* mIterationItem = nullptr;
    bool mValid = true;
    std::uint8_t mMajorVersion = 0;
    std::uint8_t mMinorVersion = 0;
    std::unique_ptr<char[]> mName;
};

// What a lookup answers for a key that self lacks: the default dictionary's
// text, else the key text's default unescaped, else empty.
void FallbackTextInto(const DictionaryTable* self, std::string_view key, std::string_view defaultText,
                      Brakka::EncodingContext context, std::u16string& out);

void SetDefaultTable(DictionaryTable* table);
DictionaryTable* GetDefaultTable();

}  // namespace Brakka_private
