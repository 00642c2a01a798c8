#pragma once
// A window that scrolls one view vertically (window name
// "ScrollableContainer"). A wheel turn that moves the view broadcasts
// ScrollableViewUpdated on the container's station.
#include "Tuvex/WindowImpl.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tesk {

class AdvancedListView;

class ScrollableContainer : public Tuvex::WindowImpl {
public:
    ScrollableContainer(const qelcore::utility::ImmutableString& station, AdvancedListView* view, bool flag1,
                        bool flag2, bool flag3);

    // Fits the scrolled view to its content and keeps the offset in range.
    void RefreshScrollbar();
    // Pixels the view is scrolled up by.
    int GetScrollOffset() const { return mOffset; }
    // Scrolls so that the offset is the given one (clamped); true when it moved.
    bool ScrollTo(int offset);
    void EnsureVisible(int top, int height);

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;

private:
    int MaxOffset() const;

    qelcore::utility::ImmutableString mStation;
    AdvancedListView* mView;
    int mOffset = 0;
};

}  // namespace Tesk
