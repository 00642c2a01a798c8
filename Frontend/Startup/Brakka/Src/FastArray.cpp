/*
 * Stores entries of key bytes, a UTF-16 value and an optional extra text in segments, which are
 * either read as blocks from a file or grown as pages by Add. An entry's index is its segment's
 * base plus its place there, and it keeps that index when it is removed: a key length of 0 marks
 * it dead. Beside the segments, mKeys (one reference per index), mIndex (key to index) and
 * mBuckets (the lists a file carries) must stay in step. File segments enter these structures only
 * when first needed, so code that uses them calls EnsureIndexed first.
 */
#include "FastArray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "ByteRunKey.h"
#include "ByteSink.h"
#include "ByteSource.h"
#include "TextFormat.h"

namespace Brakka_private {

namespace {

// Indexes are handed out as signed 32-bit numbers with -1 for failure, so the number of entries
// must fit the positive range.
constexpr std::uint32_t kMaxEntries = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());

std::uint32_t BucketOf(std::string_view key) {
    return HashKeyBytes(reinterpret_cast<const unsigned char*>(key.data()), key.size(), FastArray::kBucketCount);
}

// Compares without adding, since a sum could wrap. With size 10, offset 8 and length 4 fail
// because 4 > 2; offset 10 with length 0 passes.
bool FitsIn(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

}  // namespace

// The binary search needs extraIndices strictly ascending, which ReadSegment checks and AddExtra
// keeps. The slot is the position in the extra arrays, not the entry's number.
std::ptrdiff_t FastArraySegment::ExtraSlot(std::uint32_t local) const {
    const auto it = std::lower_bound(extraIndices.begin(), extraIndices.end(), local);
    if (it == extraIndices.end() || *it != local) return -1;
    return it - extraIndices.begin();
}

// Offsets and lengths count bytes, hence the halving. A slot with an override ignores its offset
// into the block.
std::u16string_view FastArraySegment::Extra(std::size_t slot) const {
    const std::size_t units = extraLengths[slot] / 2;
    if (!extraOverrides.empty() && extraOverrides[slot]) return {extraOverrides[slot].get(), units};
    return {extraData.data() + extraOffsets[slot] / 2, units};
}

FastArray::FastArray() = default;
FastArray::~FastArray() = default;

FastArray::Location FastArray::Locate(std::int32_t index) const {
    if (index < 0 || static_cast<std::uint32_t>(index) >= mTotal) return {nullptr, 0};
    const auto at = static_cast<std::uint32_t>(index);
    // The first base above the index belongs to the next segment, so the one before it holds the
    // entry. With bases 0 and 5, index 4 lies in segment 0 and index 5 in segment 1. The first
    // base is 0, so there is always one before.
    const auto it = std::upper_bound(mBases.begin(), mBases.end(), at);
    const std::size_t s = static_cast<std::size_t>(it - mBases.begin()) - 1;
    FastArraySegment* segment = mSegments[s].get();
    if (at - segment->base >= segment->entryCount) return {nullptr, 0};
    return {segment, at - segment->base};
}

// A segment without keys has no key length to mark an entry dead with, so all its entries count as
// live.
bool FastArray::LiveAt(const Location& at) const {
    return at.segment && (!at.segment->hasKeys || at.segment->keyLengths[at.local] != 0);
}

bool FastArray::IsLive(std::int32_t index) const { return LiveAt(Locate(index)); }

std::int32_t FastArray::Find(std::string_view key) const {
    // An empty key would match the dead entries, whose key length is 0: a
    // lookup never reaches a removed entry.
    if (key.empty()) return -1;
    // Even a const lookup may have to build the key structures first.
    EnsureIndexed();
    const std::uint32_t found = mIndex.Find(HashKey(key), [&](std::uint32_t index) { return KeyIs(index, key); });
    // 0xFFFFFFFF is the index's answer for no match; it cannot be a real entry, as indexes stay
    // below kMaxEntries.
    return found == 0xFFFFFFFF ? -1 : static_cast<std::int32_t>(found);
}

// Reads the pointer and length kept in mKeys and does not touch the segment, so each change of a
// value must refresh them there. The view points into the store, not to a copy, and its data is
// not null even for an empty value.
bool FastArray::FindValue(std::string_view key, std::u16string_view& value) const {
    const std::int32_t index = Find(key);
    if (index < 0) return false;
    const KeyRef& ref = mKeys[static_cast<std::size_t>(index)];
    value = std::u16string_view(ref.value ? ref.value : u"", ref.valueUnits);
    return true;
}

// The first index filed under a key stays the one found; a later duplicate remains in its bucket
// list only.
void FastArray::IndexKey(std::string_view key, std::uint32_t index) {
    mIndex.AddIfAbsent(HashKey(key), index, [&](std::uint32_t other) { return KeyIs(other, key); });
}

// The key's entry at index goes (its key is about to be cleared): a later
// live entry of the bucket list with the same key becomes the one found.
void FastArray::UnindexKey(std::string_view key, std::uint32_t index, std::uint32_t bucket) {
    // Nothing was erased when this entry was a duplicate that lookups did not find; the one they
    // find then stays in place.
    if (!mIndex.Erase(HashKey(key), [&](std::uint32_t other) { return other == index; })) return;
    // The list is in the order entries were added or listed, so the first other match takes over.
    // The removed index itself stays in the list.
    for (const std::int32_t other : mBuckets[bucket]) {
        if (static_cast<std::uint32_t>(other) == index) continue;
        if (KeyIs(static_cast<std::uint32_t>(other), key)) {
            IndexKey(key, static_cast<std::uint32_t>(other));
            return;
        }
    }
}

bool FastArray::SetText(std::vector<std::uint16_t>& lengths, std::vector<std::uint32_t>& offsets,
                        std::vector<char16_t>& block, std::vector<std::unique_ptr<char16_t[]>>& overrides,
                        std::size_t slot, std::u16string_view text) {
    const std::size_t bytes = text.size() * 2;
    if (bytes > kMaxTextBytes) return false;
    // Compares with the present length, not with the room the slot once had: a 6-byte text cut to
    // 4 bytes in place goes to an override when it is set to 6 bytes again.
    if (bytes <= lengths[slot]) {
        // Same length or shorter: written in place.
        char16_t* target = (!overrides.empty() && overrides[slot]) ? overrides[slot].get()
                                                                    : block.data() + offsets[slot] / 2;
        // A file may let two entries share bytes, so the source may overlap.
        if (bytes > 0) std::memmove(target, text.data(), bytes);
        lengths[slot] = static_cast<std::uint16_t>(bytes);
        return true;
    }
    // The override list is empty until a text of this kind first outgrows its place; from then on
    // it has one slot per entry of the length array.
    if (overrides.empty()) overrides.resize(lengths.size());
    // The copy is complete before the old override is released, so text may be a view of the very
    // slot being replaced.
    auto copy = std::make_unique<char16_t[]>(text.size());
    std::copy(text.begin(), text.end(), copy.get());
    // Frees an earlier override of the slot; pointers handed out to that text end here.
    overrides[slot] = std::move(copy);
    lengths[slot] = static_cast<std::uint16_t>(bytes);
    offsets[slot] = 0;
    return true;
}

bool FastArray::SetValue(std::int32_t index, std::u16string_view value) {
    // The refresh below writes to this entry's place in mKeys, which exists only once its segment
    // is indexed.
    EnsureIndexed();
    const Location at = Locate(index);
    if (!LiveAt(at)) return false;
    FastArraySegment& s = *at.segment;
    if (!SetText(s.valueLengths, s.valueOffsets, s.valueData, s.valueOverrides, at.local, value)) return false;
    // The text may have moved or changed length, and FindValue reads both from mKeys.
    RefreshValue(static_cast<std::uint32_t>(index), at);
    return true;
}

// Replaces an extra text that has a slot already and returns false for an entry without one; Add
// chooses between this and AddExtra. Extra texts are not in mKeys, so no index build is needed.
bool FastArray::SetExtra(std::int32_t index, std::u16string_view extra) {
    const Location at = Locate(index);
    if (!LiveAt(at)) return false;
    FastArraySegment& s = *at.segment;
    const std::ptrdiff_t slot = s.ExtraSlot(at.local);
    if (slot < 0) return false;
    return SetText(s.extraLengths, s.extraOffsets, s.extraData, s.extraOverrides, static_cast<std::size_t>(slot), extra);
}

// An entry without an extra text gets one at its place in the ascending list.
void FastArray::AddExtra(FastArraySegment& s, std::uint32_t local, std::u16string_view extra) {
    // The extra arrays run in parallel, so each takes its new element at this one position: with
    // indices 2 and 7, entry 5 goes to position 1. The caller must have made sure that the entry
    // has no slot yet and that the text is within the size limit.
    const auto pos = static_cast<std::size_t>(
        std::lower_bound(s.extraIndices.begin(), s.extraIndices.end(), local) - s.extraIndices.begin());
    // The list may still be empty; it needs one slot per existing extra before the insertion, or
    // the override would not line up with its index.
    s.extraOverrides.resize(s.extraIndices.size());
    auto copy = std::make_unique<char16_t[]>(extra.size());
    std::copy(extra.begin(), extra.end(), copy.get());
    s.extraIndices.insert(s.extraIndices.begin() + static_cast<std::ptrdiff_t>(pos), local);
    s.extraOffsets.insert(s.extraOffsets.begin() + static_cast<std::ptrdiff_t>(pos), 0);
    s.extraLengths.insert(s.extraLengths.begin() + static_cast<std::ptrdiff_t>(pos),
                          static_cast<std::uint16_t>(extra.size() * 2));
    s.extraOverrides.insert(s.extraOverrides.begin() + static_cast<std::ptrdiff_t>(pos), std::move(copy));
}

std::int32_t FastArray::Add(std::string_view key, std::u16string_view value, const std::u16string_view* extra) {
    // An empty key is refused: written out, an entry of key length 0 reads
    // back as dead.
    if (key.empty() || key.size() > kMaxTextBytes || value.size() * 2 > kMaxTextBytes) return -1;
    if (extra && extra->size() * 2 > kMaxTextBytes) return -1;
    // A null or empty extra leaves the extra text of an existing entry as it is.
    const bool withExtra = extra && !extra->empty();
    // Find also indexes pending segments, so mKeys has exactly mTotal elements before one is
    // appended below. An existing key keeps its index and gets the new value.
    if (const std::int32_t found = Find(key); found >= 0) {
        SetValue(found, value);
        if (withExtra) {
            // The entry takes the extra text whether or not it had one, not
            // only when its segment happens to hold none: what is kept must
            // not depend on the other entries of the segment.
            const Location at = Locate(found);
            if (at.segment->ExtraSlot(at.local) >= 0) SetExtra(found, *extra);
            else AddExtra(*at.segment, at.local, *extra);
        }
        return found;
    }
    if (mTotal >= kMaxEntries) return -1;
    // There is no open page at the start, after a page was filled, or after a file segment was
    // read. The new page must begin at mTotal so that the bases stay ascending.
    if (mCurrentPage < 0) {
        auto page = std::make_unique<FastArraySegment>();
        page->base = mTotal;
        page->keyOffsets.reserve(kPageSize);
        page->keyLengths.reserve(kPageSize);
        page->valueOffsets.reserve(kPageSize);
        page->valueLengths.reserve(kPageSize);
        page->keyOverrides.reserve(kPageSize);
        page->valueOverrides.reserve(kPageSize);
        mSegments.push_back(std::move(page));
        mBases.push_back(mTotal);
        mCurrentPage = static_cast<std::int32_t>(mSegments.size() - 1);
    }
    FastArraySegment& page = *mSegments[static_cast<std::size_t>(mCurrentPage)];
    const std::uint32_t local = page.entryCount;
    // Key and value get heap blocks of their own, so the pointers in mKeys stay valid while the
    // page's vectors grow or the owners are moved.
    auto keyCopy = std::make_unique<unsigned char[]>(key.size());
    std::memcpy(keyCopy.get(), key.data(), key.size());
    auto valueCopy = std::make_unique<char16_t[]>(value.size());
    std::copy(value.begin(), value.end(), valueCopy.get());
    // The offset is a filler: the text lies in the override, which is looked at first.
    page.keyOffsets.push_back(0);
    page.keyLengths.push_back(static_cast<std::uint16_t>(key.size()));
    // Taken before the moves below, which empty keyCopy and valueCopy but leave the blocks at
    // their addresses.
    mKeys.push_back({reinterpret_cast<const char*>(keyCopy.get()), key.size(), valueCopy.get(), value.size()});
    page.keyOverrides.push_back(std::move(keyCopy));
    page.valueOffsets.push_back(0);
    page.valueLengths.push_back(static_cast<std::uint16_t>(value.size() * 2));
    page.valueOverrides.push_back(std::move(valueCopy));
    if (withExtra) AddExtra(page, local, *extra);
    ++page.entryCount;
    ++page.liveCount;

    const std::uint32_t index = mTotal;
    // The bucket list is what WriteSegment writes and what UnindexKey searches for a duplicate.
    mBuckets[BucketOf(key)].push_back(static_cast<std::int32_t>(index));
    ++mTotal;
    ++mLive;
    IndexKey(key, index);
    // A full page is closed; the next new key opens another.
    if (page.entryCount == kPageSize) mCurrentPage = -1;
    return static_cast<std::int32_t>(index);
}

Brakka::DictString FastArray::ValueAt(std::int32_t index) const {
    const Location at = Locate(index);
    if (!LiveAt(at)) return {};
    const std::u16string_view v = at.segment->Value(at.local);
    return Brakka::DictString(v.data(), v.size());
}

// Gives out a pointer into the store, valid until this text is replaced or the store goes. The
// units have no terminator, so the count is needed. On false both outputs are left untouched.
bool FastArray::ValuePointerAt(std::int32_t index, const char16_t** units, std::size_t* count) const {
    const Location at = Locate(index);
    if (!LiveAt(at)) return false;
    const std::u16string_view v = at.segment->Value(at.local);
    if (units) *units = v.data();
    if (count) *count = v.size();
    return true;
}

Brakka::DictString FastArray::ExtraAt(std::int32_t index) const {
    const Location at = Locate(index);
    if (!LiveAt(at)) return {};
    const std::ptrdiff_t slot = at.segment->ExtraSlot(at.local);
    if (slot < 0) return {};
    const std::u16string_view e = at.segment->Extra(static_cast<std::size_t>(slot));
    return Brakka::DictString(e.data(), e.size());
}

// Returns a new[] array the caller must release with delete[]. A removed entry gives an empty
// string, since only its key length was cleared; null means an index out of range or a segment
// without keys.
char* FastArray::KeyAt(std::int32_t index) const {
    const Location at = Locate(index);
    if (!at.segment || !at.segment->hasKeys) return nullptr;
    const std::string_view key = at.segment->Key(at.local);
    auto* copy = new char[key.size() + 1];
    std::memcpy(copy, key.data(), key.size());
    copy[key.size()] = '\0';
    return copy;
}

bool FastArray::CopyKeyAt(std::int32_t index, char* buffer, std::size_t size, std::size_t* length) const {
    const Location at = Locate(index);
    const std::string_view key = (LiveAt(at) && at.segment->hasKeys) ? at.segment->Key(at.local) : std::string_view();
    // The size must exceed the key length to leave room for the terminator: a 5-byte key needs 6
    // bytes. The reported length leaves the terminator out.
    const bool fits = LiveAt(at) && at.segment->hasKeys && buffer && size > key.size();
    if (length) *length = fits ? key.size() : 0;
    if (!fits) {
        // A failed copy leaves an empty string instead of the buffer's old content.
        if (buffer && size > 0) buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, key.data(), key.size());
    buffer[key.size()] = '\0';
    return true;
}

std::int32_t FastArray::RemoveAt(std::int32_t index) {
    EnsureIndexed();
    const Location at = Locate(index);
    // An entry of a segment without keys cannot be marked dead.
    if (!LiveAt(at) || !at.segment->hasKeys) return -1;
    FastArraySegment& s = *at.segment;
    // Copied now because the key's length is cleared below, while UnindexKey still needs the text.
    const std::string key(s.Key(at.local));
    const std::ptrdiff_t slot = s.ExtraSlot(at.local);
    // The slot stays, and its length of 0 makes WriteSegment pass over it.
    if (slot >= 0) s.extraLengths[static_cast<std::size_t>(slot)] = 0;
    // This marks the entry dead. Its place is not reused and mTotal does not shrink, so the
    // indexes of other entries hold.
    s.keyLengths[at.local] = 0;
    s.valueLengths[at.local] = 0;
    mKeys[static_cast<std::size_t>(index)] = {nullptr, 0, nullptr, 0};
    --s.liveCount;
    --mLive;
    // Runs after the entry's key reference is cleared, so that the search for a successor works on
    // the state without it.
    UnindexKey(key, static_cast<std::uint32_t>(index), BucketOf(key));
    return index;
}

// Moves to the next live entry and returns false once at the end, which also rearms it. With key
// lengths 3, 0, 4 the calls stop at index 0, at index 2, return false, then start again at 0.
bool FastArray::Next() {
    if (mIterationAtStart) {
        mIterationAtStart = false;
        mIterationIndex = 0;
    } else if (mIterationIndex < mTotal) {
        ++mIterationIndex;
    }
    while (mIterationIndex < mTotal && !IsLive(static_cast<std::int32_t>(mIterationIndex))) ++mIterationIndex;
    if (mIterationIndex < mTotal) return true;
    mIterationAtStart = true;
    return false;
}

void FastArray::ResetIteration() {
    mIterationAtStart = true;
    mIterationIndex = 0;
}

// Reads one segment and returns 0, or -1 when it is malformed. Everything goes into locals until
// all checks have passed, so a refused segment leaves the store unchanged, though the source has
// moved on.
int FastArray::ReadSegment(ByteSource& in, bool big) {
    auto s = std::make_unique<FastArraySegment>();
    std::uint32_t baseIndex = 0, count = 0, liveInFile = 0, listed = 0, keyBytes = 0, valueBytes = 0;
    std::uint8_t marker = 0;
    if (!in.ReadU32(baseIndex, big)) return -1;
    // A store of 10 entries takes a segment of base 0, to be merged, or of base 10, to be
    // appended; base 7 is refused. An empty store takes any base.
    if (baseIndex != 0 && mTotal != 0 && baseIndex != mTotal) return -1;
    if (!in.ReadU8(marker) || !in.ReadU32(count, big) || !in.ReadU32(liveInFile, big) || !in.ReadU32(listed, big))
        return -1;
    s->hasKeys = marker != 'N';
    if (s->hasKeys && !in.ReadU32(keyBytes, big)) return -1;
    if (!in.ReadU32(valueBytes, big)) return -1;
    // Keeps mTotal + count within the signed index range; written as a subtraction so that it
    // cannot wrap.
    if (count > kMaxEntries - mTotal) return -1;
    // The per-entry arrays alone need 6 or 12 bytes an entry.
    if (count > in.Remaining() / (s->hasKeys ? 12 : 6)) return -1;
    if (s->hasKeys && (!in.ReadArray(s->keyOffsets, count, big) || !in.ReadArray(s->keyLengths, count, big))) return -1;
    if (!in.ReadArray(s->valueOffsets, count, big) || !in.ReadArray(s->valueLengths, count, big)) return -1;
    // Keys are single bytes, so the file's byte order does not matter to them.
    if (s->hasKeys && !in.ReadArray(s->keyData, keyBytes, false)) return -1;
    if (valueBytes % 2 != 0 || !in.ReadArray(s->valueData, valueBytes / 2, big)) return -1;
    std::vector<std::uint16_t> bucketNumbers;
    std::vector<std::uint32_t> bucketCounts;
    std::vector<std::uint32_t> bucketEntries;  // the lists one after the other
    if (s->hasKeys) {
        if (!in.ReadArray(bucketNumbers, listed, big) || !in.ReadArray(bucketCounts, listed, big)) return -1;
        // Summed in 64 bits, as the 32-bit counts of several lists may together exceed 32 bits.
        std::uint64_t listedEntries = 0;
        for (std::uint32_t b = 0; b < listed; ++b) {
            if (bucketNumbers[b] >= kBucketCount) return -1;
            listedEntries += bucketCounts[b];
        }
        // Each listed entry takes 4 bytes, so a sum beyond the rest of the source is refused
        // before memory is reserved for it.
        if (listedEntries > in.Remaining() / 4) return -1;
        if (!in.ReadArray(bucketEntries, static_cast<std::size_t>(listedEntries), big)) return -1;
        for (const std::uint32_t l : bucketEntries)
            if (l >= count) return -1;
    }
    std::uint32_t extras = 0, extraBytes = 0;
    if (!in.ReadU32(extras, big)) return -1;
    if (extras > 0) {
        // Each extra needs 10 bytes in the arrays: a 4-byte index, a 4-byte offset and a 2-byte
        // length.
        if (!in.ReadU32(extraBytes, big) || extras > in.Remaining() / 10) return -1;
        if (!in.ReadArray(s->extraIndices, extras, big) || !in.ReadArray(s->extraOffsets, extras, big) ||
            !in.ReadArray(s->extraLengths, extras, big))
            return -1;
        if (extraBytes % 2 != 0 || !in.ReadArray(s->extraData, extraBytes / 2, big)) return -1;
    }

    // Every reference inside the segment, before anything of it is used.
    // UTF-16 texts start and end on whole units, so no unit is read across
    // two of them.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (s->hasKeys && !FitsIn(s->keyOffsets[i], s->keyLengths[i], keyBytes)) return -1;
        if (s->valueOffsets[i] % 2 != 0 || s->valueLengths[i] % 2 != 0 ||
            !FitsIn(s->valueOffsets[i], s->valueLengths[i], valueBytes))
            return -1;
    }
    for (std::uint32_t x = 0; x < extras; ++x) {
        // Strictly ascending also means no entry has two extras; ExtraSlot's binary search depends
        // on the order.
        if (s->extraIndices[x] >= count || (x > 0 && s->extraIndices[x] <= s->extraIndices[x - 1])) return -1;
        if (s->extraOffsets[x] % 2 != 0 || s->extraLengths[x] % 2 != 0 ||
            !FitsIn(s->extraOffsets[x], s->extraLengths[x], extraBytes))
            return -1;
    }

    // Accepted: the counts come from the entries, not from the file.
    s->entryCount = count;
    // The base is the place in this store, which differs from the file's number when a segment of
    // nonzero base enters an empty store.
    s->base = mTotal;
    s->liveCount = count;
    if (s->hasKeys) s->liveCount = static_cast<std::uint32_t>(std::count_if(
                        s->keyLengths.begin(), s->keyLengths.end(), [](std::uint16_t n) { return n != 0; }));
    // Added entries go to a new page after this segment.
    mCurrentPage = -1;
    // Nothing of it would be reachable.
    if (s->liveCount == 0) return 0;
    // Where no key can merge into an older entry, the keys are indexed when
    // first needed, from the bucket table read here.
    if (mTotal == 0 || baseIndex != 0) {
        // The pending record names the segment by its position, which stays valid when the vector
        // of segments grows.
        PendingSegment pending;
        pending.base = mTotal;
        pending.segment = mSegments.size();
        pending.bucketNumbers = std::move(bucketNumbers);
        pending.bucketCounts = std::move(bucketCounts);
        pending.bucketEntries = std::move(bucketEntries);
        mTotal += count;
        mLive += s->liveCount;
        mSegments.push_back(std::move(s));
        mBases.push_back(pending.base);
        mPending.push_back(std::move(pending));
        // Set after the pending record is in place, so that the next EnsureIndexed picks it up.
        mIndexed.store(false, std::memory_order_release);
        return 0;
    }
    MergeSegment(std::move(s), bucketNumbers, bucketCounts, bucketEntries);
    return 0;
}

// A base-0 segment read into a store with entries: a key the store has
// already takes the segment's text and the segment's entry goes.
void FastArray::MergeSegment(std::unique_ptr<FastArraySegment> s, const std::vector<std::uint16_t>& bucketNumbers,
                             const std::vector<std::uint32_t>& bucketCounts,
                             const std::vector<std::uint32_t>& bucketEntries) {
    // All older keys must be found by the search below, and mKeys must end at base before this
    // segment's references are appended.
    EnsureIndexed();
    const std::uint32_t count = s->entryCount;
    const std::uint32_t base = mTotal;
    FastArraySegment& seg = *s;
    // The segment object does not move when its pointer does, so seg stays valid.
    mSegments.push_back(std::move(s));
    mBases.push_back(base);
    mTotal += count;
    mLive += seg.liveCount;
    std::vector<std::uint16_t> ownBucket(count);
    mKeys.reserve(mKeys.size() + count);
    // Dead and keyless entries get a reference too, because a reference's position in mKeys is the
    // entry's index.
    for (std::uint32_t l = 0; l < count; ++l) {
        const std::string_view key = seg.Key(l);
        const std::u16string_view value = seg.Value(l);
        mKeys.push_back({key.data(), key.size(), value.data(), value.size()});
        if (!key.empty()) ownBucket[l] = static_cast<std::uint16_t>(BucketOf(key));
    }
    // Walks the concatenated lists: with counts 2 and 1, the first bucket takes positions 0 and 1,
    // the second takes position 2.
    std::size_t next = 0;
    for (std::uint32_t b = 0; b < bucketNumbers.size(); ++b) {
        const std::uint16_t bucket = bucketNumbers[b];
        const std::size_t end = next + bucketCounts[b];
        for (; next < end; ++next) {
            const std::uint32_t l = bucketEntries[next];
            // Dead: never found, so not listed, which keeps the bucket's
            // scan short; the entry keeps its index.
            if (seg.keyLengths[l] == 0) continue;
            const std::uint32_t index = base + l;
            // An entry listed under a bucket its key does not hash to is neither merged nor
            // indexed, only kept in that list.
            const bool inOwnBucket = ownBucket[l] == bucket;
            // A key of kMaxMergedKeyBytes or more stays an entry of its own, even if an older one
            // equals it.
            if (inOwnBucket && seg.keyLengths[l] < kMaxMergedKeyBytes) {
                const std::string_view key = seg.Key(l);
                const std::int32_t older = Find(key);
                // An entry the file lists twice finds itself the second time and must not be
                // merged into itself. A duplicate within the segment finds its earlier twin and is
                // merged like any other.
                if (older >= 0 && static_cast<std::uint32_t>(older) != index) {
                    // The later file's text wins; the new entry goes.
                    SetValue(older, seg.Value(l));
                    // Only the value is handed over; the new entry's extra text is dropped and the
                    // older entry keeps its own.
                    const std::ptrdiff_t slot = seg.ExtraSlot(l);
                    if (slot >= 0) seg.extraLengths[static_cast<std::size_t>(slot)] = 0;
                    seg.keyLengths[l] = 0;
                    seg.valueLengths[l] = 0;
                    mKeys[index] = {nullptr, 0, nullptr, 0};
                    --seg.liveCount;
                    --mLive;
                    continue;
                }
            }
            mBuckets[bucket].push_back(static_cast<std::int32_t>(index));
            if (inOwnBucket) IndexKey(seg.Key(l), index);
        }
    }
    if (seg.liveCount == 0) {
        // Nothing of it is reachable: no index of it went into a list.
        mTotal -= count;
        // Cuts off this segment's references so that mKeys again has one per index: 10 entries
        // plus 3 merged away go from 13 back to 10.
        mKeys.resize(mTotal);
        mSegments.pop_back();
        mBases.pop_back();
    }
}

void FastArray::BuildPendingIndex() const {
    std::lock_guard lock(mIndexBuild);
    // Of several threads that arrive together, one builds and the others return here once they get
    // the lock. The lock already orders this read, so relaxed is enough.
    if (mIndexed.load(std::memory_order_relaxed)) return;
    // The segments go in reading order, since each appends its references to mKeys and their
    // positions must equal the indexes.
    for (const PendingSegment& pending : mPending) IndexSegment(pending);
    mPending.clear();
    // Stored last with release, so a thread that reads true with acquire also sees the finished
    // structures.
    mIndexed.store(true, std::memory_order_release);
}

// The keys of one file segment into the key structures, as the file lists
// them: an entry listed in a bucket its key does not hash to stays in that
// list but is never found by key.
void FastArray::IndexSegment(const PendingSegment& pending) const {
    const FastArraySegment& seg = *mSegments[pending.segment];
    const std::uint32_t count = seg.entryCount;
    // Both hashes of every key in entry order, reading the key block front to
    // back; the bucket walk below visits the keys in a scattered order.
    std::vector<std::uint16_t> ownBucket(count);
    std::vector<std::uint64_t> keyHash(count);
    mKeys.reserve(mKeys.size() + count);
    for (std::uint32_t l = 0; l < count; ++l) {
        const std::string_view key = seg.Key(l);
        const std::u16string_view value = seg.Value(l);
        mKeys.push_back({key.data(), key.size(), value.data(), value.size()});
        // The reference above was still needed to hold the entry's place; a hash is not, as
        // entries with an empty key are passed over below.
        if (key.empty()) continue;
        ownBucket[l] = static_cast<std::uint16_t>(BucketOf(key));
        keyHash[l] = HashKey(key);
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> toIndex;
    toIndex.reserve(count);
    std::size_t next = 0;
    for (std::uint32_t b = 0; b < pending.bucketNumbers.size(); ++b) {
        const std::uint16_t bucket = pending.bucketNumbers[b];
        const std::size_t end = next + pending.bucketCounts[b];
        for (; next < end; ++next) {
            const std::uint32_t l = pending.bucketEntries[next];
            if (seg.keyLengths[l] == 0) continue;  // dead: unlisted, as above
            const std::uint32_t index = pending.base + l;
            mBuckets[bucket].push_back(static_cast<std::int32_t>(index));
            // The pairs keep the file's listing order, in which duplicates of a key are offered to
            // the index.
            if (ownBucket[l] == bucket) toIndex.emplace_back(keyHash[l], index);
        }
    }
    mIndex.AddAllIfAbsent(toIndex, [&](std::uint32_t other, std::uint32_t index) {
        return KeyIs(other, mKeys[index].data ? std::string_view(mKeys[index].data, mKeys[index].length)
                                              : std::string_view());
    });
}

void FastArray::WriteSegment(std::string& out, bool withKeysAsked, bool big, std::uint32_t baseIndex) const {
    // The bucket lists written below lack pending segments until these are indexed.
    EnsureIndexed();
    // Asking for keys has no effect on a store in which no segment has them.
    const bool withKeys =
        withKeysAsked && std::any_of(mSegments.begin(), mSegments.end(), [](const auto& s) { return s->hasKeys; });
    ByteSink sink(big);
    std::uint32_t listed = 0;
    for (const auto& list : mBuckets)
        if (!list.empty()) ++listed;
    // Summed in 64 bits so that a block too large for the format's 32-bit sizes is noticed instead
    // of wrapping.
    std::uint64_t keyBytes = 0, valueBytes = 0, extraBytes = 0;
    std::uint32_t extras = 0;
    for (const auto& s : mSegments) {
        for (std::uint32_t i = 0; i < s->entryCount; ++i) {
            if (s->hasKeys) keyBytes += s->keyLengths[i];
            valueBytes += s->valueLengths[i];
        }
        // Extras of length 0, such as those of removed entries, are left out.
        for (const std::uint16_t n : s->extraLengths) {
            if (n == 0) continue;
            ++extras;
            extraBytes += n;
        }
    }
    constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
    // Thrown before out is touched, as the result is appended only at the end.
    if (keyBytes > kMax32 || valueBytes > kMax32 || extraBytes > kMax32) throw std::length_error("store too large");

    sink.U32(baseIndex);
    sink.U8(withKeys ? 'Y' : 'N');
    // Dead entries are counted and written too, so that the indexes in the bucket lists stay
    // right.
    sink.U32(mTotal);
    sink.U32(mLive);
    sink.U32(listed);
    if (withKeys) sink.U32(static_cast<std::uint32_t>(keyBytes));
    sink.U32(static_cast<std::uint32_t>(valueBytes));
    // Visits the entries in index order. The offset, length and text passes must all use this
    // order, because the offsets are running sums of the lengths.
    const auto forEachEntry = [&](auto&& f) {
        for (const auto& s : mSegments)
            for (std::uint32_t i = 0; i < s->entryCount; ++i) f(*s, i);
    };
    if (withKeys) {
        // Key lengths 3, 0, 5 give offsets 0, 3, 3. Entries of a segment without keys are written
        // with length 0.
        std::uint32_t offset = 0;
        forEachEntry([&](const FastArraySegment& s, std::uint32_t i) {
            sink.U32(offset);
            offset += s.hasKeys ? s.keyLengths[i] : 0;
        });
        forEachEntry([&](const FastArraySegment& s, std::uint32_t i) { sink.U16(s.hasKeys ? s.keyLengths[i] : 0); });
    }
    {
        std::uint32_t offset = 0;
        forEachEntry([&](const FastArraySegment& s, std::uint32_t i) {
            sink.U32(offset);
            offset += s.valueLengths[i];
        });
        forEachEntry([&](const FastArraySegment& s, std::uint32_t i) { sink.U16(s.valueLengths[i]); });
    }
    if (withKeys) {
        forEachEntry([&](const FastArraySegment& s, std::uint32_t i) {
            const std::string_view key = s.Key(i);
            sink.Bytes(key.data(), key.size());
        });
    }
    // Goes through Value, so overrides land in the one block and texts that shared bytes each get
    // their own.
    forEachEntry([&](const FastArraySegment& s, std::uint32_t i) { sink.Units(s.Value(i)); });
    if (withKeys) {
        // Three passes over the same non-empty lists: bucket numbers, list lengths, then the
        // entries end to end, which ReadSegment splits by those lengths. Removed entries may still
        // be listed; a reader skips them by their key length of 0.
        for (std::uint32_t b = 0; b < kBucketCount; ++b)
            if (!mBuckets[b].empty()) sink.U16(static_cast<std::uint16_t>(b));
        for (const auto& list : mBuckets)
            if (!list.empty()) sink.U32(static_cast<std::uint32_t>(list.size()));
        for (const auto& list : mBuckets)
            for (const std::int32_t index : list) sink.U32(static_cast<std::uint32_t>(index));
    }
    // Written even when 0; the size of the text block follows only when there are extras, just as
    // ReadSegment expects.
    sink.U32(extras);
    if (extras > 0) {
        sink.U32(static_cast<std::uint32_t>(extraBytes));
        const auto forEachExtra = [&](auto&& f) {
            for (const auto& s : mSegments)
                for (std::size_t x = 0; x < s->extraIndices.size(); ++x)
                    if (s->extraLengths[x] != 0) f(*s, x);
        };
        // All segments become one, so the numbers are widened by their base: local 2 in a segment
        // of base 10 is written as 12. Ascending bases keep the whole list ascending.
        forEachExtra([&](const FastArraySegment& s, std::size_t x) { sink.U32(s.base + s.extraIndices[x]); });
        std::uint32_t offset = 0;
        forEachExtra([&](const FastArraySegment& s, std::size_t x) {
            sink.U32(offset);
            offset += s.extraLengths[x];
        });
        forEachExtra([&](const FastArraySegment& s, std::size_t x) { sink.U16(s.extraLengths[x]); });
        forEachExtra([&](const FastArraySegment& s, std::size_t x) { sink.Units(s.Extra(x)); });
    }
    out += sink.Result();
}

// Writes one line per entry in index order. Segments without keys, removed entries and keys that
// IsWritableKey refuses are passed over, so the text can hold fewer entries than the store.
void FastArray::WriteText(std::ostream& stream) const {
    for (const auto& s : mSegments) {
        if (!s->hasKeys) continue;
        for (std::uint32_t i = 0; i < s->entryCount; ++i) {
            const std::string_view key = s->Key(i);
            if (!key.empty() && IsWritableKey(key)) WriteTextLine(stream, key, s->Value(i));
        }
    }
}

}  // namespace Brakka_private
