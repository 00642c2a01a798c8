#pragma once
// A thread-safe table of registrations where the first registration of a key
// wins: a later one for the same key is refused until the key is
// unregistered. Libraries register from their static initialisers, possibly
// while another library loads, so every call takes the table's lock; values
// are handed out as copies so that callers run them outside the lock (a
// creator may itself register or create).
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace qelcore::utility {

template <class Key, class Value, class Compare = std::less<Key>>
class FirstWinsRegistry {
public:
    // False when the key is already registered.
    bool Register(const Key& key, Value value) {
        std::lock_guard lock(mMutex);
        return mEntries.try_emplace(key, std::move(value)).second;
    }

    bool Unregister(const Key& key) {
        std::lock_guard lock(mMutex);
        return mEntries.erase(key) > 0;
    }

    bool Contains(const Key& key) const {
        std::lock_guard lock(mMutex);
        return mEntries.count(key) > 0;
    }

    std::optional<Value> Find(const Key& key) const {
        std::lock_guard lock(mMutex);
        auto it = mEntries.find(key);
        if (it == mEntries.end()) return std::nullopt;
        return it->second;
    }

    // The registered keys, in key order.
    std::vector<Key> Keys() const {
        std::lock_guard lock(mMutex);
        std::vector<Key> keys;
        keys.reserve(mEntries.size());
        for (const auto& entry : mEntries) keys.push_back(entry.first);
        return keys;
    }

    std::size_t Size() const {
        std::lock_guard lock(mMutex);
        return mEntries.size();
    }

    void Clear() {
        std::map<Key, Value, Compare> dropped;
        {
            std::lock_guard lock(mMutex);
            dropped.swap(mEntries);
        }
        // Values are destroyed outside the lock: their destructors may call back in.
    }

private:
    mutable std::mutex mMutex;
    std::map<Key, Value, Compare> mEntries;
};

}  // namespace qelcore::utility
