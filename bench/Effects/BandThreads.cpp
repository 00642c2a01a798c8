/*
 * Runs a function in parallel bands on persistent threads and supplies the workloads to time with
 * it. Two barriers pace each run: start_ releases all bands together, done_ holds the caller until
 * the last has finished. The workloads split a fixed total by index and count, so the bands
 * together do the same work at any thread count.
 */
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
    // Band 0 belongs to the thread that calls Run, so a count of 4 starts three threads, while
    // both barriers expect all four.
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
    // Set before arriving, so the barrier makes it visible to the workers. They leave without
    // touching done_, and the jthreads, declared last, are joined before the barriers are
    // destroyed.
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
    // Rounds each cut up to a whole page, capped at the size: 10000 bytes in 3 bands are cut at
    // 4096 and 8192. Small sizes can leave a band empty.
    auto edge = [&](std::size_t i) { return std::min(bytes, (bytes * i / count + kPage - 1) / kPage * kPage); };
    const std::size_t begin = edge(index), end = index + 1 == count ? bytes : edge(index + 1);
    if (end > begin) std::memcpy(destination + begin, source + begin, end - begin);
}

double ArithmeticBand(std::size_t index, std::size_t count) {
    // About the work of a one-thread render of a few milliseconds.
    constexpr std::uint64_t kSteps = 8'000'000;
    // Subtracting rounded-down running totals loses no step: three bands get 2666666, 2666667 and
    // 2666667.
    const std::uint64_t steps = kSteps * (index + 1) / count - kSteps * index / count;
    double x = 1.0;
    for (std::uint64_t i = 0; i < steps; ++i) x = x * 1.0000001 + 1e-9;
    return x;
}

namespace {

// (A vector size that depends on a template parameter is dropped from a
// typedef, so each width is spelled out.)
typedef float Floats16 __attribute__((vector_size(16)));
typedef float Floats32 __attribute__((vector_size(32)));

// Vectors of floats, kChains of them independent.
template <typename Floats>
__attribute__((always_inline)) inline double VectorChains(std::size_t index, std::size_t count) {
    constexpr std::uint64_t kSteps = 2'000'000 * 16 / sizeof(Floats);  // the same flops at either width
    constexpr int kChains = 16;  // enough independent work to fill the units
    const std::uint64_t steps = kSteps * (index + 1) / count - kSteps * index / count;
    Floats chains[kChains];
    for (int c = 0; c < kChains; ++c) chains[c] = Floats{} + float(c + 1);
    const Floats scale = Floats{} + 1.0000001f, step = Floats{} + 1e-9f;
    for (std::uint64_t i = 0; i < steps; ++i)
        for (Floats& chain : chains) chain = chain * scale + step;
    Floats sum{};
    for (const Floats& chain : chains) sum += chain;
    return double(sum[0]);
}

}  // namespace

double VectorArithmeticBand(std::size_t index, std::size_t count) { return VectorChains<Floats16>(index, count); }

#if defined(__x86_64__)
// The template is forced inline, so its loop is compiled under this function's AVX2 target while
// the rest stays at the baseline.
__attribute__((target("avx2"))) double WideVectorArithmeticBand(std::size_t index, std::size_t count) {
    return VectorChains<Floats32>(index, count);
}
#endif

}  // namespace EffectsBench
