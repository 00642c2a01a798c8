#pragma once
// A plain list of names, one a row, scrolled by the wheel or by a scroll bar
// along its right edge (shown while the rows do not all fit): a click selects a
// row, Ctrl+click adds or removes one and Shift+click a run (when several
// may be selected); a double click opens a row. A click gives it the
// keyboard: the arrows, Page Up and Down, Home and End move the selection
// (with Shift, a run from the anchor) and Ctrl+A selects every row. Only the
// rows in view are drawn, so a folder of many thousand files lists as fast
// as a short one.
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

#include "Tuvex/ScrollBar.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"

namespace ProjectBay {

class NameList : public Tuvex::SubView {
public:
    void SetMultipleSelection(bool on) { mMultiple = on; }
    void SetNames(std::vector<Tuvex::PlatformString> names);
    const std::vector<Tuvex::PlatformString>& GetNames() const { return mNames; }

    // Selected rows in row order.
    std::vector<std::size_t> GetSelection() const { return {mSelected.begin(), mSelected.end()}; }
    void Select(std::size_t row, bool add);
    void SelectAll();
    void ClearSelection();

    void SetOnOpen(std::function<void(std::size_t)> open) { mOnOpen = std::move(open); }
    void SetOnSelectionChanged(std::function<void()> changed) { mOnChanged = std::move(changed); }

    int GetRowHeight() const;
    std::size_t GetFirstVisibleRow() const { return mFirst; }
    void ScrollToRow(std::size_t row);
    // The row at a client point; the row count when none.
    std::size_t RowAt(const Tuvex::Point& point) const;
    Tuvex::ScrollBar& GetScrollBar() { return mScrollBar; }
    bool IsScrollBarShown() const { return mBarShown; }

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;

private:
    std::size_t VisibleRows() const;
    // The rows' width: the client's, less the scroll bar while it shows.
    int RowsWidth() const;
    // Shows the bar while the rows do not all fit and gives it the list's range.
    void UpdateScrollBar();
    void Changed();
    // Selects the row (a run from the anchor with extend) and scrolls it into view.
    void MoveTo(std::size_t row, bool extend);

    std::vector<Tuvex::PlatformString> mNames;
    std::set<std::size_t> mSelected;
    std::size_t mAnchor = 0;
    std::size_t mCaret = 0;  // the row the keys move from
    std::size_t mFirst = 0;
    bool mMultiple = false;
    std::function<void(std::size_t)> mOnOpen;
    std::function<void()> mOnChanged;
    Tuvex::ScrollBar mScrollBar{nullptr, 1};
    bool mBarShown = false;
    qelcore::messaging::ScopedListener mScrolls{[this](const qelcore::messaging::Message& m) {
        if (const auto* moved = m.As<Tuvex::ScrollVerticalMessage>()) ScrollToRow(std::size_t(moved->GetPosition()));
    }};
};

}  // namespace ProjectBay
