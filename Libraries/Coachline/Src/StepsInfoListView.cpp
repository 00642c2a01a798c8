#include "Coachline/StepsInfoListView.h"

#include <algorithm>
#include <limits>

#include "Coachline/LayoutSizes.h"
#include "Coachline/StepsInfoLists.h"

namespace GEW {

using namespace LayoutSizes;

namespace {

std::int32_t ClampStepsOffset(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The scroll bar stands 7·s in from the right, top and bottom.
Tuvex::Rect StepsScrollBarRect(const Tuvex::Rect& client) {
    return Tuvex::Rect(client.x + client.width - kScaled7 - kScaled7, client.y + kScaled7, kScaled7,
                       std::max(0, client.height - kScaled7 - kScaled7));
}

}  // namespace

StepsInfoListView::StepsInfoListView(Tuvex::ViewBase* parent) : BufferedSubView(parent), mScrollBar(this, 1, 0) {}

StepsInfoListView::~StepsInfoListView() { LeaveAllStations(); }

void StepsInfoListView::FinishCreateSelf(const Tuvex::Rect& bounds) {
    ResizeOffscreen(bounds.Extent());
    // The rows and the bar are children: they are placed in the list's own
    // client rectangle, whatever its place in the panel.
    const Tuvex::Rect client(0, 0, bounds.width, bounds.height);
    mScrollBar.Create(this, StepsScrollBarRect(client), false, false);
    mScrollBar.Show(true);
    if (mScrollBar.IsCreated()) qelcore::messaging::AddListener(mScrollBar.GetStation(), this);
    mScrollOffset = 0;
    for (StepsInfoRowText& text : BuildStepsInfoRows(mCommandId, CurrentStepsWorkspace())) {
        auto row = std::make_unique<StepsInfoTabView>(this);
        row->SetHeading(std::move(text.heading));
        row->SetDescription(std::move(text.description));
        row->SetPicture(text.picture);
        row->Create(this, Tuvex::Rect(client.x, client.y, client.width, kScaled90));
        row->Show(true);
        mRows.push_back(std::move(row));
    }
    Layout();
}

void StepsInfoListView::DestroySelf() {
    if (mScrollBar.IsCreated()) qelcore::messaging::RemoveListener(mScrollBar.GetStation(), this);
    mScrollBar.Destroy();
    for (auto& row : mRows) row->Destroy();
    mRows.clear();
    mContentHeight = 0;
}

void StepsInfoListView::SetBoundsSelf(const Tuvex::Rect& bounds) {
    ResizeOffscreen(bounds.Extent());
    Layout();
}

std::int32_t StepsInfoListView::RowWidth() const {
    const Tuvex::Rect client = ClientRect();
    return std::max(0, client.width - kScaled7 - kScaled7 - kScaled7);
}

std::int32_t StepsInfoListView::RowHeight(const StepsInfoTabView& row) const {
    // The floor is 90 scaled once, like every other length of the panel (180
    // at scale 2): scaling an already scaled constant again would make rows
    // at scale 2 twice as tall as their text needs.
    return std::max(row.MeasureHeight(RowWidth()), kScaled90);
}

void StepsInfoListView::LayRows() {
    const Tuvex::Rect client = ClientRect();
    const std::int32_t width = RowWidth();
    std::int64_t y = std::int64_t(client.y) - mScrollOffset;
    std::int64_t content = 0;
    for (auto& row : mRows) {
        const std::int32_t height = RowHeight(*row);
        row->SetBounds(Tuvex::Rect(client.x, ClampStepsOffset(y), width, height));
        row->SetRefreshState(3);
        row->Invalidate();
        y += height;
        content += height;
    }
    mContentHeight = ClampStepsOffset(content);
}

void StepsInfoListView::Layout() {
    if (!IsCreated() || mLayingOut) return;
    mLayingOut = true;
    const Tuvex::Rect client = ClientRect();
    mScrollBar.SetBounds(StepsScrollBarRect(client));
    // The bar may move its position while its range changes; the rows
    // follow it (two rounds suffice: the second range is the first's).
    for (int round = 0; round < 3; ++round) {
        LayRows();
        if (mContentHeight < client.height) mScrollBar.SetPosition(0);
        mScrollBar.SetScrollParameters(0, std::max(mContentHeight, 0), std::max(client.height, 0), kScaled20);
        const std::int32_t position = mScrollBar.GetPosition();
        if (position == mScrollOffset) break;
        mScrollOffset = position;
    }
    mLayingOut = false;
}

void StepsInfoListView::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* scroll = message.As<Tuvex::ScrollVerticalMessage>();
    // The layout's own moves of the bar are followed by the layout itself.
    if (!scroll || mLayingOut) return;
    if (scroll->GetPosition() != mScrollOffset) {
        mScrollOffset = scroll->GetPosition();
        Layout();
    }
    SetRefreshState(3);
    Invalidate();
}

bool StepsInfoListView::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    // A wheel far beyond the range lands at its end instead of overflowing.
    mScrollBar.OffsetScrollBarPosition(ClampStepsOffset(-std::int64_t(delta) * kScaled20));
    if (mScrollBar.GetPosition() != mScrollOffset) {
        mScrollOffset = mScrollBar.GetPosition();
        Layout();
    }
    SetRefreshState(3);
    Invalidate();
    return true;
}

}  // namespace GEW
