#include "BandThreads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace EffectsBench {

BandThreads::BandThreads(int threads, Band band)
    : count_(std::size_t(threads > 0 ? threads : 1)),
      band_(std::move(band)),
      start_(static_cast<std::ptrdiff_t>(count_)),
      done_(static_cast<std::ptrdiff_t>(count_)) {
    for (std::size_t i = 1; i < count_; ++i)
        threads_.emplace_back([this, i] {
            for (;;) {
                start_.arrive_and_wait();
                if (stopping_) return;
                band_(i, count_);
                done_.arrive_and_wait();
            }
        });
}

BandThreads::~BandThreads() {
    stopping_ = true;
    start_.arrive_and_wait();
}

void BandThreads::Run() {
    start_.arrive_and_wait();
    band_(0, count_);
    done_.arrive_and_wait();
}

void CopyBand(const std::uint8_t* source, std::uint8_t* destination, std::size_t bytes, std::size_t index,
              std::size_t count) {
    constexpr std::size_t kPage = 4096;
    auto edge = [&](std::size_t i) { return std::min(bytes, (bytes * i / count + kPage - 1) / kPage * kPage); };
    const std::size_t begin = edge(index), end = index + 1 == count ? bytes : edge(index + 1);
    if (end > begin) std::memcpy(destination + begin, source + begin, end - begin);
}

double ArithmeticBand(std::size_t index, std::size_t count) {
    // About the work of a one-thread render of a few milliseconds.
    constexpr std::uint64_t kSteps = 8'000'000;
    const std::uint64_t steps = kSteps * (index + 1) / count - kSteps * index / count;
    double x = 1.0;
    for (std::uint64_t i = 0; i < steps; ++i) x = x * 1.0000001 + 1e-9;
    return x;
}

}  // namespace EffectsBench
