/*
 * A control that shows one chosen category, with optional step buttons at its sides and a
 * drop-down list for the rest. SetCategories fills the list from a menu. Clicks on a button or in
 * the list end in PickCategory, which stores the choice and broadcasts it, while
 * SelectedCategoryAtIndex stores it silently. The button rectangles serve both hit testing and
 * painting, so the two agree.
 */
#include "Tuvex/CategorySelector.h"

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {

// Scaled once, on first use: the view scale must not be fixed while the
// library loads.
struct Sizes {
    std::int32_t defaultHeight = static_cast<std::int32_t>(24 * GetViewScaleFactor());
    std::int32_t buttonWidth = static_cast<std::int32_t>(16 * GetViewScaleFactor());
    std::int32_t textInset = static_cast<std::int32_t>(8 * GetViewScaleFactor());
    std::int32_t arrowSize = static_cast<std::int32_t>(4 * GetViewScaleFactor());
};

// Built on the first call and then kept, so a later change of the view scale does not reach these
// sizes.
const Sizes& S() {
    static const Sizes sizes;
    return sizes;
}

const Color kFrame{160, 160, 160};
const Color kFill{250, 250, 250};
const Color kText{40, 40, 40};
const Color kArrow{90, 90, 90};

// A small triangle: pointing down (0), left (1) or right (2), centred at c.
void DrawArrow(DC& dc, const Point& c, int direction) {
    const std::int32_t size = S().arrowSize;
    for (int i = 0; i <= size; ++i) {
        // The arrow is a stack of one-pixel strips that lose two pixels at a time. With size 4 and
        // direction 0, the rows are 9, 7, 5, 3 and 1 wide, from c.y - 2 down to c.y + 2.
        const int half = size - i;
        if (direction == 0) dc.FillRect(Rect(c.x - half, c.y - size / 2 + i, 2 * half + 1, 1), kArrow);
        else if (direction == 1) dc.FillRect(Rect(c.x - size / 2 + i, c.y - half, 1, 2 * half + 1), kArrow);
        else dc.FillRect(Rect(c.x + size / 2 - i, c.y - half, 1, 2 * half + 1), kArrow);
    }
}

}  // namespace

CategorySelector::CategorySelector(ViewBase* parent, const qelcore::utility::ImmutableString& station)
    : SubView(parent), mStation(station) {}

bool CategorySelector::CreateCategorySelector(const CategorySelectorInfo& info) {
    if (!info.parent) return false;
    mControlID = info.id;
    Create(info.parent, info.rect);
    return true;
}

std::int32_t CategorySelector::GetViewDefaultHeight() { return S().defaultHeight; }

void CategorySelector::ShowLeftButton(bool show) {
    mLeftButton = show;
    Invalidate();
}

void CategorySelector::ShowRightButton(bool show) {
    mRightButton = show;
    Invalidate();
}

void CategorySelector::SetCategories(const MenuRef& menu, bool flag, std::int32_t value) {
    mFlag = flag;
    mValue = value;
    mCategories.clear();
    // New categories start with nothing selected, and no message is sent about it.
    mSelected = -1;
    if (menu) {
        for (std::size_t i = 0; i < menu->GetItemCount(); ++i) {
            const auto& item = menu->GetItem(i);
            // The categories are the entries of the first submenu titled "Popup"; the break below
            // ignores later ones.
            if (!item.subMenu || item.text != u"Popup") continue;
            for (std::size_t j = 0; j < item.subMenu->GetItemCount(); ++j) {
                const auto& entry = item.subMenu->GetItem(j);
                // Nested menus are left out, and so is ID 0, which LeftButtonDownSelf reads as
                // nothing picked. Indexes count the kept entries: if the second of three is
                // skipped, the third becomes category 1.
                if (entry.subMenu || entry.commandID == 0) continue;
                mCategories.push_back({entry.text, entry.commandID, entry.enabled});
            }
            break;
        }
    }
    Invalidate();
}

void CategorySelector::SelectedCategoryAtIndex(std::int32_t index) {
    // An index out of range clears the selection. PaintSelf relies on mSelected being -1 or a
    // valid index. Unlike PickCategory, this accepts a disabled category.
    mSelected = index >= 0 && static_cast<std::size_t>(index) < mCategories.size() ? index : -1;
    Invalidate();
}

bool CategorySelector::PickCategory(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mCategories.size()) return false;
    if (!mCategories[static_cast<std::size_t>(index)].enabled) return false;
    mSelected = index;
    Invalidate();
    // Sent after mSelected is set, so a listener that asks already sees the new choice. Picking
    // the current category again is broadcast too.
    qelcore::messaging::BroadcastMessage(mStation, SelectionChangedMessage(mControlID, index));
    return true;
}

Rect CategorySelector::LeftButtonRect() const {
    const Rect c = ClientRect();
    // A hidden button has no width but keeps its place at the edge, so the layout in PaintSelf
    // needs no special case.
    return mLeftButton ? Rect(c.x, c.y, S().buttonWidth, c.height) : Rect(c.x, c.y, 0, c.height);
}

Rect CategorySelector::RightButtonRect() const {
    const Rect c = ClientRect();
    return mRightButton ? Rect(c.Right() - S().buttonWidth, c.y, S().buttonWidth, c.height) : Rect(c.Right(), c.y, 0, c.height);
}

void CategorySelector::Step(int direction) {
    const auto count = static_cast<std::int32_t>(mCategories.size());
    // Skips disabled categories and stops at the ends without wrapping: from 0, with 1 disabled, a
    // step of +1 picks 2. With nothing selected, +1 starts at 0 and -1 finds nothing.
    for (std::int32_t i = mSelected + direction; i >= 0 && i < count; i += direction)
        if (PickCategory(i)) return;
}

bool CategorySelector::LeftButtonDownSelf(const Point& point, KeyModifiers) {
    if (!IsEffectivelyEnabled()) return false;
    if (mLeftButton && LeftButtonRect().Contains(point)) {
        Step(-1);
        return true;
    }
    if (mRightButton && RightButtonRect().Contains(point)) {
        Step(+1);
        return true;
    }
    // The list: entry ids map back to indexes; a disabled entry cannot be picked.
    auto menu = qelui::utility::OS_Menu::Create();
    // Appended without filtering, disabled ones included, so the menu shows the same entries in
    // the same order as mCategories.
    for (const auto& category : mCategories) menu->AppendItem(category.entryID, category.name, category.enabled);
    Point below(ClientRect().x, ClientRect().Bottom());
    ClientToScreen(below);
    const int picked = TrackPopupMenu(menu, below, GetParentWindowOf());
    for (std::size_t i = 0; picked != 0 && i < mCategories.size(); ++i) {
        // Should two categories share an ID, the first one is picked.
        if (mCategories[i].entryID == picked) {
            PickCategory(static_cast<std::int32_t>(i));
            break;
        }
    }
    return true;
}

void CategorySelector::PaintSelf(DC& dc) {
    const Rect c = ClientRect();
    dc.FillRect(c, kFill);
    dc.FrameRect(c, kFrame);
    const Rect left = LeftButtonRect();
    const Rect right = RightButtonRect();
    if (mLeftButton) DrawArrow(dc, Point(left.x + left.width / 2, c.y + c.height / 2), 1);
    if (mRightButton) DrawArrow(dc, Point(right.x + right.width / 2, c.y + c.height / 2), 2);
    // The drop arrow sits just left of the right button. In a control 200 wide with both buttons
    // 16 wide and an inset of 8, dropX is 168 and the text runs from 24 to 168.
    const int dropX = right.x - S().buttonWidth;
    DrawArrow(dc, Point(dropX + S().buttonWidth / 2, c.y + c.height / 2), 0);
    // Without a selection there is no name to draw, and -1 must not be used as an index below.
    if (mSelected < 0) return;
    const Rect text(left.Right() + S().textInset, c.y, dropX - left.Right() - S().textInset, c.height);
    dc.DrawString(Font::GetFont(GDIObjectID("fonts.app.normal")), text, mCategories[static_cast<std::size_t>(mSelected)].name,
                  kText, Align::kLeft, VerticalAlignment::kCenter, Truncate::kEllipsisEnd);
}

}  // namespace Tuvex
