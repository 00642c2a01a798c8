/*
 * Puts off changes to a sequence's work in and out points by queueing them as calls from the main
 * thread. Queue picks the sequence when the request is made, and the change is later applied to
 * that one, even if another has become active meanwhile. The requests go through one shared object
 * that Instance makes on first use.
 */
#include "Tesk/AsyncCaller.h"

#include <functional>

#include "Dravo/Dravo.h"
#include "Dravo/SequenceTimes.h"
#include "qelcore/threads/MainThread.h"

namespace Tesk {

namespace {
class AsyncCallerImpl final : public qelcore::classref::UnknownImpl<AsyncCaller> {
public:
    void AutoFitAdjustmentLayerStoryrail() override {
        // The plain this stays valid because the queued call also holds a reference to the object.
        Queue([this](const BE::Ref<BE::ISequence>&) { ++mAutoFitCount; });
    }
    void SetAsyncWorkInOutTime(TickTime in, TickTime out) override {
        Queue([in, out](const BE::Ref<BE::ISequence>& s) {
            Dravo::SequenceActions::SetWorkInPoint(s, in);
            Dravo::SequenceActions::SetWorkOutPoint(s, out);
        });
    }
    void SetAsyncWorkInTime(TickTime in) override {
        Queue([in](const BE::Ref<BE::ISequence>& s) { Dravo::SequenceActions::SetWorkInPoint(s, in); });
    }
    void SetAsyncWorkOutTime(TickTime out) override {
        Queue([out](const BE::Ref<BE::ISequence>& s) { Dravo::SequenceActions::SetWorkOutPoint(s, out); });
    }

    int GetAutoFitCount() const { return mAutoFitCount; }

private:
    void Queue(std::function<void(const BE::Ref<BE::ISequence>&)> apply) {
        // With no active sequence the last one seen is used; if there has been none, the request
        // is dropped.
        if (auto active = Dravo::GetActiveSequence()) mSequence = active;
        if (!mSequence) return;
        // The caller lives as long as a queued call holds it.
        qelcore::threads::AsyncCallFromMainThread(
            [self = BE::Ref<AsyncCaller>(this), sequence = mSequence, apply = std::move(apply)] { apply(sequence); });
    }

    BE::Ref<BE::ISequence> mSequence;
    int mAutoFitCount = 0;
};

struct CallerState {
    BE::Ref<AsyncCaller> instance;
    bool absent = false;
};

CallerState& TheCallerState() {
    static CallerState state;
    return state;
}
}  // namespace

const qelcore::utility::Guid& AsyncCaller::GetIID() {
    static const qelcore::utility::Guid id("{9B4E0C27-6D1A-4F83-A5E2-07C38B91D4F6}");
    return id;
}

BE::Ref<AsyncCaller> AsyncCaller::Instance() {
    auto& s = TheCallerState();
    // The object is only hidden: when the flag is cleared, the same one comes back with its count.
    if (s.absent) return {};
    if (!s.instance) s.instance = BE::Ref<AsyncCaller>(qelcore::classref::MakeRef<AsyncCallerImpl>().get());
    return s.instance;
}

namespace Testing {
void SetAsyncCallerAbsent(bool absent) { TheCallerState().absent = absent; }
void ResetAsyncCaller() { TheCallerState() = {}; }
int GetAutoFitCount() {
    // Before the first Instance call the pointer is null, the cast gives null and the count reads
    // 0.
    auto* impl = dynamic_cast<AsyncCallerImpl*>(TheCallerState().instance.get());
    return impl ? impl->GetAutoFitCount() : 0;
}
}  // namespace Testing

}  // namespace Tesk
