#pragma once
// The (MAX, MIN) table of the last amount rendered, shared by the slices of a
// frame and by the frames after it: the host renders one frame as several
// concurrent slice calls, and building the table in each would cost every
// slice as much as a sizeable part of its own rows. It also keeps the caches
// of finished calls for the next ones, which would otherwise allocate and
// clear over half a megabyte each.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "VibranceLanes.h"

namespace HueBoost {

// The rows one call renders, of which layers, at which time and amount, on
// which thread. A sliced frame is several calls per thread, each thread
// mostly working down neighbouring bands: a call that starts where the
// same thread's last call ended, on the same frame, is the same frame going
// on, and keeps the colours that call met.
struct BandPlace {
    const void* input = nullptr;
    const void* output = nullptr;
    std::int32_t time = 0;
    float x = 0.0f;
    std::thread::id thread;
    std::int32_t top = 0;
    std::int32_t bottom = 0;  // the row after the last

    bool Continues(const BandPlace& last) const {
        return thread == last.thread && input == last.input && output == last.output && time == last.time &&
               x == last.x && top == last.bottom;
    }
};

class SharedTable {
public:
    // The table of amount x for these kernels; built once, by the first caller,
    // while the others asking for it wait.
    std::shared_ptr<const LoHiTable> For(float x, const VibranceKernels& kernels);

    // Caches for the call at place: those of the call it continues as they
    // are, or else begun (this thread's own if it has some idle: they are in
    // its core's cache); given back when the call ends.
    std::unique_ptr<VibranceCaches> TakeCaches(const BandPlace& place);
    void GiveBack(const BandPlace& place, std::unique_ptr<VibranceCaches> caches);

private:
    std::mutex mutex_;
    float x_ = 0.0f;  // 0 never renders through the table
    const VibranceKernels* kernels_ = nullptr;
    std::shared_ptr<const LoHiTable> table_;
    struct Idle {
        BandPlace last;  // where the call that used them last rendered
        std::unique_ptr<VibranceCaches> caches;
    };
    std::vector<Idle> idle_;
};

}  // namespace HueBoost
