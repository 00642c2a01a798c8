/*
 * Keeps the storyboard's current-time marker in step with the player. AttachToPlayer makes the
 * view a listener of the player and of its sequence; position changes then store the new time in
 * the model's view state, end a guided step's highlight if the marker moved, and invalidate the
 * marker at its old and new place. Scrolling is not done here but requested by a broadcast on the
 * storyboard's station. Positions from the model are content coordinates and go through ToViewX
 * before they are compared with the window's edges.
 */
#include <algorithm>

#include "BE/ISelection.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "BE/ModelTypes.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Player.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"
#include "ActiveModel.h"
#include "GuidedStepReactions.h"

namespace StoryrailBay {

using internal::Model;

namespace {

// Yields 0 when there is no manager or no active guide, so callers can pass the result straight to
// ReactsAt.
std::uint32_t RunningStep() {
    const auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive() ? manager->GetWorkflowStepID() : 0;
}

constexpr std::int32_t kItemMarkerGrowth = 10;

void BroadcastAutoScroll(std::int64_t delta) {
    if (delta == 0) return;
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString(kStoryrailStation),
                                         AutoScrollDueToCTIMoveMessage(ClampCoordinate(delta)));
}

}  // namespace

std::int32_t StoryrailView::ToViewX(std::int32_t modelX) const {
    return Model()->ContentToViewX(modelX);
}

// True means a scroll by delta is wanted. Left of the margin, delta is negative and brings the
// marker just to the margin; in the right half it brings the marker to the centre. With a width of
// 1000, a marker at 700 gives 200, and one at 400 gives 0 and false.
bool StoryrailView::GetCenteringScrollOffset(std::int32_t& delta) const {
    const auto model = Model();
    model->UpdateCellsIfOutOfDate();
    // Held in 64 bits so that the subtractions below cannot overflow before ClampCoordinate.
    const std::int64_t v = ToViewX(model->GetCurrentTimeX());
    const std::int64_t half = std::int64_t(model->GetOverallBounds().width) / 2;
    if (v < kInViewMargin) {
        delta = ClampCoordinate(v - kInViewMargin);
        return true;
    }
    if (v <= half) {
        delta = 0;
        return false;
    }
    delta = ClampCoordinate(v - half);
    return true;
}

bool StoryrailView::IsCurrentTimeInView() const {
    const auto model = Model();
    model->UpdateCellsIfOutOfDate();
    const std::int64_t v = ToViewX(model->GetCurrentTimeX());
    return v >= kInViewMargin && v <= std::int64_t(model->GetOverallBounds().width) - kInViewMargin;
}

void StoryrailView::AttachToPlayer(const std::shared_ptr<Tesk::Player>& player) {
    // The stations are remembered from the time of listening, so removal uses the same ones
    // whatever the old player reports now. They are cleared because a null player, or a sequence
    // without notifications, sets no new ones.
    if (mPlayer) {
        if (!mPlayerStation.empty()) qelcore::messaging::RemoveListener(mPlayerStation, this);
        if (!mSequenceStation.empty()) qelcore::messaging::RemoveListener(mSequenceStation, this);
        mPlayerStation = {};
        mSequenceStation = {};
    }
    mPlayer = player;
    // Done before the null check, so that detaching also clears the player in the model.
    if (const auto model = GetCommonInfo()) model->ViewState().SetPlayer(player);
    if (!mPlayer) return;
    mPlayerStation = mPlayer->GetStationID();
    qelcore::messaging::AddListener(mPlayerStation, this);
    const BE::Ref<BE::INotification> notification{mPlayer->GetSequence()};
    if (notification) {
        mSequenceStation = notification->GetStationID();
        qelcore::messaging::AddListener(mSequenceStation, this);
    }
}

void StoryrailView::SwitchHighlightOffOnMove(std::int32_t oldX, std::int32_t newX) {
    if (oldX != newX) DropCurrentTimeHighlight();
}

void StoryrailView::DropCurrentTimeHighlight() {
    if (!internal::ReactsAt(RunningStep(), internal::kMoveEndsHighlight)) return;
    SetPaintHighlight(false);
    const auto manager = GE::CoachMarksManager::Instance();
    if (const auto arrow = manager ? manager->GetArrowWindow() : nullptr) arrow->HideArrowWindow();
}

void StoryrailView::OnPlayerPositionChanged(qelmediatypes::TickTime time, std::int32_t) {
    // A position the player cannot have says nothing about where it is.
    if (time == qelmediatypes::kTime_Invalid) return;
    // While the disc marker is being dragged, player positions leave the marker and the scroll
    // alone.
    if (HasMouseEventHandler() && GetMouseEventHandler()->GetDragRecord().dragAction == kDragActionDiscMarker) return;
    const auto model = Model();
    // A drop moves the player to the clip it made before the sequence's
    // change notice arrives: the scroll is measured on cells that hold it.
    model->UpdateCellsIfOutOfDate();
    const std::int32_t n = model->TimeToPixel(time, false);
    const std::int64_t v = ToViewX(n);
    // A move of less than a pixel ends here without storing the time; OnPlayerIsStopped stores the
    // position without this test.
    if (n == model->GetCurrentTimeX()) return;
    const std::int64_t width = ClientRect().width;
    // Scrolls just far enough to put the marker back on the margin: with a width of 1000 and a
    // margin of 50, a marker at 980 asks for 30.
    if (v < kAutoScrollMargin)
        BroadcastAutoScroll(v - kAutoScrollMargin);
    else if (v > width - kAutoScrollMargin)
        BroadcastAutoScroll(v - width + kAutoScrollMargin);
    // Must be read before SetCurrentTime, after which the model gives only the new place.
    const std::int32_t oldX = model->GetCurrentTimeX();
    model->ViewState().SetCurrentTime(time);
    const std::int32_t newX = model->GetCurrentTimeX();
    SwitchHighlightOffOnMove(oldX, newX);
    InvalidateTimeMarkerAt(oldX);
    InvalidateTimeMarkerAt(newX);
}

void StoryrailView::OnPlayerIsPlaying() { Model()->SetPlayerPlaying(true); }

void StoryrailView::OnPlayerIsStopped() {
    const auto model = Model();
    model->SetPlayerPlaying(false);
    const auto player = model->GetPlayer();
    if (!player) return;
    const auto position = player->GetCurrentPosition();
    if (position == qelmediatypes::kTime_Invalid) return;
    const std::int32_t oldX = model->GetCurrentTimeX();
    model->ViewState().SetCurrentTime(position);
    const std::int32_t newX = model->GetCurrentTimeX();
    SwitchHighlightOffOnMove(oldX, newX);
    InvalidateTimeMarkerAt(oldX);
    InvalidateTimeMarkerAt(newX);
}

void StoryrailView::MoveCurrentTimeToLastImportedItem() {
    const auto model = Model();
    // Stays zero when no selected video item starts later, so an empty selection moves the marker
    // to the start.
    qelmediatypes::TickTime last = qelmediatypes::kTime_Zero;
    if (const auto sequence = model->GetActiveSequence()) {
        const BE::Ref<BE::ITrackItemGroup> group{sequence->GetCurrentSelection()};
        if (group)
            for (const auto& item : group->GetAllItems())
                if (item && item->GetMediaType() == BE::kMediaType_Video && item->GetStart().GetTicks() > last.GetTicks())
                    last = item->GetStart();
    }
    // The view goes first; a notice for the same time then finds the marker already on that pixel
    // and returns.
    OnPlayerPositionChanged(last, 1);
    if (const auto player = model->GetPlayer()) {
        player->SetPosition(last);
        ScrollToCurrentTimeIfHidden();
    }
}

void StoryrailView::ScrollToCurrentTimeIfHidden() {
    const auto model = Model();
    model->UpdateCellsIfOutOfDate();
    const std::int64_t v = ToViewX(model->GetCurrentTimeX());
    const std::int64_t width = ClientRect().width;
    // Keeps more room on the right than on the left, two cells and a gap. With cells of 100 and a
    // gap of 20, keep is 220; in a width of 1000 a marker at 900 scrolls by 120, to 780.
    const std::int64_t keep = 2 * std::int64_t(model->GetCellWidth()) + Metrics().s20;
    if (v < kAutoScrollMargin)
        BroadcastAutoScroll(v - kAutoScrollMargin);
    else if (v > width - keep)
        BroadcastAutoScroll(v + keep - width);
}

void StoryrailView::InvalidateTimeMarkerAt(std::int32_t modelX) {
    if (!IsCreated()) return;
    const auto model = Model();
    const std::int32_t v = ToViewX(modelX);
    const Rect client = ClientRect();
    if (v < client.x) return;
    const std::int32_t sf = std::max(1, int(Tuvex::GetScaleFactor()));
    // The line is sf pixels wide and ends at v: at a scale of 2 it covers v - 1 and v.
    InvalidateRect(Rect(v - sf + 1, client.y, sf, client.height));
    Tuvex::Bitmap thumb;
    model->GetCurrentTimeThumbBitmap(thumb);
    const Tuvex::Extent size = thumb.GetSize();
    InvalidateRect(Rect(v - size.width / 2, client.y, size.width + size.width / 2 - sf + 1, size.height));
    bool flipped = false;
    Rect marker = model->GetItemMarkerRectAtX(v, flipped);
    // At such a step the marker's area grows by 10 on each side, so 30 by 40 becomes 50 by 60.
    if (internal::ReactsAt(RunningStep(), internal::kGrowItemMarker)) {
        marker.x -= kItemMarkerGrowth;
        marker.y -= kItemMarkerGrowth;
        marker.width += 2 * kItemMarkerGrowth;
        marker.height += 2 * kItemMarkerGrowth;
    }
    if (marker.width > 0 && marker.height > 0) InvalidateRect(marker);
    SetRefreshState(2);
}

}  // namespace StoryrailBay
