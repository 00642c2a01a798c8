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

}  // namespace HueBoost
