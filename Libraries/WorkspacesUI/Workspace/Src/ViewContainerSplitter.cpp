// The bars between a split container's children: painting, cursor, dragging.
#include <algorithm>

#include "Tuvex/Cursor.h"
#include "Win/WindowServices.h"
#include "ViewContainerImpl.h"
#include "Workspace/WorkspaceMessages.h"
#include "Workspace/WorkspaceMetrics.h"
#include "qelcore/messaging/Messaging.h"

namespace WSP {

namespace {

using IntRect = qelcore::geom::RectT<int>;

const Tuvex::Color kBarColor(114, 114, 114);
const Tuvex::Color kEdgeColor(97, 97, 97);
constexpr int kBarAlpha = 153;

// The right and bottom edges are outside: a bar at 298 with thickness 4 covers 298 to 301, and 302
// already belongs to the next child. The sums are 64-bit so that a rect near the int limit cannot
// wrap.
bool Contains(const IntRect& r, const Tuvex::Point& p) {
    return p.x >= r.x && p.y >= r.y && std::int64_t(p.x) < std::int64_t(r.x) + r.width &&
           std::int64_t(p.y) < std::int64_t(r.y) + r.height;
}

int ClampInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace


// Draws the background bitmap, a translucent colour over it, an edge line and the gripper for each
// bar. Bar positions come from the stored child rects, so those must be current before a repaint.
void ViewContainer::PaintSelf(Tuvex::DC& dc) {
    const auto& impl = *mImpl;
    if (impl.mContainerVector.size() < 2 || impl.mIsSplitterFixed || impl.mSplitterThickness <= 0) return;
    const IntRect client = ClientRect(false);
    const int edge = GetWorkspaceMetrics().splitterEdgeLine;
    const Tuvex::Bitmap& gripper = impl.IsVertical() ? impl.mGripperVertical : impl.mGripperHorizontal;
    const Tuvex::Extent g = gripper.GetSize();
    dc.Save();
    dc.ClipRect(client);
    for (const auto& child : impl.mContainerVector) {
        const IntRect bar = impl.BarAfter(child->mImpl->mContainerRect, client);
        // Only bars inside the container are drawn (the one after the last
        // child usually lies past its end).
        const bool inside = impl.IsVertical() ? bar.x < client.x + client.width : bar.y < client.y + client.height;
        if (bar.width <= 0 || bar.height <= 0 || !inside) continue;
        dc.FillRect(bar, impl.mBackground);
        dc.FillRect(bar, kBarColor, kBarAlpha);
        if (impl.IsVertical()) {
            dc.FillRect(IntRect(bar.x, bar.y, edge, bar.height), kEdgeColor, kBarAlpha);
            // Centred in the bar, then shifted by the edge line's width along the split axis so
            // that it sits in the middle of what lies beyond the line.
            dc.DrawImage(gripper, Tuvex::Point(bar.x + (bar.width - g.width) / 2 + edge, bar.y + (bar.height - g.height) / 2));
        } else {
            dc.FillRect(IntRect(bar.x, bar.y, bar.width, edge), kEdgeColor, kBarAlpha);
            dc.DrawImage(gripper, Tuvex::Point(bar.x + (bar.width - g.width) / 2, bar.y + (bar.height - g.height) / 2 + edge));
        }
    }
    dc.Restore();
}

// Returns true when the splitter cursor was set, false when the arrow was. A vertical split uses
// the horizontal cursor because its bar moves left and right.
bool ViewContainer::SetCursorSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    const auto& impl = *mImpl;
    const Tuvex::Cursor::Kind splitter =
        impl.IsVertical() ? Tuvex::Cursor::kSplitterHorizontal : Tuvex::Cursor::kSplitterVertical;
    // During a drag the pointer may leave the bar, so the cursor is kept without testing the
    // position.
    if (IsMouseCaptured()) {
        Tuvex::Cursor::Set(splitter);
        return true;
    }
    const IntRect client = ClientRect(false);
    const int breadth = impl.IsVertical() ? client.height : client.width;
    if (impl.mSplitterThickness > 0 && breadth > 0) {
        const auto& children = impl.mContainerVector;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!Contains(impl.BarAfter(children[i]->mImpl->mContainerRect, client), point)) continue;
            // The last child has no next one, so only its own flag counts there.
            const bool fixedNeighbour =
                children[i]->mImpl->mIsFixedSize || (i + 1 < children.size() && children[i + 1]->mImpl->mIsFixedSize);
            // A bar beside a fixed-size child gets the arrow, in line with LeftButtonDownSelf,
            // which starts no drag on it.
            if (fixedNeighbour) break;
            Tuvex::Cursor::Set(splitter);
            return true;
        }
    }
    Tuvex::Cursor::SetArrowCursor();
    return false;
}

// Finds the bar under the point and records all that the drag needs: the bar's rect, the children
// on both sides and the starting point. Returns true only if a drag has begun.
bool ViewContainer::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    auto& impl = *mImpl;
    if (impl.mIsSplitterFixed) return false;
    impl.mDragBarRect = {};
    const IntRect client = ClientRect(false);
    const auto& children = impl.mContainerVector;
    if (client.width <= 0 || client.height <= 0 || !Contains(client, point) || children.size() < 2) return false;
    // Stops before the last child, since a bar can be dragged only with a child on each side.
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        const IntRect bar = impl.BarAfter(children[i]->mImpl->mContainerRect, client);
        if (!Contains(bar, point)) continue;
        // A bar beside a fixed-size panel cannot move; pressing it starts no drag.
        if (children[i]->mImpl->mIsFixedSize || children[i + 1]->mImpl->mIsFixedSize) return false;
        SetCursorSelf(point, mods);
        impl.mDragBarRect = bar;
        impl.mFirstNeighbour = children[i];
        impl.mSecondNeighbour = children[i + 1];
        impl.mMouseDownPoint = point;
        impl.mLastMousePoint = point;
        // With the mouse captured, moves and the release arrive here even when the pointer is off
        // the bar; both handlers refuse to act without it.
        CaptureMouse();
        Tuvex::Cursor::Set(impl.IsVertical() ? Tuvex::Cursor::kSplitterHorizontal : Tuvex::Cursor::kSplitterVertical);
        qelcore::messaging::BroadcastMessage(kStation_Workspace, ViewContainerResizingStartMessage());
        return true;
    }
    return false;
}

// Moves the bar by the pointer's step and resizes both neighbours at once. Their outer edges stay
// fixed, so the other children are not affected.
bool ViewContainer::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    auto& impl = *mImpl;
    if (impl.mIsSplitterFixed || !IsMouseCaptured() || !(mods & Tuvex::kKeyModLeftButton)) return false;
    if (!impl.mFirstNeighbour || !impl.mSecondNeighbour || impl.mFirstNeighbour->mImpl->mIsFixedSize ||
        impl.mSecondNeighbour->mImpl->mIsFixedSize) {
        impl.mDragBarRect = {};
        return true;
    }
    const bool vertical = impl.IsVertical();
    ViewContainer& first = *impl.mFirstNeighbour;
    ViewContainer& second = *impl.mSecondNeighbour;
    IntRect a = first.mImpl->mContainerRect;
    IntRect b = second.mImpl->mContainerRect;
    const IntRect& bar = impl.mDragBarRect;
    const std::int64_t barLen = impl.Len(bar);
    const std::int64_t aPos = impl.Pos(a), bEnd = std::int64_t(impl.Pos(b)) + impl.Len(b);
    const std::int64_t minA = first.mImpl->mMinResizableLength, minB = second.mImpl->mMinResizableLength;
    // The step is relative to the last applied position, not to the press, because the bar's rect
    // is updated along with it.
    const std::int64_t moved = vertical ? std::int64_t(point.x) - impl.mLastMousePoint.x
                                        : std::int64_t(point.y) - impl.mLastMousePoint.y;
    std::int64_t x = impl.Pos(bar) + moved;
    // Each neighbour keeps its minimum; neither ever overlaps the bar.
    x = std::max(x, aPos + minA);
    // This limit comes second, so the second neighbour's minimum wins if both do not fit. With
    // aPos 0, bEnd 1000, a bar of 4 and minimums of 100 and 200, x stays within 100 to 796.
    x = std::min(x, bEnd - barLen - minB);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the bar is longer than the space available.
    x = std::clamp(x, aPos, std::max(aPos, bEnd - barLen));
    // With the bar at 298 and a step of 30, x is 328: the first child gets 328, the second starts
    // at 332 and gets 1000 - 4 - 328 = 668.
    const int lengthA = ClampInt(x - aPos);
    const int lengthB = ClampInt(bEnd - barLen - x);
    // mLastMousePoint is left as it is here, so a step that changes nothing is counted again with
    // the next move.
    if (lengthA == impl.Len(a) || lengthB == impl.Len(b)) return true;
    const int newBPos = ClampInt(x + barLen);
    if (vertical) {
        a.width = lengthA;
        b = IntRect(newBPos, b.y, lengthB, b.height);
        impl.mDragBarRect.x = ClampInt(x);
    } else {
        a.height = lengthA;
        b = IntRect(b.x, newBPos, b.width, lengthB);
        impl.mDragBarRect.y = ClampInt(x);
    }
    // Only the two neighbours and the bar between them change: the rest of
    // the container keeps its pixels.
    const IntRect changed = first.mImpl->mContainerRect.Union(second.mImpl->mContainerRect).Union(a).Union(b);
    // Both neighbours move in one step: nothing is painted between the two.
    LockWindowUpdate(GetWindowHWND());
    first.SetPositionAndSize(a);
    second.SetPositionAndSize(b);
    // Assigned after the move because SetSizeSelf of a created child writes its own
    // ClientRect(true) into the same field.
    first.mImpl->mContainerRect = a;
    second.mImpl->mContainerRect = b;
    impl.mLastMousePoint = point;
    first.Invalidate();
    second.Invalidate();
    InvalidateRect(changed);
    // Windows holds this lock for one window at a time; passing null releases it so that painting
    // resumes.
    LockWindowUpdate(nullptr);
    Redraw();
    return true;
}

// Ends the drag by computing both neighbours once more from the final bar rect. The capture is
// released first and the points go back to -1.
bool ViewContainer::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    auto& impl = *mImpl;
    if (impl.mIsSplitterFixed || !IsMouseCaptured()) return false;
    ReleaseMouse();
    impl.mMouseDownPoint = {-1, -1};
    impl.mLastMousePoint = {-1, -1};
    if (!impl.mFirstNeighbour || !impl.mSecondNeighbour || impl.mFirstNeighbour->mImpl->mIsFixedSize ||
        impl.mSecondNeighbour->mImpl->mIsFixedSize) {
        impl.mDragBarRect = {};
        return true;
    }
    ViewContainer& first = *impl.mFirstNeighbour;
    ViewContainer& second = *impl.mSecondNeighbour;
    IntRect a = first.mImpl->mContainerRect;
    IntRect b = second.mImpl->mContainerRect;
    const IntRect bar = impl.mDragBarRect;
    const std::int64_t barEnd = std::int64_t(impl.Pos(bar)) + impl.Len(bar);
    const std::int64_t lengthA = std::int64_t(impl.Pos(bar)) - impl.Pos(a);
    // The far end of the second child minus the end of the bar: with the child at 332, length 668
    // and the bar ending at 332, this gives 668.
    const std::int64_t lengthB = std::int64_t(impl.Pos(b)) + impl.Len(b) - barEnd;
    bool resized = false;
    // If either child would fall below its minimum, the rects stay as they are; the end message is
    // still sent to match the one sent at the press.
    if (lengthA >= first.mImpl->mMinResizableLength && lengthB >= second.mImpl->mMinResizableLength) {
        if (impl.IsVertical()) {
            a.width = ClampInt(lengthA);
            b.x = ClampInt(barEnd);
            b.width = ClampInt(lengthB);
        } else {
            a.height = ClampInt(lengthA);
            b.y = ClampInt(barEnd);
            b.height = ClampInt(lengthB);
        }
        first.SetPositionAndSize(a);
        second.SetPositionAndSize(b);
        first.mImpl->mContainerRect = a;
        second.mImpl->mContainerRect = b;
        resized = true;
    }
    impl.mDragBarRect = {};
    qelcore::messaging::BroadcastMessage(kStation_Workspace, ViewContainerResizingEndMessage());
    if (resized) {
        SetRefreshState(3);
        first.Invalidate();
        second.Invalidate();
        Invalidate();
    }
    return true;
}

}  // namespace WSP
