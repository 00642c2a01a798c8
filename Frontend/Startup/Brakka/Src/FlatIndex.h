#pragma once
// An open-addressing hash index: slots of (hash tag, value) in one array,
// probed linearly. The owner keeps the keys and says, through a predicate,
// whether a slot's value stands for the searched key; the index stores no
// keys itself, so a lookup costs one hash, one probe run and one compare.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakka_private {

// A hash of all key bytes, eight at a time (dictionary keys share long
// prefixes, so sampling a few bytes would crowd them together).
inline std::uint64_t HashKey(std::string_view key) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0x243F6A8885A308D3ull ^ (key.size() * kMul);
    const char* p = key.data();
    std::size_t n = key.size();
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (std::rotl(h, 23) ^ word) * kMul;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (std::rotl(h, 23) ^ word) * kMul;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

// T is a small value type; kEmpty marks a free slot and is never stored.
template <class T, T kEmpty>
class FlatIndex {
public:
    std::size_t Size() const { return mCount; }

    // Room for count entries without growing.
    void Reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        if (capacity > mSlots.size()) Rehash(capacity);
    }

    void Clear() {
        mSlots.clear();
        mCount = 0;
    }

    // The value of the first slot of the hash whose value matches, or kEmpty.
    template <class Matches>
    T Find(std::uint64_t hash, Matches&& matches) const {
        if (mSlots.empty()) return kEmpty;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t i = tag & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = mSlots[i];
            if (slot.value == kEmpty) return kEmpty;
            if (slot.tag == tag && matches(slot.value)) return slot.value;
        }
    }

    // Replaces the value of the matching slot, or adds one.
    template <class Matches>
    void Assign(std::uint64_t hash, T value, Matches&& matches) {
        Put(hash, value, matches, true);
    }
    // Adds the value unless a slot matches; false when one did.
    template <class Matches>
    bool AddIfAbsent(std::uint64_t hash, T value, Matches&& matches) {
        return Put(hash, value, matches, false);
    }

    // AddIfAbsent for each (hash, value) in order, growing once: the slots of
    // later entries are fetched while earlier ones go in, so a large batch
    // is not one cache miss after another. same(stored, value) says whether
    // a stored value stands for the same key as the value being added.
    template <class Same>
    void AddAllIfAbsent(const std::vector<std::pair<std::uint64_t, T>>& entries, Same&& same) {
        if (entries.empty()) return;
        Reserve(mCount + entries.size());
        constexpr std::size_t kAhead = 8;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k + kAhead < entries.size()) __builtin_prefetch(&mSlots[Tag(entries[k + kAhead].first) & Mask()]);
            const T value = entries[k].second;
            auto matches = [&](T stored) { return same(stored, value); };
            Put(entries[k].first, value, matches, false);
        }
    }

    // Calls visit(value) for every stored value, in slot order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Slot& slot : mSlots)
            if (slot.value != kEmpty) visit(slot.value);
    }

    // Removes the matching slot; false when there is none.
    template <class Matches>
    bool Erase(std::uint64_t hash, Matches&& matches) {
        if (mSlots.empty()) return false;
        const std::uint32_t tag = Tag(hash);
        std::size_t i = tag & Mask();
        for (;; i = (i + 1) & Mask()) {
            const Slot& slot = mSlots[i];
            if (slot.value == kEmpty) return false;
            if (slot.tag == tag && matches(slot.value)) break;
        }
        // Shift later slots of the run back so no probe run is broken.
        for (std::size_t j = (i + 1) & Mask();; j = (j + 1) & Mask()) {
            if (mSlots[j].value == kEmpty) break;
            const std::size_t home = mSlots[j].tag & Mask();
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (between) continue;
            mSlots[i] = mSlots[j];
            i = j;
        }
        mSlots[i] = Slot{};
        --mCount;
        return true;
    }

private:
    struct Slot {
        std::uint32_t tag = 0;
        T value = kEmpty;
    };

    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash); }
    std::size_t Mask() const { return mSlots.size() - 1; }

    template <class Matches>
    bool Put(std::uint64_t hash, T value, Matches& matches, bool replace) {
        if ((mCount + 1) * 2 > mSlots.size()) Rehash(mSlots.empty() ? 16 : mSlots.size() * 2);
        const std::uint32_t tag = Tag(hash);
        std::size_t i = tag & Mask();
        for (;; i = (i + 1) & Mask()) {
            Slot& slot = mSlots[i];
            if (slot.value == kEmpty) break;
            if (slot.tag == tag && matches(slot.value)) {
                if (replace) slot.value = value;
                return false;
            }
        }
        mSlots[i] = Slot{tag, value};
        ++mCount;
        return true;
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(mSlots);
        for (const Slot& slot : old) {
            if (slot.value == kEmpty) continue;
            std::size_t i = slot.tag & Mask();
            while (mSlots[i].value != kEmpty) i = (i + 1) & Mask();
            mSlots[i] = slot;
        }
    }

    std::vector<Slot> mSlots;
    std::size_t mCount = 0;
};

}  // namespace Brakka_private
