/*
 * Keeps the values of the colour range and changes them on request or to suit a given colour.
 * Thresholds are places on the scale from minimum to maximum, softnesses are widths on it, and the
 * hue offset is a fraction of a turn. The plain setters limit thresholds and softnesses to the
 * scale as it is at the call, so the scale has to be set first; the unrestricted ones store what
 * they get. Setters repaint without a message, while the colour operations turn a colour into a
 * place on the scale, move thresholds and then broadcast.
 */
#include "HSLRangeDefinitionControlImpl.h"

#include <algorithm>
#include <cmath>

#include "HSLRangeMath.h"
#include "Kasp/ColorSpace.h"
#include "Widgetry/HSLRangeDefinitionControl.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {
// CenterColorRange: half the width of the range and each softness, as
// fractions of the scale.
constexpr float kCenterHalfWidth = 0.0075f;
// On a scale of 0 to 100 this gives ramps of 3 beside a range 1.5 wide.
constexpr float kCenterSoftness = 0.03f;
}  // namespace

// The station is unique to this control, so its listeners do not hear other controls; the
// destructor disposes of it.
HSLRangeDefinitionControlImpl::HSLRangeDefinitionControlImpl(HSLRangeDefinitionControl* owner)
    : mOwner(owner), mStation(qelcore::messaging::RegisterUniqueStation()) {}

HSLRangeDefinitionControlImpl::~HSLRangeDefinitionControlImpl() {
    qelcore::messaging::DisposeStation(mStation);
    mThumbImages.Clear();
}

void HSLRangeDefinitionControlImpl::SetUp(unsigned int controlID, RangeKind kind) {
    mControlID = controlID;
    mKind = kind;
    mHueBarDragsOffset = mRangeBarDragsOffset = kind == RangeKind::Hue;
}

void HSLRangeDefinitionControlImpl::SetBackgroundColorID(const GDIObjectID& id) {
    mBackgroundColorID = id;
    Invalidate();
}

// Guards the divisions by the span. Equal or reversed limits, NaN and infinity all fail, and
// callers then fall back to 0 or leave the values alone.
bool HSLRangeDefinitionControlImpl::HasUsableScale() const {
    const float span = Span();
    return std::isfinite(span) && span > 0.0f && std::isfinite(mMinValue);
}

float HSLRangeDefinitionControlImpl::Clamp(float value) const {
    // NaN compares false with both limits and would slip through, hence the explicit test.
    if (std::isnan(value) || value < mMinValue) return mMinValue;
    if (value > mMaxValue) return mMaxValue;
    return value;
}

// A softness is the width of a ramp, not a place on the scale: it is kept
// within [0, maximum - minimum], so a scale that does not start at 0 neither
// allows a negative ramp nor cuts a wide one short.
float HSLRangeDefinitionControlImpl::ClampWidth(float value) const {
    float v = value > Span() ? Span() : value;
    return v >= 0.0f ? v : 0.0f;  // NaN and negative spans give 0 too
}

// The result is not limited to 0 to 1: on a scale from 20 to 120, 45 gives 0.25 and 130 gives 1.1.
float HSLRangeDefinitionControlImpl::Fraction(float value) const {
    if (!HasUsableScale()) return 0.0f;
    const float f = (value - mMinValue) / Span();
    return std::isfinite(f) ? f : 0.0f;
}

// The hue is shifted by the hue offset, so it agrees with the shifted hue bar. Saturation is the
// distance from grey in the Pb-Pr plane, divided by the distance to the corner where both are 0.5,
// which makes that corner 1. Luma is Y as it stands.
float HSLRangeDefinitionControlImpl::ColorFraction(const Kasp::ParamColor<unsigned char>& color) const {
    float y = 0, pb = 0, pr = 0;
    Kasp::ColorRGBToYPbPr(color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f, y, pb, pr);
    switch (mKind) {
        case RangeKind::Hue: return hsl_range::Wrap(Kasp::ColorPbPrToHue(pb, pr) + hsl_range::Wrap(mHueOffset));
        case RangeKind::Saturation: return std::sqrt(pb * pb + pr * pr) / std::sqrt(0.5f);
        case RangeKind::Luma: break;
    }
    return y;
}

// The scale is taken as a circle, so the shorter way round counts: on a span of 100, 5 and 95 are
// 10 apart, not 90.
float HSLRangeDefinitionControlImpl::HueDistance(float a, float b) const {
    const float d = std::fabs(b - a);
    return std::min(d, Span() - d);
}

bool HSLRangeDefinitionControlImpl::Broadcast(const qelcore::messaging::Message& message) {
    // The weak reference is taken before sending, because a listener may destroy this object.
    // Afterwards the local reference is the one thing still fit to be asked.
    const WeakRef<ViewBase> self(this);
    qelcore::messaging::BroadcastMessage(mStation, message);
    return self.Get() != nullptr;
}

// Passing false for repaint lets a caller set several values and repaint once.
void HSLRangeDefinitionControlImpl::SetStartThreshold(float value, bool repaint) {
    mStartThreshold = Clamp(value);
    if (repaint) Invalidate();
}

void HSLRangeDefinitionControlImpl::SetStartSoftness(float value, bool repaint) {
    mStartSoftness = ClampWidth(value);
    if (repaint) Invalidate();
}

void HSLRangeDefinitionControlImpl::SetEndThreshold(float value, bool repaint) {
    mEndThreshold = Clamp(value);
    if (repaint) Invalidate();
}

void HSLRangeDefinitionControlImpl::SetEndSoftness(float value, bool repaint) {
    mEndSoftness = ClampWidth(value);
    if (repaint) Invalidate();
}

void HSLRangeDefinitionControlImpl::SetValue(float startThreshold, float startSoftness, float endThreshold,
                                             float endSoftness) {
    SetValue(mHueOffset, startThreshold, startSoftness, endThreshold, endSoftness);
}

void HSLRangeDefinitionControlImpl::SetValue(float hueOffset, float startThreshold, float startSoftness,
                                             float endThreshold, float endSoftness) {
    const float st = Clamp(startThreshold), ss = ClampWidth(startSoftness);
    const float et = Clamp(endThreshold), es = ClampWidth(endSoftness);
    // The comparison uses the limited values, so an end threshold of 150 on a scale to 100 is no
    // change when it is already 100. The hue offset is stored as given and wrapped where it is
    // used.
    if (hueOffset == mHueOffset && st == mStartThreshold && ss == mStartSoftness && et == mEndThreshold &&
        es == mEndSoftness)
        return;
    mHueOffset = hueOffset;
    mStartThreshold = st;
    mStartSoftness = ss;
    mEndThreshold = et;
    mEndSoftness = es;
    Invalidate();
}

namespace {
// Stores value when it differs; answers whether it did.
bool StoreIfChanged(float& field, float value) {
    // NaN is unequal even to itself, so storing it counts as a change.
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void HSLRangeDefinitionControlImpl::UnrestrictedSetStartThreshold(float value) {
    if (StoreIfChanged(mStartThreshold, value)) Invalidate();
}

void HSLRangeDefinitionControlImpl::UnrestrictedSetStartSoftness(float value) {
    if (StoreIfChanged(mStartSoftness, value)) Invalidate();
}

void HSLRangeDefinitionControlImpl::UnrestrictedSetEndThreshold(float value) {
    if (StoreIfChanged(mEndThreshold, value)) Invalidate();
}

void HSLRangeDefinitionControlImpl::UnrestrictedSetEndSoftness(float value) {
    if (StoreIfChanged(mEndSoftness, value)) Invalidate();
}

void HSLRangeDefinitionControlImpl::UnrestrictedSetHueOffset(float value) {
    if (StoreIfChanged(mHueOffset, value)) Invalidate();
}

void HSLRangeDefinitionControlImpl::UnrestrictedSetValue(float startThreshold, float startSoftness, float endThreshold,
                                                         float endSoftness) {
    UnrestrictedSetValue(mHueOffset, startThreshold, startSoftness, endThreshold, endSoftness);
}

void HSLRangeDefinitionControlImpl::UnrestrictedSetValue(float hueOffset, float startThreshold, float startSoftness,
                                                         float endThreshold, float endSoftness) {
    StoreIfChanged(mHueOffset, hueOffset);
    StoreIfChanged(mStartThreshold, startThreshold);
    StoreIfChanged(mStartSoftness, startSoftness);
    StoreIfChanged(mEndThreshold, endThreshold);
    StoreIfChanged(mEndSoftness, endSoftness);
    Invalidate();
}

// A colour already inside, limits included, changes nothing. Otherwise one threshold moves to it:
// for hue the nearer one round the circle, with a tie going to the start. For 20 to 40, a colour
// at 15 is 5 from the start and 25 from the end, so the start moves.
void HSLRangeDefinitionControlImpl::AddColorToRange(const Kasp::ParamColor<unsigned char>& color) {
    const float v = mMinValue + Span() * ColorFraction(color);
    if (mStartThreshold <= v && v <= mEndThreshold) return;
    const bool moveStart = mKind == RangeKind::Hue ? HueDistance(v, mStartThreshold) <= HueDistance(v, mEndThreshold)
                                                   : v < mStartThreshold;
    if (moveStart) {
        mStartThreshold = Clamp(v);
        Invalidate();
        Broadcast(HSLRangeDefinitionControlStartThresholdChangedQuickMessage(v, mControlID));
    } else {
        mEndThreshold = Clamp(v);
        Invalidate();
        Broadcast(HSLRangeDefinitionControlEndThresholdChangedQuickMessage(v, mControlID));
    }
}

// Shrinks the range from the side nearer to the colour. For 20 to 40 the middle is 30, so a luma
// of 25 moves the start there, while exactly 30 moves the end. A colour outside changes nothing.
void HSLRangeDefinitionControlImpl::RemoveColorFromRange(const Kasp::ParamColor<unsigned char>& color) {
    const float v = mMinValue + Span() * ColorFraction(color);
    if (v < mStartThreshold || v > mEndThreshold) return;
    bool moveStart = false;
    if (mKind == RangeKind::Hue) {
        moveStart = HueDistance(v, mEndThreshold) > HueDistance(v, mStartThreshold);
    } else {
        const float middle = mStartThreshold + std::fabs(mEndThreshold - mStartThreshold) / 2.0f;
        moveStart = v < middle;
    }
    if (moveStart) {
        mStartThreshold = Clamp(v);
        Invalidate();
        Broadcast(HSLRangeDefinitionControlStartThresholdChangedQuickMessage(v, mControlID));
    } else {
        mEndThreshold = Clamp(v);
        Invalidate();
        Broadcast(HSLRangeDefinitionControlEndThresholdChangedQuickMessage(v, mControlID));
    }
}

void HSLRangeDefinitionControlImpl::CenterColorRange(const Kasp::ParamColor<unsigned char>& color) {
    const float f = ColorFraction(color);
    float low = 0, high = 0;
    // Hue wraps at the ends of the scale, whereas the other kinds are cut there: a luma of 0.5
    // gives 0.4925 to 0.5075, but a luma of 1 gives just 0.9925 to 1.
    if (mKind == RangeKind::Hue) {
        low = hsl_range::Wrap(f - kCenterHalfWidth);
        high = hsl_range::Wrap(f + kCenterHalfWidth);
    } else {
        low = std::clamp(f - kCenterHalfWidth, 0.0f, 1.0f);
        high = std::clamp(f + kCenterHalfWidth, 0.0f, 1.0f);
    }
    const float span = Span();
    const float softness = span * kCenterSoftness;
    const float start = mMinValue + span * low, end = mMinValue + span * high;
    mStartSoftness = ClampWidth(softness);
    Invalidate();
    mStartThreshold = Clamp(start);
    Invalidate();
    mEndThreshold = Clamp(end);
    Invalidate();
    mEndSoftness = ClampWidth(softness);
    Invalidate();
    // One message carries all four values, and it comes last because the control may not outlive
    // it.
    Broadcast(HSLRangeDefinitionControlAllChangedQuickMessage(softness, start, end, softness, mControlID));
}

}  // namespace Tuvex
