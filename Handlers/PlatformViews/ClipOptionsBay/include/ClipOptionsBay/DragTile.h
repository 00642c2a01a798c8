#pragma once
// A tile of a clip-options panel: a named item (an effect, a transition)
// the user drags out onto the timeline or the monitor. Pressed and moved a
// few pixels, it runs a drag of what its owner puts in; a plain click runs
// what its owner set for it (nothing by default).
#include <cstdint>
#include <functional>
#include <utility>

#include "Tuvex/DataTransfer.h"
#include "Tuvex/SubView.h"

namespace ClipOptionsBay {

class DragTile : public Tuvex::SubView {
public:
    // Puts the drag's items in; told after the drop the effect the target
    // took (0: refused or cancelled).
    using Fill = std::function<void(Tuvex::DataSource&)>;
    using Finished = std::function<void(std::int32_t taken)>;

    void Create(Tuvex::ViewBase* parent, const Tuvex::PlatformString& text, Fill fill, Finished finished);
    using SubView::Create;
    void SetOnClick(std::function<void()> onClick) { mOnClick = std::move(onClick); }
    const Tuvex::PlatformString& GetText() const { return mText; }

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    Tuvex::PlatformString mText;
    Fill mFill;
    Finished mFinished;
    std::function<void()> mOnClick;
    Tuvex::Point mPressPoint;
    bool mPressed = false;
};

}  // namespace ClipOptionsBay
