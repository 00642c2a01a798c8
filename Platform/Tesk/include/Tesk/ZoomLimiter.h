#pragma once
// The zoom limiter of a sequence's time views: the platform's limiting rule
// (Tuvex::ZoomLimiter) with the duration and frame rate taken from the
// sequence it is given.
#include <utility>

#include "BE/ISequence.h"
#include "Tuvex/ZoomLimiter.h"
#include "qelmediatypes/TickTime.h"

namespace Tesk {

class SequenceZoomLimiter : public Tuvex::ZoomLimiter {
public:
    explicit SequenceZoomLimiter(BE::Ref<BE::ISequence> sequence = {}) : mSequence(std::move(sequence)) {}

    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    void SetSequence(BE::Ref<BE::ISequence> sequence) { mSequence = std::move(sequence); }

    // The sequence's end and video frame rate; without a sequence, what was set.
    qelmediatypes::TickTime GetDuration() const override;
    qelmediatypes::FrameRate GetFrameRate() const override;

private:
    BE::Ref<BE::ISequence> mSequence;
};

// The limiter that the storyboard and the timeline share.
class CommonZoomLimiter : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Empty while made absent.
    static BE::Ref<CommonZoomLimiter> Instance();
    virtual SequenceZoomLimiter* GetCommonZoomLimiter() = 0;
};

namespace Testing {
// Makes CommonZoomLimiter::Instance answer empty (absent) or a fresh limiter.
void SetCommonZoomLimiterAbsent(bool absent);
void ResetCommonZoomLimiter();
}  // namespace Testing

}  // namespace Tesk
