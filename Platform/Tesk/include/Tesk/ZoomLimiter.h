#pragma once
// How far a time view may zoom: F0 (pixels per second with the whole
// sequence, at least ten minutes, in half the scroll width) and F1 (20
// pixels per video frame), with the zoom curve's exponent 3. Seconds per
// pixel are held within [1/F1, 1/F0]; a value that is not a positive finite
// number becomes 1/F0.
#include <cstdint>
#include <optional>
#include <utility>

#include "BE/ISequence.h"
#include "qelmediatypes/TickTime.h"

namespace Tesk {

class SequenceZoomLimiter {
public:
    static constexpr double kPixelsPerFrame = 20.0;
    static constexpr double kMinimumSeconds = 600.0;
    static constexpr double kExponent = 3.0;

    explicit SequenceZoomLimiter(BE::Ref<BE::ISequence> sequence = {}) : mSequence(std::move(sequence)) {}

    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    void SetSequence(BE::Ref<BE::ISequence> sequence) { mSequence = std::move(sequence); }
    void SetScrollWidth(int pixels) { mScrollWidth = pixels; }
    int GetScrollWidth() const { return mScrollWidth; }

    // (F0, F1) in pixels per second.
    std::pair<double, double> CalculateZoomFactors() const;
    double GetExponent() const { return mExponent.value_or(kExponent); }
    double LimitSecondsPerPixel(double secondsPerPixel) const;

    // What the view shows from where: the time at its left edge and the
    // seconds per pixel it was last zoomed to. Kept for the views that
    // share the limiter; the limiting rule does not read them.
    void SetVisibleBaseTime(qelmediatypes::TickTime base, double secondsPerPixel) {
        mVisibleBase = base;
        mVisibleSecondsPerPixel = secondsPerPixel;
    }
    qelmediatypes::TickTime GetVisibleBaseTime() const { return mVisibleBase; }
    double GetVisibleSecondsPerPixel() const { return mVisibleSecondsPerPixel; }
    // The sequence's frame alignment (0: video frames, else audio frames).
    void SetAudioFrameAlignment(std::uint32_t alignment) { mAudioFrameAlignment = alignment; }
    std::uint32_t GetAudioFrameAlignment() const { return mAudioFrameAlignment; }

    // Settable answers (tests); nullopt restores the computed ones.
    void SetZoomFactors(std::optional<std::pair<double, double>> factors) { mFactors = factors; }
    void SetExponent(std::optional<double> exponent) { mExponent = exponent; }

private:
    BE::Ref<BE::ISequence> mSequence;
    int mScrollWidth = 0;
    std::optional<std::pair<double, double>> mFactors;
    std::optional<double> mExponent;
    qelmediatypes::TickTime mVisibleBase = qelmediatypes::kTime_Zero;
    double mVisibleSecondsPerPixel = 0.0;
    std::uint32_t mAudioFrameAlignment = 0;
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
