#include "SharedTable.h"

namespace HueBoost {

std::shared_ptr<const LoHiTable> SharedTable::For(float x, const VibranceKernels& kernels) {
    std::lock_guard lock(mutex_);
    if (!table_ || x_ != x || kernels_ != &kernels) {
        auto table = std::make_shared<LoHiTable>();
        kernels.fillTable(x, *table);
        table_ = std::move(table);
        x_ = x;
        kernels_ = &kernels;
    }
    return table_;
}

std::unique_ptr<VibranceCaches> SharedTable::TakeCaches() {
    std::unique_ptr<VibranceCaches> cache;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            cache = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!cache) cache = std::make_unique<VibranceCaches>();
    cache->Begin();
    return cache;
}

void SharedTable::GiveBack(std::unique_ptr<VibranceCaches> cache) {
    if (!cache) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(cache));
}

}  // namespace HueBoost
