#pragma once
// How far a time view may zoom. F0 is the widest zoom in pixels per second
// (the whole duration, at least ten minutes, shown in half the scroll width)
// and F1 the closest (20 pixels per video frame); the zoom curve between them
// has the exponent 3. Seconds per pixel are held within [1/F1, 1/F0]; a value
// that is not a positive finite number becomes 1/F0.
//
// The view that owns the limiter tells it its duration, frame rate and scroll
// width; a limiter built on a sequence derives from it and answers the
// duration and rate from the sequence, so there is one rule for every time
// view. Every answer can be fixed (tests, or hosts with their own limits).
#include <cstdint>
#include <optional>
#include <utility>

#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"

namespace Tuvex {

class ZoomLimiter {
public:
    static constexpr double kPixelsPerFrame = 20.0;
    static constexpr double kMinimumSeconds = 600.0;
    static constexpr double kZoomCurveExponent = 3.0;

    ZoomLimiter() = default;
    virtual ~ZoomLimiter() = default;
    ZoomLimiter(const ZoomLimiter&) = default;
    ZoomLimiter& operator=(const ZoomLimiter&) = default;

    void SetDuration(qelmediatypes::TickTime duration) { mDuration = duration; }
    virtual qelmediatypes::TickTime GetDuration() const { return mDuration; }
    // A rate that is not valid counts as 30 frames a second.
    void SetFrameRate(qelmediatypes::FrameRate rate) { mFrameRate = rate; }
    virtual qelmediatypes::FrameRate GetFrameRate() const { return mFrameRate; }
    void SetScrollWidthInPixels(int pixels) { mScrollWidth = pixels; }
    virtual int GetScrollWidthInPixels() const { return mScrollWidth; }
    // Whether the view keeps its zoom when it is resized (false) or keeps
    // its visible span (true).
    void SetZoomSynchedToSize(bool synched) { mSynchedToSize = synched; }
    virtual bool IsZoomSynchedToSize() const { return mSynchedToSize; }

    // (F0, F1) in pixels per second; F0 is above 0.
    virtual std::pair<double, double> CalculateZoomFactors() const;
    virtual double GetZoomCurveExponent() const { return mExponent.value_or(kZoomCurveExponent); }
    double LimitSecondsPerPixel(double secondsPerPixel) const;

    // What the view shows from where: the time at its left edge and the
    // seconds per pixel it was last zoomed to. Kept for the views that share
    // the limiter; the limiting rule does not read them.
    void SetVisibleBaseTime(qelmediatypes::TickTime base, double secondsPerPixel) {
        mVisibleBase = base;
        mVisibleSecondsPerPixel = secondsPerPixel;
    }
    qelmediatypes::TickTime GetVisibleBaseTime() const { return mVisibleBase; }
    double GetVisibleSecondsPerPixel() const { return mVisibleSecondsPerPixel; }
    // The frame alignment of what the view shows (0: video frames, else audio frames).
    void SetAudioFrameAlignment(std::uint32_t alignment) { mAudioFrameAlignment = alignment; }
    std::uint32_t GetAudioFrameAlignment() const { return mAudioFrameAlignment; }

    // Fixed answers; nullopt restores the computed ones.
    void SetZoomFactors(std::optional<std::pair<double, double>> factors) { mFactors = factors; }
    void SetZoomCurveExponent(std::optional<double> exponent) { mExponent = exponent; }

private:
    qelmediatypes::TickTime mDuration;
    qelmediatypes::FrameRate mFrameRate = qelmediatypes::kFrameRate_Video30;
    int mScrollWidth = 0;
    bool mSynchedToSize = false;
    std::optional<std::pair<double, double>> mFactors;
    std::optional<double> mExponent;
    qelmediatypes::TickTime mVisibleBase = qelmediatypes::kTime_Zero;
    double mVisibleSecondsPerPixel = 0.0;
    std::uint32_t mAudioFrameAlignment = 0;
};

}  // namespace Tuvex
