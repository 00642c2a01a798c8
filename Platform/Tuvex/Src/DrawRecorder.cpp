/*
 * One process-wide slot holds the active recorder: the constructor claims it, Record appends to
 * whichever recorder holds it, and the destructor gives it up.
 */
#include "Tuvex/Testing/DrawRecorder.h"

#include <atomic>

#include "Limits.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {
std::atomic<Testing::DrawRecorder*> gRecorder{nullptr};
}

bool internal::IsDrawRecording() { return gRecorder.load(std::memory_order_relaxed) != nullptr; }

namespace Testing {

DrawRecorder::DrawRecorder() {
    DrawRecorder* expected = nullptr;
    // The exchange succeeds only on an empty slot, so a second recorder is reported and never
    // displaces the first.
    if (!gRecorder.compare_exchange_strong(expected, this))
        qelcore::debug::ReportInputContractViolation("one draw recorder at a time", __FILE__, __func__);
}

DrawRecorder::~DrawRecorder() {
    DrawRecorder* self = this;
    // A recorder that never got the slot leaves the holder installed here.
    gRecorder.compare_exchange_strong(self, nullptr);
}

void DrawRecorder::Record(DrawOp op) {
    DrawRecorder* r = gRecorder.load();
    if (!r) return;
    std::lock_guard lock(r->mMutex);
    r->mOps.push_back(std::move(op));
}

std::vector<DrawOp> DrawRecorder::Ops() const {
    std::lock_guard lock(mMutex);
    // The copy is made under the lock, so later records don't alter it.
    return mOps;
}

std::vector<DrawOp> DrawRecorder::Ops(DrawOpKind kind) const {
    std::lock_guard lock(mMutex);
    std::vector<DrawOp> out;
    for (const auto& op : mOps)
        if (op.kind == kind) out.push_back(op);
    return out;
}

void DrawRecorder::Clear() {
    std::lock_guard lock(mMutex);
    mOps.clear();
}

}  // namespace Testing

}  // namespace Tuvex
