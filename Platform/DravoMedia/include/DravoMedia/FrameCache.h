#pragma once
// Decoded pictures kept by the bytes they hold: the least recently used go
// first once the total passes the limit. Thread-safe.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "Frix/VideoFrame.h"

namespace Dravo::Media {

class FrameCache {
public:
    struct Key {
        std::string path;
        std::int64_t frame = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    explicit FrameCache(std::size_t maxBytes) : mMaxBytes(maxBytes) {}

    // Empty when not kept.
    Frix::VideoFrameRef Find(const Key& key);
    // A picture larger than the whole limit is not kept.
    void Insert(const Key& key, const Frix::VideoFrameRef& frame);
    void SetLimit(std::size_t maxBytes);
    std::size_t GetLimit() const;
    std::size_t GetBytes() const;
    std::size_t GetCount() const;
    void Clear();

private:
    struct Entry {
        Key key;
        Frix::VideoFrameRef frame;
        std::size_t bytes = 0;
    };
    void TrimLocked();

    mutable std::mutex mMutex;
    std::size_t mMaxBytes;
    std::size_t mBytes = 0;
    std::list<Entry> mEntries;  // most recent first
    std::map<Key, std::list<Entry>::iterator> mIndex;
};

}  // namespace Dravo::Media
