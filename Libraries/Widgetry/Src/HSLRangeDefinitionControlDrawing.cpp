// The colour-range control's layout, painting, hit-testing and dragging.
#include <algorithm>
#include <cmath>

#include "HSLRangeDefinitionControlImpl.h"
#include "HSLRangeMath.h"
#include "Tuvex/Color.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/ResourceCollection.h"
#include "Widgetry/HSLRangeDefinitionControl.h"

namespace Tuvex {

namespace {

// FinishCreateSelf loads the bitmaps in this sequence, so the position of a name is its index in
// the image list. The names come in pairs, the plain picture and then the hovered one; reordering
// them means changing the indices below too.
constexpr const char* kThumbImageNames[] = {
    "P_HSLRangeThumbLeft_N.png",   "P_HSLRangeThumbLeft_R.png",  "P_HSLRangeThumbCenter_N.png",
    "P_HSLRangeThumbCenter_R.png", "P_HSLRangeThumbRight_N.png", "P_HSLRangeThumbRight_R.png",
};
// Each index names the plain picture of a pair, and kHoverStep leads to its hovered twin: a
// hovered end softness thumb is 4 + 1 = 5, the last name. Both threshold thumbs share the centre
// pair.
constexpr std::size_t kThumbLeft = 0, kThumbCenter = 2, kThumbRight = 4, kHoverStep = 1;

constexpr Color kHueThumbRowColor{224, 244, 244};
constexpr Color kRampColor{176, 176, 176};
constexpr Color kRangeBodyColor{128, 128, 128};
constexpr Kasp::ParamColor<unsigned char> kCheckerFirst{158, 158, 158};
constexpr Kasp::ParamColor<unsigned char> kCheckerSecond{98, 98, 98};

bool IsBarPart(RangePart part) { return part == RangePart::HueBar || part == RangePart::RangeBar; }

// A band of the thumb row from left to right, cut to the row.
Rect Band(int left, int right, const Rect& row) { return Rect(left, row.y, right - left, row.height).Intersect(row); }

// The buffer at width x height: kept when it has that size, else made anew.
// Null when it cannot be made at that size.
void EnsureBuffer(std::unique_ptr<OSBlittable32BitPixels>& buffer, int width, int height, bool force) {
    if (buffer && !force && buffer->Width() == width && buffer->Height() == height) return;
    // The old buffer goes before the new one is made, so any failure below leaves null, and
    // painting then skips what it would have copied from it.
    buffer.reset();
    if (width <= 0 || height <= 0) return;
    int status = 0;
    auto made = std::make_unique<OSBlittable32BitPixels>(width, height, &status);
    // Success is judged by the resulting size: a bitmap that did not come out as asked is dropped.
    if (made->Width() == width && made->Height() == height) buffer = std::move(made);
}

}  // namespace

// The list is emptied first, so that a second call cannot append behind old images and leave the
// indices pointing at those. The size of the first image stands for all six, because layout,
// hit-testing and dragging work with one thumb size.
void HSLRangeDefinitionControlImpl::FinishCreateSelf(const Rect& bounds) {
    mThumbImages.Clear();
    for (const char* name : kThumbImageNames) mThumbImages.Add(Bitmap::GetBitmap(GetResourceCollection(), name));
    const Extent size = mThumbImages.Get(0).GetSize();
    mThumbWidth = size.width;
    mThumbHeight = size.height;
}

// One thumb width stays free at either side for the softness thumbs, which stand outside the row
// when a threshold is at its end of the scale. Painting, hit-testing and range drags run this
// first, so that they work with the current client size.
void HSLRangeDefinitionControlImpl::UpdateLayout() {
    const Rect c = ClientRect(false);
    const int thumbW = mThumbWidth, thumbH = mThumbHeight;
    const int innerX = c.x + thumbW, innerW = c.width - 2 * thumbW;
    if (mKind == RangeKind::Hue) {
        // The row goes in the middle. With a client 61 high from y 0 and thumbs 11 high, it starts
        // at 30 - 5 = 25 and is 10 high; the hue bar takes 0 to 25 and the range bar 35 to 60.
        mThumbRow = Rect(innerX, c.y + (c.height - 1) / 2 - thumbH / 2, innerW, thumbH - 1);
        mHueBar = Rect(innerX, c.y, innerW, mThumbRow.y - c.y);
        const int rangeTop = mThumbRow.y + thumbH - 1;
        mRangeBar = Rect(innerX, rangeTop, innerW, c.y + c.height - 1 - rangeTop);
    } else {
        mThumbRow = Rect(innerX, c.y, innerW, thumbH - 1);
        mHueBar = Rect();
        mRangeBar = Rect(innerX, c.y + thumbH - 1, innerW, c.height - thumbH);
    }
}

// The usable length is the row less two thumb widths, since both threshold thumbs have to fit
// inside it. A client 140 wide with thumbs 10 wide has a row of 120 and a span of 100, so a
// quarter of the scale is at 25.
float HSLRangeDefinitionControlImpl::ThresholdPosition(float value) const {
    const int span = ThumbSpan();
    if (span <= 0) return 0.0f;
    return Fraction(value) * float(span);
}

// Unlike a threshold, a softness has no minimum subtracted: on a scale from 20 to 120 over 100
// pixels, a softness of 10 is 10 pixels wide.
float HSLRangeDefinitionControlImpl::WidthPosition(float value) const {
    const int span = ThumbSpan();
    if (span <= 0 || !HasUsableScale()) return 0.0f;
    const float p = value / Span() * float(span);
    return std::isfinite(p) ? p : 0.0f;
}

// A start threshold is marked by the right edge of its thumb and an end threshold by the left
// edge, so equal thresholds put the two thumbs side by side. With the row at x 10, a span of 100
// pixels, thumbs 10 wide and a scale of 0 to 100, start 25 with softness 5 and end 75 with
// softness 10 give left edges of 20, 35, 95 and 115.
HSLRangeDefinitionControlImpl::ThumbPositions HSLRangeDefinitionControlImpl::GetThumbPositions() const {
    const float tx = float(mThumbRow.x), c = float(mThumbWidth);
    const float pst = ThresholdPosition(mStartThreshold), pet = ThresholdPosition(mEndThreshold);
    const int pss = hsl_range::Trunc(WidthPosition(mStartSoftness)),
              pes = hsl_range::Trunc(WidthPosition(mEndSoftness));
    ThumbPositions p;
    p.startSoftnessLeft = hsl_range::Trunc(pst + tx) - pss - mThumbWidth;
    p.startThresholdLeft = hsl_range::Trunc(pst + tx + c) - mThumbWidth;
    p.endThresholdLeft = hsl_range::Trunc(pet + tx + c);
    p.endSoftnessLeft = hsl_range::Trunc(pet + tx + 2 * c) + pes;
    // The bands fill the gaps between the thumbs, in the same example 30 to 35, 45 to 95 and 105
    // to 115. DragRangeTo inverts this arithmetic, so the two must change together.
    p.startRamp = Band(hsl_range::Trunc(tx + pst) - pss, p.startThresholdLeft, mThumbRow);
    p.rangeBody = Band(hsl_range::Trunc(tx + c + pst), hsl_range::Trunc(tx + c + pet), mThumbRow);
    p.endRamp = Band(mThumbWidth + hsl_range::Trunc(tx + c + pet), p.endSoftnessLeft, mThumbRow);
    return p;
}

// The first match wins, so the order is a rule: thumbs, then bands, then bars. Thumbs are one line
// higher than the row and reach into the range bar, and there the thumb gets the press. Row space
// outside the thumbs and bands gives None.
RangePart HSLRangeDefinitionControlImpl::HitTest(const Point& point) const {
    const ThumbPositions p = GetThumbPositions();
    if (mThumbWidth >= 1 && mThumbHeight >= 1) {
        const std::pair<int, RangePart> thumbs[] = {{p.startSoftnessLeft, RangePart::StartSoftness},
                                                    {p.startThresholdLeft, RangePart::StartThreshold},
                                                    {p.endThresholdLeft, RangePart::EndThreshold},
                                                    {p.endSoftnessLeft, RangePart::EndSoftness}};
        for (const auto& [left, part] : thumbs)
            if (Rect(left, mThumbRow.y, mThumbWidth, mThumbHeight).Contains(point)) return part;
    }
    const std::pair<Rect, RangePart> bands[] = {
        {p.startRamp, RangePart::StartRamp}, {p.rangeBody, RangePart::RangeBody}, {p.endRamp, RangePart::EndRamp}};
    for (const auto& [band, part] : bands)
        if (!band.IsEmpty() && band.Contains(point)) return part;
    if (mHueBar.Contains(point)) return mHueBarDragsOffset ? RangePart::HueBar : RangePart::None;
    if (mRangeBar.Contains(point)) return mRangeBarDragsOffset ? RangePart::RangeBar : RangePart::None;
    return RangePart::None;
}

// The pixels are rewritten on each call, even in a kept buffer. The hue gradient leaves out the
// hue offset, which DrawHueBar adds by shifting the copy; the other kinds show their gradient in
// the thumb row.
void HSLRangeDefinitionControlImpl::UpdateGradientBuffer() {
    const Rect& area = mKind == RangeKind::Hue ? mHueBar : mThumbRow;
    EnsureBuffer(mGradientBuffer, area.width, area.height, false);
    if (!mGradientBuffer) return;
    int w = 0, h = 0, rowBytes = 0;
    void* pixels = mGradientBuffer->getPixels(&w, &h, &rowBytes);
    if (mKind == RangeKind::Hue)
        WriteHueGradient(pixels, w, h, rowBytes, 0.0f, 1.0f, 0.5f, true);
    else
        WriteLumaGradient(pixels, w, h, rowBytes);
}

void HSLRangeDefinitionControlImpl::UpdateRangeBuffer() {
    // A hue drag sets the stale flag, which has the buffer made anew even at an unchanged size.
    EnsureBuffer(mRangeBuffer, mRangeBar.width, mRangeBar.height, mRangeBufferStale);
    mRangeBufferStale = false;
    if (!mRangeBuffer) return;
    int w = 0, h = 0, rowBytes = 0;
    void* pixels = mRangeBuffer->getPixels(&w, &h, &rowBytes);
    const float start = Fraction(mStartThreshold), end = Fraction(mEndThreshold);
    // A width is divided by the span alone: 10 on a scale from 20 to 120 is 0.1. Without a usable
    // scale the division is avoided and the ramps vanish.
    const float startSoftness = HasUsableScale() ? mStartSoftness / Span() : 0.0f;
    const float endSoftness = HasUsableScale() ? mEndSoftness / Span() : 0.0f;
    if (mKind == RangeKind::Hue)
        WriteHueRangeGradient(pixels, w, h, rowBytes, start, startSoftness, end, endSoftness,
                              360.0f - 360.0f * hsl_range::Wrap(mHueOffset), 1.0f, 0.5f, true);
    else
        WriteLumaRangeGradient(pixels, w, h, rowBytes, start, startSoftness, end, endSoftness);

    // The board depends on nothing but the size, so it is kept between paints until that changes.
    if (!mCheckerboard || mCheckerboard->Width() != w || mCheckerboard->Height() != h) {
        mCheckerboard.reset();
        int status = 0;
        mCheckerboard = std::make_unique<Checkerboard>(w, h, &status, kCheckerFirst, kCheckerSecond, h, h);
    }
    mCheckerboard->Composite(pixels, w, h, rowBytes);
}

void HSLRangeDefinitionControlImpl::DrawHueBar(DC& dc) {
    if (mGradientBuffer) {
        // The same gradient, rotated right by the hue offset: its last a
        // columns first, then the rest.
        const int w = mGradientBuffer->Width(), h = mGradientBuffer->Height();
        // With 200 columns and an offset of 0.25, a is 50: columns 150 to 199 go to the left end
        // of the bar, and columns 0 to 149 follow from 50 on.
        int a = std::clamp(hsl_range::Trunc(double(w) * hsl_range::Wrap(mHueOffset)), 0, w);
        // A shift by the full width is no shift, and one whole copy does the job.
        if (a == w) a = 0;
        if (a > 0) mGradientBuffer->blitToDevice(dc, mHueBar.x, mHueBar.y, w - a, 0, a, h);
        mGradientBuffer->blitToDevice(dc, mHueBar.x + a, mHueBar.y, 0, 0, w - a, h);
    }
}

void HSLRangeDefinitionControlImpl::PaintSelf(DC& dc) {
    const Rect client = ClientRect(false);
    // No fill before a client names a colour: an unnamed id has no theme
    // colour, and a made-up grey (with an unknown-colour report) would hide
    // the parent's ground behind the bars.
    if (mBackgroundColorID.IsValid()) dc.FillRect(client, ColorManager::GetColor(mBackgroundColorID));
    // The order matters: the buffers take their sizes from the rectangles the layout has just set.
    UpdateLayout();
    UpdateGradientBuffer();
    UpdateRangeBuffer();
    const Color frame = ColorManager::GetColor(kColor_Black);
    auto frameRect = [&](const Rect& r) {
        if (!r.IsEmpty()) dc.FrameRect(r, frame, 1.0f);
    };

    if (mKind == RangeKind::Hue) {
        DrawHueBar(dc);
        frameRect(mHueBar);
    }
    const ThumbPositions p = GetThumbPositions();
    // Only the hue kind paints the row and its bands in flat colours. The other kinds show the
    // gradient there, yet HitTest still finds the bands, so they can be dragged all the same.
    if (mKind == RangeKind::Hue) {
        if (!mThumbRow.IsEmpty()) dc.FillRect(mThumbRow, kHueThumbRowColor);
        if (!p.startRamp.IsEmpty()) dc.FillRect(p.startRamp, kRampColor);
        if (!p.rangeBody.IsEmpty()) dc.FillRect(p.rangeBody, kRangeBodyColor);
        if (!p.endRamp.IsEmpty()) dc.FillRect(p.endRamp, kRampColor);
    } else if (mGradientBuffer) {
        mGradientBuffer->blitToDevice(dc, mThumbRow.x, mThumbRow.y, 0, 0, mGradientBuffer->Width(),
                                      mGradientBuffer->Height());
    }
    frameRect(mThumbRow);

    auto image = [&](std::size_t normal, RangePart part) { return normal + (mHoverPart == part ? kHoverStep : 0); };
    mThumbImages.Draw(dc, image(kThumbCenter, RangePart::StartThreshold), p.startThresholdLeft, mThumbRow.y);
    mThumbImages.Draw(dc, image(kThumbLeft, RangePart::StartSoftness), p.startSoftnessLeft, mThumbRow.y);
    mThumbImages.Draw(dc, image(kThumbCenter, RangePart::EndThreshold), p.endThresholdLeft, mThumbRow.y);
    mThumbImages.Draw(dc, image(kThumbRight, RangePart::EndSoftness), p.endSoftnessLeft, mThumbRow.y);

    // Painted after the thumbs, so the bar covers the one line where they reach into it.
    if (mRangeBuffer) mRangeBuffer->blitToDevice(dc, mRangeBar.x, mRangeBar.y, 0, 0, mRangeBar.width, mRangeBar.height);
    frameRect(mRangeBar);
}

// The choice rests on the hover part, which MouseMoveSelf leaves alone while the mouse is
// captured. A bar drag therefore keeps its fist even when the pointer strays off the bar.
void HSLRangeDefinitionControlImpl::SetDragCursor() const {
    if (IsBarPart(mHoverPart))
        Cursor::Set(IsBarPart(mDragPart) ? Cursor::kFist : Cursor::kHand);
    else
        // The arrow off the bars: the control answers the cursor question
        // itself, so leaving it alone would keep the hand of the bar the
        // pointer just left.
        Cursor::Set(Cursor::kOSArrow);
}

// The mouse is captured even when nothing was hit, and the hover part then stays fixed until
// release.
bool HSLRangeDefinitionControlImpl::LeftButtonDownSelf(const Point& point, KeyModifiers mods) {
    CaptureMouse();
    UpdateLayout();
    mHoverPart = mDragPart = HitTest(point);
    const ThumbPositions p = GetThumbPositions();
    const int x = point.x, c = mThumbWidth;
    switch (mDragPart) {
        // The grab offset is the distance from the mouse to the right edge of the thumb. A thumb
        // at 35, 10 wide and pressed at 38, gives 7; DragRangeTo adds the mouse position again, so
        // the thumb does not jump to the pointer.
        case RangePart::StartSoftness: mGrabOffset = p.startSoftnessLeft + c - x; break;
        case RangePart::StartThreshold:
        case RangePart::StartRamp: mGrabOffset = p.startThresholdLeft + c - x; break;
        case RangePart::EndThreshold: mGrabOffset = p.endThresholdLeft + c - x; break;
        case RangePart::EndSoftness: mGrabOffset = p.endSoftnessLeft + c - x; break;
        // The body is dragged by its end threshold, and the saved value holds the width of the
        // range. For a bar the same field holds the hue offset at the press.
        case RangePart::RangeBody: mSavedValue = std::fabs(mEndThreshold - mStartThreshold); [[fallthrough]];
        case RangePart::EndRamp: mGrabOffset = p.endThresholdLeft + c - x; break;
        case RangePart::HueBar:
        case RangePart::RangeBar:
            Cursor::Set(Cursor::kFist);
            mPressX = x;
            mSavedValue = mHueOffset;
            break;
        case RangePart::None: break;
    }
    return true;
}

// The offset is worked out from the press, not from the last move, so rounding does not add up. On
// a bar 200 wide, an offset of 0.5 and a move of 50 pixels give 0.75; past the end of the scale it
// wraps.
bool HSLRangeDefinitionControlImpl::DragHueTo(int x) {
    if (mHueBar.width <= 0) return true;
    mHueOffset = hsl_range::Wrap(float(x - mPressX) / float(mHueBar.width) + hsl_range::Wrap(mSavedValue));
    // After a false answer the control is gone, and no member may be touched.
    if (!Broadcast(HSLRangeDefinitionControlHueOffsetChangingQuickMessage(mHueOffset, mControlID))) return false;
    mRangeBufferStale = true;
    Invalidate();
    return true;
}

bool HSLRangeDefinitionControlImpl::DragRangeTo(int x) {
    const int span = ThumbSpan();
    if (span <= 0 || !HasUsableScale()) return true;
    // The dragged edge's offset from the start of the scale on the row; k
    // thumbs lie left of it. Every part keeps its offset to the mouse.
    int k = 0;
    switch (mDragPart) {
        case RangePart::StartThreshold:
        case RangePart::StartRamp: k = 1; break;
        case RangePart::EndThreshold:
        case RangePart::EndRamp:
        case RangePart::RangeBody: k = 2; break;
        case RangePart::EndSoftness: k = 3; break;
        default: k = 0; break;
    }
    const Rect client = ClientRect(false);
    // This undoes GetThumbPositions. For the start threshold pressed above, 7 + 38 - 10 - 10 = 25,
    // the value it already had, so a press without a move changes nothing. The sum is done in long
    // long to keep it from overflowing an int.
    const long long q = (long long)mGrabOffset + x - (client.x + mThumbWidth) - (long long)k * mThumbWidth;
    const float o = mMinValue + Span() * float(q) / float(span);
    const float minV = mMinValue, maxV = mMaxValue;

    switch (mDragPart) {
        case RangePart::StartThreshold:
        case RangePart::StartRamp: {
            const float s = o > mEndThreshold ? mEndThreshold : std::max(o, minV);
            mStartThreshold = Clamp(s);
            // The ramp must not reach below the minimum: with softness 10, a threshold dragged to
            // 4 on a scale from 0 cuts it to 4. The cut is stored, so dragging back does not widen
            // the ramp again.
            mStartSoftness = ClampWidth(std::min(mStartSoftness, mStartThreshold - minV));
            // The repaint is requested before the broadcast, since a listener may destroy the
            // control.
            Invalidate();
            return Broadcast(
                HSLRangeDefinitionControlStartSoftnessAndThresholdChangingQuickMessage(mStartSoftness, s, mControlID));
        }
        case RangePart::StartSoftness:
            // A mouse position beyond the threshold gives a negative width, which ClampWidth turns
            // into 0.
            mStartSoftness = ClampWidth(std::min(ClampWidth(mStartThreshold - o), mStartThreshold - minV));
            Invalidate();
            return Broadcast(HSLRangeDefinitionControlStartSoftnessChangingQuickMessage(mStartSoftness, mControlID));
        case RangePart::EndThreshold:
        case RangePart::EndRamp: {
            const float e = o > maxV ? maxV : std::max(o, mStartThreshold);
            mEndThreshold = Clamp(e);
            mEndSoftness = ClampWidth(std::min(mEndSoftness, maxV - mEndThreshold));
            Invalidate();
            return Broadcast(
                HSLRangeDefinitionControlEndSoftnessAndThresholdChangingQuickMessage(mEndSoftness, e, mControlID));
        }
        case RangePart::EndSoftness:
            mEndSoftness = ClampWidth(std::min(ClampWidth(o - mEndThreshold), maxV - mEndThreshold));
            Invalidate();
            return Broadcast(HSLRangeDefinitionControlEndSoftnessChangingQuickMessage(mEndSoftness, mControlID));
        case RangePart::RangeBody: {
            const float width = mEndThreshold - mStartThreshold, savedWidth = mSavedValue;
            // Here o is the wanted end threshold, and the range stops at the ends of the scale
            // with its width kept. For 25 to 75 on 0 to 100, o = 90 gives 40 to 90, o = 110 gives
            // 50 to 100, and o = 30 gives 0 to 50.
            mStartThreshold = Clamp(o - savedWidth > maxV - width ? maxV - width : std::max(o - savedWidth, minV));
            mEndThreshold = Clamp(o > maxV ? maxV : std::max(o, minV + width));
            mStartSoftness = ClampWidth(std::min(mStartSoftness, mStartThreshold - minV));
            mEndSoftness = ClampWidth(std::min(mEndSoftness, maxV - mEndThreshold));
            Invalidate();
            return Broadcast(HSLRangeDefinitionControlAllChangingQuickMessage(mStartSoftness, mStartThreshold,
                                                                              mEndThreshold, mEndSoftness, mControlID));
        }
        default: return true;
    }
}

// The results of the two drags can be dropped because no member is used after them. Hovering is
// followed only without capture, and a repaint is asked for only when the part changes.
bool HSLRangeDefinitionControlImpl::MouseMoveSelf(const Point& point, KeyModifiers mods) {
    if (IsBarPart(mHoverPart)) SetDragCursor();
    const bool captured = IsMouseCaptured();
    if (IsBarPart(mDragPart) && captured) {
        DragHueTo(point.x);
    } else if (mDragPart != RangePart::None && captured) {
        UpdateLayout();
        DragRangeTo(point.x);
    } else if (!captured) {
        UpdateLayout();
        const RangePart hover = HitTest(point);
        if (hover != mHoverPart) {
            mHoverPart = hover;
            Invalidate();
        }
    }
    return true;
}

// The part comes as an argument because mDragPart is already reset by then. The message goes out
// even when the press was not followed by a move.
bool HSLRangeDefinitionControlImpl::BroadcastDragEnd(RangePart part) {
    switch (part) {
        case RangePart::StartThreshold:
        case RangePart::StartRamp:
            return Broadcast(HSLRangeDefinitionControlStartSoftnessAndThresholdChangedQuickMessage(
                mStartSoftness, mStartThreshold, mControlID));
        case RangePart::StartSoftness:
            return Broadcast(HSLRangeDefinitionControlStartSoftnessChangedQuickMessage(mStartSoftness, mControlID));
        case RangePart::EndThreshold:
        case RangePart::EndRamp:
            return Broadcast(HSLRangeDefinitionControlEndSoftnessAndThresholdChangedQuickMessage(
                mEndSoftness, mEndThreshold, mControlID));
        case RangePart::EndSoftness:
            return Broadcast(HSLRangeDefinitionControlEndSoftnessChangedQuickMessage(mEndSoftness, mControlID));
        case RangePart::RangeBody:
            return Broadcast(HSLRangeDefinitionControlAllChangedQuickMessage(mStartSoftness, mStartThreshold,
                                                                             mEndThreshold, mEndSoftness, mControlID));
        case RangePart::HueBar:
        case RangePart::RangeBar:
            return Broadcast(HSLRangeDefinitionControlHueOffsetChangedQuickMessage(mHueOffset, mControlID));
        case RangePart::None: break;
    }
    return true;
}

bool HSLRangeDefinitionControlImpl::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    // A release without capture does not belong to a press handled here.
    if (!IsMouseCaptured()) return false;
    ReleaseMouse();
    UpdateLayout();
    mHoverPart = HitTest(point);
    const RangePart dragged = mDragPart;
    // Idle again before listeners hear of the end.
    mDragPart = RangePart::None;
    mGrabOffset = mPressX = 0;
    mSavedValue = 0.0f;
    // False means that a listener destroyed the control, so the repaint and the cursor, which need
    // it alive, are skipped.
    if (!BroadcastDragEnd(dragged)) return true;
    Invalidate();
    SetCursorSelf(point, mods);
    return true;
}

// During a drag the hover part stays, so that the dragged thumb keeps its hovered picture outside
// the control.
void HSLRangeDefinitionControlImpl::MouseLeaveSelf() {
    if (mDragPart == RangePart::None && mHoverPart != RangePart::None) {
        mHoverPart = RangePart::None;
        Invalidate();
    }
}

bool HSLRangeDefinitionControlImpl::SetCursorSelf(const Point& point, KeyModifiers mods) {
    SetDragCursor();
    return true;
}

}  // namespace Tuvex
