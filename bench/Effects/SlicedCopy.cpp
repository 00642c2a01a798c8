/*
 * Copies a buffer in parallel bands, the caller taking band 0 and kept threads the rest. The
 * start_ barrier releases a copy and done_ holds Run until every band is written. Calls to Run
 * must not overlap each other or destruction.
 */
#include "SlicedCopy.h"

#include <algorithm>
#include <cstring>

namespace EffectsBench {

SlicedCopy::SlicedCopy(const std::uint8_t* source, std::uint8_t* destination, std::size_t bytes, int threads)
    : source_(source),
      destination_(destination),
      bytes_(bytes),
      count_(std::size_t(threads > 0 ? threads : 1)),
      start_(static_cast<std::ptrdiff_t>(count_)),
      done_(static_cast<std::ptrdiff_t>(count_)) {
    for (std::size_t i = 1; i < count_; ++i)
        threads_.emplace_back([this, i] {
            for (;;) {
                start_.arrive_and_wait();
                if (stopping_) return;
                CopyBand(i);
                done_.arrive_and_wait();
            }
        });
}

SlicedCopy::~SlicedCopy() {
    // Set before the barrier, which makes it visible to the threads; they leave without touching
    // done_, then threads_ joins them.
    stopping_ = true;
    start_.arrive_and_wait();
}

void SlicedCopy::Run() {
    start_.arrive_and_wait();
    CopyBand(0);
    done_.arrive_and_wait();
}

void SlicedCopy::CopyBand(std::size_t index) {
    // Page-aligned band edges, so no two threads write one page.
    constexpr std::size_t kPage = 4096;
    // For 10000 bytes in two bands, edge(1) rounds 5000 up to 8192.
    auto edge = [&](std::size_t i) { return std::min(bytes_, (bytes_ * i / count_ + kPage - 1) / kPage * kPage); };
    const std::size_t begin = index == 0 ? 0 : edge(index), end = index + 1 == count_ ? bytes_ : edge(index + 1);
    if (end > begin) std::memcpy(destination_ + begin, source_ + begin, end - begin);
}

}  // namespace EffectsBench
