/*
 * Hands out blocks of one size, first from a list of freed ones threaded through the blocks
 * themselves, then from the unused rest of the newest slab, mapping another slab when that runs
 * out. The lock taken in Allocate and Free guards the list, the cursor and the slab vector, so
 * AddSlab runs with it held.
 */
#include "SlabPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace BE::Model {

namespace {
constexpr std::size_t kSlabBytes = std::size_t{64} << 10;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

// Each initialiser reads the member before it, so the header's declaration order matters. With
// 8-byte pointers, a 20-byte block aligned to 4 gets alignment 8 and size 24, and 2730 fit in a
// slab.
SlabPool::SlabPool(std::size_t blockSize, std::size_t alignment)
    : mAlignment(std::max(alignment, alignof(FreeBlock))),
      mBlockSize(RoundUp(std::max(blockSize, sizeof(FreeBlock)), mAlignment)),
      mBlocksPerSlab(std::max<std::size_t>(kSlabBytes / mBlockSize, 1)) {}

SlabPool::~SlabPool() = default;

void* SlabPool::Allocate() {
    const std::lock_guard lock(mMutex);
    if (mFree) {
        FreeBlock* block = mFree;
        mFree = block->next;
        return block;
    }
    if (mNext == mEnd) AddSlab();
    void* block = mNext;
    mNext += mBlockSize;
    return block;
}

void SlabPool::Free(void* block) noexcept {
    if (!block) return;
    const std::lock_guard lock(mMutex);
    mFree = ::new (block) FreeBlock{mFree};
}

void SlabPool::Unmap::operator()(std::byte* slab) const noexcept { ::munmap(slab, bytes); }

void SlabPool::AddSlab() {
    // A mapping starts on a page: only a larger alignment needs room to move the start.
    constexpr std::size_t kPage = 4096;
    const std::size_t bytes = mBlockSize * mBlocksPerSlab + (mAlignment > kPage ? mAlignment : 0);
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    // Owned before push_back, which can throw: the mapping is then released while mNext and mEnd
    // still describe the old slab.
    std::unique_ptr<std::byte, Unmap> slab(static_cast<std::byte*>(mapped), Unmap{bytes});
    std::byte* start = slab.get();
    if (const auto misalign = reinterpret_cast<std::uintptr_t>(start) % mAlignment; misalign != 0)
        start += mAlignment - misalign;
    mSlabs.push_back(std::move(slab));
    mNext = start;
    mEnd = start + mBlockSize * mBlocksPerSlab;
}

}  // namespace BE::Model
