/*
 * Shows a scrolling list of names in rows of equal height and lets mouse and keyboard select among
 * them. The selection is a set of row numbers; mAnchor is the fixed end of a range, mCaret the row
 * last moved to, and mFirst the top row in view. Scrolling goes through ScrollToRow, which keeps
 * mFirst in range and brings the scroll bar into line. Changes to the names or the selection end
 * in Changed, which tells the owner through mOnChanged.
 */
#include "ProjectBay/NameList.h"

#include <algorithm>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Scale.h"

namespace ProjectBay {

namespace {
const int kListRowHeight = static_cast<int>(18 * Tuvex::GetViewScaleFactor());
const int kListTextInset = static_cast<int>(4 * Tuvex::GetViewScaleFactor());
}  // namespace

// At least 1, because heights and mouse positions are divided by it.
int NameList::GetRowHeight() const { return std::max(1, kListRowHeight); }

// Counts whole rows: a height of 100 with rows of 18 gives 5. The minimum of 1 keeps paging and
// scrolling moving in a very low view.
std::size_t NameList::VisibleRows() const {
    return std::size_t(std::max(1, ClientRect().height / GetRowHeight()));
}

void NameList::FinishCreateSelf(const Tuvex::Rect& bounds) {
    Tuvex::SubView::FinishCreateSelf(bounds);
    const int bar = Tuvex::ScrollBar::GetDefaultSize();
    mScrollBar.Create(this, Tuvex::Rect(bounds.width - bar, 0, bar, bounds.height));
    mScrolls.Listen(mScrollBar.GetStation());
    UpdateScrollBar();
}

void NameList::SetBoundsSelf(const Tuvex::Rect& bounds) {
    Tuvex::SubView::SetBoundsSelf(bounds);
    if (!mScrollBar.IsCreated()) return;
    const int bar = Tuvex::ScrollBar::GetDefaultSize();
    mScrollBar.SetBounds(Tuvex::Rect(bounds.width - bar, 0, bar, bounds.height));
    // A taller view may leave mFirst too far down: with 20 names and 5 in view it can be 15, but
    // with 10 in view it has to come back to 10.
    ScrollToRow(mFirst);
}

int NameList::RowsWidth() const {
    const int width = ClientRect().width;
    return mBarShown ? std::max(0, width - mScrollBar.GetBounds().width) : width;
}

void NameList::UpdateScrollBar() {
    if (!mScrollBar.IsCreated()) return;
    const std::size_t visible = VisibleRows();
    // Rows are the bar's unit: a page is the rows in view, a line one row.
    mScrollBar.SetParameters(0, int(mNames.size()), int(visible), 1);
    mScrollBar.SetPosition(int(mFirst));
    // Showing or hiding the bar changes RowsWidth, so the rows must be painted again.
    const bool needed = mNames.size() > visible;
    if (mBarShown != needed) {
        mBarShown = needed;
        mScrollBar.Show(needed);
        Invalidate();
    }
}

void NameList::SetNames(std::vector<Tuvex::PlatformString> names) {
    mNames = std::move(names);
    // The selection holds row numbers, which mean nothing for the new names.
    mSelected.clear();
    mAnchor = mCaret = 0;
    mFirst = 0;
    UpdateScrollBar();
    Invalidate();
    Changed();
}

// A row out of range is ignored. In a list without multiple selection `add` has no effect, and the
// new row replaces the old one.
void NameList::Select(std::size_t row, bool add) {
    if (row >= mNames.size()) return;
    if (!add || !mMultiple) mSelected.clear();
    mSelected.insert(row);
    mAnchor = mCaret = row;
    Invalidate();
    Changed();
}

void NameList::SelectAll() {
    if (!mMultiple) return;
    for (std::size_t row = 0; row < mNames.size(); ++row) mSelected.insert(row);
    Invalidate();
    Changed();
}

void NameList::ClearSelection() {
    if (mSelected.empty()) return;
    mSelected.clear();
    Invalidate();
    Changed();
}

void NameList::ScrollToRow(std::size_t row) {
    const std::size_t visible = VisibleRows();
    // The last top row that still fills the view: 20 names with 5 in view give 15, and a list that
    // fits gives 0.
    const std::size_t last = mNames.size() > visible ? mNames.size() - visible : 0;
    const std::size_t first = std::min(row, last);
    // The bar's position is compared too, so a bar out of step with mFirst is set right even when
    // the rows stay where they are.
    if (first == mFirst && (!mScrollBar.IsCreated() || mScrollBar.GetPosition() == int(first))) return;
    mFirst = first;
    UpdateScrollBar();
    Invalidate();
}

// Returns mNames.size() for "no row": a point outside the rows' width, such as on the shown scroll
// bar, above the view or below the last name.
std::size_t NameList::RowAt(const Tuvex::Point& point) const {
    if (point.y < 0 || point.x < 0 || point.x >= RowsWidth()) return mNames.size();
    const std::size_t row = mFirst + std::size_t(point.y / GetRowHeight());
    return row < mNames.size() ? row : mNames.size();
}

void NameList::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_Base));
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
    const Tuvex::Color text = Tuvex::ColorManager::GetColor(Tuvex::kColor_TextDefault);
    const Tuvex::Color highlight = Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight);
    // The light text would fade into the bright highlight.
    const Tuvex::Color selectedText = Tuvex::ColorManager::GetColor(Tuvex::kColor_Black);
    const int height = GetRowHeight();
    // One row more than fits whole, for the part of a row showing at the bottom.
    const std::size_t end = std::min(mNames.size(), mFirst + VisibleRows() + 1);
    for (std::size_t row = mFirst; row < end; ++row) {
        const Tuvex::Rect rect(0, int(row - mFirst) * height, RowsWidth(), height);
        const bool selected = mSelected.count(row) != 0;
        if (selected) dc.FillRect(rect, highlight);
        dc.DrawString(font, rect.Inset(kListTextInset, 0), mNames[row], selected ? selectedText : text, Tuvex::Align::kLeft,
                      Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
    }
    dc.FrameRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
}

bool NameList::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    SetFocus();
    const std::size_t row = RowAt(point);
    if (row >= mNames.size()) {
        ClearSelection();
        return true;
    }
    // Shift selects from the anchor and leaves the anchor in place: from anchor 3, a press on 6
    // selects 3 to 6, and a further one on 1 selects 1 to 3. With Ctrl held as well, the range is
    // added to the selection.
    if (mMultiple && (mods & Tuvex::kKeyModShift)) {
        const std::size_t from = std::min(mAnchor, row), to = std::max(mAnchor, row);
        if (!(mods & Tuvex::kKeyModControl)) mSelected.clear();
        for (std::size_t r = from; r <= to; ++r) mSelected.insert(r);
        mCaret = row;
        Invalidate();
        Changed();
    } else if (mMultiple && (mods & Tuvex::kKeyModControl)) {
        // Nothing erased means that the row was not selected, so it is added: a toggle.
        if (!mSelected.erase(row)) mSelected.insert(row);
        mAnchor = mCaret = row;
        Invalidate();
        Changed();
    } else {
        Select(row, false);
    }
    return true;
}

bool NameList::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    const std::size_t row = RowAt(point);
    if (row < mNames.size() && mOnOpen) mOnOpen(row);
    return true;
}

bool NameList::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    // Three rows a notch.
    const long long step = delta > 0 ? -3 : 3;
    // Signed, because row 1 less three would wrap around in an unsigned type; here it stops at 0.
    const long long row = std::max(0LL, static_cast<long long>(mFirst) + step);
    ScrollToRow(std::size_t(row));
    return true;
}

bool NameList::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool) {
    // Also keeps size() - 1 below from wrapping around.
    if (mNames.empty()) return false;
    const bool shift = (mods & Tuvex::kKeyModShift) != 0, control = (mods & Tuvex::kKeyModControl) != 0;
    if (control && virtualKey == 'A') {
        SelectAll();
        return true;
    }
    // Moves go from the row last picked.
    const std::size_t at = mSelected.empty() ? mAnchor : mCaret;
    const std::size_t last = mNames.size() - 1, page = VisibleRows();
    std::size_t row = at;
    switch (virtualKey) {
        case Tuvex::VK::kUp: row = at > 0 ? at - 1 : 0; break;
        case Tuvex::VK::kDown: row = std::min(last, at + 1); break;
        // Compared before subtracting, since the rows are unsigned.
        case Tuvex::VK::kPrior: row = at > page ? at - page : 0; break;
        case Tuvex::VK::kNext: row = std::min(last, at + page); break;
        case Tuvex::VK::kHome: row = 0; break;
        case Tuvex::VK::kEnd: row = last; break;
        default: return false;
    }
    MoveTo(row, shift && mMultiple);
    return true;
}

void NameList::MoveTo(std::size_t row, bool extend) {
    if (extend) {
        mSelected.clear();
        for (std::size_t r = std::min(mAnchor, row); r <= std::max(mAnchor, row); ++r) mSelected.insert(r);
    } else {
        mSelected = {row};
        mAnchor = row;
    }
    mCaret = row;
    // Scrolls just far enough to show the row: with 5 in view from row 0, a move to row 7 makes
    // row 3 the first.
    const std::size_t visible = VisibleRows();
    if (row < mFirst) ScrollToRow(row);
    else if (row >= mFirst + visible) ScrollToRow(row + 1 - visible);
    Invalidate();
    Changed();
}

void NameList::Changed() {
    if (mOnChanged) mOnChanged();
}

}  // namespace ProjectBay
