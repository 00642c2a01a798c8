#pragma once
// A view's node in the window layer. It mirrors the view's bounds,
// visibility, parent and z-order; changes made to the node from outside
// (a container adopting it, UI_SetLocalRectF, UI_Hide) are applied to the
// view. Changes the view makes itself are marked, so they do not come back.
#include "qelui/ui/Node.h"

namespace Tuvex {
class ViewBase;
}

namespace Tuvex::internal {

class ViewNode : public qelui::ui::UI_SubWindowView {
public:
    explicit ViewNode(ViewBase* view);

    // Null once the view is gone (a node can outlive its view while held).
    ViewBase* GetView() const { return mView; }
    void Orphan() { mView = nullptr; }

    // Marks changes the view makes to its own node.
    class FromView {
    public:
        explicit FromView(ViewNode& node) : mNode(node) { ++mNode.mFromView; }
        ~FromView() { --mNode.mFromView; }
        FromView(const FromView&) = delete;
        FromView& operator=(const FromView&) = delete;

    private:
        ViewNode& mNode;
    };

    void UI_NodeChanged(int kind) override;
    void UI_ParentChanged() override;
    // Drawn by the layer (under a plain node): the view paints its tree.
    void UI_Draw(qelui::pennik::Pennik& pennik) override;

    // Drags reach the view while it wants them.
    bool UI_AcceptsDragAndDrop() const override;
    int UI_DragEnter(const void* data, const qelui::ui::PointF& p) override;
    int UI_DragOver(const void* data, const qelui::ui::PointF& p) override;
    void UI_DragLeave() override;
    bool UI_Drop(const void* data, const qelui::ui::PointF& p) override;

protected:
    ~ViewNode() override = default;

private:
    ViewBase* mView;
    int mFromView = 0;
    int mLastDragAnswer = 0;
};

}  // namespace Tuvex::internal
