/*
 * Paints the view's body, its current time line and a pulsing frame around that time, and keeps
 * the coach marks arrow at the clip edge the guided step asks for. Geometry is read from the model
 * and the client rectangle on each call, while the arrow point, the blink phase and the timer flag
 * carry over between calls. PaintBody also updates the arrow, so the arrow follows the layout as
 * the body is repainted.
 */
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDrawing.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/Color.h"
#include "ActiveModel.h"
#include "GuidedStepReactions.h"

namespace StoryrailBay {

using internal::ArrowTarget;
using internal::Model;

namespace {

constexpr Tuvex::Color kSeparatorColor{155, 155, 155};
constexpr std::int32_t kHighlightHalfWidth = 10;
constexpr float kHighlightLineWidth = 5.0f;
// Where the arrow points below a clip edge's middle.
constexpr std::int32_t kArrowDrop = 30;
constexpr std::int32_t kArrowGap = 2;

}  // namespace

void StoryrailView::PaintBody(Tuvex::DC& dc) {
    const auto model = Model();
    const Rect client = ClientRect();
    const Rect strip = model->GetMarkerStripRect();
    const Rect audio = model->GetAudioRowRect();
    unsigned char rgb[3];
    model->GetAccentColor(rgb);
    // Summed in 64 bits so that it cannot overflow before ClampCoordinate. A strip at y 40 of
    // height 30 in a client of height 200 from y 0 gives a fill from 70, 130 high.
    const std::int64_t below = std::int64_t(strip.y) + strip.height;
    dc.FillRect(Rect(client.x, ClampCoordinate(below), client.width,
                     ClampCoordinate(std::int64_t(client.y) + client.height - below)),
                Tuvex::Color(rgb[0], rgb[1], rgb[2]), 255);
    dc.FillRect(Rect(audio.x, audio.y + audio.height, audio.width, Metrics().s1), kSeparatorColor, 255);
    UpdateGuidedEditArrow();
}

void StoryrailView::UpdateGuidedEditArrow() {
    const auto manager = GE::CoachMarksManager::Instance();
    // These early returns leave the arrow and mArrowPoint as they were; hiding happens only
    // further down.
    if (!manager || !manager->IsActive() || !mVideoRow || !mVideoRow->IsPaintHighlight()) return;
    const auto arrow = manager->GetArrowWindow();
    if (!arrow) return;
    const std::uint32_t step = manager->GetWorkflowStepID();
    const ArrowTarget pointAt = internal::ReactionAt(step).arrow;
    if (pointAt == ArrowTarget::kNone) return;
    Rect target;
    // kHide skips the lookup and so takes the same hiding branch as an edge that was not found.
    const bool found = pointAt != ArrowTarget::kHide &&
                       mVideoRow->GetClipEdgeRect(target, 0, pointAt == ArrowTarget::kRightEdge);
    if (found) {
        // An edge at (100, 20) sized 4 by 60 gives x = 100 + 4 + 2 = 106 and y = (40 + 60) / 2 +
        // 30 = 80.
        Point at(target.x + target.width + kArrowGap, (2 * target.y + target.height) / 2 + kArrowDrop);
        mVideoRow->ClientToScreen(at);
        // Compared in screen coordinates, so a repaint that moves nothing leaves the arrow window
        // alone, while moving the whole window counts as a change.
        if (at != mArrowPoint) {
            if (arrow->IsArrowVisible())
                arrow->PositionArrowWindow(at, GE::kArrowLeft, true);
            else
                arrow->ShowArrowWindow(at, GE::kArrowLeft);
            mArrowPoint = at;
        }
    } else if (arrow->IsArrowVisible()) {
        arrow->HideArrowWindow();
        // Forget the point, so that the same edge found again later counts as a move and shows the
        // arrow.
        mArrowPoint = Point(0, 0);
    }
}

void StoryrailView::PaintCurrentTimeIndicator(Tuvex::DC& dc) {
    const auto model = Model();
    if (!model->ViewState().IsSequenceOpen()) return;
    const std::int32_t v = ToViewX(model->GetCurrentTimeX());
    const Rect client = ClientRect();
    DrawDropLine(dc, Point(v, client.y), Point(v, client.y + client.height));
    Tuvex::Bitmap thumb;
    model->GetCurrentTimeThumbBitmap(thumb);
    // Centres the thumb on the line: at v = 100 a thumb 15 wide starts at 100 - 7 = 93.
    dc.DrawImage(thumb, Point(v - thumb.GetSize().width / 2, client.y), 1.0f);
}

void StoryrailView::SetPaintHighlight(bool on) {
    Tuvex::SubView::SetPaintHighlight(on);
    mBlinkPhase = 0;
    // The flag still holds the old state here and is updated last, so repeated calls with the same
    // value neither add nor remove a timer.
    if (on && !mHighlightTimerOn)
        SetTimer(kHighlightTimerId, kHighlightPeriodMilliseconds);
    else if (!on && mHighlightTimerOn)
        RemoveTimer(kHighlightTimerId);
    if (IsCreated()) Invalidate();
    mHighlightTimerOn = on;
}

void StoryrailView::PaintHighlight(Tuvex::DC& dc) {
    const auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive() || !internal::ReactsAt(manager->GetWorkflowStepID(), internal::kPulseCurrentTime)) return;
    const Rect client = ClientRect();
    const std::int32_t v = ToViewX(Model()->GetCurrentTimeX());
    // Wrapped before the lookup to keep the kPulse index in range. The phase advances once for
    // each frame drawn, so extra repaints also move the pulse on.
    if (mBlinkPhase >= kPulsePhases) mBlinkPhase = 0;
    dc.FrameRect(Rect(v - kHighlightHalfWidth, client.y, 2 * kHighlightHalfWidth, client.height),
                 Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks), kHighlightLineWidth, kPulse[mBlinkPhase]);
    ++mBlinkPhase;
}

}  // namespace StoryrailBay
