/*
 * Keeps frames by key up to a byte limit and drops the least recently used first. A list holds the
 * entries in order of use and an index maps each key to its list node; both change together under
 * one mutex.
 */
#include "DravoMedia/FrameCache.h"

namespace Dravo::Media {

namespace {

// Counts four bytes a pixel, so 1920 by 1080 is 8294400 bytes; row padding is not counted.
std::size_t BytesOf(const Frix::VideoFrameRef& frame) {
    const auto bounds = frame->GetBounds();
    return static_cast<std::size_t>(bounds.width) * static_cast<std::size_t>(bounds.height) * 4;
}

}  // namespace

Frix::VideoFrameRef FrameCache::Find(const Key& key) {
    std::lock_guard lock(mMutex);
    const auto it = mIndex.find(key);
    if (it == mIndex.end()) return {};
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    mEntries.splice(mEntries.begin(), mEntries, it->second);
    return it->second->frame;
}

void FrameCache::Insert(const Key& key, const Frix::VideoFrameRef& frame) {
    if (!frame) return;
    const std::size_t bytes = BytesOf(frame);
    std::lock_guard lock(mMutex);
    if (const auto it = mIndex.find(key); it != mIndex.end()) {
        mBytes -= it->second->bytes;
        mEntries.erase(it->second);
        mIndex.erase(it);
    }
    // An oversized frame is not kept, but the key's old entry has already gone.
    if (bytes > mMaxBytes) return;
    mEntries.push_front({key, frame, bytes});
    mIndex[key] = mEntries.begin();
    mBytes += bytes;
    TrimLocked();
}

void FrameCache::SetLimit(std::size_t maxBytes) {
    std::lock_guard lock(mMutex);
    mMaxBytes = maxBytes;
    TrimLocked();
}

std::size_t FrameCache::GetLimit() const {
    std::lock_guard lock(mMutex);
    return mMaxBytes;
}

std::size_t FrameCache::GetBytes() const {
    std::lock_guard lock(mMutex);
    return mBytes;
}

std::size_t FrameCache::GetCount() const {
    std::lock_guard lock(mMutex);
    return mEntries.size();
}

void FrameCache::Clear() {
    std::lock_guard lock(mMutex);
    mEntries.clear();
    mIndex.clear();
    mBytes = 0;
}

// The caller holds mMutex.
void FrameCache::TrimLocked() {
    while (mBytes > mMaxBytes && !mEntries.empty()) {
        mBytes -= mEntries.back().bytes;
        mIndex.erase(mEntries.back().key);
        mEntries.pop_back();
    }
}

}  // namespace Dravo::Media
