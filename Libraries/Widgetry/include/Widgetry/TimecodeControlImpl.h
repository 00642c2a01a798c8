/*
 * Keeps what a timecode display shows and how it looks, and leaves the window to a derived class
 * through the pure DoRedrawWindow. The time itself lives in the Kasp::Timecode formatter; the
 * formats and rates for video and audio sit beside it in a TimecodeInfo, with the display type to
 * tell which pair applies. New formats can arrive through OnRefreshTimecodeInfo until
 * ResetFrameRate ends that. Some setters take a redraw flag, while the inline ones only store
 * their value.
 */
#pragma once
// The timecode display's state and drawing, without a window of its own: a
// time shown in the current display format over a plain or graded
// background, with an optional symbol and caption, a range and an offset.
#include <cstdint>
#include <string>

#include "Kasp/Timecode.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/ColorAccessor.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Widgetry/TimecodeControlInfo.h"

namespace Tuvex {

class TimecodeControlImpl : public TimecodeControlListener {
public:
    using TextSize = std::int32_t;     // 0 small, anything else large
    using DisplayType = std::int32_t;  // 0 video, 1 audio

    explicit TimecodeControlImpl(const TimecodeControlInfo& info,
                                 const ColorAccessor& accessor = ColorAccessor::GetDefaultColorAccessor());
    // The ids all have one type, so the compiler cannot notice text and background given in the
    // wrong order. Their number alone selects the overload: three here, two or one in those below.
    TimecodeControlImpl(const TimecodeControlInfo& info, const GDIObjectID& darkText, const GDIObjectID& lightText,
                        const GDIObjectID& background, const ColorAccessor& accessor);
    TimecodeControlImpl(const TimecodeControlInfo& info, const GDIObjectID& text, const GDIObjectID& background,
                        const ColorAccessor& accessor);
    TimecodeControlImpl(const TimecodeControlInfo& info, const GDIObjectID& text, const ColorAccessor& accessor);
    // The notifier keeps plain pointers to its listeners, so a copied control would hold the
    // notifier without being in its list.
    TimecodeControlImpl(const TimecodeControlImpl&) = delete;
    TimecodeControlImpl& operator=(const TimecodeControlImpl&) = delete;

    void OnRefreshTimecodeInfo(const TimecodeInfo& info) override;
    // Leaves the notifier.
    virtual ~TimecodeControlImpl();
    virtual void SetTimecodeStyle(const Kasp::Timecode::Style& style);
    virtual void SetDisplayType(DisplayType type);
    // Mirrored into the sixth byte of the formatter's style: set, the first
    // field shown loses its leading zero.
    virtual void SetStyleFlag(bool flag);
    virtual void SetCaption(const std::u16string& caption);
    virtual void SetLeftMargin(std::int32_t margin);
    virtual GDIObjectID GetBackgroundColorID() const { return mBackgroundColorID; }
    virtual void SetSymbol(const Bitmap& symbol, bool onLeft);
    virtual void SetTime(const qelmediatypes::TickTime& time, bool redraw);
    virtual void SetMinMaxTimes(const qelmediatypes::TickTime& minTime, const qelmediatypes::TickTime& maxTime);
    virtual void SetMinTime(const qelmediatypes::TickTime& time);
    virtual void SetMaxTime(const qelmediatypes::TickTime& time);
    virtual void SetOffsetTime(const qelmediatypes::TickTime& offset);
    // From now on the notifier's refreshes change nothing.
    virtual void ResetFrameRate(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate,
                                DisplayType type);
    virtual void DoCreate(void* window, const Point& point, const Extent& extent);
    virtual void DoRightButtonDown(void* window, const Point& point, KeyModifiers modifiers) {}
    virtual void DoPaint(DC& dc, const Rect& rect, bool direct);
    // Must not be reached from this class's constructors or destructor: the derived part does not
    // exist at that point, and the call would land on the pure function.
    virtual void DoRedrawWindow() = 0;

    void Activate(bool active, bool redraw);
    void EnableControl(bool enable);
    bool IsActive() const { return mActive; }
    bool IsControlEnabled() const { return mEnabled; }
    void SetBackgroundColorID(const GDIObjectID& id, bool redraw);
    void SetTextColorID(const GDIObjectID& id, bool redraw);
    void SetVertialGradientColorIDs(const GDIObjectID& top, const GDIObjectID& bottom, bool redraw);
    // Stores the id without a repaint, and there is no redraw flag as with the colour setters; a
    // caller who wants the change seen at once has to ask for the redraw.
    void SetTextFontID(const GDIObjectID& id) { mTextFontID = id; }
    const GDIObjectID& GetTextFontID() const { return mTextFontID; }
    void SetTextSize(TextSize size) { mTextSize = size; }
    TextSize GetTextSize() const { return mTextSize; }
    void SetHorizontalSymbolOffset(std::int32_t offset);
    void SetVerticalSymbolOffset(std::int32_t offset) { mVerticalSymbolOffset = offset; }
    Font GetTextFont() const;
    Color GetTextColor() const;
    Color GetBackgroundColor() const;
    // Read from the formatter, as this class has no second copy of the time that could differ from
    // it.
    qelmediatypes::TickTime GetTime() const { return mTimecode.GetTime(); }
    qelmediatypes::TickTime GetMinTime() const { return mMinTime; }
    qelmediatypes::TickTime GetMaxTime() const { return mMaxTime; }
    qelmediatypes::TickTime GetOffsetTime() const { return mOffsetTime; }
    const Kasp::Timecode& GetTimecode() const { return mTimecode; }
    void ClearMinMaxTimes();
    bool IsTimeInRange(const qelmediatypes::TickTime& time) const;
    static std::u16string GetValueAsStringWithLeadingZero(std::uint64_t value);

    // Where the text was last drawn (for tests and the editor's placement).
    Rect GetLastTextRect() const { return mLastTextRect; }

protected:
    void ApplyFormatOfDisplayType();
    bool SymbolOnLeft() const { return mSymbolOnLeft; }
    std::int32_t TextOffset() const { return mTextOffset; }
    std::int32_t SymbolWidth() const { return mSymbolWidth; }
    std::int32_t LeftMargin() const { return mLeftMargin; }
    bool CaptionShown() const { return mCaptionShown; }
    bool UsesGradient() const { return mUseGradient; }
    // Gives derived classes the formatter itself, not a copy: a time set through it is what
    // GetTime returns next, and neither the setters above nor a redraw is involved.
    Kasp::Timecode& Formatter() { return mTimecode; }

private:
    void PaintBackground(DC& dc, const Rect& rect) const;

    bool mSymbolOnLeft = true;
    bool mEnabled = true;
    bool mActive = true;
    TextSize mTextSize = 0;
    GDIObjectID mTextFontID;
    bool mHasSymbol = false;
    Bitmap mSymbol;
    std::int32_t mSymbolWidth = 0;
    std::int32_t mSymbolHeight = 0;
    std::int32_t mTextOffset = 0;
    std::int32_t mHorizontalSymbolOffset = 0;
    std::int32_t mVerticalSymbolOffset = 0;
    bool mStyleFlag = false;
    bool mCaptionShown = false;
    std::u16string mCaption;
    std::int32_t mLeftMargin = 0;
    GDIObjectID mTextColorID;
    GDIObjectID mDarkTextColorID;
    GDIObjectID mLightTextColorID;
    GDIObjectID mBackgroundColorID;
    GDIObjectID mGradientTopColorID;
    GDIObjectID mGradientBottomColorID;
    bool mUseGradient = false;
    qelmediatypes::TickTime mMaxTime = qelmediatypes::kTime_Zero;
    qelmediatypes::TickTime mMinTime = qelmediatypes::kTime_Zero;
    qelmediatypes::TickTime mOffsetTime = qelmediatypes::kTime_Zero;
    // Needed because both limits start at zero: the times alone could not tell a range that was
    // never set from one set to zero at both ends.
    bool mMinMaxSet = false;
    Kasp::Timecode mTimecode;
    // Holds the video and the audio pair together, so a change of display type needs nothing new
    // from the control's creator.
    TimecodeInfo mFormats;
    // Shared ownership keeps the notifier alive at least as long as the control, so the destructor
    // can still leave it.
    std::shared_ptr<TimecodeControlNotifier> mNotifier;
    DisplayType mDisplayType = 0;
    bool mFollowNotifier = true;
    // Not owned: the accessor has to stay alive for as long as colours are looked up through this
    // pointer.
    const ColorAccessor* mColorAccessor;
    Rect mLastTextRect;
};

}  // namespace Tuvex
