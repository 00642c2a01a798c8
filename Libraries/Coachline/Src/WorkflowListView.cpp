/*
 * Shows the cards of one category as centred rows that share a vertical scroll offset. Creation
 * turns the entries into child cards and then runs Layout, which derives card positions, content
 * height and scroll bar range from the client rectangle and the offset. Resizing, scroll bar
 * messages and the wheel lead back into Layout. Entries have to be set before creation, since the
 * cards are made from them there, and entry and card indexes match.
 */
#include "Coachline/WorkflowListView.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Coachline/LayoutSizes.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace GEW {

using namespace LayoutSizes;

namespace {

constexpr Tuvex::Color kListBackground(242, 242, 242);
// Cards from the fourth on get their hint above them.
constexpr std::size_t kCardsWithHintBelow = 3;

int ScrollStep() { return static_cast<int>(Tuvex::GetViewScaleFactor() * 20.0); }

// The scroll bar stands in its margin at the right edge.
Tuvex::Rect ScrollBarRect(const Tuvex::Rect& r) {
    return Tuvex::Rect(r.x + r.width - kScaled7 - kScaled7, r.y + kScaled7, kScaled7,
                       std::max(0, r.height - 2 * kScaled7));
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

WorkflowListView::WorkflowListView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent), mScrollBar(this, 1, 0) {}

WorkflowListView::~WorkflowListView() { LeaveAllStations(); }

void WorkflowListView::FinishCreateSelf(const Tuvex::Rect& bounds) {
    const Tuvex::Rect client(0, 0, bounds.width, bounds.height);
    mScrollBar.Create(this, ScrollBarRect(client), false, false);
    mScrollBar.Show(false);
    mScrollOffset = 0;
    // The station is asked of the bar itself, so this has to follow its creation, and DestroySelf
    // leaves the station before it destroys the bar.
    if (mScrollBar.IsCreated()) qelcore::messaging::AddListener(mScrollBar.GetStation(), this);
    for (const WorkflowEntry& entry : mEntries) {
        auto card = std::make_unique<WorkflowCardView>(this, this);
        card->SetTitle(entry.title);
        card->SetDescription(entry.description);
        card->SetCommandId(entry.commandId);
        card->SetThumbnail(entry.thumbnail);
        card->Create(this, Tuvex::Rect(client.x, client.y, kScaled290, kScaled265));
        card->Show(true);
        mCards.push_back(std::move(card));
    }
    Layout();
}

void WorkflowListView::DestroySelf() {
    if (mScrollBar.IsCreated()) qelcore::messaging::RemoveListener(mScrollBar.GetStation(), this);
    mScrollBar.Destroy();
    for (auto& card : mCards) card->Destroy();
    // Creation appends to this list, so cards left in it would come back in front of the new ones.
    mCards.clear();
}

void WorkflowListView::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void WorkflowListView::Layout() {
    if (!IsCreated()) return;
    // The cards are children of this view: they are laid out in its client
    // rectangle, whatever its place in the panel.
    const Tuvex::Rect client = ClientRect();
    mScrollBar.SetBounds(ScrollBarRect(client));

    // Wide arithmetic: a view narrower than its margins gives a negative room.
    const std::int64_t pitch = std::int64_t(kScaled290) + kScaled58;
    const std::int64_t right = std::int64_t(client.x) + client.width - kScaled7 - kScaled7 - kScaled7;
    const std::int64_t room = right - client.x;
    // Whole cards per row, each counted with its gap. With the scaled sizes at 290 and 58, a room
    // of 1000 gives 1000 / 348 = 2 columns and a margin of (1000 - 58 - 580) / 2 = 181.
    std::int64_t columns = room > 0 ? room / pitch : 0;
    std::int64_t margin = 0;
    if (columns > 0)
        margin = (room - (columns - 1) * kScaled58 - columns * kScaled290) / 2;
    else
        columns = 1;  // no whole card fits: one column from the left edge

    std::int64_t x = client.x + margin;
    std::int64_t y = std::int64_t(kScaled58) - mScrollOffset;
    std::int64_t rowChanges = 0;
    const std::int64_t rowPitch = std::int64_t(kScaled265) + kScaled55;
    for (std::size_t i = 0; i < mCards.size(); ++i) {
        mCards[i]->SetBounds(Tuvex::Rect(ClampToInt(x), ClampToInt(y), kScaled290, kScaled265));
        // Stops before stepping past the last card, so a full last row adds no row change: four
        // cards in two columns make one change, not two.
        if (i + 1 == mCards.size()) break;
        x += pitch;
        // In the example above the second card ends at 529 + 290 = 819, exactly 1000 - 181, and
        // stays; a third would end at 1167 and starts a new row.
        if (x + kScaled290 > right - margin) {
            x = client.x + margin;
            y += rowPitch;
            ++rowChanges;
        }
    }
    // Each row change adds one row pitch to the height of the view, so two rows leave one pitch to
    // scroll.
    mContentHeight = ClampToInt(std::int64_t(client.y) + client.height + rowChanges * rowPitch);

    const int visibleHeight = client.height;
    if (mContentHeight > visibleHeight) {
        mScrollBar.Show(true);
    } else {
        mScrollBar.SetPosition(0);
        mScrollBar.Show(false);
    }
    mScrollBar.SetScrollParameters(0, std::max(mContentHeight, 0), std::max(visibleHeight, 0), ScrollStep());
}

void WorkflowListView::PaintSelf(Tuvex::DC& dc) { dc.FillRect(ClientRect(), kListBackground, 255); }

void WorkflowListView::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* scroll = message.As<Tuvex::ScrollVerticalMessage>();
    if (!scroll || scroll->GetPosition() == mScrollOffset) return;
    mScrollOffset = scroll->GetPosition();
    Layout();
}

bool WorkflowListView::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    CloseListHint();
    return false;
}

bool WorkflowListView::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    // The sign is turned round: with a step of 20, a delta of 3 asks for an offset of -60, towards
    // the top. The positions are compared because at the end of the range the bar may not move at
    // all.
    const int before = mScrollBar.GetPosition();
    // A wheel far beyond the range lands at its end instead of overflowing.
    const std::int64_t offset = -std::int64_t(delta) * mScrollBar.GetStep();
    mScrollBar.OffsetScrollBarPosition(ClampToInt(offset));
    if (mScrollBar.GetPosition() != before) Layout();
    return true;
}

void WorkflowListView::ShowHint(std::int32_t commandId, const qelcore::utility::PlatformString& text) {
    // The shorter list sets the limit: after DestroySelf there are no cards, so a late hint finds
    // nothing and returns quietly, as does an unknown command.
    const std::size_t count = std::min(mEntries.size(), mCards.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (mEntries[i].commandId != commandId) continue;
        mCards[i]->ShowHint(text, i + 1 > kCardsWithHintBelow);
        return;
    }
}

}  // namespace GEW
