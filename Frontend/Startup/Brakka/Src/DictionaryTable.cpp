#include "DictionaryTable.h"

#include <atomic>
#include <cstring>
#include <string>

#include "Brakka/ErrCode.h"
#include "LineParser.h"
#include "Unescape.h"

namespace Brakka_private {

namespace {
std::atomic<DictionaryTable*> gDefaultTable{nullptr};

const unsigned char* AsBytes(const char* p) { return reinterpret_cast<const unsigned char*>(p); }

std::string_view KeyView(const ByteRunKey& key) {
    return {reinterpret_cast<const char*>(key.KeyBytes()), key.KeyLength()};
}
}  // namespace

void SetDefaultTable(DictionaryTable* table) { gDefaultTable.store(table); }
DictionaryTable* GetDefaultTable() { return gDefaultTable.load(); }

DictionaryTable::DictionaryTable() = default;

DictionaryTable::DictionaryTable(const DictionaryTable& other)
    : mValid(other.mValid), mMajorVersion(other.mMajorVersion), mMinorVersion(other.mMinorVersion) {
    if (other.mName) {
        const std::size_t n = std::strlen(other.mName.get()) + 1;
        mName = std::make_unique<char[]>(n);
        std::memcpy(mName.get(), other.mName.get(), n);
    }
    try {
        CopyChainsFrom(other);
    } catch (...) {
        FreeChains();
        throw;
    }
}

DictionaryTable& DictionaryTable::operator=(const DictionaryTable& other) {
    if (this == &other) return *this;
    DictionaryTable copy(other);
    FreeChains();
    mBuckets = copy.mBuckets;
    copy.mBuckets.fill(nullptr);
    mIndex.swap(copy.mIndex);
    mLastBucket = 0;
    mLastPredecessor = nullptr;
    mIterationAtStart = true;
    mIterationBucket = 0;
    mIterationItem = nullptr;
    // A cleared valid flag stays cleared.
    mValid = mValid && copy.mValid;
    mMajorVersion = copy.mMajorVersion;
    mMinorVersion = copy.mMinorVersion;
    mName = std::move(copy.mName);
    return *this;
}

DictionaryTable::~DictionaryTable() {
    DictionaryTable* self = this;
    gDefaultTable.compare_exchange_strong(self, nullptr);
    FreeChains();
}

void DictionaryTable::FreeChains() {
    mIndex.clear();
    for (HashItem*& head : mBuckets) {
        while (head) {
            HashItem* next = head->next;
            delete head;
            head = next;
        }
    }
}

void DictionaryTable::CopyChainsFrom(const DictionaryTable& other) {
    for (std::uint32_t b = 0; b < kBucketCount; ++b) {
        HashItem** tail = &mBuckets[b];
        for (const HashItem* item = other.mBuckets[b]; item; item = item->next) {
            const auto* entry = static_cast<const DictionaryEntry*>(item);
            auto* copy = new DictionaryEntry(entry->KeyBytes(), entry->KeyLength(), entry->Value());
            *tail = copy;
            tail = &copy->next;
            mIndex.emplace(KeyView(*copy), copy);
        }
    }
}

DictionaryEntry* DictionaryTable::Find(const ByteRunKey& key) const {
    mLastBucket = key.Hash(kBucketCount);
    mLastPredecessor = nullptr;
    const auto it = mIndex.find(KeyView(key));
    return it == mIndex.end() ? nullptr : it->second;
}

std::unique_ptr<DictionaryEntry> DictionaryTable::Remove(const ByteRunKey& key) {
    DictionaryEntry* found = Find(key);
    if (!found) return nullptr;
    // Only a replaced key walks its chain, to find the link before it.
    for (HashItem* item = mBuckets[mLastBucket]; item && item != found; item = item->next) mLastPredecessor = item;
    if (mLastPredecessor) mLastPredecessor->next = found->next;
    else mBuckets[mLastBucket] = found->next;
    mIndex.erase(KeyView(*found));
    // Only a caller that inserts without removing leaves a second entry of
    // the key; it becomes the one found.
    for (HashItem* item = mBuckets[mLastBucket]; item; item = item->next) {
        if (item != found && item->Equals(*found)) {
            mIndex.emplace(KeyView(*static_cast<DictionaryEntry*>(item)), static_cast<DictionaryEntry*>(item));
            break;
        }
    }
    if (mIterationItem == found) {
        // Keep an iteration in progress on solid ground.
        mIterationAtStart = true;
        mIterationItem = nullptr;
    }
    found->next = nullptr;
    return std::unique_ptr<DictionaryEntry>(found);
}

void DictionaryTable::Insert(std::unique_ptr<DictionaryEntry> entry) {
    const std::uint32_t bucket = entry->Hash(kBucketCount);
    // The head of the chain is what a chain walk would find first.
    mIndex.insert_or_assign(KeyView(*entry), entry.get());
    entry->next = mBuckets[bucket];
    mBuckets[bucket] = entry.release();
}

void DictionaryTable::AddEntry(std::string_view key, const StringRep& value) {
    auto entry = std::make_unique<DictionaryEntry>(AsBytes(key.data()), key.size(), value);
    Remove(*entry);
    Insert(std::move(entry));
}

const DictionaryEntry* DictionaryTable::FindOwn(const char* key, std::size_t keyLength) const {
    const ByteRunKey search(AsBytes(key), keyLength, ByteRunKey::Ownership::kBorrow);
    return Find(search);
}

Brakka::DictString DictionaryTable::Lookup(const char* keyText, Brakka::EncodingContext context) const {
    KeyTextParts parts;
    if (!SplitKeyText(keyText, parts)) return {};
    if (const DictionaryEntry* e = FindOwn(parts.key.data(), parts.key.size())) return Brakka::DictString(e->Value());
    if (const DictionaryTable* d = GetDefaultTable(); d && d != this) {
        if (const DictionaryEntry* e = d->FindOwn(parts.key.data(), parts.key.size()))
            return Brakka::DictString(e->Value());
    }
    if (parts.defaultText.empty()) return {};
    std::u16string units;
    if (context && *context != 0) {
        units = Brakka::MultibyteToUnicode(parts.defaultText, context);
    } else {
        units.reserve(parts.defaultText.size());
        for (const char c : parts.defaultText) units.push_back(static_cast<unsigned char>(c));
    }
    return Unescape(units.data(), units.size());
}

bool DictionaryTable::Exists(const char* keyText) const {
    KeyTextParts parts;
    return SplitKeyText(keyText, parts) && FindOwn(parts.key.data(), parts.key.size()) != nullptr;
}

bool DictionaryTable::FindValue(const char* keyText, const char16_t** units, std::size_t* count) const {
    if (units) *units = nullptr;
    if (count) *count = 0;
    KeyTextParts parts;
    if (!SplitKeyText(keyText, parts)) return false;
    const DictionaryEntry* e = FindOwn(parts.key.data(), parts.key.size());
    if (!e) {
        const DictionaryTable* d = GetDefaultTable();
        if (d && d != this) e = d->FindOwn(parts.key.data(), parts.key.size());
    }
    if (!e) return false;
    if (units) *units = e->Value().Units();
    if (count) *count = e->Value().UnitCount();
    return true;
}

std::size_t DictionaryTable::Count() const {
    std::size_t n = 0;
    for (const HashItem* head : mBuckets)
        for (const HashItem* item = head; item; item = item->next) ++n;
    return n;
}

bool DictionaryTable::Next() {
    HashItem* item = nullptr;
    std::int32_t bucket = 0;
    if (!mIterationAtStart && mIterationItem) {
        item = mIterationItem->next;
        bucket = mIterationBucket;
    }
    if (!item) {
        bucket = (mIterationAtStart || !mIterationItem) ? 0 : mIterationBucket + 1;
        while (bucket < static_cast<std::int32_t>(kBucketCount) && !mBuckets[bucket]) ++bucket;
        if (bucket < static_cast<std::int32_t>(kBucketCount)) item = mBuckets[bucket];
    }
    if (!item) {
        mIterationAtStart = true;
        mIterationItem = nullptr;
        mIterationBucket = 0;
        return false;
    }
    mIterationAtStart = false;
    mIterationItem = item;
    mIterationBucket = bucket;
    return true;
}

bool DictionaryTable::CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const {
    const auto* entry = (!mIterationAtStart && mIterationItem) ? static_cast<const DictionaryEntry*>(mIterationItem)
                                                               : nullptr;
    const std::size_t length = entry ? entry->KeyLength() : 0;
    if (!buffer || size < length + 1) {
        if (throwIfSmall) throw Brakka::ErrCodeException(Brakka::kErrBuffer);
        return false;
    }
    if (length > 0) std::memcpy(buffer, entry->KeyBytes(), length);
    buffer[length] = '\0';
    return true;
}

}  // namespace Brakka_private
