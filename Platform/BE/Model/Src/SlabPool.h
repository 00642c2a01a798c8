#pragma once
// Storage for the model's many small objects of one size (the clips on the
// tracks): blocks carved from large slabs, so that items made one after
// another sit side by side. A listing of a long track then walks memory in
// order instead of one scattered heap block per clip, and its cost per clip
// stays flat as the track grows.
//
// Freed blocks are reused, last freed first; slabs are kept for the life of
// the pool, so its memory is bounded by the most blocks in use at once. Any
// thread may allocate or free: the last holder of an item is not always the
// main thread.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace BE::Model {

class SlabPool {
public:
    SlabPool(std::size_t blockSize, std::size_t alignment);
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;
    ~SlabPool();

    void* Allocate();
    void Free(void* block) noexcept;

    std::size_t BlockSize() const { return mBlockSize; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void AddSlab();

    const std::size_t mAlignment;
    const std::size_t mBlockSize;
    const std::size_t mBlocksPerSlab;
    std::mutex mMutex;
    std::vector<std::unique_ptr<std::byte[]>> mSlabs;
    FreeBlock* mFree = nullptr;
    std::byte* mNext = nullptr;
    std::byte* mEnd = nullptr;
};

// The pool of one item type, for its class's operator new and delete. In a
// sanitizer build each item is its own heap block instead, so that a leaked
// or freed item is still caught.
template <class T>
struct PooledItem {
    static void* operator new(std::size_t size) {
        if (!kPooled || size != sizeof(T)) return ::operator new(size);
        return Pool().Allocate();
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        if (!kPooled || size != sizeof(T)) return ::operator delete(p);
        Pool().Free(p);
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif
    // Never destroyed: an item released during static destruction still has its pool.
    static SlabPool& Pool() {
        static SlabPool* const pool = new SlabPool(sizeof(T), alignof(T));
        return *pool;
    }
};

}  // namespace BE::Model
