// The current-time strip: its band, its thumb, the scrub gesture it starts
// and the monitor's scrubbing it follows.
#include "StoryrailBay/StoryrailDVDMarkersView.h"

#include <algorithm>

#include "ActiveModel.h"
#include "BE/ISequence.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailGenericTrackView.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tuvex/DC.h"
#include "Tuvex/Input.h"
#include "Tuvex/PlayerControl.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

using internal::Model;
using qelmediatypes::TickTime;

namespace {

const Tuvex::Color kStripBandColor(189, 189, 189);
// The position change the release reports: the end of a strip scrub.
constexpr std::int32_t kStripScrubEndFlag = 5;

// The press point of -1, -1 and the absence of a row mark a drag that picked up no item. Only
// dragAction identifies the gesture: IsStripScrub and LeftButtonUpSelf both test for it.
StoryrailItemDragRecord StripScrubRecord() {
    StoryrailItemDragRecord record;
    record.pressX = -1;
    record.pressY = -1;
    record.rowKind = kRowKindNone;
    record.dragAction = kDragActionDiscMarker;
    return record;
}

}  // namespace

// Covers a view destroyed without DestroySelf, so the messaging station is not left holding a dead
// listener.
StoryrailDVDMarkersView::~StoryrailDVDMarkersView() { StopListening(); }

void StoryrailDVDMarkersView::SetOwnerView(StoryrailView* owner) { mOwnerView = owner; }

void StoryrailDVDMarkersView::FinishCreateSelf(const Rect&) {
    // A second call must not register twice, because StopListening removes the listener only once.
    if (mListening) return;
    qelcore::messaging::AddListener(Dravo::kStation_MonitorScrubbing, this);
    mListening = true;
}

void StoryrailDVDMarkersView::DestroySelf() { StopListening(); }

// Reached from both DestroySelf and the destructor; the flag makes the second call do nothing.
void StoryrailDVDMarkersView::StopListening() {
    if (!mListening) return;
    qelcore::messaging::RemoveListener(Dravo::kStation_MonitorScrubbing, this);
    mListening = false;
}

void StoryrailDVDMarkersView::ListenToMessage(const qelcore::messaging::Message& message) {
    // As gives null for a message of another type, which is then ignored.
    if (const auto* scrub = message.As<Dravo::ScrubbingByMonitor>()) OnScrubbingByMonitor(scrub->GetTime());
}

// The background fills the whole client rect, so the thumb has to be painted after it.
void StoryrailDVDMarkersView::PaintSelf(Tuvex::DC& dc) {
    PaintBackground(dc);
    PaintCurrentTimeThumb(dc);
}

void StoryrailDVDMarkersView::PaintBackground(Tuvex::DC& dc) {
    const auto model = Model();
    const Rect r = ClientRect();
    unsigned char rgb[3];
    model->GetAccentColor(rgb);
    dc.FillRect(r, Tuvex::Color(rgb[0], rgb[1], rgb[2]), 255);
    const float s = Metrics().scale;
    // Centres the band and shifts it by the scaled offset. With a height of 20, a band of 10 and
    // an offset of 2, top is (10 >> 1) + 2 = 7. With a height of 8 the difference wraps, its half
    // is 2147483647, and the offset pushes it past INT32_MAX, so the band is skipped.
    const std::int32_t a = ScaledSize(kBandHeight, s);
    // Unsigned, so a strip lower than the band puts it far below, out of sight.
    const std::uint32_t top = ((std::uint32_t(r.height) - std::uint32_t(a)) >> 1) + std::uint32_t(ScaledSize(kBandOffset, s));
    if (top > std::uint32_t(INT32_MAX)) return;
    dc.FillRect(Rect(r.x, std::int32_t(top), r.width, a), kStripBandColor, 255);
}

void StoryrailDVDMarkersView::PaintCurrentTimeThumb(Tuvex::DC& dc) {
    const auto model = Model();
    if (!model->ViewState().IsSequenceOpen()) return;
    // The current time's x is in content coordinates, and adding the scroll offset turns it into a
    // view x. The sum is made in 64 bits and then clamped, so a long sequence cannot overflow it.
    const std::int32_t v = ClampCoordinate(std::int64_t(model->GetCurrentTimeX()) + model->scrollOffset());
    Tuvex::Bitmap thumb;
    model->GetCurrentTimeThumbBitmap(thumb);
    // The thumb is centred on the time: at v = 100 a bitmap 15 wide starts at 93.
    dc.DrawImage(thumb, Point(v - thumb.GetSize().width / 2, ClientRect().y), 1.0f);
}

Point StoryrailDVDMarkersView::ModelPoint(const Point& point) const {
    return Model()->ViewToContentPoint(point);
}

// Turns a content x into a time within the sequence. An x with no valid time, or one past the last
// item, gives the end, and an x before the start gives zero. Without a sequence the end is zero,
// so the result is zero too.
TickTime StoryrailDVDMarkersView::TimeAt(std::int32_t modelX) const {
    const auto model = Model();
    TickTime t;
    model->PixelToTime(t, modelX);
    const auto sequence = model->GetActiveSequence();
    const TickTime end = sequence ? sequence->GetEnd() : qelmediatypes::kTime_Zero;
    if (t == qelmediatypes::kTime_Invalid || t > end) return end;
    return std::max(t, qelmediatypes::kTime_Zero);
}

// Keeps the scrub inside the visible strip while the pointer is in an edge zone or beyond it. If
// the strip were 400 wide and kScrubEdge 10, a pointer at 395 or 600 would count as 390, and one
// at -50 as 10. Between the zones the caller's modelX passes through unchanged.
std::int32_t StoryrailDVDMarkersView::HeldScrubX(std::int32_t pointX, std::int32_t modelX) const {
    const std::int32_t w = ClientRect().width;
    if (pointX > w - kScrubEdge) return ModelPoint(Point(w - kScrubEdge, 0)).x;
    if (pointX <= kScrubEdge) return ModelPoint(Point(kScrubEdge, 0)).x;
    return modelX;
}

bool StoryrailDVDMarkersView::IsStripScrub() const {
    return HasMouseEventHandler() && GetMouseEventHandler()->GetDragRecord().dragAction == kDragActionDiscMarker;
}

void StoryrailDVDMarkersView::EndCurrentTimeHighlight() {
    if (auto* owner = mOwnerView.Get()) owner->DropCurrentTimeHighlight();
}

// Both places are invalidated, the one the marker leaves and the one it reaches. oldX must
// therefore be read before SetCurrentTime, after which the model reports the new position.
// endHighlight is false when the monitor drives the move, so the highlight stays then.
void StoryrailDVDMarkersView::MoveCurrentTimeTo(TickTime time, bool endHighlight) {
    const auto model = Model();
    const std::int32_t oldX = model->GetCurrentTimeX();
    model->ViewState().SetCurrentTime(time);
    if (endHighlight) EndCurrentTimeHighlight();
    if (auto* owner = mOwnerView.Get()) {
        owner->InvalidateTimeMarkerAt(oldX);
        owner->InvalidateTimeMarkerAt(model->TimeToPixel(time, false));
    }
}

// Starts the scrub. A press further than kNearCurrentTime from the current time jumps there first,
// while a nearer one only takes hold of the thumb, so grabbing it off centre does not shift the
// time. Without a sequence the press is consumed and no drag begins.
bool StoryrailDVDMarkersView::LeftButtonDownSelf(const Point& point, Tuvex::KeyModifiers) {
    if (const auto tips = Tesk::ToolTipWindowLauncher::Instance()) tips->CloseToolTipWindow();
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    const auto model = Model();
    if (!model->GetActiveSequence()) return true;
    const Point p = ModelPoint(point);
    const std::int32_t c = model->GetCurrentTimeX();
    // Playback stops before this model's player is put into scrub mode below.
    Tuvex::PlayerControl::StopAllPlayers();
    const auto player = model->GetPlayer();
    // The subtraction is done in 64 bits, so two distant coordinates cannot overflow it.
    if (std::abs(std::int64_t(p.x) - c) > kNearCurrentTime) {
        const std::int32_t x = model->FindVideoItemAtX(p.x);
        const TickTime t = TimeAt(x);
        if (x != c) MoveCurrentTimeTo(t, true);
        CaptureMouse();
        GetMouseEventHandler()->BeginDrag(StripScrubRecord());
        if (player) {
            player->EnterScrubMode();
            // The player goes there even when the current time stayed.
            player->SetPosition(t);
        }
        return true;
    }
    CaptureMouse();
    GetMouseEventHandler()->BeginDrag(StripScrubRecord());
    if (player) player->EnterScrubMode();
    return true;
}

bool StoryrailDVDMarkersView::MouseMoveSelf(const Point& point, Tuvex::KeyModifiers) {
    if (!IsStripScrub()) return true;
    const auto model = Model();
    const Point p = ModelPoint(point);
    // The unheld x is compared first, so a pointer resting on the current time neither moves it
    // nor touches auto-scroll.
    std::int32_t x = model->FindVideoItemAtX(p.x);
    if (x == model->GetCurrentTimeX()) return true;
    const std::int32_t w = ClientRect().width;
    x = HeldScrubX(point.x, x);
    if (point.x > w - kScrubEdge)
        model->UpdateAutoScroll(w - 1, w);  // towards the end
    else if (point.x <= kScrubEdge)
        model->UpdateAutoScroll(1, w);
    else
        model->UpdateAutoScroll(point.x, w);
    // While scrolling, each scroll step moves the time (UpdateScrubAfterScroll).
    if (model->IsInAutoScrollMode()) return true;
    // Reached only when auto-scroll is off; x has already been held at the edge.
    const TickTime t = TimeAt(x);
    MoveCurrentTimeTo(t, true);
    if (const auto player = model->GetPlayer()) player->SetPosition(t);
    return true;
}

bool StoryrailDVDMarkersView::LeftButtonUpSelf(const Point&, Tuvex::KeyModifiers) {
    // The record is copied before the mouse is released and scrolling stops, and the copy decides
    // below whether this was a strip scrub. Without a handler it is a default record.
    const StoryrailItemDragRecord record =
        HasMouseEventHandler() ? GetMouseEventHandler()->GetDragRecord() : StoryrailItemDragRecord{};
    if (IsMouseCaptured()) ReleaseMouse();
    const auto model = Model();
    // Scrolling stops whatever the gesture was, before the test that returns for other drags.
    if (model->IsInAutoScrollMode()) model->StopAutoScroll();
    if (record.dragAction != kDragActionDiscMarker) return true;
    auto* owner = mOwnerView.Get();
    if (const auto player = model->GetPlayer()) {
        // Scrub mode ends before the final position is set, and the owner is then told the
        // position the player itself reports.
        if (player->IsScrubbing()) player->LeaveScrubMode();
        player->SetPosition(TimeAt(model->GetCurrentTimeX()));
        // Still inside the gesture, so the view takes the position as the strip's.
        if (owner) owner->OnPlayerPositionChanged(player->GetCurrentPosition(), kStripScrubEndFlag);
    }
    if (model->ViewState().IsSequenceOpen()) {
        EndCurrentTimeHighlight();
        if (owner) owner->InvalidateTimeMarkerAt(model->GetCurrentTimeX());
    }
    StoryrailDropTarget end;
    end.rowKind = kRowKindNone;
    GetMouseEventHandler()->ShowItemContextMenu(end);
    return true;
}

void StoryrailDVDMarkersView::OnScrubbingByMonitor(TickTime time) {
    const auto model = Model();
    // During auto-scroll the time belongs to UpdateScrubAfterScroll, so the monitor's times are
    // ignored.
    if (model->IsInAutoScrollMode() || time == qelmediatypes::kTime_Invalid) return;
    const auto sequence = model->GetActiveSequence();
    const TickTime end = sequence ? sequence->GetEnd() : qelmediatypes::kTime_Zero;
    // Without a sequence both bounds are zero, so the time becomes zero.
    time = std::clamp(time, qelmediatypes::kTime_Zero, end);
    MoveCurrentTimeTo(time, false);
    if (const auto player = model->GetPlayer()) player->SetPosition(time);
}

void StoryrailDVDMarkersView::UpdateScrubAfterScroll() {
    if (!IsStripScrub()) return;
    // A scroll step brings no mouse event, so the pointer is read from the screen and converted.
    // The content has moved beneath it, so even a still pointer now gives a new time.
    Point q = Tuvex::GetGlobalMousePosition();
    ScreenToClient(q);
    const auto model = Model();
    const std::int32_t x = HeldScrubX(q.x, model->FindVideoItemAtX(ModelPoint(q).x));
    if (x == model->GetCurrentTimeX()) return;
    const TickTime t = TimeAt(x);
    // Sets the time directly instead of through MoveCurrentTimeTo, so the highlight is not dropped
    // and no marker is invalidated here.
    model->ViewState().SetCurrentTime(t);
    if (const auto player = model->GetPlayer()) player->SetPosition(t);
}

}  // namespace StoryrailBay
