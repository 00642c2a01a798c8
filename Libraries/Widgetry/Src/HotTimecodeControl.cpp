/*
 * Shows a timecode that can be changed by dragging or by typing. A press hides the pointer and
 * starts a possible scrub; moves turn pixels into steps of a timecode copy, and the release either
 * reports the final value or, if the pointer hardly moved, opens a child text editor over the
 * text. The editor reports back through its message station, where the typed text is parsed and
 * committed. Times handed to SetTime and to listeners have the offset time taken off, while range
 * checks use the time with the offset in it. Hiding the pointer, capture and scrub state belong to
 * one press, and EndPress undoes the first and last of these on each way out.
 */
#include "Widgetry/HotTimecodeControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "TimecodeMath.h"
#include "Tuvex/Color.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/EditMessages.h"
#include "Tuvex/KeyFilter.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeMessages.h"
#include "Win/Cursor.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace msg = qelcore::messaging;
using qelmediatypes::TickTime;

namespace {
// Default colours for the constructors that take no colour ids.
const GDIObjectID kDarkText("colors.kasp.DarkTimecodeText");
const GDIObjectID kLightText("colors.kasp.LightTimecodeText");
const GDIObjectID kBase("colors.kasp.base");
constexpr std::int32_t kEditorID = 30033003;
constexpr std::size_t kEditorTextLimit = 15;
// How far outside the control the pointer may stray before it is put back.
constexpr int kWrapMargin = 50;

// Text size 0 gives 15 units and other sizes give 17, before scaling: at a view scale of 2 the
// editor is 30 or 34 high.
int EditorHeight(TimecodeControlImpl::TextSize size) {
    return timecode::Trunc((size == 0 ? 15.0 : 17.0) * GetViewScaleFactor());
}
bool IsFeetFormat(qelmediatypes::TimeDisplay f) {
    return f == qelmediatypes::kTimeDisplay_FeetFrames16mm || f == qelmediatypes::kTimeDisplay_FeetFrames35mm;
}
}  // namespace

// The unnamed trailing bool is ignored by each constructor. The first two forms fill in the
// default colours and delegate; the others pass on the colours they were given and differ only in
// which ones those are.
HotTimecodeControl::HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, std::int32_t id, bool)
    : HotTimecodeControl(parent, info, kDarkText, kLightText, kBase, ColorAccessor::GetDefaultColorAccessor(), id,
                         false) {}
HotTimecodeControl::HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const ColorAccessor& accessor,
                                       std::int32_t id, bool)
    : HotTimecodeControl(parent, info, kDarkText, kLightText, kBase, accessor, id, false) {}
HotTimecodeControl::HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const GDIObjectID& darkText,
                                       const GDIObjectID& lightText, const GDIObjectID& background,
                                       const ColorAccessor& accessor, std::int32_t id, bool)
    : SubView(parent), TimecodeControlImpl(info, darkText, lightText, background, accessor), mID(id) {}
HotTimecodeControl::HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                                       const GDIObjectID& background, const ColorAccessor& accessor, std::int32_t id,
                                       bool)
    : SubView(parent), TimecodeControlImpl(info, text, background, accessor), mID(id) {}
HotTimecodeControl::HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                                       const ColorAccessor& accessor, std::int32_t id, bool)
    : SubView(parent), TimecodeControlImpl(info, text, accessor), mID(id) {}

HotTimecodeControl::~HotTimecodeControl() {
    // No message may reach a half-destroyed control, and a press in progress
    // gives the pointer back.
    LeaveAllStations();
    // Destroy has to be called here, while the virtual DestroySelf still resolves to this class;
    // from a base destructor the editor and its station would be missed.
    Destroy();
    // EndPress may be repeated freely, so it runs here even if DestroySelf has already called it.
    EndPress();
}

// Sets the units for dragging and for the Control-press test, not the format of the shown
// timecode. Nothing in this class's code clears mQuantizeSet again, so the override lasts.
void HotTimecodeControl::SetQuantizeFrameRate(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate) {
    mQuantizeFormat = format;
    mQuantizeRate = rate;
    mQuantizeSet = true;
}

qelmediatypes::TimeDisplay HotTimecodeControl::EffectiveFormat() const {
    return mQuantizeSet ? mQuantizeFormat : GetTimecode().GetFormat();
}

// Works out the strip left for text. With a width of 120, a text offset of 4 and a 16 wide symbol
// on the right, the editor starts at 4 and is 100 wide; a caption margin of 6 makes that 10 and
// 94. A negative width becomes 0.
Rect HotTimecodeControl::EditorRect(const Rect& bounds, int height) const {
    int left = TextOffset();
    int width = bounds.width - TextOffset() - (SymbolOnLeft() ? 0 : SymbolWidth());
    if (CaptionShown()) {
        left += LeftMargin();
        width -= LeftMargin();
    }
    // Height 12 with an editor of 16 gives -4, which halves as unsigned to 2147483646. Both
    // callers therefore replace the top: FinishCreateSelf when the control is too low,
    // SetBoundsSelf on each call.
    const int top = static_cast<int>(static_cast<unsigned>(bounds.height - height) / 2u);
    return Rect(left, top, std::max(0, width), height);
}

void HotTimecodeControl::FinishCreateSelf(const Rect& bounds) {
    ApplyFormatOfDisplayType();
    // Clearing first keeps the two bitmaps at indexes 0 and 1 if the control is created again.
    // DoPaint picks by index, so the normal underline must be added before the light one.
    mUnderlines.Clear();
    mUnderlines.Add(Bitmap::LoadBitmapW(GetResourceCollection(), std::string("TimecodeUnderline.png")));
    mUnderlines.Add(Bitmap::LoadBitmapW(GetResourceCollection(), std::string("TimecodeUnderlineLight.png")));

    const int hE = EditorHeight(GetTextSize());
    Rect r = EditorRect(bounds, hE);
    // The halving is of an unsigned value: a control lower than the editor
    // puts the editor at a huge top; keep it at the control's top instead.
    if (bounds.height < hE) r.y = 0;
    mEditor.Create(this, r, kEditorID, false, true, false);
    mEditor.SetFont(GetTextFont());
    mEditor.SetLimitText(kEditorTextLimit);
    mEditor.SetKeyFilter(&KeyFilterStandard::AcceptTimecode);
    mEditor.SetAlignment(1);
    mEditor.SetTextColor(GetTextColor());
    // Together with the listener added below, this is how a finished entry gets to
    // ListenToMessage.
    mEditor.SetWantsReturnMessage(true);
    // The id is kept because DestroySelf disposes of the station by it.
    mEditorStation = mEditor.GetStationID();
    msg::AddListener(mEditorStation, this);
    msg::AddListener(kStation_Theme, this);
}

// Takes only the horizontal layout and the height from EditorRect, then centres the editor on the
// client height: 24 high with a 16 high font puts the top at 4.
void HotTimecodeControl::SetBoundsSelf(const Rect& bounds) {
    if (!mEditor.IsCreated()) return;
    const Font font = GetTextFont();
    const Rect client = ClientRect();
    Rect r = EditorRect(bounds, timecode::Trunc(font.FontHeight()));
    r.y = timecode::Trunc((client.height - font.FontHeight()) * 0.5);
    r.x += client.x;
    mEditor.SetFont(font);
    mEditor.SetBounds(r);
}

void HotTimecodeControl::DestroySelf() {
    EndPress();
    // The station goes before the editor, so nothing the editor sends while it is torn down
    // arrives here.
    if (!mEditorStation.empty()) msg::DisposeStation(mEditorStation);
    if (mEditor.IsCreated()) mEditor.Destroy();
}

// Invalidate only marks the area; Redraw then asks for the painting at once, so the digits keep up
// with a drag.
void HotTimecodeControl::DoRedrawWindow() {
    if (!IsCreated()) return;
    Invalidate();
    Redraw();
}

// The shared base painting comes first, because the underline is drawn on top of it.
void HotTimecodeControl::PaintSelf(DC& dc) {
    const Rect r = ClientRect();
    TimecodeControlImpl::DoPaint(dc, r, false);
    DoPaint(dc, r, false);
}

void HotTimecodeControl::PaintInDC(DC& dc, const Rect& rect, bool direct) {
    TimecodeControlImpl::DoPaint(dc, rect, direct);
    DoPaint(dc, rect, direct);
}

// The underline marks text that can be clicked, so it is left out when the control is inactive,
// disabled or drawn with a gradient.
void HotTimecodeControl::DoPaint(DC& dc, const Rect& R, bool direct) {
    if (!IsActive() || !IsControlEnabled() || UsesGradient()) return;
    const Font font = GetTextFont();
    const std::u16string text = GetTimecode().GetString();
    const int W = timecode::Trunc(font.StringWidth(text)), H = timecode::Trunc(font.FontHeight());
    // As wide as the text, but never wider than the rectangle; empty text draws nothing.
    const int w = std::max(0, std::min(W, R.width));
    if (w == 0) return;
    const std::size_t index = ColorManager::IsReversingColors() ? 1 : 0;
    if (direct) {
        dc.FillRect(Rect(0, 0, w, 1), GetBackgroundColor(), 255);
        mUnderlines.Draw(dc, index, R.x, R.y);
        return;
    }
    // The strip is exactly w by 1, so it cuts the underline bitmap to the width of the text before
    // it is copied into place.
    DC offscreen(w, 1, std::trunc(GetScaleFactor()));
    offscreen.FillRect(Rect(0, 0, w, 1), GetBackgroundColor(), 255);
    mUnderlines.Draw(offscreen, index, 0, 0);
    const double viewScale = GetViewScaleFactor();
    // With the symbol on the right the position is counted back from the right edge. For width
    // 120, symbol 16, offset 4, margin 6, w 60 and scale 1 this gives 120 - 16 - 4 - 6 - 60 - 3 =
    // 31.
    const int x =
        SymbolOnLeft()
            ? timecode::Trunc(viewScale + TextOffset() + LeftMargin() + R.x)
            : timecode::Trunc(R.width + R.x - SymbolWidth() - TextOffset() - LeftMargin() - w - 3.0 * viewScale);
    // Follows the vertical centring of the text: height 24 with a 16 high font gives 4, and text
    // size 0 at scale 1 then puts the line at 17. A font taller than the rectangle counts from its
    // top.
    const int half = R.height >= H ? (R.height - H) / 2 : 0;
    const int y = timecode::Trunc(half + R.y + viewScale * (GetTextSize() == 0 ? 13.0 : 16.0));
    dc.BitBlt(x, y, w, 1, offscreen, 0, 0, 1.0f);
}

bool HotTimecodeControl::LeftButtonDownSelf(const Point& point, KeyModifiers mods) {
    if (!IsControlEnabled()) return false;
    // A Control press asks listeners for another display format and starts no press, so the later
    // button-up finds mMouseDown false and does nothing. The two audio formats send no request,
    // but the click is still consumed.
    if (mods & kKeyModControl) {
        const auto format = EffectiveFormat();
        if (format != qelmediatypes::kTimeDisplay_AudioSamples &&
            format != qelmediatypes::kTimeDisplay_AudioMilliseconds)
            msg::BroadcastMessage(kStation_TimecodeControl, HotTimecodeTimeDisplayChangedMessage(mID));
        return true;
    }
    mMouseDown = true;
    mScrubbing = false;
    // ShowCursor keeps a counter, so each hide needs exactly one show. The flag stops a second
    // press from hiding twice, and EndPress from showing twice.
    if (!mCursorHidden) {
        ::ShowCursor(FALSE);
        mCursorHidden = true;
    }
    mLastPoint = point;
    CaptureMouse();
    return true;
}

bool HotTimecodeControl::MouseMoveSelf(const Point& point, KeyModifiers mods) {
    if (!mCanChangeTimeByMouse || !mMouseDown || !IsControlEnabled()) return false;
    const int dx = point.x - mLastPoint.x, dy = point.y - mLastPoint.y;
    int step = 0;
    if (!mScrubbing) {
        // The first pixel is a dead zone that separates a click from a drag, and it is taken off
        // the first step: dx 5 gives 4, dx -5 gives -4. The larger movement picks the axis for the
        // rest of the press, a tie picks vertical, and upward movement raises the value, so dy -5
        // gives 4.
        if (std::abs(dx) > 1 || std::abs(dy) > 1) {
            mScrubbing = true;
            if (std::abs(dx) > std::abs(dy)) {
                mScrubAxis = 0;
                step = dx > 0 ? dx - 1 : dx + 1;
            } else {
                mScrubAxis = 1;
                step = dy > 0 ? -dy + 1 : -dy - 1;
            }
        }
    } else {
        step = mScrubAxis == 0 ? dx : -dy;
    }
    // Returning before mLastPoint is updated lets slow movement add up: two moves of one pixel
    // each are seen as dx 2 and start the scrub.
    if (step == 0) return true;

    const auto format = EffectiveFormat();
    std::int64_t frames = 0, seconds = 0, feet = 0;
    // Without Shift one pixel is one frame. With Shift it is 100 frames in the frames format, one
    // foot in the feet formats and one second in the others.
    if (!(mods & kKeyModShift))
        frames = step;
    else if (format == qelmediatypes::kTimeDisplay_Frames)
        frames = 100 * std::int64_t(step);
    else if (IsFeetFormat(format))
        feet = step;
    else
        seconds = step;

    // Stepping is done on a copy, so a quantize format changes the size of a step without touching
    // the control's own timecode.
    Kasp::Timecode stepper(GetTimecode());
    stepper.SetFormat(format, mQuantizeSet ? mQuantizeRate : GetTimecode().GetFrameRate());
    if (IsFeetFormat(format))
        stepper.IncrementFeetFrames(feet, frames);
    else
        stepper.IncrementHMSF(0, 0, seconds, frames);
    const TickTime newTime = stepper.GetTime();
    // A step out of range is dropped, not clamped, and its pixels are not saved up, since
    // mLastPoint still moves on below.
    if (newTime != qelmediatypes::kTime_Invalid && IsTimeInRange(newTime)) {
        // Read before SetTime, so that listeners hear only of a real change. With an offset of
        // 100, a new time of 130 is set and sent as 30.
        const TickTime previous = GetTime() - GetOffsetTime();
        SetTime(newTime - GetOffsetTime(), true);
        if (newTime - GetOffsetTime() != previous && !mValueStation.empty())
            msg::BroadcastMessage(mValueStation, HotTimecodeValueChangingMessage(newTime - GetOffsetTime(), mID));
    }

    const Rect c = ClientRect();
    // For a client area from 0 to 80 the pointer may be anywhere from -50 to 130. Beyond that it
    // is put back in the centre, so a drag is not stopped by the screen edge.
    const Rect wrap(c.x - kWrapMargin, c.y - kWrapMargin, c.width + 2 * kWrapMargin, c.height + 2 * kWrapMargin);
    if (point.x >= wrap.x && point.x <= wrap.x + wrap.width && point.y >= wrap.y && point.y <= wrap.y + wrap.height)
        mLastPoint = point;
    else
        mLastPoint = CentrePointer();
    DoRedrawWindow();
    return true;
}

Point HotTimecodeControl::CentrePointer() {
    const Rect c = ClientRect();
    const Point centre(c.x + c.width / 2, c.y + c.height / 2);
    Point screen = centre;
    ClientToScreen(screen);
    ::SetCursorPos(screen.x, screen.y);
    // The caller takes the centre as its new last point, so the jump itself is not counted as
    // movement.
    return centre;
}

void HotTimecodeControl::EndPress() {
    mMouseDown = false;
    mScrubbing = false;
    if (mCursorHidden) {
        mCursorHidden = false;
        ::ShowCursor(TRUE);
    }
}

bool HotTimecodeControl::LeftButtonUpSelf(const Point&, KeyModifiers) {
    if (!mMouseDown) return false;
    mMouseDown = false;
    if (!IsControlEnabled()) {
        EndPress();
        ReleaseMouse();
        return true;
    }
    // The pointer is moved while still hidden, so it reappears on the control and not where the
    // drag left it.
    CentrePointer();
    // Saved first because EndPress clears mScrubbing.
    const bool scrubbed = mScrubbing;
    EndPress();
    ReleaseMouse();
    if (scrubbed) {
        BroadcastChanged();
        Commander::SwitchTarget(GetSuperCommander());
    } else {
        // A press that never became a scrub is a click: the editor opens with the current text
        // selected, ready to be typed over.
        mEditor.SetText(GetTimecode().GetString());
        mEditor.Show();
        mEditor.SelectAll();
        mEditor.SetFocus();
        mEditor.Invalidate();
        mEditor.ActivateTextEdit();
    }
    return true;
}

// Does nothing after an ordinary release, which has already cleared mMouseDown, so the final value
// is not sent twice. A press lost before it became a scrub opens no editor.
void HotTimecodeControl::CaptureLostSelf() {
    if (!mMouseDown) return;
    const bool scrubbed = mScrubbing;
    EndPress();
    // The scrub ends here: listeners get its last value as at a release.
    if (scrubbed && IsCreated()) BroadcastChanged();
}

void HotTimecodeControl::BroadcastChanged() {
    if (!mValueStation.empty())
        msg::BroadcastMessage(mValueStation, HotTimecodeValueChangedMessage(GetTime() - GetOffsetTime(), mID));
}

bool HotTimecodeControl::SetCursorSelf(const Point&, KeyModifiers) {
    if (!mCanChangeTimeByMouse) return false;
    return SetCursorSelf(0u, 0u);
}

// Refuses while text is being edited, so the slider hand does not replace the editor's cursor.
bool HotTimecodeControl::SetCursorSelf(unsigned, unsigned) {
    if (!IsControlEnabled() || mEditor.IsTextEditActive()) return false;
    Cursor::Set(Cursor::kHandPointSlider);
    return true;
}

// With edit false the text is ignored and the editor just closes. With edit true the editor opens
// as after a click, but is given no focus.
void HotTimecodeControl::SetTimecodeString(const std::u16string& text, bool edit) {
    if (!edit) {
        mEditor.Hide();
        return;
    }
    mEditor.SetText(text);
    mEditor.Show();
    mEditor.SelectAll();
    mEditor.Invalidate();
}

void HotTimecodeControl::CommitTypedText() {
    const std::u16string text = mEditor.GetText();
    Kasp::Timecode parser(GetTimecode());
    // A sign followed by at least one more character makes the entry relative. At time 500 with an
    // offset of 100, an entry parsed as 20 gives 520, which is range-checked and then set as 420.
    const bool relative = text.size() >= 2 && (text[0] == u'+' || text[0] == u'-');
    if (parser.SetTime(text) && parser.GetTime() != qelmediatypes::kTime_Invalid) {
        const TickTime newTime = relative ? GetTime() + parser.GetTime() : parser.GetTime();
        if (newTime != qelmediatypes::kTime_Invalid && IsTimeInRange(newTime)) SetTime(newTime - GetOffsetTime(), true);
    }
    // Sent even when the text was rejected; listeners then get the unchanged value, and the editor
    // closes in either case.
    BroadcastChanged();
    mEditor.Hide();
    mEditor.KillFocus();
    if (IsCreated()) {
        Invalidate();
        Redraw();
    }
}

// The editor's station and the theme station both arrive here, and the type of the message alone
// tells them apart.
void HotTimecodeControl::ListenToMessage(const msg::Message& message) {
    if (message.Is<ThemeChangedMessage>())
        OnThemeChanged();
    else if (message.Is<ValueChangedMessage>())
        CommitTypedText();
    // A Tab in the editor changes nothing here.
}

}  // namespace Tuvex
