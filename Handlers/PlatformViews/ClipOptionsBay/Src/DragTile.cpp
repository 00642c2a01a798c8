/*
 * Paints a labelled tile and starts a drag once a pressed pointer has moved far enough. Create
 * stores two callbacks; a press records its point, and when MouseMoveSelf sees the threshold
 * passed it runs the fill callback, the drag, and the finished callback with the drag's result.
 * mPressed ties the handlers together, and a release inside the tile while it is set counts as a
 * click.
 */
#include "ClipOptionsBay/DragTile.h"

#include <utility>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Input.h"

namespace ClipOptionsBay {

void DragTile::Create(Tuvex::ViewBase* parent, const Tuvex::PlatformString& text, Fill fill, Finished finished) {
    mText = text;
    mFill = std::move(fill);
    mFinished = std::move(finished);
    SubView::Create(parent, Tuvex::Rect());
}

void DragTile::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, mPressed ? Tuvex::Color(210, 220, 235) : Tuvex::Color(236, 240, 246));
    dc.FrameRect(client, Tuvex::Color(140, 150, 165));
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal")), client, mText, Tuvex::Color(20, 20, 20),
                  Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
}

bool DragTile::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    mPressed = true;
    mPressPoint = point;
    Invalidate();
    return true;
}

bool DragTile::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    if (!mPressed || !(mods & Tuvex::kKeyModLeftButton)) return false;
    if (!Tuvex::IsBeyondDragThreshold(mPressPoint, point)) return true;
    // The press is cleared before DoDragAndDrop, so that a button release or a loss of capture
    // during the drag finds nothing pressed and no click follows.
    mPressed = false;
    Invalidate();
    if (!mFill) return true;
    auto source = GetDataSource();
    mFill(source);
    const std::int32_t taken = source.DoDragAndDrop(Tuvex::kDropEffectCopy);
    if (mFinished) mFinished(taken);
    return true;
}

bool DragTile::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mPressed) return false;
    mPressed = false;
    Invalidate();
    if (mOnClick && ClientRect().Contains(point)) mOnClick();
    return true;
}

// A press released off the tile (or taken by a drag) ends unpressed.
void DragTile::CaptureLostSelf() {
    if (!std::exchange(mPressed, false)) return;
    Invalidate();
}

}  // namespace ClipOptionsBay
