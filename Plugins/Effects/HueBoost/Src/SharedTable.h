#pragma once
// The (MAX, MIN) table of the last amount rendered, shared by the slices of a
// frame and by the frames after it: the host renders one frame as several
// concurrent slice calls, and building the table in each would cost every
// slice as much as a sizeable part of its own rows. It also keeps the caches
// of finished calls for the next ones, which would otherwise allocate and
// clear over half a megabyte each.
#include <memory>
#include <mutex>
#include <vector>

#include "VibranceLanes.h"

namespace HueBoost {

class SharedTable {
public:
    // The table of amount x for these kernels; built once, by the first caller,
    // while the others asking for it wait.
    std::shared_ptr<const LoHiTable> For(float x, const VibranceKernels& kernels);

    // Caches for one call, begun; given back when the call ends.
    std::unique_ptr<VibranceCaches> TakeCaches();
    void GiveBack(std::unique_ptr<VibranceCaches> caches);

private:
    std::mutex mutex_;
    float x_ = 0.0f;  // 0 never renders through the table
    const VibranceKernels* kernels_ = nullptr;
    std::shared_ptr<const LoHiTable> table_;
    std::vector<std::unique_ptr<VibranceCaches>> idle_;
};

}  // namespace HueBoost
