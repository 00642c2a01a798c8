/*
 * Hands render calls the table for their amount and a set of caches no other call holds; one mutex
 * guards the table and the idle list.
 */
#include "SharedTable.h"

namespace HueBoost {

std::shared_ptr<const LoHiTable> SharedTable::For(float x, const VibranceKernels& kernels) {
    std::lock_guard lock(mutex_);
    if (!table_ || x_ != x || kernels_ != &kernels) {
        // Built as a new object, not refilled in place, because earlier calls may still be reading
        // the old one.
        auto table = std::make_shared<LoHiTable>();
        kernels.fillTable(x, *table);
        table_ = std::move(table);
        x_ = x;
        kernels_ = &kernels;
    }
    return table_;
}

std::unique_ptr<VibranceCaches> SharedTable::TakeCaches(const BandPlace& place) {
    std::unique_ptr<VibranceCaches> caches;
    bool continues = false;
    {
        std::lock_guard lock(mutex_);
        auto pick = idle_.end();
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            if (place.Continues(it->last)) {
                pick = it;
                continues = true;
                break;
            }
            // With nothing to continue, the last idle entry of this thread wins, or else the first
            // in the list.
            if (it->last.thread == place.thread || pick == idle_.end()) pick = it;
        }
        if (pick != idle_.end()) {
            caches = std::move(pick->caches);
            idle_.erase(pick);
        }
    }
    if (!caches) caches = std::make_unique<VibranceCaches>();
    // Outside the lock, as the caches now belong to this call alone.
    if (!continues) caches->Begin();
    return caches;
}

void SharedTable::GiveBack(const BandPlace& place, std::unique_ptr<VibranceCaches> caches) {
    if (!caches) return;
    std::lock_guard lock(mutex_);
    idle_.push_back({place, std::move(caches)});
}

}  // namespace HueBoost
