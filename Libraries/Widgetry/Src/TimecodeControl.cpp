/*
 * Puts the timecode core, TimecodeControlImpl, into a window of its own. The constructors hand the
 * formats and colours to the core and the parent to the window base. After that, creation,
 * painting and right clicks arrive from the window and are passed on to the core, while the core
 * asks for repaints through DoRedrawWindow.
 */
#include "Widgetry/TimecodeControl.h"

namespace Tuvex {

TimecodeControl::TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const ColorAccessor& accessor)
    : TimecodeControlImpl(info, accessor), WindowImpl(static_cast<ViewBase*>(parent)) {
    ViewBase::SetBackgroundColorID(kColor_WindowBackground);
}
TimecodeControl::TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const GDIObjectID& darkText,
                                 const GDIObjectID& lightText, const GDIObjectID& background,
                                 const ColorAccessor& accessor)
    : TimecodeControlImpl(info, darkText, lightText, background, accessor), WindowImpl(static_cast<ViewBase*>(parent)) {
    ViewBase::SetBackgroundColorID(kColor_WindowBackground);
}
TimecodeControl::TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                                 const GDIObjectID& background, const ColorAccessor& accessor)
    : TimecodeControlImpl(info, text, background, accessor), WindowImpl(static_cast<ViewBase*>(parent)) {
    ViewBase::SetBackgroundColorID(kColor_WindowBackground);
}
TimecodeControl::TimecodeControl(OSWindow* parent, const TimecodeControlInfo& info, const GDIObjectID& text,
                                 const ColorAccessor& accessor)
    : TimecodeControlImpl(info, text, accessor), WindowImpl(static_cast<ViewBase*>(parent)) {
    ViewBase::SetBackgroundColorID(kColor_WindowBackground);
}

// The window goes first, so no paint reaches a half-destroyed core.
TimecodeControl::~TimecodeControl() { Destroy(); }

// The core's setters ask for a redraw at any time, even before the window exists, so requests made
// until then are dropped here.
void TimecodeControl::DoRedrawWindow() {
    if (IsCreated()) RedrawWindow();
}

void TimecodeControl::FinishCreateSelf(const Point& position, const Extent& size) { DoCreate(this, position, size); }

// Paints the whole client area, with the symbol going through the core's off-screen path.
void TimecodeControl::PaintSelf(DC& dc) { DoPaint(dc, ClientRect(false), false); }

// The result is false whatever the core did with the click.
bool TimecodeControl::RightButtonDownSelf(const Point& point, KeyModifiers modifiers) {
    DoRightButtonDown(this, point, modifiers);
    return false;
}

}  // namespace Tuvex
