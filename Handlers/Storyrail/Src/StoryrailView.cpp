#include "StoryrailBay/StoryrailView.h"

#include <memory>

#include "StoryrailBay/StoryrailCommonInfo.h"
#include "Tuvex/DC.h"

namespace StoryrailBay {

namespace {
constexpr std::int32_t kEdgeMargin = 5;

// The storyboard's mouse handler while a handler window lives.
struct MouseEventHandler {};
std::unique_ptr<MouseEventHandler>& MouseHandlerSlot() {
    static std::unique_ptr<MouseEventHandler> handler;
    return handler;
}
}  // namespace

void CreateMouseEventHandler() { MouseHandlerSlot() = std::make_unique<MouseEventHandler>(); }
void ReleaseMouseEventHandler() { MouseHandlerSlot().reset(); }
bool HasMouseEventHandler() { return MouseHandlerSlot() != nullptr; }

StoryrailView::StoryrailView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {
    SetName("StoryrailView");
    // What this view draws moves with the scroll offset and the current time.
    if (const auto model = GetCommonInfo())
        mStateSubscription = model->ViewState().Subscribe([this](ViewStateChange change) {
            if (change == ViewStateChange::kScrollOffset || change == ViewStateChange::kCurrentTime ||
                change == ViewStateChange::kSequenceOpen) {
                if (IsCreated()) Invalidate();
            }
        });
}

StoryrailView::~StoryrailView() = default;

void StoryrailView::OnSequenceOpened() {
    if (auto model = GetCommonInfo()) model->ViewState().SetSequenceOpen(true);
    SetRefreshState(3);
    Invalidate();
}

void StoryrailView::OnSequenceClosed() {
    if (auto model = GetCommonInfo()) {
        model->ViewState().SetSequenceOpen(false);
        model->ViewState().SetPlayer(nullptr);
    }
    SetRefreshState(3);
    Invalidate();
}

void StoryrailView::OnSequenceChanged() {
    SetRefreshState(3);
    Invalidate();
}

void StoryrailView::RelayoutTitleTrackView() { Invalidate(); }

void StoryrailView::LayoutTrackViews() { Invalidate(); }

void StoryrailView::SetTrackViewsFlag(bool flag) {
    mTrackViewsFlag = flag;
    SetRefreshState(3);
    Invalidate();
}

std::int32_t StoryrailView::CurrentTimeViewX() const {
    const auto model = GetCommonInfo();
    if (!model) return 0;
    return model->ViewToContentPoint({model->TimeToPixel(model->ViewState().GetCurrentTime(), false), 0}).x;
}

bool StoryrailView::IsCurrentTimeInView() const {
    const auto model = GetCommonInfo();
    if (!model) return false;
    const std::int64_t x = CurrentTimeViewX();
    return x >= kEdgeMargin && x <= std::int64_t(model->GetOverallBounds().width) - kEdgeMargin;
}

bool StoryrailView::GetCenteringScrollOffset(std::int32_t& offset) const {
    const std::int64_t x = CurrentTimeViewX();
    const std::int64_t middle = ClientRect().width / 2;
    if (x <= middle) return false;
    offset = ClampCoordinate(x - middle + kEdgeMargin);
    return true;
}

bool StoryrailView::WantsPanEvents() const {
    const auto model = GetCommonInfo();
    return model && model->IsItemDragActive() && !model->IsObjectTrackingMode();
}

void StoryrailView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::Color(0x2B, 0x2B, 0x2B));
    const auto model = GetCommonInfo();
    if (!model || !model->IsReady()) return;
    // Items are placed within their row: the row's top, less this view's
    // top in the window, and the scroll offset give the origin.
    const std::int32_t top = GetBounds().y;
    auto rowOrigin = [&](const Rect& row) { return Point(-model->scrollOffset(), top - row.y); };
    const auto sequence = model->GetActiveSequence();
    const Rect rows[] = {model->GetVideoRowRect(), model->GetTitleRowRect(), model->GetAudioRowRect()};
    for (const RowKind kind : {kRowVideo, kRowTitle, kRowAudio}) {
        const auto items = model->GetItemsOfKind(kind);
        if (!items) continue;
        const Point origin = rowOrigin(rows[kind]);
        for (const auto& item : *items) {
            if (!item) continue;
            const bool selected = sequence && model->IsTrackItemInSelection(sequence, item->PeekTrackItem());
            item->Paint(dc, origin, !item->IsEnabled(), false, selected, {});
        }
    }
    const Point origin = rowOrigin(rows[0]);
    if (auto transitions = model->GetTransitionItems(0)) {
        for (const auto& item : *transitions) {
            if (!item) continue;
            const bool selected = sequence && item->PeekTrackItem() &&
                                  model->IsTrackItemInSelection(sequence, item->PeekTrackItem());
            item->Paint(dc, origin, false, false, selected, {});
        }
    }
}

}  // namespace StoryrailBay
