#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Brakka/DictString.h"
#include "Brakka/Encoding.h"
#include "DictionaryEntry.h"
#include "FastArray.h"
#include "FlatIndex.h"
#include "RefCountObj.h"

namespace Brakka_private {

class ByteSource;

// The store of one dictionary. Hash mode: entries chained into 1021
// buckets. Paged mode (after a version 2 file, or made so): the entries of a
// shared FastArray. No lock of its own: callers serialise writes to one
// table; const lookups may run on several threads at once.
class DictionaryTable {
public:
    static constexpr std::uint32_t kBucketCount = 1021;

    explicit DictionaryTable(bool paged = false);
    // A paged table's copy shares its store; a hash-mode copy owns copies of
    // the keys and shares the values.
    DictionaryTable(const DictionaryTable& other);
    DictionaryTable& operator=(const DictionaryTable& other);
    ~DictionaryTable();

    // Hash mode: the first item of the key's chain equal to it; remembers
    // the bucket and the predecessor for Remove.
    DictionaryEntry* Find(const ByteRunKey& key) const;
    std::unique_ptr<DictionaryEntry> Remove(const ByteRunKey& key);
    void Insert(std::unique_ptr<DictionaryEntry> entry);
    // Puts a run of entries, in its order, in front of the bucket's chain
    // without removing anything: a key of the run is found before older ones.
    void LinkRunAtHead(std::uint32_t bucket, std::vector<std::unique_ptr<DictionaryEntry>> run);
    // A text line's entry: replaces any entry of the same key (hash mode) or
    // adds or replaces in the paged store.
    void AddEntry(std::string_view key, const StringRep& value);
    void AddEntry(std::string_view key, std::u16string_view value);
    // Room in the key index for this many more entries (a hint of a loader).
    void ReserveEntries(std::size_t count) {
        if (!IsPaged()) mIndex.Reserve(mIndex.Size() + count);
    }
    // The stored units of the key in this table alone, without copying.
    bool FindUnits(std::string_view key, const char16_t*& units, std::size_t& count) const;
    // Calls visit(key, units, count) once for every key a lookup finds here,
    // with the value it finds, in no particular order.
    template <class Visit>
    void ForEachFound(Visit&& visit) const {
        if (IsPaged()) {
            mStore->ForEachFound(visit);
            return;
        }
        // The key index holds exactly the entries that lookups find.
        mIndex.ForEach([&](const DictionaryEntry* e) {
            const std::string_view key(reinterpret_cast<const char*>(e->KeyBytes()), e->KeyLength());
            visit(key, e->Value().Units(), e->Value().UnitCount());
        });
    }
    // How many keys a lookup finds.
    std::size_t FoundCount() const { return IsPaged() ? mStore->FoundCount() : mIndex.Size(); }

    Brakka::DictString Lookup(const char* keyText, Brakka::EncodingContext context) const;
    bool Exists(const char* keyText) const;
    bool FindValue(const char* keyText, const char16_t** units, std::size_t* count) const;
    std::size_t Count() const;

    // Operations of the paged store; -1, false, null or empty in hash mode.
    std::int32_t IndexOf(const char* keyText) const;
    Brakka::DictString ValueAt(std::int32_t index) const;
    bool FindValueAt(std::int32_t index, const char16_t** units, std::size_t* count) const;
    char* KeyAt(std::int32_t index) const;
    Brakka::DictString ExtraAt(std::int32_t index) const;
    Brakka::DictString ExtraFor(const char* keyText) const;
    std::int32_t Set(const char* keyText, const char16_t* value, std::size_t valueCount, const char16_t* extra,
                     std::size_t extraCount);
    std::int32_t RemoveAt(std::int32_t index);
    std::int32_t Remove(const char* keyText);
    bool IsLive(std::int32_t index) const;
    char* CurrentKey() const;
    void SetName(const char* name);

    bool Next();
    void ResetIteration();
    bool CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const;

    bool IsValid() const { return mValid; }
    // Once cleared, the valid flag stays clear.
    void Invalidate() { mValid = false; }
    bool IsPaged() const { return mMajorVersion >= 2; }
    const char* Name() const { return mName.get(); }

    // Reads a version 2 body's segment into the paged store; on success the
    // table takes the name and turns to paged mode.
    bool LoadSegment(ByteSource& source, bool bigEndian, std::string_view name);

    const HashItem* BucketHead(std::uint32_t bucket) const { return mBuckets[bucket]; }
    // Whether lookups find this chained entry (not one shadowed by an
    // earlier entry of its key, nor one filed under a foreign bucket).
    bool IsFound(const DictionaryEntry* entry) const {
        return FindKey({reinterpret_cast<const char*>(entry->KeyBytes()), entry->KeyLength()}) == entry;
    }
    const FastArray& Store() const { return *mStore; }

private:
    DictionaryEntry* FindKey(std::string_view key) const;
    void IndexIfFirst(DictionaryEntry* entry);
    void LinkAtHead(DictionaryEntry* entry);
    void FreeChains();
    void CopyChainsFrom(const DictionaryTable& other);
    void CopyModeFrom(const DictionaryTable& other);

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
    RefPtr<FastArray> mStore;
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
