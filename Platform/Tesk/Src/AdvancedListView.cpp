/*
 * Shows rows of text on striped backgrounds, with at most one row selected. Adding or clearing
 * rows has the container refresh its scrollbar, and selecting one has it scroll the row into view
 * and can broadcast the choice to the list's station. Clicks, scrolling and painting all measure
 * by RowHeight, so they agree on where a row lies.
 */
#include "Tesk/AdvancedListView.h"

#include <algorithm>

#include "Tesk/ScrollableContainer.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {

AdvancedListView::AdvancedListView(ScrollableContainer* container, const qelcore::utility::ImmutableString& station,
                                   bool, bool, int)
    : mContainer(container), mStation(station) {}

// Never below 1, because a click's position is divided by it. At a view scale of 1.5 a row is 33
// pixels high.
int AdvancedListView::RowHeight() { return std::max(1, int(22 * Tuvex::GetViewScaleFactor())); }

void AdvancedListView::InsertItem(const qelcore::utility::PlatformString& name,
                                  const qelcore::utility::PlatformString& text, const std::string&) {
    mRows.push_back({name, text});
    if (mContainer && mContainer->IsWindow()) mContainer->RefreshScrollbar();
    if (IsCreated()) Invalidate();
}

void AdvancedListView::RemoveAllItems() {
    mRows.clear();
    // The old index would mark an unrelated row once new ones are added; -1 matches none.
    mSelected = -1;
    if (mContainer && mContainer->IsWindow()) mContainer->RefreshScrollbar();
    if (IsCreated()) Invalidate();
}

void AdvancedListView::SelectItemAtIndex(std::uint32_t row, bool notify) {
    // An index past the end leaves the selection as it was and sends no message.
    if (row >= mRows.size()) return;
    mSelected = int(row);
    if (IsCreated()) Invalidate();
    if (mContainer && mContainer->IsWindow()) mContainer->EnsureVisible(int(row) * RowHeight(), RowHeight());
    if (notify && !mStation.empty() && qelcore::messaging::StationExists(mStation))
        qelcore::messaging::BroadcastMessage(mStation, ListSelectionChangedMessage(row));
}

bool AdvancedListView::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // Refused before the division, which rounds towards zero: -5 / 22 is 0 and would select the
    // first row.
    if (!IsEffectivelyEnabled() || point.y < 0) return false;
    const std::uint32_t row = std::uint32_t(point.y / RowHeight());
    if (row >= mRows.size()) return false;
    SelectItemAtIndex(row, true);
    return true;
}

void AdvancedListView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::Color(255, 255, 255));
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0));
    const int pad = std::max(1, int(6 * Tuvex::GetViewScaleFactor()));
    const Tuvex::Color ink = Tuvex::ColorManager::GetColor(Tuvex::kColor_Black);
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        const Tuvex::Rect row(client.x, client.y + int(i) * RowHeight(), client.width, RowHeight());
        // The selection's colour takes the place of the stripe that odd rows otherwise get.
        if (int(i) == mSelected) dc.FillRect(row, Tuvex::Color(196, 218, 245));
        else if (i % 2 == 1) dc.FillRect(row, Tuvex::Color(244, 244, 244));
        const Tuvex::Rect text(row.x + pad, row.y, std::max(0, row.width - 2 * pad), row.height);
        if (mRows[i].name.empty()) {
            dc.DrawString(font, text, mRows[i].text, ink, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter);
        } else {
            dc.DrawString(font, text, mRows[i].name, ink, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter);
            dc.DrawString(font, text, mRows[i].text, ink, Tuvex::Align::kRight, Tuvex::VerticalAlignment::kCenter);
        }
    }
}

}  // namespace Tesk
