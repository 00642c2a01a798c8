#pragma once
// The editable timecode: a sub-view showing a time that the user scrubs by
// dragging (one frame a pixel, larger steps with Shift) or types into an
// inline editor, absolutely or relatively ("+" adds, "-" subtracts).
// Scrubbing hides the pointer and keeps it inside the control; the pointer
// shows again exactly once, however the press ends (release, capture lost,
// control disabled or destroyed).
#include <cstdint>

#include "Tuvex/Bitmap.h"
#include "Tuvex/InlineEditText.h"
#include "Tuvex/SubView.h"
#include "Widgetry/HotTimecodeMessages.h"
#include "Widgetry/TimecodeControlImpl.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Tuvex {

class HotTimecodeControl : public SubView, public TimecodeControlImpl, public qelcore::messaging::Listener {
public:
    // The trailing bool of each constructor is accepted and not used.
    HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, std::int32_t id, bool unused);
    HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const ColorAccessor& accessor,
                       std::int32_t id, bool unused);
    HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const GDIObjectID& darkText,
                       const GDIObjectID& lightText, const GDIObjectID& background, const ColorAccessor& accessor,
                       std::int32_t id, bool unused);
    HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                       const GDIObjectID& background, const ColorAccessor& accessor, std::int32_t id, bool unused);
    HotTimecodeControl(ViewBase* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                       const ColorAccessor& accessor, std::int32_t id, bool unused);
    ~HotTimecodeControl() override;

    using SubView::Create;
    using SubView::GetBackgroundColorID;
    using SubView::SetBackgroundColorID;

    void SetStationID(const qelcore::utility::ImmutableString& station) { mValueStation = station; }
    const qelcore::utility::ImmutableString& GetStationID() const { return mValueStation; }
    // Scrub steps are counted in this format and rate from now on.
    void SetQuantizeFrameRate(qelmediatypes::TimeDisplay format, const qelmediatypes::FrameRate& rate);
    virtual void SetCanChangeTimeByMouse(bool can) { mCanChangeTimeByMouse = can; }
    void SetTimecodeString(const std::u16string& text, bool edit);
    void PaintInDC(DC& dc, const Rect& rect, bool direct);
    void OnThemeChanged() {}
    virtual bool SetCursorSelf(unsigned x, unsigned y);

    std::int32_t GetID() const { return mID; }
    InlineEditText& GetEditor() { return mEditor; }
    bool IsScrubbing() const { return mScrubbing; }

    void DoPaint(DC& dc, const Rect& rect, bool direct) override;
    void DoRedrawWindow() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    // A quick second click is a press like the first.
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override {
        return LeftButtonDownSelf(point, mods);
    }
    bool RightButtonDownSelf(const Point& point, KeyModifiers mods) override { return false; }
    bool SetCursorSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    qelmediatypes::TimeDisplay EffectiveFormat() const;
    Rect EditorRect(const Rect& bounds, int height) const;
    // Moves the pointer to the control's centre; returns that centre.
    Point CentrePointer();
    // Ends the press: the pointer shows again if this press hid it.
    void EndPress();
    void CommitTypedText();
    void BroadcastChanged();

    std::int32_t mID;
    InlineEditText mEditor;
    qelcore::utility::ImmutableString mEditorStation;
    qelcore::utility::ImmutableString mValueStation;
    Point mLastPoint{0, 0};
    bool mScrubbing = false;
    bool mMouseDown = false;
    std::int32_t mScrubAxis = 0;
    ImageList mUnderlines;
    qelmediatypes::FrameRate mQuantizeRate{INT64_MAX};
    qelmediatypes::TimeDisplay mQuantizeFormat{};
    bool mQuantizeSet = false;
    bool mCanChangeTimeByMouse = true;
    bool mCursorHidden = false;  // this press hid the pointer
};

}  // namespace Tuvex
