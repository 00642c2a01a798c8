#pragma once
// The handles over the monitor's frame: the box of the overlay or effects
// mask at the playhead, drawn with a handle at each corner. Dragging inside
// moves the box, dragging a corner resizes it; the box follows the pointer
// and the owner hears the new box once, when the button comes up (the drag's
// one edit). Without a box the view lies over the whole frame, draws
// nothing and takes no press, so that a guided step pointing at it points at
// the picture.
#include <functional>
#include <optional>

#include "MonitorBay/FrameBox.h"
#include "MonitorBay/FrameTarget.h"
#include "Tuvex/SubView.h"

namespace MonitorBay {

class FrameHandles : public Tuvex::SubView {
public:
    using Listener = std::function<void(const FrameBox&)>;
    void SetListener(Listener listener) { mListener = std::move(listener); }

    // What the handles hold over the frame drawn at frame (in the parent's
    // client coordinates); a drag under way keeps its box while the target
    // is the same clip.
    void SetTarget(FrameTarget::Kind kind, const FrameBox& box, const Tuvex::Rect& frame, bool sameItem);
    FrameTarget::Kind GetKind() const { return mKind; }
    // The box shown (during a drag, where the pointer has taken it).
    const FrameBox& GetBox() const { return mShown; }
    bool IsDragging() const { return mGrip != Grip::kNone; }

    // How far from a corner a press takes the corner, and the margin the
    // view keeps around the box for the handles.
    static int HandleReach();

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    // A double click drags nothing: it is the picture's under the box.
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    // So is a right click: the picture's menu.
    bool RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    void Place();
    FrameBox Dragged(const Tuvex::Point& point) const;

    Listener mListener;
    FrameTarget::Kind mKind = FrameTarget::Kind::kNone;
    FrameBox mBox;    // the clip's
    FrameBox mShown;  // drawn
    Tuvex::Rect mFrame;
    Grip mGrip = Grip::kNone;
    Tuvex::Point mPressed;  // screen coordinates
};

}  // namespace MonitorBay
