/*
 * Stores keys and values in one of two modes: chained entries owned by hash buckets, or a
 * reference-counted paged store with numbered entries. In chained mode the buckets give ownership
 * and iteration order, while mIndex points at the one entry per key that a lookup returns, so each
 * change to a chain must keep both in step. The key-text calls first split their argument with
 * SplitKeyText and give an empty or negative result if that fails. Lookup and the FindValue calls
 * turn to the default table when this one has no match.
 */
#include "DictionaryTable.h"

#include <atomic>
#include <cstring>
#include <string>

#include "Brakka/ErrCode.h"
#include "LineParser.h"
#include "Unescape.h"
#include "ByteSource.h"
#include "FlatIndex.h"

namespace Brakka_private {

namespace {
// Not an owner: a table that is destroyed removes itself. The atomic covers the pointer alone, not
// the contents of the table.
std::atomic<DictionaryTable*> gDefaultTable{nullptr};

const unsigned char* AsBytes(const char* p) { return reinterpret_cast<const unsigned char*>(p); }

// The view shares the entry's own bytes and must not be used once the entry is deleted.
std::string_view KeyView(const ByteRunKey& key) {
    return {reinterpret_cast<const char*>(key.KeyBytes()), key.KeyLength()};
}
}  // namespace

void SetDefaultTable(DictionaryTable* table) { gDefaultTable.store(table); }
DictionaryTable* GetDefaultTable() { return gDefaultTable.load(); }

DictionaryTable::DictionaryTable(bool paged) : mStore(new FastArray) {
    // Paged mode is recorded as version 2.7, the same pair that LoadSegment sets. The store is
    // created in both modes, so paged calls need no null test.
    if (paged) {
        mMajorVersion = 2;
        mMinorVersion = 7;
    }
}

// A paged copy shares the store of the original by reference; a chained copy gets a new store and
// its own entries.
DictionaryTable::DictionaryTable(const DictionaryTable& other)
    : mValid(other.mValid),
      mStore(other.IsPaged() ? other.mStore : RefPtr<FastArray>(new FastArray)),
      mMajorVersion(other.mMajorVersion),
      mMinorVersion(other.mMinorVersion) {
    if (other.mName) {
        const std::size_t n = std::strlen(other.mName.get()) + 1;
        mName = std::make_unique<char[]>(n);
        std::memcpy(mName.get(), other.mName.get(), n);
    }
    // Entries chained before a switch to paged mode are never found again,
    // so a paged copy has no use for them.
    if (other.IsPaged()) return;
    try {
        CopyChainsFrom(other);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the entries linked so far
        // are freed here.
        FreeChains();
        throw;
    }
}

DictionaryTable& DictionaryTable::operator=(const DictionaryTable& other) {
    if (this == &other) return *this;
    // All that can run out of memory happens in this copy, before the old entries are given up.
    DictionaryTable copy(other);
    FreeChains();
    mBuckets = copy.mBuckets;
    // Emptied so that the destructor of the copy does not delete the entries just taken over.
    copy.mBuckets.fill(nullptr);
    mChained = copy.mChained;
    copy.mChained = 0;
    // FreeChains has cleared this index, so the copy leaves with an empty one.
    std::swap(mIndex, copy.mIndex);
    mLastBucket = 0;
    // The predecessor and the iteration cursor may point to entries that are now freed, so both
    // start afresh.
    mLastPredecessor = nullptr;
    mIterationAtStart = true;
    mIterationBucket = 0;
    mIterationItem = nullptr;
    // A cleared valid flag stays cleared.
    mValid = mValid && copy.mValid;
    mStore = copy.mStore;
    mMajorVersion = copy.mMajorVersion;
    mMinorVersion = copy.mMinorVersion;
    mName = std::move(copy.mName);
    return *this;
}

DictionaryTable::~DictionaryTable() {
    DictionaryTable* self = this;
    // Clears the default only while it is this table; one set later by someone else stays.
    gDefaultTable.compare_exchange_strong(self, nullptr);
    FreeChains();
}

void DictionaryTable::FreeChains() {
    // The index holds bare pointers to the entries, so it is emptied before they are deleted.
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
        // Appending at the tail keeps the order of the chain. Walked front to back, a chain A1, B,
        // A2 with A1 and A2 under the same key leaves A1 in the index, just as in the original.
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

// Uses HashKey, which serves the index; the bucket of an entry comes from its own
// Hash(kBucketCount). The two must not be mixed.
DictionaryEntry* DictionaryTable::FindKey(std::string_view key) const {
    return mIndex.Find(HashKey(key), [&](const DictionaryEntry* e) { return KeyView(*e) == key; });
}

// Leaves an entry already indexed under the same key in place, so callers must offer entries in
// the order in which they should win.
void DictionaryTable::IndexIfFirst(DictionaryEntry* entry) {
    const std::string_view key = KeyView(*entry);
    mIndex.AddIfAbsent(HashKey(key), entry, [&](const DictionaryEntry* e) { return KeyView(*e) == key; });
}

DictionaryEntry* DictionaryTable::Find(const ByteRunKey& key) const {
    // Recorded for Remove, which needs the bucket to unlink the entry. These fields change even
    // though the method is const.
    mLastBucket = key.Hash(kBucketCount);
    mLastPredecessor = nullptr;
    return FindKey(KeyView(key));
}

std::unique_ptr<DictionaryEntry> DictionaryTable::Remove(const ByteRunKey& key) {
    DictionaryEntry* found = Find(key);
    if (!found) return nullptr;
    // Only a replaced key walks its chain, to find the link before it.
    for (HashItem* item = mBuckets[mLastBucket]; item && item != found; item = item->next) mLastPredecessor = item;
    // No predecessor means the entry is the head of its chain.
    if (mLastPredecessor) mLastPredecessor->next = found->next;
    else mBuckets[mLastBucket] = found->next;
    const std::string_view foundKey = KeyView(*found);
    // Matched by address, not by key, so that only this very entry leaves the index. It has to go
    // before IndexIfFirst below, which would otherwise find the key taken.
    mIndex.Erase(HashKey(foundKey), [&](const DictionaryEntry* e) { return e == found; });
    // Only a caller that inserts without removing leaves a second entry of
    // the key; it becomes the one found.
    for (HashItem* item = mBuckets[mLastBucket]; item; item = item->next) {
        if (item != found && item->Equals(*found)) {
            IndexIfFirst(static_cast<DictionaryEntry*>(item));
            break;
        }
    }
    // The caller may free the entry under the cursor. Set back to the start, the following Next
    // begins again at the first bucket.
    if (mIterationItem == found) {
        // Keep an iteration in progress on solid ground.
        mIterationAtStart = true;
        mIterationItem = nullptr;
    }
    found->next = nullptr;
    --mChained;
    // Ownership passes to the caller, and a caller that ignores the result deletes the entry.
    return std::unique_ptr<DictionaryEntry>(found);
}

// Does not look for an older entry of the key: that one stays in the chain, hidden, until Remove
// brings it back. AddEntry removes it first.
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

void DictionaryTable::LinkRunAtHead(std::uint32_t bucket, std::vector<std::unique_ptr<DictionaryEntry>> run) {
    // The run is taken by value, so a bucket out of range frees its entries.
    if (run.empty() || bucket >= kBucketCount) return;
    // Indexed from the back, so the first entry of a key in the run is the
    // one the index keeps, as a chain walk would find it. An entry filed
    // under another bucket than its own hash is never found by key.
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        DictionaryEntry* entry = it->get();
        if (entry->Hash(kBucketCount) != bucket) continue;
        const std::string_view key = KeyView(*entry);
        mIndex.Assign(HashKey(key), entry, [&](const DictionaryEntry* e) { return KeyView(*e) == key; });
    }
    HashItem* oldHead = mBuckets[bucket];
    // Linked from the back as well, which keeps the order of the run: A, B, C before an old head X
    // becomes A, B, C, X.
    for (std::size_t i = run.size(); i > 0; --i) {
        DictionaryEntry* entry = run[i - 1].release();
        entry->next = oldHead;
        oldHead = entry;
        ++mChained;
    }
    mBuckets[bucket] = oldHead;
}

void DictionaryTable::AddEntry(std::string_view key, std::u16string_view value) {
    if (IsPaged()) {
        // An empty key has no place in the paged store (a key of length 0
        // marks a dead entry there); a text too long for it is a bad line.
        if (!key.empty() && mStore->Add(key, value, nullptr) < 0) Invalidate();
        return;
    }
    AddEntry(key, StringRep(value.data(), value.size()));
}

// A chained entry keeps the StringRep itself, while the paged store is given only its units.
void DictionaryTable::AddEntry(std::string_view key, const StringRep& value) {
    if (IsPaged()) {
        AddEntry(key, std::u16string_view(value.Units(), value.UnitCount()));
        return;
    }
    // Made before anything is removed, so it has its own copy of the key even if the argument lies
    // inside the entry about to go.
    auto entry = DictionaryEntry::Make(AsBytes(key.data()), key.size(), value);
    // A new key, the usual case, costs one probe of the index.
    const std::string_view k = KeyView(*entry);
    if (mIndex.AddIfAbsent(HashKey(k), entry.get(), [&](const DictionaryEntry* e) { return KeyView(*e) == k; })) {
        LinkAtHead(entry.release());
        return;
    }
    // The index already had this key. The old entry is deleted at once, and the new one goes to
    // the head of its chain, not to the old position.
    Remove(*entry);
    Insert(std::move(entry));
}

// Searches this table alone and leaves the outputs alone on a miss. The units belong to the table,
// so they may not outlive the entry.
bool DictionaryTable::FindUnits(std::string_view key, const char16_t*& units, std::size_t& count) const {
    if (IsPaged()) {
        std::u16string_view value;
        if (!mStore->FindValue(key, value)) return false;
        units = value.data();
        count = value.size();
        return true;
    }
    const DictionaryEntry* e = FindKey(key);
    if (!e) return false;
    units = e->Value().Units();
    count = e->Value().UnitCount();
    return true;
}

void FallbackTextInto(const DictionaryTable* self, std::string_view key, std::string_view defaultText,
                      Brakka::EncodingContext context, std::u16string& out) {
    out.clear();
    // The caller has already searched self, so a default table that is self is passed over. A
    // value found here wins over the default text, even if it is empty.
    if (const DictionaryTable* d = GetDefaultTable(); d && d != self) {
        const char16_t* units = nullptr;
        std::size_t count = 0;
        if (d->FindUnits(key, units, count)) {
            out.assign(units, count);
            return;
        }
    }
    if (defaultText.empty()) return;
    // With a null or zero context no conversion takes place and each byte becomes one unit.
    if (context && *context != 0) {
        UnescapeInto(Brakka::MultibyteToUnicode(defaultText, context), out);
        return;
    }
    // Widened byte by byte; most defaults hold nothing to unescape, and
    // then this is the only copy made.
    out.reserve(defaultText.size());
    bool plain = true;
    for (const char c : defaultText) {
        // The cast prevents sign extension: the byte E9 must become 0x00E9, not 0xFFE9.
        out.push_back(static_cast<unsigned char>(c));
        plain = plain && c != '\\' && c != '^' && c != '#';
    }
    if (plain) return;
    // Moved to a string of its own, so that the unescaping reads one buffer and writes another.
    const std::u16string widened = std::move(out);
    UnescapeInto(widened, out);
}

Brakka::DictString DictionaryTable::Lookup(const char* keyText, Brakka::EncodingContext context) const {
    KeyTextParts parts;
    if (!SplitKeyText(keyText, parts)) return {};
    if (IsPaged()) {
        std::u16string_view value;
        if (mStore->FindValue(parts.key, value)) return Brakka::DictString(value);
    } else if (const DictionaryEntry* e = FindKey(parts.key)) {
        // The stored value itself, shared: no copy of the text.
        return Brakka::DictString(e->Value());
    }
    // Reached on a miss in either mode. The default text from the key argument is used only if the
    // default table lacks the key too.
    std::u16string text;
    FallbackTextInto(this, parts.key, parts.defaultText, context, text);
    return Brakka::DictString(text);
}

bool DictionaryTable::Exists(const char* keyText) const {
    KeyTextParts parts;
    if (!SplitKeyText(keyText, parts)) return false;
    // Asks this table alone, so a key that FindValue gets from the default table can still be
    // absent here.
    return IsPaged() ? mStore->Find(parts.key) >= 0 : FindKey(parts.key) != nullptr;
}

bool DictionaryTable::FindValue(const char* keyText, const char16_t** units, std::size_t* count) const {
    // Both outputs are optional and are cleared first, so they are null and 0 after each failure.
    // Default text within the key argument is not used as a value.
    if (units) *units = nullptr;
    if (count) *count = 0;
    KeyTextParts parts;
    if (!SplitKeyText(keyText, parts)) return false;
    const char16_t* found = nullptr;
    std::size_t n = 0;
    bool ok = FindUnits(parts.key, found, n);
    if (!ok) {
        const DictionaryTable* d = GetDefaultTable();
        ok = d && d != this && d->FindUnits(parts.key, found, n);
    }
    if (!ok) return false;
    if (units) *units = found;
    if (count) *count = n;
    return true;
}

// Chained mode counts linked entries, so a hidden second entry of a key is included.
std::size_t DictionaryTable::Count() const { return IsPaged() ? mStore->LiveCount() : mChained; }

std::int32_t DictionaryTable::IndexOf(const char* keyText) const {
    KeyTextParts parts;
    // Only paged entries have numbers, so chained mode gives -1, and ExtraFor and Remove rely on
    // that to stay off the store.
    if (!IsPaged() || !SplitKeyText(keyText, parts)) return -1;
    return mStore->Find(parts.key);
}

Brakka::DictString DictionaryTable::ValueAt(std::int32_t index) const {
    const char16_t* units = nullptr;
    std::size_t count = 0;
    if (!FindValueAt(index, &units, &count)) return {};
    return Brakka::DictString(units, count);
}

bool DictionaryTable::FindValueAt(std::int32_t index, const char16_t** units, std::size_t* count) const {
    if (units) *units = nullptr;
    if (count) *count = 0;
    if (IsPaged() && mStore->ValuePointerAt(index, units, count)) return true;
    const DictionaryTable* d = GetDefaultTable();
    // The index is passed on unchanged, not translated through a key, so it means whatever entry
    // has that number in the default table. Both tables must be paged for this.
    return d && d != this && d->IsPaged() && d->mStore->ValuePointerAt(index, units, count);
}

char* DictionaryTable::KeyAt(std::int32_t index) const { return IsPaged() ? mStore->KeyAt(index) : nullptr; }

Brakka::DictString DictionaryTable::ExtraAt(std::int32_t index) const {
    return IsPaged() ? mStore->ExtraAt(index) : Brakka::DictString();
}

Brakka::DictString DictionaryTable::ExtraFor(const char* keyText) const {
    const std::int32_t index = IndexOf(keyText);
    return index >= 0 ? mStore->ExtraAt(index) : Brakka::DictString();
}

std::int32_t DictionaryTable::Set(const char* keyText, const char16_t* value, std::size_t valueCount,
                                  const char16_t* extra, std::size_t extraCount) {
    KeyTextParts parts;
    if (!IsPaged() || !SplitKeyText(keyText, parts)) return -1;
    const std::u16string_view valueText(value ? value : u"", value ? valueCount : 0);
    const std::u16string_view extraText(extra ? extra : u"", extra ? extraCount : 0);
    // A null value counts as empty text, but a null extra is kept distinct from an empty one: the
    // store receives a null pointer instead of an empty view.
    return mStore->Add(parts.key, valueText, extra ? &extraText : nullptr);
}

std::int32_t DictionaryTable::RemoveAt(std::int32_t index) { return IsPaged() ? mStore->RemoveAt(index) : -1; }

std::int32_t DictionaryTable::Remove(const char* keyText) {
    const std::int32_t index = IndexOf(keyText);
    return index >= 0 ? mStore->RemoveAt(index) : -1;
}

bool DictionaryTable::IsLive(std::int32_t index) const { return IsPaged() && mStore->IsLive(index); }

char* DictionaryTable::CurrentKey() const {
    // Null before the first Next and on a dead entry; otherwise the caller owns the key and frees
    // it with FreeKey.
    if (!IsPaged() || mStore->AtStart()) return nullptr;
    const auto index = static_cast<std::int32_t>(mStore->CurrentIndex());
    return mStore->IsLive(index) ? mStore->KeyAt(index) : nullptr;
}

void DictionaryTable::SetName(const char* name) {
    if (!IsPaged() || !name || !*name) return;
    const std::size_t n = std::strlen(name) + 1;
    // Copied before the old name is released, so the argument may point into the present name.
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), name, n);
    mName = std::move(copy);
}

bool DictionaryTable::LoadSegment(ByteSource& source, bool bigEndian, std::string_view name) {
    // A failed read returns before the name or the mode is changed.
    if (mStore->ReadSegment(source, bigEndian) != 0) return false;
    // The name ends at its first NUL, as a narrow text does.
    const std::string_view text = name.substr(0, name.find('\0'));
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    mName = std::move(copy);
    // The switch to paged mode comes last, after the steps that can fail. From here on, lookups go
    // to the store.
    mMajorVersion = 2;
    mMinorVersion = 7;
    return true;
}

bool DictionaryTable::Next() {
    if (IsPaged()) return mStore->Next();
    HashItem* item = nullptr;
    std::int32_t bucket = 0;
    if (!mIterationAtStart && mIterationItem) {
        item = mIterationItem->next;
        bucket = mIterationBucket;
    }
    // Empty both at the start and at the end of a chain. The search then begins at bucket 0 or at
    // the one after the current.
    if (!item) {
        bucket = (mIterationAtStart || !mIterationItem) ? 0 : mIterationBucket + 1;
        while (bucket < static_cast<std::int32_t>(kBucketCount) && !mBuckets[bucket]) ++bucket;
        if (bucket < static_cast<std::int32_t>(kBucketCount)) item = mBuckets[bucket];
    }
    if (!item) {
        // The end rewinds the cursor: with entries in buckets 3 and 7 only, one in each, Next
        // gives true, true, false, and then starts again at bucket 3.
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

void DictionaryTable::ResetIteration() {
    if (IsPaged()) mStore->ResetIteration();
}

bool DictionaryTable::CurrentKeyInto(char* buffer, std::size_t size, bool throwIfSmall) const {
    std::string_view key;
    // Keeps the array from KeyAt alive until the copy below, since key is only a view of it.
    std::unique_ptr<char[]> pagedKey;
    bool dead = false;
    if (IsPaged()) {
        if (!mStore->AtStart()) {
            const auto index = static_cast<std::int32_t>(mStore->CurrentIndex());
            dead = !mStore->IsLive(index);
            if (!dead) pagedKey.reset(mStore->KeyAt(index));
            if (pagedKey) key = pagedKey.get();
        }
    } else if (!mIterationAtStart && mIterationItem) {
        key = KeyView(*static_cast<const DictionaryEntry*>(mIterationItem));
    }
    // Room for the NUL is required too, so the key "abc" needs 4 bytes. Before the first Next the
    // key is empty, and one byte is enough for success.
    if (!buffer || size < key.size() + 1) {
        if (throwIfSmall) throw Brakka::ErrCodeException(Brakka::kErrBuffer);
        return false;
    }
    if (dead) return true;  // nothing is written for a dead entry
    // Copied by length, so a chained key keeps any NUL inside it, whereas a paged key was already
    // cut at its first NUL.
    if (!key.empty()) std::memcpy(buffer, key.data(), key.size());
    buffer[key.size()] = '\0';
    return true;
}

}  // namespace Brakka_private
