/*
 * Keeps a timecode with its display formats, limits, colours and optional symbol, and paints them
 * into a drawing context. Formats come from the creation info, later from a notifier or from
 * ResetFrameRate, and the ones for the current display type are applied to the timecode. Times and
 * limits are stored with the offset time already added, so whatever reads them must allow for it.
 * Some setters redraw by themselves, some on request and others not at all, which leaves the
 * repaint to the caller.
 */
#include "Widgetry/TimecodeControlImpl.h"

#include <cmath>
#include <cstdio>

#include "TimecodeMath.h"
#include "Tuvex/Scale.h"

namespace Tuvex {

namespace {
const GDIObjectID kFontTimecodeSmall("fonts.kasp.TimecodeSmall");
const GDIObjectID kFontTimecodeLarge("fonts.kasp.TimecodeLarge");
const GDIObjectID kDisabledTextColor("colors.kasp.timecode.disabledtextcolor");

}  // namespace

// The other constructors delegate to this one and then replace colours. Only the address of the
// accessor is kept, so it must outlive the control. The object registers itself with the notifier,
// and the destructor takes it off again so that no refresh reaches a dead control.
TimecodeControlImpl::TimecodeControlImpl(const TimecodeControlInfo& info, const ColorAccessor& accessor)
    : mTextColorID(kColor_ReversibleBlack),
      mBackgroundColorID(kColor_TimecodeBackground),
      mGradientTopColorID(kColor_TimeCodeGradientTop),
      mGradientBottomColorID(kColor_TimeCodeGradientBottom),
      mFormats(info),
      mNotifier(info.notifier),
      mColorAccessor(&accessor) {
    ApplyFormatOfDisplayType();
    if (mNotifier) mNotifier->SetListener(this);
}

TimecodeControlImpl::TimecodeControlImpl(const TimecodeControlInfo& info, const GDIObjectID& darkText,
                                         const GDIObjectID& lightText, const GDIObjectID& background,
                                         const ColorAccessor& accessor)
    : TimecodeControlImpl(info, accessor) {
    // GetTextColor turns to the dark and light pair only when this ID is not valid, so the default
    // set by the delegated constructor must not stay.
    mTextColorID = GDIObjectID();
    mDarkTextColorID = darkText;
    mLightTextColorID = lightText;
    mBackgroundColorID = background;
}

TimecodeControlImpl::TimecodeControlImpl(const TimecodeControlInfo& info, const GDIObjectID& text,
                                         const GDIObjectID& background, const ColorAccessor& accessor)
    : TimecodeControlImpl(info, accessor) {
    mTextColorID = text;
    mBackgroundColorID = background;
}

TimecodeControlImpl::TimecodeControlImpl(const TimecodeControlInfo& info, const GDIObjectID& text,
                                         const ColorAccessor& accessor)
    : TimecodeControlImpl(info, accessor) {
    mTextColorID = text;
}

TimecodeControlImpl::~TimecodeControlImpl() {
    if (mNotifier) mNotifier->RemoveListener(this);
}

// Type 1 selects the audio format, and every other value the video one. Needed after each change
// to the formats or the type, since the timecode holds its own setting.
void TimecodeControlImpl::ApplyFormatOfDisplayType() {
    if (mDisplayType == 1)
        mTimecode.SetFormat(mFormats.audioFormat, mFormats.audioFrameRate);
    else
        mTimecode.SetFormat(mFormats.videoFormat, mFormats.videoFrameRate);
}

// Both formats are replaced, though only the one in use is applied. Once ResetFrameRate has set a
// format by hand, refreshes are ignored, so they cannot undo it.
void TimecodeControlImpl::OnRefreshTimecodeInfo(const TimecodeInfo& info) {
    if (!mFollowNotifier) return;
    mFormats = info;
    ApplyFormatOfDisplayType();
    DoRedrawWindow();
}

void TimecodeControlImpl::SetTimecodeStyle(const Kasp::Timecode::Style& style) { mTimecode.SetStyle(style); }

// Does not redraw; the new format shows at the next paint.
void TimecodeControlImpl::SetDisplayType(DisplayType type) {
    if (type == mDisplayType) return;
    mDisplayType = type;
    ApplyFormatOfDisplayType();
}

// Reads the style back and changes one field, so the rest of what SetTimecodeStyle set is kept.
// The field is a number, hence the comparison with zero before it is matched against the flag.
void TimecodeControlImpl::SetStyleFlag(bool flag) {
    mStyleFlag = flag;
    Kasp::Timecode::Style style = mTimecode.GetStyle();
    if ((style.compactFirstField != 0) != flag) {
        style.compactFirstField = flag ? 1 : 0;
        mTimecode.SetStyle(style);
    }
}

void TimecodeControlImpl::SetCaption(const std::u16string& caption) {
    mCaption = caption;
    mCaptionShown = true;
}

void TimecodeControlImpl::SetLeftMargin(std::int32_t margin) { mLeftMargin = margin; }

// A symbol on the left pushes the text past its width and a scaled gap of 3: a symbol 20 wide at
// scale 1 gives 23, plus the horizontal offset. With a symbol on the right the horizontal offset
// is added to the text offset already there.
void TimecodeControlImpl::SetSymbol(const Bitmap& symbol, bool onLeft) {
    mHasSymbol = true;
    mSymbol = symbol;
    const Extent size = symbol.GetSize();
    mSymbolWidth = size.width;
    mSymbolHeight = size.height;
    mSymbolOnLeft = onLeft;
    mTextOffset =
        (onLeft ? timecode::Trunc(mSymbolWidth + 3.0 * GetViewScaleFactor()) : mTextOffset) + mHorizontalSymbolOffset;
}

void TimecodeControlImpl::SetHorizontalSymbolOffset(std::int32_t offset) {
    mHorizontalSymbolOffset = offset;
    mTextOffset =
        mSymbolOnLeft ? timecode::Trunc(mSymbolWidth + 3.0 * GetViewScaleFactor()) + offset : mTextOffset + offset;
}

// The offset is added before storing, so a time of 5 seconds under an offset of one hour is held
// and shown as one hour and 5 seconds. The limits are not checked here.
void TimecodeControlImpl::SetTime(const qelmediatypes::TickTime& time, bool redraw) {
    mTimecode.SetTime(time + mOffsetTime);
    if (redraw) DoRedrawWindow();
}

// A reversed pair removes the limits instead of storing a range that nothing could meet.
void TimecodeControlImpl::SetMinMaxTimes(const qelmediatypes::TickTime& minTime,
                                         const qelmediatypes::TickTime& maxTime) {
    if (maxTime < minTime) {
        ClearMinMaxTimes();
        return;
    }
    mMinTime = minTime + mOffsetTime;
    mMaxTime = maxTime + mOffsetTime;
    mMinMaxSet = true;
}

// Setting one end alone already switches the limits on, so IsTimeInRange then tests the other end
// as it stands.
void TimecodeControlImpl::SetMinTime(const qelmediatypes::TickTime& time) {
    mMinMaxSet = true;
    mMinTime = time + mOffsetTime;
}

void TimecodeControlImpl::SetMaxTime(const qelmediatypes::TickTime& time) {
    mMinMaxSet = true;
    mMaxTime = time + mOffsetTime;
}

// The old offset has to come off before the new one is stored, or the two would add up. A time of
// 10 held as 110 under an offset of 100 becomes 210 under 200.
void TimecodeControlImpl::SetOffsetTime(const qelmediatypes::TickTime& offset) {
    const qelmediatypes::TickTime controlTime = mTimecode.GetTime() - mOffsetTime;
    mOffsetTime = offset;
    SetTime(controlTime, true);
}

// Sets one format by hand and stops following the notifier for good measure of both types. The new
// format is stored in either case but applied only if its type is the one shown. A type other than
// 0 or 1 changes no format, yet still ends the following and redraws.
void TimecodeControlImpl::ResetFrameRate(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate,
                                         DisplayType type) {
    mFollowNotifier = false;
    if (type == 0) {
        mFormats.videoFormat = format;
        mFormats.videoFrameRate = rate;
        if (mDisplayType == 0) ApplyFormatOfDisplayType();
    } else if (type == 1) {
        mFormats.audioFormat = format;
        mFormats.audioFrameRate = rate;
        if (mDisplayType == 1) ApplyFormatOfDisplayType();
    }
    DoRedrawWindow();
}

void TimecodeControlImpl::DoCreate(void*, const Point&, const Extent&) { ApplyFormatOfDisplayType(); }

void TimecodeControlImpl::Activate(bool active, bool redraw) {
    mActive = active;
    if (redraw) DoRedrawWindow();
}

void TimecodeControlImpl::EnableControl(bool enable) {
    mEnabled = enable;
    DoRedrawWindow();
}

void TimecodeControlImpl::SetBackgroundColorID(const GDIObjectID& id, bool redraw) {
    mBackgroundColorID = id;
    if (redraw) DoRedrawWindow();
}

void TimecodeControlImpl::SetTextColorID(const GDIObjectID& id, bool redraw) {
    mTextColorID = id;
    if (redraw) DoRedrawWindow();
}

// Also switches the background to the gradient, after which PaintBackground no longer uses the
// plain background colour.
void TimecodeControlImpl::SetVertialGradientColorIDs(const GDIObjectID& top, const GDIObjectID& bottom, bool redraw) {
    mUseGradient = true;
    mGradientTopColorID = top;
    mGradientBottomColorID = bottom;
    if (redraw) DoRedrawWindow();
}

Font TimecodeControlImpl::GetTextFont() const {
    return Font::GetFont(mTextSize == 0 ? kFontTimecodeSmall : kFontTimecodeLarge);
}

// A single valid text colour wins; otherwise the light or dark one is taken, depending on whether
// the interface is reversing its colours at the moment of the call.
Color TimecodeControlImpl::GetTextColor() const {
    if (mTextColorID.IsValid()) return mColorAccessor->GetColor(mTextColorID);
    return mColorAccessor->GetColor(ColorManager::IsReversingColors() ? mLightTextColorID : mDarkTextColorID);
}

Color TimecodeControlImpl::GetBackgroundColor() const { return mColorAccessor->GetColor(mBackgroundColorID); }

void TimecodeControlImpl::ClearMinMaxTimes() {
    mMinMaxSet = false;
    mMinTime = qelmediatypes::kTime_Invalid;
    mMaxTime = qelmediatypes::kTime_Invalid;
}

// Expects a time with the offset included, like the stored limits. Without limits only the lower
// side is tested: under an offset of 100, a time of 100 passes and 99 does not. With limits, both
// ends belong to the range.
bool TimecodeControlImpl::IsTimeInRange(const qelmediatypes::TickTime& time) const {
    if (!mMinMaxSet) return time >= mOffsetTime;
    return mMinTime <= time && time <= mMaxTime && mMaxTime >= mMinTime;
}

// Pads to two digits: 0 gives 00, 7 gives 07 and 12 stays as it is. The largest 64-bit value has
// 20 digits and fits the buffer, and digits can be widened one by one to UTF-16.
std::u16string TimecodeControlImpl::GetValueAsStringWithLeadingZero(std::uint64_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%llu", value < 10 ? "0" : "", static_cast<unsigned long long>(value));
    return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

void TimecodeControlImpl::PaintBackground(DC& dc, const Rect& rect) const {
    if (mUseGradient)
        dc.PaintVerticalGradient(rect, mColorAccessor->GetColor(mGradientTopColorID),
                                 mColorAccessor->GetColor(mGradientBottomColorID));
    else
        dc.FillRect(rect, GetBackgroundColor(), 255);
}

// The order matters: the background covers the whole rectangle, so caption, time and symbol must
// follow it. The text is measured anew on each paint, as its width changes with the time and the
// format.
void TimecodeControlImpl::DoPaint(DC& dc, const Rect& r, bool direct) {
    PaintBackground(dc, r);
    // Only the painted text greys out: GetTextColor also colours the inline
    // editor, whose typing stays in the control's own colour.
    const Color textColor = mEnabled ? GetTextColor() : ColorManager::GetColor(kDisabledTextColor);
    const Font font = GetTextFont();
    if (mCaptionShown)
        dc.DrawString(font, r, mCaption, textColor, Align::kLeft, VerticalAlignment::kTop, Truncate::kNone, true,
                      Color(10, 10, 10), 1.0f, 1.0f, 90);

    const std::u16string text = mTimecode.GetString();
    const double W = font.StringWidth(text), H = font.FontHeight();
    // Over a gradient the text is centred: 100 wide in a rectangle of 200 it starts at 50, before
    // the symbol's offset and the margin. Over a plain background it starts at the left.
    int x = mUseGradient ? timecode::Trunc((r.width - W) * 0.5 + (mHasSymbol ? mTextOffset : 0) + mLeftMargin)
                         : mTextOffset + r.x + mLeftMargin;
    if (!mSymbolOnLeft) x = r.x - 4 + r.width - mHorizontalSymbolOffset - mSymbolWidth;
    const double viewScale = GetViewScaleFactor();
    // Half of the spare height goes above the text: a font height of 14 in 20 gives 3. The value
    // turns negative when the font is taller than the rectangle.
    const double m = (r.height - H) * 0.5;
    // The full font height: the drawing context clips text to its rectangle.
    mLastTextRect = Rect(timecode::Trunc(2.0 * viewScale + x), timecode::Trunc(viewScale + m), timecode::Trunc(W),
                         timecode::Trunc(H));
    dc.DrawString(font, mLastTextRect, text, textColor, Align::kCenter, VerticalAlignment::kTop, Truncate::kNone, false,
                  Color(10, 10, 10), 1.0f, 1.0f, 90);

    // Both sizes must be positive, which avoids creating an empty off-screen context and keeps the
    // unsigned halving of the height below correct.
    if (mHasSymbol && mSymbolWidth > 0 && mSymbolHeight > 0) {
        const Rect s(0, 0, mSymbolWidth, mSymbolHeight);
        // Centres the symbol vertically, then shifts it by its own offset: a height of 16 in 30
        // gives 7.
        const int dy =
            mVerticalSymbolOffset - static_cast<int>(static_cast<unsigned>(mSymbolHeight) / 2u) + r.height / 2;
        const int dx = mSymbolOnLeft ? 0 : r.width - mHorizontalSymbolOffset - mSymbolWidth + r.x;
        if (direct) {
            PaintBackground(dc, s);
            dc.DrawImage(mSymbol, Point(r.x, r.y), 1.0f);
        } else {
            // Background and symbol are put together off screen and copied over in one go. The
            // background has to be painted here too, because the copy replaces what DoPaint
            // already drew there; a gradient runs its full course within the symbol's height.
            DC offscreen(mSymbolWidth, mSymbolHeight, std::trunc(GetScaleFactor()));
            PaintBackground(offscreen, s);
            // The symbol sits at the off-screen context's origin.
            offscreen.DrawImage(mSymbol, Point(0, 0), 1.0f);
            dc.BitBlt(r.x + dx + mLeftMargin, r.y + dy, mSymbolWidth, mSymbolHeight, offscreen, 0, 0, 1.0f);
        }
    }
}

}  // namespace Tuvex
