/*
 * Replaces the global operator new and delete of the test binary so that a block carries its size
 * in a header, while two atomic counters follow the live bytes and their peak. Allocating raises
 * both counters as needed, freeing lowers only the live one, and a meter reports how far the peak
 * rose above its own start. The counters are shared by all threads and meters, so constructing a
 * meter also resets the peak for one still in use.
 */
#include "AllocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};
// Keeps the block's size in front of it, at the largest fundamental alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t n) noexcept {
    auto* base = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!base) return nullptr;
    *reinterpret_cast<std::size_t*>(base) = n;
    const std::size_t live = gLive.fetch_add(n, std::memory_order_relaxed) + n;
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
    // has stored one at least as high.
    while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return base + kHeader;
}

void Free(void* p) noexcept {
    if (!p) return;
    auto* base = static_cast<unsigned char*>(p) - kHeader;
    // The size has to be read before the block is released, and from the header, because plain
    // delete passes none.
    gLive.fetch_sub(*reinterpret_cast<std::size_t*>(base), std::memory_order_relaxed);
    std::free(base);
}

void* AllocateOrThrow(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

namespace BrakkaTest {

AllocationMeter::AllocationMeter() : mStart(gLive.load()) { gPeak.store(mStart); }

std::size_t AllocationMeter::PeakBytes() const {
    const std::size_t peak = gPeak.load();
    return peak > mStart ? peak - mStart : 0;
}

}  // namespace BrakkaTest
