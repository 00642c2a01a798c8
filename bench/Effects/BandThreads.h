#pragma once
// The floors of a sliced render: work cut into one band per thread, on
// threads kept between runs and woken per run as the host wakes its slice
// workers. A copy of the frame shows what the memory gives several threads; a
// loop of arithmetic alone shows how many processors the machine gives.
#include <barrier>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace EffectsBench {

class BandThreads {
public:
    // band(index, count) is one thread's share of a run.
    using Band = std::function<void(std::size_t index, std::size_t count)>;
    BandThreads(int threads, Band band);
    ~BandThreads();
    BandThreads(const BandThreads&) = delete;
    BandThreads& operator=(const BandThreads&) = delete;

    void Run();

private:
    std::size_t count_;
    Band band_;
    bool stopping_ = false;
    std::barrier<> start_;
    std::barrier<> done_;
    std::vector<std::jthread> threads_;
};

// Band index of count of a copy of bytes, its edges on page boundaries so no
// two threads write one page.
void CopyBand(const std::uint8_t* source, std::uint8_t* destination, std::size_t bytes, std::size_t index,
              std::size_t count);
// A fixed amount of dependent arithmetic, its share for one band.
double ArithmeticBand(std::size_t index, std::size_t count);
// A fixed amount of independent vector arithmetic, its share for one band:
// it keeps the processor's vector units busy, as the effects do, so it shows
// what the machine gives such work on several threads (processors that share
// their units give it less than the dependent loop).
double VectorArithmeticBand(std::size_t index, std::size_t count);
#if defined(__x86_64__)
// The same in AVX2's 32-byte registers, for processors that have it.
double WideVectorArithmeticBand(std::size_t index, std::size_t count);
#endif

}  // namespace EffectsBench
