/*
 * Shows the items of a media tree as a scrolling grid of thumbnails with names, and handles
 * selection, hover and double clicks. Painting, hit testing and scrolling flatten the tree afresh
 * and derive their cells from the client width, the thumbnail size and the indents, so an entry's
 * index in that flat list decides its place, row by row. Painting and hit testing share
 * GetThumbnailRect, which keeps what is clicked in step with what is drawn. A double click leaves
 * the view as a message on the station given at construction.
 */
#include "Tesk/MediaListView.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Tuvex/Color.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {

namespace {

// The name strip under each thumbnail, in pixels.
constexpr std::int32_t kNameHeight = 20;
constexpr std::int32_t kLineStep = 20;

// Walks depth first in child order, so the items of a nested bin appear where the bin stands and
// the bin gets no cell of its own.
void CollectEntries(const BE::Ref<BE::IBinTreeItem>& bin, std::vector<BE::Ref<BE::ITreeItem>>& out) {
    // Bins nest only as deep as the media tree made them (root, then its bins).
    for (const auto& child : bin->GetChildren()) {
        if (child->GetKind() == BE::kTreeItemKind_Bin)
            CollectEntries(child, out);
        else if (child->GetKind() == BE::kTreeItemKind_Item)
            out.emplace_back(child);
    }
}

bool SameEntry(const BE::Ref<BE::ITreeItem>& a, const BE::Ref<BE::ITreeItem>& b) { return a.IsSameObject(b); }

}  // namespace

MediaListView::MediaListView(Tuvex::ViewBase* parent, qelcore::utility::ImmutableString station,
                             std::shared_ptr<MediaTree> tree, bool flag, const Tuvex::Extent& thumbnailExtent, bool f1,
                             bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8)
    : Tuvex::WindowImpl(parent),
      mStation(std::move(station)),
      mTree(std::move(tree)),
      mThumb(thumbnailExtent),
      mFlags{flag, f1, f2, f3, f4, f5, f6, f7, f8} {
    // With slot 1 at -1, Select adds to the selection; it replaces the selection once that slot is
    // 1.
    mSettings.fill(-1);
}

MediaListView::~MediaListView() = default;

void MediaListView::SetThumbnailIndentOffset(std::int32_t x, std::int32_t y, std::int32_t) {
    mIndentX = std::max(0, x);
    mIndentY = std::max(0, y);
    mSettings[2] = 1;
    // New indents change the cell size and with it the content height, so the current position is
    // clamped again. The repaint below is still needed, because ScrollTo does nothing when the
    // position stays the same.
    ScrollTo(mScroll);
    Invalidate();
}

void MediaListView::Select(const BE::Ref<BE::ITreeItem>& entry, bool select) {
    if (!entry) return;
    auto it = std::find_if(mSelection.begin(), mSelection.end(), [&](const auto& e) { return SameEntry(e, entry); });
    if (select && it == mSelection.end()) {
        // This runs for an entry not yet selected; selecting one that is already in the list
        // changes nothing, so the list holds no duplicates.
        if (mSettings[1] == 1) mSelection.clear();
        mSelection.push_back(entry);
    } else if (!select && it != mSelection.end()) {
        mSelection.erase(it);
    }
    Invalidate();
}

void MediaListView::ClearSelection() {
    mSelection.clear();
    Invalidate();
}

std::vector<BE::Ref<BE::ITreeItem>> MediaListView::GetEntries() const {
    std::vector<BE::Ref<BE::ITreeItem>> out;
    if (mTree) CollectEntries(mTree->GetRootBin(), out);
    return out;
}

Tuvex::Extent MediaListView::GetCellExtent() const {
    // Indents count on both sides and the name strip is added below: a 160 x 90 thumbnail with
    // indents of 10 and 5 takes a cell of 180 x 120.
    return {mThumb.width + 2 * mIndentX, mThumb.height + 2 * mIndentY + kNameHeight};
}

std::int32_t MediaListView::GetColumnCount() const {
    const auto cell = GetCellExtent();
    // At least one column is reported even when the view is narrower than a cell, because callers
    // divide by this number. A client width of 500 with cells of 180 gives 2.
    return cell.width > 0 ? std::max(1, GetClientRect().width / cell.width) : 1;
}

Tuvex::Rect MediaListView::GetThumbnailRect(std::size_t index) const {
    const auto cell = GetCellExtent();
    const std::int32_t columns = GetColumnCount();
    const auto row = static_cast<std::int32_t>(index / static_cast<std::size_t>(columns));
    const auto column = static_cast<std::int32_t>(index % static_cast<std::size_t>(columns));
    // The result is in client coordinates and may lie outside the view. With 2 columns, cells of
    // 180 x 120, indents of 10 and 5 and a scroll of 50, index 3 is row 1, column 1, which puts it
    // at x 190, y 75.
    return {column * cell.width + mIndentX, row * cell.height + mIndentY - mScroll, mThumb.width, mThumb.height};
}

std::int32_t MediaListView::ContentHeight() const {
    const auto count = static_cast<std::int32_t>(GetEntries().size());
    const std::int32_t columns = GetColumnCount();
    // Rounds up so that a part-filled last row counts in full: 5 entries in 2 columns make (5 + 1)
    // / 2 = 3 rows.
    return (count + columns - 1) / columns * GetCellExtent().height;
}

BE::Ref<BE::ITreeItem> MediaListView::HitTest(const Tuvex::Point& point) const {
    const auto entries = GetEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto thumb = GetThumbnailRect(i);
        // The indents are taken off again to get the whole cell, so a click on the margin or on
        // the name also hits the entry.
        const Tuvex::Rect cell{thumb.x - mIndentX, thumb.y - mIndentY, GetCellExtent().width, GetCellExtent().height};
        if (cell.Contains(point)) return entries[i];
    }
    return {};
}

void MediaListView::ScrollTo(std::int32_t position) {
    // Content shorter than the view gives a limit of 0, which pins the position to the top.
    const std::int32_t limit = std::max(0, ContentHeight() - GetClientRect().height);
    const std::int32_t next = std::clamp(position, 0, limit);
    if (next == mScroll) return;
    mScroll = next;
    Invalidate();
}

void MediaListView::OnVScroll(std::int32_t code, std::int32_t pos) {
    const std::int32_t page = std::max(1, GetClientRect().height);
    // ScrollTo clamps the target, so the cases may overshoot: code 7 passes the full content
    // height, which lies beyond the last valid position. Only code 5 reads pos, and code 0 just
    // clamps the present position again.
    switch (code) {
    case 0: ScrollTo(mScroll); break;
    case 1: ScrollTo(mScroll - kLineStep); break;
    case 2: ScrollTo(mScroll + kLineStep); break;
    case 3: ScrollTo(mScroll - page); break;
    case 4: ScrollTo(mScroll + page); break;
    case 5: ScrollTo(pos); break;
    case 6: ScrollTo(0); break;
    case 7: ScrollTo(ContentHeight()); break;
    default: break;
    }
}

void MediaListView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = GetClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID(mBackground)));
    const auto entries = GetEntries();
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.normal.medium"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto thumb = GetThumbnailRect(i);
        // Cells wholly above or below the view are skipped, so their thumbnails are not rendered
        // until they scroll into sight.
        if (thumb.Bottom() + kNameHeight + mIndentY <= 0 || thumb.y - mIndentY >= client.height) continue;
        MediaTreeItem* item = GetMediaTreeItem(entries[i]);
        if (!item) continue;
        const void* identity = item;
        // The insert succeeds the first time an item is met, so rendering is requested on its
        // first visible paint and later paints just draw it.
        if (mRendered.insert(identity).second) item->RenderThumbnail(thumb);
        item->PaintThumbnail(nullptr, dc, thumb);
        const bool selected = std::any_of(mSelection.begin(), mSelection.end(),
                                          [&](const auto& e) { return SameEntry(e, entries[i]); });
        if (selected)
            dc.FrameRect({thumb.x - 2, thumb.y - 2, thumb.width + 4, thumb.height + 4}, Tuvex::Color(0, 120, 215), 2.0f);
        dc.DrawString(font, {thumb.x, thumb.Bottom() + 2, thumb.width, kNameHeight - 2}, entries[i]->GetName(),
                      Tuvex::Color(60, 60, 60), Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kTop,
                      Tuvex::Truncate::kEllipsisEnd);
    }
}

bool MediaListView::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    auto entry = HitTest(point);
    if (!entry) return false;
    // Clearing first makes a click leave exactly this entry selected, whatever slot 1 holds. A
    // click on empty space has already returned and keeps the selection.
    mSelection.clear();
    Select(entry, true);
    return true;
}

bool MediaListView::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    auto entry = HitTest(point);
    if (!entry) return false;
    qelcore::messaging::BroadcastMessage(mStation, MediaTreeItemDoubleClickedMessage(entry));
    return true;
}

void MediaListView::SetHover(const BE::Ref<BE::ITreeItem>& entry) {
    if (mHover.IsSameObject(entry)) return;
    // An empty entry yields a null item, so moving into or out of empty space needs no separate
    // case. The old item is told before the new one.
    if (auto* old = GetMediaTreeItem(mHover)) old->SetIsMouseOver(false);
    mHover = entry;
    if (auto* now = GetMediaTreeItem(mHover)) now->SetIsMouseOver(true);
    Invalidate();
}

bool MediaListView::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    SetHover(HitTest(point));
    return true;
}

void MediaListView::MouseLeaveSelf() { SetHover({}); }

// The step is worked out in 64 bits and cut back to 32, since a large delta times the line step
// could overflow. Positive deltas scroll up: a delta of 1 at position 50 goes to 30.
bool MediaListView::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    // A line a notch, as the scroll bar's arrows.
    ScrollTo(std::int32_t(std::clamp<std::int64_t>(std::int64_t(mScroll) - std::int64_t(delta) * kLineStep,
                                                   std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max())));
    return true;
}

}  // namespace Tesk
