/*
 * Puts the timecode display into a window by joining TimecodeControlImpl, which holds the state
 * and the drawing, with WindowImpl, which supplies the window. The overrides are where the two
 * meet: creation, painting and the right button come in from the window side, while DoRedrawWindow
 * serves the drawing side's requests for a repaint.
 */
#pragma once
// The timecode display in a window of its own.
#include "Tuvex/WindowImpl.h"
#include "Widgetry/TimecodeControlImpl.h"

namespace Tuvex {

class TimecodeControl : public TimecodeControlImpl, public WindowImpl {
public:
    TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info,
                    const ColorAccessor& accessor = ColorAccessor::GetDefaultColorAccessor());
    TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const GDIObjectID& darkText,
                    const GDIObjectID& lightText, const GDIObjectID& background, const ColorAccessor& accessor);
    TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                    const GDIObjectID& background, const ColorAccessor& accessor);
    TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                    const ColorAccessor& accessor);
    ~TimecodeControl() override;

    using TimecodeControlImpl::GetBackgroundColorID;
    using TimecodeControlImpl::SetBackgroundColorID;

    void DoRedrawWindow() override;
    // Goes through the virtual DoPaint, so a derived class that overrides it changes this drawing
    // too.
    void PaintInDC(DC& dc, const Rect& rect, bool direct) { DoPaint(dc, rect, direct); }

protected:
    void FinishCreateSelf(const Point& position, const Extent& size) override;
    void PaintSelf(DC& dc) override;
    bool RightButtonDownSelf(const Point& point, KeyModifiers modifiers) override;
};

}  // namespace Tuvex
