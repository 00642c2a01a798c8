#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "Brakka/DictString.h"
#include "Brakka/Encoding.h"
#include "DictionaryEntry.h"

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
    const DictionaryEntry* FindOwn(const char* key, std::size_t keyLength) const;
    void FreeChains();
    void CopyChainsFrom(const DictionaryTable& other);

    std::array<HashItem*, kBucketCount> mBuckets{};
    // The buckets sample only a few key bytes, so keys that share their
    // structure pile up in a few chains; this index finds an entry without
    // walking its chain. The chains still give the order of iteration and
    // writing.
    std::unordered_map<std::string_view, DictionaryEntry*> mIndex;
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

void SetDefaultTable(DictionaryTable* table);
DictionaryTable* GetDefaultTable();

}  // namespace Brakka_private
