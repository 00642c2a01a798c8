#include "DictionaryTable.h"

#include <atomic>
#include <cstring>
#include <string>

#include "Brakka/ErrCode.h"
#include "LineParser.h"
#include "Unescape.h"
#include "FlatIndex.h"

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
    mChained = copy.mChained;
    copy.mChained = 0;
    std::swap(mIndex, copy.mIndex);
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
    mIndex.Clear();
    mChained = 0;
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
            DictionaryEntry* copy = DictionaryEntry::Make(entry->KeyBytes(), entry->KeyLength(), entry->Value()).release();
            *tail = copy;
            tail = &copy->next;
            ++mChained;
            IndexIfFirst(copy);
        }
    }
}

DictionaryEntry* DictionaryTable::FindKey(std::string_view key) const {
    return mIndex.Find(HashKey(key), [&](const DictionaryEntry* e) { return KeyView(*e) == key; });
}

void DictionaryTable::IndexIfFirst(DictionaryEntry* entry) {
    const std::string_view key = KeyView(*entry);
    mIndex.AddIfAbsent(HashKey(key), entry, [&](const DictionaryEntry* e) { return KeyView(*e) == key; });
}

DictionaryEntry* DictionaryTable::Find(const ByteRunKey& key) const {
    mLastBucket = key.Hash(kBucketCount);
    mLastPredecessor = nullptr;
    return FindKey(KeyView(key));
}

std::unique_ptr<DictionaryEntry> DictionaryTable::Remove(const ByteRunKey& key) {
    DictionaryEntry* found = Find(key);
    if (!found) return nullptr;
    // Only a replaced key walks its chain, to find the link before it.
    for (HashItem* item = mBuckets[mLastBucket]; item && item != found; item = item->next) mLastPredecessor = item;
    if (mLastPredecessor) mLastPredecessor->next = found->next;
    else mBuckets[mLastBucket] = found->next;
    const std::string_view foundKey = KeyView(*found);
    mIndex.Erase(HashKey(foundKey), [&](const DictionaryEntry* e) { return e == found; });
    // Only a caller that inserts without removing leaves a second entry of
    // the key; it becomes the one found.
    for (HashItem* item = mBuckets[mLastBucket]; item; item = item->next) {
        if (item != found && item->Equals(*found)) {
            IndexIfFirst(static_cast<DictionaryEntry*>(item));
            break;
        }
    }
    if (mIterationItem == found) {
        // Keep an iteration in progress on solid ground.
        mIterationAtStart = true;
        mIterationItem = nullptr;
    }
    found->next = nullptr;
    --mChained;
    return std::unique_ptr<DictionaryEntry>(found);
}

void DictionaryTable::Insert(std::unique_ptr<DictionaryEntry> entry) {
    // The head of the chain is what a chain walk would find first.
    const std::string_view key = KeyView(*entry);
    mIndex.Assign(HashKey(key), entry.get(), [&](const DictionaryEntry* e) { return KeyView(*e) == key; });
    LinkAtHead(entry.release());
}

void DictionaryTable::LinkAtHead(DictionaryEntry* entry) {
    const std::uint32_t bucket = entry->Hash(kBucketCount);
    entry->next = mBuckets[bucket];
    mBuckets[bucket] = entry;
    ++mChained;
}

void DictionaryTable::AddEntry(std::string_view key, std::u16string_view value) {
    AddEntry(key, StringRep(value.data(), value.size()));
}

void DictionaryTable::AddEntry(std::string_view key, const StringRep& value) {
    auto entry = DictionaryEntry::Make(AsBytes(key.data()), key.size(), value);
    // A new key, the usual case, costs one probe of the index.
    const std::string_view k = KeyView(*entry);
    if (mIndex.AddIfAbsent(HashKey(k), entry.get(), [&](const DictionaryEntry* e) { return KeyView(*e) == k; })) {
        LinkAtHead(entry.release());
        return;
    }
    Remove(*entry);
    Insert(std::move(entry));
}

const DictionaryEntry* DictionaryTable::FindOwn(const char* key, std::size_t keyLength) const {
    return FindKey(std::string_view(key, keyLength));
}

bool DictionaryTable::FindUnits(std::string_view key, const char16_t*& units, std::size_t& count) const {
    const DictionaryEntry* e = FindKey(key);
    if (!e) return false;
    units = e->Value().Units();
    count = e->Value().UnitCount();
    return true;
}

void FallbackTextInto(const DictionaryTable* self, std::string_view key, std::string_view defaultText,
                      Brakka::EncodingContext context, std::u16string& out) {
    out.clear();
    if (const DictionaryTable* d = GetDefaultTable(); d && d != self) {
        const char16_t* units = nullptr;
        std::size_t count = 0;
        if (d->FindUnits(key, units, count)) {
            out.assign(units, count);
            return;
        }
    }
    if (defaultText.empty()) return;
    if (context && *context != 0) {
        UnescapeInto(Brakka::MultibyteToUnicode(defaultText, context), out);
        return;
    }
    // Widened byte by byte; most defaults hold nothing to unescape, and
    // then this is the only copy made.
    out.reserve(defaultText.size());
    bool plain = true;
    for (const char c : defaultText) {
        out.push_back(static_cast<unsigned char>(c));
        plain = plain && c != '\\' && c != '^' && c != '#';
    }
    if (plain) return;
    const std::u16string widened = std::move(out);
    UnescapeInto(widened, out);
}

Brakka::DictString DictionaryTable::Lookup(const char* keyText, Brakka::EncodingContext context) const {
    KeyTextParts parts;
    if (!SplitKeyText(keyText, parts)) return {};
    if (const DictionaryEntry* e = FindOwn(parts.key.data(), parts.key.size())) return Brakka::DictString(e->Value());
    if (const DictionaryTable* d = GetDefaultTable(); d && d != this) {
        if (const DictionaryEntry* e = d->FindOwn(parts.key.data(), parts.key.size()))
            return Brakka::DictString(e->Value());
    }
    std::u16string text;
    FallbackTextInto(this, parts.key, parts.defaultText, context, text);
    return Brakka::DictString(text);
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

std::size_t DictionaryTable::Count() const { return mChained; }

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
