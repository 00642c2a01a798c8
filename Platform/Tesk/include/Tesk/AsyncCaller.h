#pragma once
// Work-area changes the storyboard asks for after the current message has
// been handled: each call is queued on the main thread and applied there to
// its sequence (the active one at the call; without one, the sequence of the
// caller's previous call, so that a sequence being closed gets its work area
// back). No undo step.
#include "BE/ISequence.h"

namespace Tesk {

using qelmediatypes::TickTime;

class AsyncCaller : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Empty while made absent.
    static BE::Ref<AsyncCaller> Instance();

    // Fitting adjustment layers to the storyboard is the media layer's;
    // the stand-in only counts the request (Testing::GetAutoFitCount).
    virtual void AutoFitAdjustmentLayerStoryrail() = 0;
    virtual void SetAsyncWorkInOutTime(TickTime in, TickTime out) = 0;
    virtual void SetAsyncWorkInTime(TickTime in) = 0;
    virtual void SetAsyncWorkOutTime(TickTime out) = 0;
};

namespace Testing {
// Makes AsyncCaller::Instance answer empty (absent) or the caller.
void SetAsyncCallerAbsent(bool absent);
// A fresh caller: no sequence remembered, the count at 0.
void ResetAsyncCaller();
// Auto-fit requests carried out (on the main thread) so far.
int GetAutoFitCount();
}  // namespace Testing

}  // namespace Tesk
