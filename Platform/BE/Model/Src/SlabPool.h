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
// main thread. Slabs are mapped from the system, not taken from the heap:
// a large request there makes the allocator sort every small block freed
// since the last one, and the slabs would sit among short-lived blocks.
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
    struct Unmap {
        std::size_t bytes;
        void operator()(std::byte* slab) const noexcept;
    };
    void AddSlab();

    const std::size_t mAlignment;
    const std::size_t mBlockSize;
    const std::size_t mBlocksPerSlab;
    std::mutex mMutex;
    std::vector<std::unique_ptr<std::byte, Unmap>> mSlabs;
    FreeBlock* mFree = nullptr;
    std::byte* mNext = nullptr;
    std::byte* mEnd = nullptr;
};

// In a sanitizer build each item is its own heap block instead, so that a
// leaked or freed item is still caught (and what an item owns is still seen
// by the leak checker, which does not scan the slabs' mappings). GCC says so
// with a macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define BE_MODEL_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BE_MODEL_ADDRESS_SANITIZED 1
#endif
#endif
#if defined(BE_MODEL_ADDRESS_SANITIZED)
inline constexpr bool kSlabPooled = false;
#else
inline constexpr bool kSlabPooled = true;
#endif

// The pool of one type. Never destroyed: an item released during static
// destruction still has its pool.
template <class T>
SlabPool& PoolOf() {
    static SlabPool* const pool = new SlabPool(sizeof(T), alignof(T));
    return *pool;
}

// The pool of one item type, for its class's operator new and delete.
template <class T>
struct PooledItem {
    static void* operator new(std::size_t size) {
        if (!kSlabPooled || size != sizeof(T)) return ::operator new(size);
        return PoolOf<T>().Allocate();
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        if (!kSlabPooled || size != sizeof(T)) return ::operator delete(p);
        PoolOf<T>().Free(p);
    }
};

// An allocator for a node container (a map's entries): its nodes come one
// at a time from the node type's pool, so entries made one after another sit
// side by side; anything else (a table of buckets) from the heap.
template <class T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() noexcept = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (!kSlabPooled || n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(PoolOf<T>().Allocate());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!kSlabPooled || n != 1) return std::allocator<T>().deallocate(p, n);
        PoolOf<T>().Free(p);
    }
    friend bool operator==(const PooledAllocator&, const PooledAllocator&) noexcept { return true; }
};

}  // namespace BE::Model
