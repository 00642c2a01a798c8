#pragma once
// The paged entry store of a dictionary: entries with fixed indices in one
// index space, made of segments loaded from version 2 files and of pages of
// up to 100 entries added in memory. Keys are found through 1021 bucket
// lists (what files store) and a key index beside them. A segment read from
// a file keeps its bucket table as read until a key is first needed: most
// loads are followed by few lookups before a snapshot, so hashing every key
// at load time bought nothing.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Brakka/DictString.h"
#include "FlatIndex.h"
#include "RefCountObj.h"

namespace Brakka_private {

class ByteSource;

struct FastArraySegment {
    std::uint32_t entryCount = 0;
    std::uint32_t liveCount = 0;
    std::uint32_t base = 0;
    bool hasKeys = true;
    // Byte offsets into the blocks and byte lengths, one per entry (keys and
    // values) or per extra text.
    std::vector<std::uint32_t> keyOffsets;
    std::vector<std::uint16_t> keyLengths;
    std::vector<std::uint32_t> valueOffsets;
    std::vector<std::uint16_t> valueLengths;
    std::vector<std::uint32_t> extraIndices;  // local entry indices, ascending
    std::vector<std::uint32_t> extraOffsets;
    std::vector<std::uint16_t> extraLengths;
    std::vector<unsigned char> keyData;
    std::vector<char16_t> valueData;  // in host byte order
    std::vector<char16_t> extraData;
    // An entry's own copy, used instead of block and offset; made on first
    // need (pages make one for every text).
    std::vector<std::unique_ptr<unsigned char[]>> keyOverrides;
    std::vector<std::unique_ptr<char16_t[]>> valueOverrides;
    std::vector<std::unique_ptr<char16_t[]>> extraOverrides;

    std::string_view Key(std::uint32_t local) const {
        if (!hasKeys) return {};
        const std::size_t length = keyLengths[local];
        if (!keyOverrides.empty() && keyOverrides[local])
            return {reinterpret_cast<const char*>(keyOverrides[local].get()), length};
        return {reinterpret_cast<const char*>(keyData.data()) + keyOffsets[local], length};
    }
    std::u16string_view Value(std::uint32_t local) const {
        const std::size_t units = valueLengths[local] / 2;
        if (!valueOverrides.empty() && valueOverrides[local]) return {valueOverrides[local].get(), units};
        return {valueData.data() + valueOffsets[local] / 2, units};
    }
    // The position of the entry's extra text, or -1.
    std::ptrdiff_t ExtraSlot(std::uint32_t local) const;
    std::u16string_view Extra(std::size_t slot) const;
};

class FastArray final : public RefCountObj {
public:
    static constexpr std::uint32_t kBucketCount = 1021;
    static constexpr std::uint32_t kPageSize = 100;
    // Lengths are 16-bit byte counts in the file format.
    static constexpr std::size_t kMaxTextBytes = 0xFFFF;

    FastArray();
    ~FastArray() override;

    std::uint32_t Total() const { return mTotal; }
    std::uint32_t LiveCount() const { return mLive; }
    std::size_t SegmentCount() const { return mSegments.size(); }

    std::int32_t Find(std::string_view key) const;
    // The value of the key's live entry without copying; false when absent.
    bool FindValue(std::string_view key, std::u16string_view& value) const;
    // Adds the entry, or gives an existing key the new value (and extra
    // text). -1 for an empty key or a text too long for the format.
    std::int32_t Add(std::string_view key, std::u16string_view value, const std::u16string_view* extra);
    bool SetValue(std::int32_t index, std::u16string_view value);
    // Replaces an extra text the entry already has.
    bool SetExtra(std::int32_t index, std::u16string_view extra);

    Brakka::DictString ValueAt(std::int32_t index) const;
    bool ValuePointerAt(std::int32_t index, const char16_t** units, std::size_t* count) const;
    Brakka::DictString ExtraAt(std::int32_t index) const;
    // A new NUL-terminated copy (empty for a dead entry); null for an absent
    // index or a segment without keys. Free with delete[].
    char* KeyAt(std::int32_t index) const;
    bool CopyKeyAt(std::int32_t index, char* buffer, std::size_t size, std::size_t* length = nullptr) const;

    std::int32_t RemoveAt(std::int32_t index);
    bool IsLive(std::int32_t index) const;

    bool Next();
    void ResetIteration();
    std::uint32_t CurrentIndex() const { return mIterationIndex; }
    bool AtStart() const { return mIterationAtStart; }

    // Reads one segment (the body of a version 2 file); 0 when accepted, -1
    // when rejected, leaving the store as it was.
    int ReadSegment(ByteSource& source, bool bigEndian);
    // Appends the binary segment of all entries; throws std::length_error
    // when a count does not fit the format.
    void WriteSegment(std::string& out, bool withKeys, bool bigEndian, std::uint32_t baseIndex) const;
    // One text line per live entry with a key, in index order.
    void WriteText(std::ostream& stream) const;

    // Calls visit(key, units, count) for every key Find finds, with its value.
    template <class Visit>
    void ForEachFound(Visit&& visit) const {
        EnsureIndexed();
        mIndex.ForEach([&](std::uint32_t index) {
            const auto [segment, local] = Locate(static_cast<std::int32_t>(index));
            visit(segment->Key(local), segment->Value(local).data(), segment->Value(local).size());
        });
    }
    std::size_t FoundCount() const {
        EnsureIndexed();
        return mIndex.Size();
    }

private:
    struct Location {
        FastArraySegment* segment;
        std::uint32_t local;
    };
    // A file segment whose keys are not yet in mKeys, mBuckets and mIndex:
    // its bucket lists as the file gave them (checked against the entry
    // count already).
    struct PendingSegment {
        std::uint32_t base = 0;
        std::size_t segment = 0;  // in mSegments
        std::vector<std::uint16_t> bucketNumbers;
        std::vector<std::uint32_t> bucketCounts;
        std::vector<std::uint32_t> bucketEntries;
    };
    // Any thread may look keys up at once, so the first one to need the
    // index builds it under mIndexBuild and the rest wait for it; once
    // built, a lookup costs one read of mIndexed and no write.
    void EnsureIndexed() const {
        if (!mIndexed.load(std::memory_order_acquire)) BuildPendingIndex();
    }
    void BuildPendingIndex() const;
    void IndexSegment(const PendingSegment& pending) const;
    void MergeSegment(std::unique_ptr<FastArraySegment> segment, const std::vector<std::uint16_t>& bucketNumbers,
                      const std::vector<std::uint32_t>& bucketCounts,
                      const std::vector<std::uint32_t>& bucketEntries);

    Location Locate(std::int32_t index) const;
    bool LiveAt(const Location& at) const;
    void IndexKey(std::string_view key, std::uint32_t index);
    void UnindexKey(std::string_view key, std::uint32_t index, std::uint32_t bucket);
    static bool SetText(std::vector<std::uint16_t>& lengths, std::vector<std::uint32_t>& offsets,
                        std::vector<char16_t>& block, std::vector<std::unique_ptr<char16_t[]>>& overrides,
                        std::size_t slot, std::u16string_view text);
    void AddExtra(FastArraySegment& segment, std::uint32_t local, std::u16string_view extra);

    std::int32_t mCurrentPage = -1;
    std::uint32_t mTotal = 0;
    std::uint32_t mLive = 0;
    // The key structures below are built lazily from mPending, also by
    // const lookups, hence mutable; only BuildPendingIndex writes them from a
    // const member, under mIndexBuild.
    mutable std::vector<PendingSegment> mPending;
    mutable std::atomic<bool> mIndexed{true};
    mutable std::mutex mIndexBuild;
    mutable std::array<std::vector<std::int32_t>, kBucketCount> mBuckets;
    // Key -> the first index of its bucket list whose key it is; the bucket
    // lists alone would walk long runs of structured keys that share a
    // bucket.
    mutable FlatIndex<std::uint32_t, 0xFFFFFFFF> mIndex;
    // Every entry's key bytes by index (length 0 when dead or keyless), so a
    // key compare costs no walk to the segment. Blocks and override buffers
    // never move, so the pointers stay good.
    // The entry's current value rides along, so a lookup by key reads no
    // segment array; SetValue keeps it up to date.
    struct KeyRef {
        const char* data;
        std::size_t length;
        const char16_t* value;
        std::size_t valueUnits;
    };
    void RefreshValue(std::uint32_t index, const Location& at) {
        const std::u16string_view v = at.segment->Value(at.local);
        mKeys[index].value = v.data();
        mKeys[index].valueUnits = v.size();
    }
    bool KeyIs(std::uint32_t index, std::string_view key) const {
        const KeyRef& k = mKeys[index];
        return k.length == key.size() && (key.empty() || std::memcmp(k.data, key.data(), key.size()) == 0);
    }
    mutable std::vector<KeyRef> mKeys;
    std::vector<std::unique_ptr<FastArraySegment>> mSegments;
    std::vector<std::uint32_t> mBases;  // of mSegments, ascending
    bool mIterationAtStart = true;
    std::uint32_t mIterationIndex = 0;
};

// Keys of this many bytes or more never merge into an existing entry when a
// base-0 segment is read into a store that has entries.
inline constexpr std::size_t kMaxMergedKeyBytes = 1024;

}  // namespace Brakka_private
