#include "Tesk/ZoomLimiter.h"

#include <algorithm>
#include <cmath>

#include "qelcore/classref/ClassFactory.h"

namespace Tesk {

std::pair<double, double> SequenceZoomLimiter::CalculateZoomFactors() const {
    if (mFactors) return *mFactors;
    const double duration = mSequence ? mSequence->GetEnd().GetSeconds() : 0.0;
    const double f0 = std::max(static_cast<double>(mScrollWidth), 1.0) / std::max(2.0 * duration, kMinimumSeconds);
    qelmediatypes::FrameRate rate = mSequence ? mSequence->GetVideoFrameRate() : qelmediatypes::kFrameRate_Video30;
    if (rate.GetTicksPerFrame() <= 0) rate = qelmediatypes::kFrameRate_Video30;
    const double fps = static_cast<double>(qelmediatypes::kTicksPerSecond) / static_cast<double>(rate.GetTicksPerFrame());
    return {f0, kPixelsPerFrame * fps};
}

double SequenceZoomLimiter::LimitSecondsPerPixel(double secondsPerPixel) const {
    const auto [f0, f1] = CalculateZoomFactors();
    const double widest = 1.0 / f0;
    if (!std::isfinite(secondsPerPixel) || secondsPerPixel <= 0.0) return widest;
    return std::clamp(secondsPerPixel, std::min(1.0 / f1, widest), widest);
}

namespace {
class CommonZoomLimiterImpl final : public qelcore::classref::UnknownImpl<CommonZoomLimiter> {
public:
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
void ResetCommonZoomLimiter() { Common() = {}; }
}  // namespace Testing

}  // namespace Tesk
