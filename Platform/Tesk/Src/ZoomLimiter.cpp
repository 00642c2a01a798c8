/*
 * Supplies the zoom limiter with a sequence's end and video frame rate, or with the Tuvex base
 * class's answers while it has no sequence. One shared limiter sits inside a holder that
 * Instance() makes on first use. The shared state takes no lock, so its use has to stay on one
 * thread.
 */
#include "Tesk/ZoomLimiter.h"

#include "qelcore/classref/ClassFactory.h"

namespace Tesk {

qelmediatypes::TickTime SequenceZoomLimiter::GetDuration() const {
    return mSequence ? mSequence->GetEnd() : Tuvex::ZoomLimiter::GetDuration();
}

qelmediatypes::FrameRate SequenceZoomLimiter::GetFrameRate() const {
    return mSequence ? mSequence->GetVideoFrameRate() : Tuvex::ZoomLimiter::GetFrameRate();
}

namespace {
class CommonZoomLimiterImpl final : public qelcore::classref::UnknownImpl<CommonZoomLimiter> {
public:
    // The limiter is a member of the holder, so the pointer is good only while the holder lives;
    // keep the reference along with it.
    SequenceZoomLimiter* GetCommonZoomLimiter() override { return &mLimiter; }

private:
    SequenceZoomLimiter mLimiter;
};

struct CommonState {
    BE::Ref<CommonZoomLimiter> instance;
    bool absent = false;
};

CommonState& Common() {
    static CommonState state;
    return state;
}
}  // namespace

const qelcore::utility::Guid& CommonZoomLimiter::GetIID() {
    static const qelcore::utility::Guid id("{6A2F41C3-8E0B-4D57-9C1E-3B7F52A0D8E4}");
    return id;
}

BE::Ref<CommonZoomLimiter> CommonZoomLimiter::Instance() {
    auto& s = Common();
    if (s.absent) return {};
    if (!s.instance) s.instance = BE::Ref<CommonZoomLimiter>(qelcore::classref::MakeRef<CommonZoomLimiterImpl>().get());
    return s.instance;
}

namespace Testing {
void SetCommonZoomLimiterAbsent(bool absent) { Common().absent = absent; }
// Drops the holder and clears the absent switch in one step.
void ResetCommonZoomLimiter() { Common() = {}; }
}  // namespace Testing

}  // namespace Tesk
