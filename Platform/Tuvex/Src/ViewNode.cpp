/*
 * Ties a window-layer node to the view it stands for. Changes to the node's bounds, visibility or
 * parent are applied to the view, and drawing and drags are forwarded to it, each after a check
 * that the view is still there. mFromView counts the changes in progress; while it is above zero,
 * further notifications are dropped. The answer to the last drag enter or over is kept, because
 * the drop uses it as its effect.
 */
#include "ViewNode.h"

#include <utility>

#include "DragLoop.h"

#include "Limits.h"
#include <cmath>

#include "Tuvex/DC.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ViewBase.h"

namespace Tuvex::internal {

ViewNode::ViewNode(ViewBase* view) : mView(view) {
    // A node with no parent is a root: its screen origin, invalidation and
    // updates are those of its view.
    SetHost({[this] {
                 Point p{0, 0};
                 if (mView) mView->ClientToScreen(p);
                 return qelui::ui::PointF(float(p.x), float(p.y));
             },
             [this](const qelui::ui::RectF& r) {
                 // The extra pixel covers a fractional start: x 10.9 with width 6 ends at 16.9,
                 // but 10 plus 6 would stop at 16; adding one reaches 17.
                 if (mView)
                     mView->InvalidateRect(Rect(ClampToInt(std::floor(r.x)), ClampToInt(std::floor(r.y)),
                                                ClampToInt(std::ceil(r.width) + 1), ClampToInt(std::ceil(r.height) + 1)));
             },
             [this] {
                 if (mView) mView->Redraw();
             }});
}

void ViewNode::UI_NodeChanged(int kind) {
    if (!mView || mFromView) return;
    FromView guard(*this);
    if (kind == qelui::ui::kNodeChange_Bounds) {
        mView->SetBounds(QELConversionUtilities::QELRectFToRect(UI_GetLocalRectF()));
    } else if (kind == qelui::ui::kNodeChange_Visibility) {
        mView->Show(UI_IsShown());
    }
}

void ViewNode::UI_ParentChanged() {
    if (!mView || mFromView) return;
    FromView guard(*this);
    // A parent of another node type, or one whose view is gone, counts as no parent, so the view
    // is unlinked.
    auto* parentNode = dynamic_cast<ViewNode*>(UI_GetParentContainer());
    ViewBase* parent = parentNode ? parentNode->GetView() : nullptr;
    if (parent)
        mView->LinkParent(parent);
    else
        mView->UnlinkParent();
}

void ViewNode::UI_Draw(qelui::pennik::Pennik& pennik) {
    if (!mView) return;
    DC dc(pennik, GetScaleFactor());
    mView->PaintTree(dc, dc.GetClipRect());
}

bool ViewNode::UI_AcceptsDragAndDrop() const {
    return mView && mView->IsCreated() && mView->WantsDragAndDrop() && mView->IsVisible();
}

int ViewNode::UI_DragEnter(const void* data, const qelui::ui::PointF& p) {
    mLastDragAnswer = 0;
    if (!UI_AcceptsDragAndDrop()) return 0;
    mLastDragAnswer = mView->DragEnterSelf(DataObject(data), CurrentDragModifiers(), Point(int(p.x), int(p.y)));
    return mLastDragAnswer;
}

int ViewNode::UI_DragOver(const void* data, const qelui::ui::PointF& p) {
    if (!UI_AcceptsDragAndDrop()) return mLastDragAnswer = 0;
    mLastDragAnswer = mView->DragOverSelf(DataObject(data), CurrentDragModifiers(), Point(int(p.x), int(p.y)));
    return mLastDragAnswer;
}

// Checks just the view pointer, so a view that stopped accepting drags midway still hears the
// leave.
void ViewNode::UI_DragLeave() {
    mLastDragAnswer = 0;
    if (mView) mView->DragLeaveSelf();
}

bool ViewNode::UI_Drop(const void* data, const qelui::ui::PointF& p) {
    // Cleared before the early return, so a later drop can't reuse this effect. Zero means the
    // drag was refused, and the view isn't called.
    const int effect = std::exchange(mLastDragAnswer, 0);
    if (effect == 0 || !UI_AcceptsDragAndDrop()) return false;
    return mView->DropSelf(DataObject(data), effect, Point(int(p.x), int(p.y)));
}

}  // namespace Tuvex::internal
