#pragma once
// The floor of a sliced render: one frame copied as bands on threads kept
// between copies, woken per frame as the host wakes its slice workers.
#include <barrier>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace EffectsBench {

class SlicedCopy {
public:
    SlicedCopy(const std::uint8_t* source, std::uint8_t* destination, std::size_t bytes, int threads);
    ~SlicedCopy();
    SlicedCopy(const SlicedCopy&) = delete;
    SlicedCopy& operator=(const SlicedCopy&) = delete;

    void Run();

private:
    void CopyBand(std::size_t index);

    const std::uint8_t* source_;
    std::uint8_t* destination_;
    std::size_t bytes_;
    std::size_t count_;
    bool stopping_ = false;
    std::barrier<> start_;
    std::barrier<> done_;
    std::vector<std::jthread> threads_;
};

}  // namespace EffectsBench
