/*
 * Draws the target's box with four corner handles over the picture and turns a mouse drag on it
 * into a new box. SetTarget supplies the box, a press picks the grip, moves show a trial box, and
 * the release hands the result to the listener. mBox is the box drags are measured from and mShown
 * the one on screen; they differ while a drag runs and after a drop until SetTarget brings the
 * edited box.
 */
#include "MonitorBay/FrameHandles.h"

#include <cstdlib>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace MonitorBay {

int FrameHandles::HandleReach() { return static_cast<int>(6 * Tuvex::GetViewScaleFactor()); }

void FrameHandles::SetTarget(FrameTarget::Kind kind, const FrameBox& box, const Tuvex::Rect& frame, bool sameItem) {
    mFrame = frame;
    // A refresh of the same item during a drag renews the base box but leaves mShown alone, so the
    // box doesn't jump back under the pointer.
    if (IsDragging() && sameItem && kind == mKind) {
        mBox = box;
        Place();
        return;
    }
    if (IsDragging()) {
        // The grip is cleared before the capture goes, so CaptureLostSelf finds no drag to undo.
        mGrip = Grip::kNone;
        if (IsMouseCaptured()) ReleaseMouse();
    }
    mKind = kind;
    mBox = mShown = box;
    Place();
}

void FrameHandles::Place() {
    const int reach = HandleReach();
    if (mKind == FrameTarget::Kind::kNone) {
        SetBounds(mFrame);
    } else {
        const Tuvex::Rect box = mShown.On(mFrame);
        // The view is larger than the box by the reach on all sides, leaving room for handles
        // centred on the corners; painting and hit testing inset by the same amount to get the box
        // back.
        SetBounds(Tuvex::Rect(box.x - reach, box.y - reach, box.width + 2 * reach, box.height + 2 * reach));
    }
    Invalidate();
}

void FrameHandles::PaintSelf(Tuvex::DC& dc) {
    if (mKind == FrameTarget::Kind::kNone) return;
    const int reach = HandleReach();
    const Tuvex::Rect client = ClientRect();
    const Tuvex::Rect box = client.Inset(reach, reach);
    // A mask is told from an overlay by its colour.
    const Tuvex::Color line = Tuvex::ColorManager::GetColor(
        mKind == FrameTarget::Kind::kMask ? Tuvex::kColor_VornHighlight : Tuvex::kColor_White);
    dc.FrameRect(box, line, 1.0f);
    // One and a half times the reach: a reach of 6 gives a handle of 9, which extends at most 5
    // from its corner and so isn't cut off by the view's edge.
    const int side = reach + reach / 2;
    for (const Tuvex::Point corner : {Tuvex::Point(box.x, box.y), Tuvex::Point(box.x + box.width, box.y),
                                      Tuvex::Point(box.x + box.width, box.y + box.height),
                                      Tuvex::Point(box.x, box.y + box.height)}) {
        const Tuvex::Rect handle(corner.x - side / 2, corner.y - side / 2, side, side);
        dc.FillRect(handle, line);
        dc.FrameRect(handle, Tuvex::ColorManager::GetColor(Tuvex::kColor_Black), 1.0f);
    }
}

FrameBox FrameHandles::Dragged(const Tuvex::Point& point) const {
    // Measured in screen coordinates because Place moves this view during the drag, which shifts
    // its client coordinates under a resting pointer.
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    if (mFrame.width <= 0 || mFrame.height <= 0) return mBox;
    // Pixels become percent of the frame, 48 pixels on a 960 wide one being 5. The travel counts
    // from the press and is applied to mBox, so moves don't add up.
    const double dx = 100.0 * (screen.x - mPressed.x) / mFrame.width;
    const double dy = 100.0 * (screen.y - mPressed.y) / mFrame.height;
    return mKind == FrameTarget::Kind::kMask ? DragMask(mBox, mGrip, dx, dy) : DragOverlay(mBox, mGrip, dx, dy);
}

bool FrameHandles::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (mKind == FrameTarget::Kind::kNone) return false;
    const int reach = HandleReach();
    const Grip grip = GripAt(ClientRect().Inset(reach, reach), point, reach);
    if (grip == Grip::kNone) return false;
    mGrip = grip;
    mPressed = point;
    ClientToScreen(mPressed);
    CaptureMouse();
    return true;
}

bool FrameHandles::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!IsDragging()) return false;
    mShown = Dragged(point);
    Place();
    return true;
}

bool FrameHandles::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!IsDragging()) return false;
    // Worked out while mGrip is still set, as Dragged needs it; the grip must then be cleared
    // before the release, or CaptureLostSelf would put the old box back.
    const FrameBox dropped = Dragged(point);
    mGrip = Grip::kNone;
    if (IsMouseCaptured()) ReleaseMouse();
    mShown = dropped;
    Place();
    // The owner's edit comes back through SetTarget with the clip's new box.
    if (!(dropped == mBox) && mListener) mListener(dropped);
    return true;
}

bool FrameHandles::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    Tuvex::ViewBase* picture = GetParent();
    // Adding this view's origin turns the point into the parent's coordinates, so the picture
    // handles the double click as if nothing lay over it.
    return picture && picture->HandleMouseDown(Tuvex::MouseButton::kLeft, point + GetBounds().Origin(), mods, 2);
}

bool FrameHandles::RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    Tuvex::ViewBase* picture = GetParent();
    return picture && picture->HandleMouseDown(Tuvex::MouseButton::kRight, point + GetBounds().Origin(), mods, 1);
}

void FrameHandles::CaptureLostSelf() {
    if (!IsDragging()) return;
    mGrip = Grip::kNone;
    // Capture taken away in mid-drag drops the trial box, and the listener isn't told.
    mShown = mBox;
    Place();
}

}  // namespace MonitorBay
