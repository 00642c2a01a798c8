#include "SlabPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace BE::Model {

namespace {
constexpr std::size_t kSlabBytes = std::size_t{64} << 10;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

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

void SlabPool::AddSlab() {
    auto slab = std::make_unique_for_overwrite<std::byte[]>(mBlockSize * mBlocksPerSlab + mAlignment);
    std::byte* start = slab.get();
    if (const auto misalign = reinterpret_cast<std::uintptr_t>(start) % mAlignment; misalign != 0)
        start += mAlignment - misalign;
    mSlabs.push_back(std::move(slab));
    mNext = start;
    mEnd = start + mBlockSize * mBlocksPerSlab;
}

}  // namespace BE::Model
