#include "TimelineBay/TimelineView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "BE/Preferences/IProperties.h"
#include "BE/SequenceChangedMessage.h"
#include "Dravo/ComponentChainActions.h"
#include "Dravo/Dravo.h"
#include "Dravo/EditMessages.h"
#include "Dravo/Messages.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/Stations.h"
#include "Kasp/Timecode.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/ViewMessages.h"
#include "TimelineBay/TimelineEdits.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Varn/PlayerMessages.h"
#include "Workspace/CommandIDs.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "Widgetry/TimeBarControlMessages.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Messaging.h"
#include "qelmediatypes/TimeDisplay.h"

namespace TimelineBay {

namespace {
// A press this close to a clip's edge grabs the edge, to trim.
constexpr int kEdgeGrab = 4;
// The track area shows at least this much, and the bar reaches this far past
// the sequence's end, so there is room to drag clips later.
const TickTime kMinimumVisible = TickTime::FromSeconds(10.0);
const TickTime kTailRoom = TickTime::FromSeconds(30.0);

// The sequence's seconds per pixel, which the header's zoom slider reads.
constexpr char kTimePerPixelKey[] = "TL.SQTimePerPixel";

// The time view header's station, where its zoom slider reports.
const qelcore::utility::ImmutableString& FilterViewStation() {
    static const qelcore::utility::ImmutableString station("WCVFilterView");
    return station;
}

qelcore::utility::ImmutableString StationOf(const BE::Ref<BE::ISequence>& sequence) {
    const BE::Ref<BE::INotification> notification{sequence};
    return notification ? notification->GetStationID() : qelcore::utility::ImmutableString();
}

// The ruler counts the sequence's video frames in the project's time display,
// as the monitor's timecode does: its ticks then fall on whole frames and
// seconds of the sequence, and its labels name them.
void ShowSequenceTimecode(Tuvex::TimeBarControl& bar, const BE::Ref<BE::ISequence>& sequence) {
    if (!sequence) return;
    const auto video = sequence->GetTrackGroup(BE::kMediaType_Video);
    const qelmediatypes::FrameRate rate = video ? video->GetFrameRate() : sequence->GetVideoFrameRate();
    if (!rate.IsValid()) return;
    auto display = qelmediatypes::kTimeDisplay_2997DropTimecode;
    if (const auto project = Dravo::GetProject())
        if (const auto settings = project->GetSettings())
            if (const auto videoSettings = settings->GetVideoSettings())
                display = static_cast<qelmediatypes::TimeDisplay>(videoSettings->GetTimeDisplayFormat());
    bar.SetVideoTimecodeDisplay(display, Kasp::Timecode::Style(), rate, 0);
}
}  // namespace

TimelineView::TimelineView() : mBar(this), mTracksBar(this, 1) {
    SetName("Timeline");
    WantsDragAndDropEvents(true);
}

TimelineView::~TimelineView() { mListener.LeaveAllStations(); }

void TimelineView::FinishCreateSelf(const Tuvex::Rect& bounds) {
    mBar.UseWorkBar(false);
    mBar.UseZoomBar(true);
    mBar.Create(this, Tuvex::Point(TimelineLayout::HeaderWidth(), 0),
                unsigned(std::max(bounds.width - TimelineLayout::HeaderWidth(), 1)), true);
    mBar.Show();
    // Moving the playhead (a click or a drag on the ruler) and zooming change
    // nothing in the project: the bar stays usable beside a guided step that
    // shuts the tracks out.
    if (auto* bar = mBar.GetWindow()) bar->EnableMouseEventsIfNonActive(true);
    // The limiter's scroll width is the ruler's own (the bar less its
    // navigation thumb), measured before the bar is handed the limiter.
    if (const auto* ruler = dynamic_cast<const Tuvex::TimeBarControlAppearance*>(mBar.GetWindow()))
        mNaviWidth = std::max(int(mBar.GetWindow()->GetBounds().width) - int(ruler->GetScrollWidthInPixels()), 0);
    mLimiter.SetScrollWidthInPixels(std::max(bounds.width - TimelineLayout::HeaderWidth() - mNaviWidth, 1));
    mBar.SetZoomLimiter(&mLimiter);
    // Shown by FitTracksBar once the rows do not fit.
    mTracksBar.Create(this, Tuvex::Rect(std::max(bounds.width - Tuvex::ScrollBar::GetDefaultSize(), 0), GetTracksTop(),
                                        Tuvex::ScrollBar::GetDefaultSize(), std::max(TrackAreaHeight(), 1)));
    mTracksBar.Hide();
    mListener.Listen(mTracksBar.GetStation());
    mListener.Listen(mBar.GetValueChangeStationID());
    mListener.Listen(mBar.GetZoomChangeStationID());
    mListener.Listen(Dravo::kStation_SequenceActivation);
    mListener.Listen(FilterViewStation());
    Attach(Dravo::GetActiveSequence());
}

void TimelineView::DestroySelf() {
    mListener.LeaveAllStations();
    mDrag.reset();
    mSequence = {};
    mPlayer.reset();
    mTracksBar.Destroy();
    mBar.Destroy();
}

void TimelineView::SetBoundsSelf(const Tuvex::Rect& bounds) {
    if (!IsCreated()) return;
    mBar.SetBounds(Tuvex::Rect(TimelineLayout::HeaderWidth(), 0, std::max(bounds.width - TimelineLayout::HeaderWidth(), 1),
                               mBar.Height()));
    mLimiter.SetScrollWidthInPixels(std::max(bounds.width - TimelineLayout::HeaderWidth() - mNaviWidth, 1));
    FitBar();
}

int TimelineView::GetTracksTop() const { return mBar.Height() + 4; }

int TimelineView::TrackAreaHeight() const { return std::max(GetBounds().height - GetTracksTop(), 0); }

int TimelineView::TrackAreaRight() const {
    const int width = GetBounds().width;
    return mTracksBar.IsCreated() && mTracksBar.IsVisible() ? std::max(width - mTracksBar.GetBounds().width, 0) : width;
}

void TimelineView::ScrollTracksTo(int pixels) {
    const int most = std::max(mLayout.ContentHeight() - TrackAreaHeight(), 0);
    const int top = std::clamp(pixels, 0, most);
    if (top == mTracksScroll) return;
    mTracksScroll = top;
    Rebuild();
}

void TimelineView::FitTracksBar(int contentHeight) {
    if (!mTracksBar.IsCreated()) return;
    const int area = TrackAreaHeight();
    const bool overflows = contentHeight > area && area > 0;
    if (overflows) {
        const int breadth = Tuvex::ScrollBar::GetDefaultSize();
        const Tuvex::Rect bounds(std::max(GetBounds().width - breadth, 0), GetTracksTop(), breadth, area);
        if (mTracksBar.GetBounds() != bounds) mTracksBar.SetBounds(bounds);
        // A page is the area's height, a line one row.
        mTracksBar.SetParameters(0, contentHeight, area, TimelineLayout::kRowHeight + TimelineLayout::kRowGap);
        mTracksBar.SetPosition(mTracksScroll);
    }
    if (overflows != mTracksBar.IsVisible()) mTracksBar.Show(overflows);
}

bool TimelineView::RevealTrack(GuidedTrack track) {
    const int row = RowOfTrack(mLayout, track);
    if (row < 0) return false;
    const Tuvex::Rect r = mLayout.Rows()[std::size_t(row)].rect;
    const int top = GetTracksTop(), bottom = GetTracksTop() + TrackAreaHeight();
    int scroll = mTracksScroll;
    if (r.y < top) scroll -= top - r.y;
    else if (r.y + r.height > bottom) scroll += std::min(r.y + r.height - bottom, r.y - top);
    const int before = mTracksScroll;
    ScrollTracksTo(scroll);
    return mTracksScroll != before;
}

bool TimelineView::MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) {
    if (!mTracksBar.IsVisible() || point.y < GetTracksTop() || delta == 0) return false;
    if ((mods & (Tuvex::kKeyModControl | Tuvex::kKeyModAlt)) != 0) return false;
    const int row = TimelineLayout::kRowHeight + TimelineLayout::kRowGap;
    // Away from the user shows the rows above.
    ScrollTracksTo(mTracksScroll + (delta > 0 ? -row : row));
    return true;
}

TickTime TimelineView::GetPlayheadTime() const {
    const auto player = mPlayer.lock();
    return player ? player->GetCurrentPosition() : qelmediatypes::kTime_Zero;
}

void TimelineView::Attach(const BE::Ref<BE::ISequence>& sequence) {
    if (!mSequenceStation.empty()) mListener.StopListening(mSequenceStation);
    mSequence = sequence;
    mLimiter.SetSequence(sequence);
    mSequenceStation = StationOf(sequence);
    if (!mSequenceStation.empty()) mListener.Listen(mSequenceStation);
    mZoomChosen = false;
    mDrag.reset();
    AttachPlayer();
    if (IsCreated()) ShowSequenceTimecode(mBar, mSequence);
    FitBar();
}

void TimelineView::AttachPlayer() {
    if (!mPlayerStation.empty()) mListener.StopListening(mPlayerStation);
    mPlayerStation = {};
    mPlayer.reset();
    if (!mSequence) return;
    std::shared_ptr<Tesk::Player> player;
    if (Tesk::SequencePlayer::Create(mSequence, Dravo::GetProject(), player) != 0 || !player) return;
    mPlayer = player;
    mPlayerStation = player->GetStationID();
    mListener.Listen(mPlayerStation);
}

void TimelineView::SetVisibleRange(TickTime zoomIn, TickTime zoomOut) {
    if (!(zoomIn < zoomOut)) return;
    mZoomChosen = true;
    mBar.SetZoomInOut(zoomIn, zoomOut);
    Rebuild();
}

void TimelineView::FitBar() {
    if (!IsCreated()) return;
    const TickTime end = mSequence ? mSequence->GetEnd() : qelmediatypes::kTime_Zero;
    mBar.SetTimeMin(qelmediatypes::kTime_Zero);
    // The bar reaches as far as the widest zoom of the zoom rule shows, so
    // that every step of the header's slider shows more or less.
    const double widestSeconds =
        double(std::max(mLimiter.GetScrollWidthInPixels(), 1)) / mLimiter.CalculateZoomFactors().first;
    const TickTime widest =
        std::isfinite(widestSeconds) ? TickTime::FromSeconds(std::ceil(widestSeconds)) : qelmediatypes::kTime_Zero;
    mBar.SetTimeMax(std::max({end + kTailRoom, kMinimumVisible + kTailRoom, widest}));
    if (!mZoomChosen) {
        // The whole sequence and a tenth more.
        const TickTime visible = std::max(kMinimumVisible, TickTime(end.GetTicks() + end.GetTicks() / 10));
        mBar.SetZoomInOut(qelmediatypes::kTime_Zero, visible);
    }
    mBar.SetTime(GetPlayheadTime());
    Rebuild();
    // A zoom the timeline chose itself is the sequence's too, so that the
    // header's slider stands where the timeline is and steps from there.
    if (!mZoomChosen) ShareZoomWithSlider();
}

void TimelineView::Rebuild() {
    mZoomIn = mBar.GetZoomIn();
    mZoomOut = mBar.GetZoomOut();
    TimeScale scale;
    scale.base = mZoomIn;
    scale.left = TimelineLayout::HeaderWidth();
    scale.ticksPerPixel = mBar.GetTimePerPixel() * double(qelmediatypes::kTicksPerSecond);
    // The ruler's own inset, so the tracks line up with its ticks; the span
    // the zoom thumbs or the slider left across the ruler's width is the
    // scale (the bar's own time per pixel lags a drag of its thumbs).
    if (const auto* ruler = dynamic_cast<const Tuvex::TimeBarControlAppearance*>(mBar.GetWindow())) {
        scale.left += ruler->RulerTimeToX(mZoomIn);
        if (const int width = ruler->GetScrollWidthInPixels(); width > 0 && mZoomIn < mZoomOut)
            scale.ticksPerPixel = double((mZoomOut - mZoomIn).GetTicks()) / width;
    }
    if (!(scale.ticksPerPixel > 0)) {
        const int width = std::max(GetBounds().width - TimelineLayout::HeaderWidth(), 1);
        scale.ticksPerPixel = double((mZoomOut - mZoomIn).GetTicks()) / width;
    }
    if (!(scale.ticksPerPixel > 0)) scale.ticksPerPixel = double(qelmediatypes::kTicksPerSecond) / 50.0;
    // The rows first at full width, to learn whether they fit; those that do
    // not are scrolled no further than the last row's bottom and leave the
    // scroll bar its column. Rows that came to fit are laid out again
    // unscrolled.
    mLayout.Build(mSequence, scale, GetTracksTop(), GetBounds().width, mTracksScroll);
    const int content = mLayout.ContentHeight();
    const int most = std::max(content - TrackAreaHeight(), 0);
    const int asked = mTracksScroll;
    mTracksScroll = std::clamp(mTracksScroll, 0, most);
    FitTracksBar(content);
    if (most > 0 || mTracksScroll != asked || TrackAreaRight() != GetBounds().width)
        mLayout.Build(mSequence, scale, GetTracksTop(), TrackAreaRight(), mTracksScroll);
    mLimiter.SetVisibleBaseTime(mZoomIn, scale.ticksPerPixel / double(qelmediatypes::kTicksPerSecond));
    Invalidate();
    // What the guided step points at may have moved with the rows.
    if (mGuidedStep != 0) PointGuidedTarget();
}

void TimelineView::ApplyZoomSlider(std::uint32_t position, std::uint32_t range) {
    if (range == 0 || position > range || !IsCreated()) return;
    const auto [f0, f1] = mLimiter.CalculateZoomFactors();
    const double exponent = mLimiter.GetZoomCurveExponent();
    // The slider runs along the zoom curve from the widest zoom (F0 pixels
    // a second) to the closest (F1).
    const double along = std::pow(double(position) / double(range), exponent);
    const double pixelsPerSecond = f0 + (f1 - f0) * (std::isfinite(along) ? along : 0.0);
    const double secondsPerPixel = mLimiter.LimitSecondsPerPixel(pixelsPerSecond > 0 ? 1.0 / pixelsPerSecond : 0.0);
    const int width = mLimiter.GetScrollWidthInPixels();
    const TickTime span(static_cast<std::int64_t>(secondsPerPixel * width * double(qelmediatypes::kTicksPerSecond)));
    if (span <= qelmediatypes::kTime_Zero) return;
    // From the left edge shown, unless the span would run past the bar's
    // end: then it ends there, so the zoom is the one the slider stands for.
    const TickTime in = std::max(qelmediatypes::kTime_Zero, std::min(mZoomIn, mBar.GetTimeMax() - span));
    SetVisibleRange(in, in + span);
}

void TimelineView::ShareZoomWithSlider() {
    const double secondsPerPixel = mLayout.Scale().ticksPerPixel / double(qelmediatypes::kTicksPerSecond);
    const BE::Ref<BE::IProperties> properties{mSequence};
    if (!properties || !(secondsPerPixel > 0)) return;
    const qelcore::utility::ImmutableString key(kTimePerPixelKey);
    // A key the administrator fixed is left alone, as every writer of it does.
    if (properties->IsReadOnly(key)) return;
    properties->SetValue(key, BE::SerializeableValue(secondsPerPixel), true);
    qelcore::messaging::BroadcastMessage(FilterViewStation(), Tesk::RefreshZoomSliderPositionMessage());
}

std::optional<Tuvex::Rect> TimelineView::GetScissorsRect() const {
    if (!mSequence) return std::nullopt;
    const int x = mLayout.Scale().X(GetPlayheadTime());
    if (x < TimelineLayout::HeaderWidth() || x >= GetBounds().width) return std::nullopt;
    return ScissorsRect(x, GetTracksTop());
}

void TimelineView::OnMessage(const qelcore::messaging::Message& message) {
    using namespace Tuvex;
    if (const auto* m = message.As<Dravo::SequenceOpenedMessage>()) {
        Attach(m->GetSequence());
    } else if (const auto* closed = message.As<Dravo::SequenceClosedMessage>()) {
        if (mSequence && closed->GetSequence() && closed->GetSequence()->GetUnknown() == mSequence->GetUnknown())
            Attach({});
    } else if (message.Is<BE::SequenceChangedMessage>()) {
        FitBar();
    } else if (message.Is<Dravo::SequenceClipSelectionChangedMessage>()) {
        Invalidate();
        if (mGuidedStep != 0) PointGuidedTarget();
    } else if (const auto* p = message.As<Varn::PlayerPositionChangedMessage>()) {
        mBar.SetTime(p->GetPosition());
        Invalidate();
        if (mGuidedStep != 0) PointGuidedTarget();
    } else if (const auto* t = message.As<EditTimeChangingMessage>()) {
        if (const auto player = mPlayer.lock()) player->SetPosition(t->time);
        Invalidate();
    } else if (const auto* t2 = message.As<EditTimeChangedMessage>()) {
        if (const auto player = mPlayer.lock()) player->SetPosition(t2->time);
        Invalidate();
    } else if (message.Is<ZoomInOutTimeChangingMessage>() || message.Is<ZoomInOutTimeChangedMessage>() ||
               message.Is<SlideZoomMessage>()) {
        mZoomChosen = true;
        Rebuild();
        ShareZoomWithSlider();
    } else if (const auto* scrolled = message.As<ScrollVerticalMessage>()) {
        ScrollTracksTo(scrolled->GetPosition());
    } else if (message.Is<Tesk::FitToVisibleTimelineMessage>()) {
        // The zoom the timeline chooses itself, the whole movie, shared
        // with the slider.
        mZoomChosen = false;
        FitBar();
    } else if (const auto* z = message.As<Tesk::FilterViewZoomSliderChanged>()) {
        ApplyZoomSlider(z->GetPosition(), z->GetRange());
    }
}

bool TimelineView::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    SetFocus();
    if (!mSequence || point.y < GetTracksTop()) return false;
    // An audio track's recorder: the workspace opens narration for the track.
    if (const int recorder = mLayout.RecorderAt(point); recorder >= 0) {
        qelcore::messaging::BroadcastMessage(
            WSP::kStation_Workspace,
            WSP::AddNarrationForTrackMessage(qelcore::classref::InterfaceRef<>(mLayout.Rows()[std::size_t(recorder)].track)));
        return true;
    }
    if (const auto scissors = GetScissorsRect(); scissors && scissors->Contains(point)) {
        SplitAt(mSequence, GetPlayheadTime());
        return true;
    }
    const bool modifier = (mods & (Tuvex::kKeyModShift | Tuvex::kKeyModControl)) != 0;
    if (auto edge = EdgeAt(point); edge && !modifier) {
        ClickSelect(mSequence, edge->item, Tuvex::kKeyModNone);
        mDrag = std::move(edge);
        CaptureMouse();
        Invalidate();
        return true;
    }
    const int hit = mLayout.ItemAt(point);
    const auto item = hit >= 0 ? mLayout.Items()[std::size_t(hit)].item : BE::Ref<BE::ITrackItem>();
    const auto selection = mSequence->GetCurrentSelection();
    // A press on a selected clip keeps the selection, so it all moves.
    if (modifier || !item || !selection || !IsSelected(selection, item)) ClickSelect(mSequence, item, mods);
    if (item && !modifier) {
        const TrackRow& row = mLayout.Rows()[mLayout.Items()[std::size_t(hit)].row];
        ReportGuidedUse(GuidedUse::kClipSelect, GuidedTrack{row.video, row.index});
    }
    if (item && item->GetType() == BE::kTrackItemType_Clip && !modifier) {
        mDrag = Drag{point, point, mLayout.RowAt(point.y), false};
        CaptureMouse();
    }
    Invalidate();
    return true;
}

bool TimelineView::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mSequence || point.y < GetTracksTop()) return false;
    const int hit = mLayout.ItemAt(point);
    const auto item = hit >= 0 ? mLayout.Items()[std::size_t(hit)].item : BE::Ref<BE::ITrackItem>();
    const BE::Ref<BE::IClipTrackItem> clip{item};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    // A transition's settings, or a score's, open again beside the click.
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    if (item && item->GetType() == BE::kTrackItemType_Transition) {
        Tesk::ContextualControlLauncher::LaunchTransitionsContextualControl(this, {screen.x, screen.y}, item);
        return true;
    }
    if (master && master->GetFlags().soundScore) {
        ClickSelect(mSequence, item, Tuvex::kKeyModNone);
        Invalidate();
        Tesk::ContextualControlLauncher::LaunchScoreSettingsControl(this, {screen.x, screen.y}, item);
        return true;
    }
    if (!master || master->GetContentType() != BE::ContentType::kTitle) return false;
    ClickSelect(mSequence, item, Tuvex::kKeyModNone);
    Invalidate();
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::TitleTrackItemOpenedMessage(mSequence, item));
    return true;
}

std::optional<TimelineView::Drag> TimelineView::EdgeAt(const Tuvex::Point& point) const {
    const int row = mLayout.RowAt(point.y);
    if (row < 0 || point.x < TimelineLayout::HeaderWidth()) return std::nullopt;
    // Where two clips meet, both edges are in reach: the edge of the clip the
    // pointer is inside wins (a press just left of the cut takes the first
    // clip's end, just right of it the second one's start); elsewhere the
    // nearer edge.
    std::optional<Drag> best;
    bool bestInside = false;
    int bestDistance = 0;
    for (const ItemBox& box : mLayout.Items()) {
        if (box.row != std::size_t(row) || box.kind == ItemKind::kTransition) continue;
        if (!box.item || box.item->GetType() != BE::kTrackItemType_Clip) continue;
        const bool inside = box.rect.x <= point.x && point.x < box.rect.x + box.rect.width;
        for (const auto& [edge, kind] : {std::pair{box.rect.x + box.rect.width, DragKind::kTrimEnd},
                                         std::pair{box.rect.x, DragKind::kTrimStart}}) {
            const int distance = std::abs(point.x - edge);
            if (distance > kEdgeGrab) continue;
            const bool better = !best || (inside && !bestInside) || (inside == bestInside && distance < bestDistance);
            if (!better) continue;
            best = Drag{point, point, row, false, kind, box.item};
            bestInside = inside;
            bestDistance = distance;
        }
    }
    return best;
}

bool TimelineView::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mDrag) return false;
    mDrag->now = point;
    if (!mDrag->moving && Tuvex::IsBeyondDragThreshold(mDrag->start, point)) mDrag->moving = true;
    if (mDrag->moving) Invalidate();
    return true;
}

bool TimelineView::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mDrag) return false;
    mDrag->now = point;
    const Drag drag = *mDrag;
    const bool moved = mDrag->moving && mDrag->row >= 0 && std::size_t(mDrag->row) < mLayout.Rows().size();
    const bool video = moved && mLayout.Rows()[std::size_t(mDrag->row)].video;
    const TickTime shift = DragTimeShift();
    const std::int32_t tracks = DragTrackShift();
    mDrag.reset();
    if (IsMouseCaptured()) ReleaseMouse();
    if (moved && drag.kind == DragKind::kMove) MoveSelection(mSequence, shift, video, tracks);
    const bool trimStart = drag.moving && drag.kind == DragKind::kTrimStart;
    const bool trimEnd = drag.moving && drag.kind == DragKind::kTrimEnd;
    if ((trimStart || trimEnd) &&
        TrimItem(mSequence, drag.item, trimStart ? shift : qelmediatypes::kTime_Zero,
                 trimEnd ? shift : qelmediatypes::kTime_Zero) &&
        drag.row >= 0 && std::size_t(drag.row) < mLayout.Rows().size()) {
        const auto& row = mLayout.Rows()[std::size_t(drag.row)];
        ReportGuidedUse(GuidedUse::kTrim, GuidedTrack{row.video, row.index});
    }
    Invalidate();
    return true;
}

void TimelineView::CaptureLostSelf() {
    mDrag.reset();
    Invalidate();
}

bool TimelineView::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool) {
    // Control with C or V copies or pastes, as the clip menu's rows do.
    constexpr int kKeyC = 'C', kKeyV = 'V';
    if ((mods & Tuvex::kKeyModControl) != 0 && (virtualKey == kKeyC || virtualKey == kKeyV))
        return RunClipCommand(virtualKey == kKeyC ? Tuvex::kCmdCopy : Tuvex::kCmdPaste);
    if (virtualKey != Tuvex::VK::kDelete && virtualKey != Tuvex::VK::kBack) return false;
    DeleteSelection(mSequence);
    return true;
}

bool TimelineView::ObeyCommand(const Tuvex::Command& command) {
    // The Edit menu's Copy and Paste, when the timeline has the keyboard.
    if (command.GetID() == Tuvex::kCmdCopy || command.GetID() == Tuvex::kCmdPaste)
        return RunClipCommand(command.GetID()) || Tuvex::SubView::ObeyCommand(command);
    // The play bar's Render: the player renders the preview as it plays it
    // (there are no preview files to make first), from where it stands.
    if (command.GetID() == WSP::kCmdRender) {
        const auto player = Dravo::GetSharedPlayer(mSequence);
        if (!player) return false;
        if (player->GetPlaySpeed() != 0) player->StopPlayback();
        else player->Play(1);
        return true;
    }
    // The play bar's rotate button turns the clips selected here.
    if (command.GetID() == WSP::kCmdRotateRight) {
        if (!Dravo::ComponentChainActions::CanRotateSelectedClips(mSequence)) return false;
        Tuvex::PlayerControl::StopAllPlayers();
        Dravo::ComponentChainActions::RotateSelectedClips(mSequence, false);
        return true;
    }
    if (command.GetID() != Tuvex::kCmdClear) return Tuvex::SubView::ObeyCommand(command);
    // With nothing to delete the command goes on to the other views.
    return DeleteSelection(mSequence);
}

bool TimelineView::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                     Tuvex::PlatformString& menuText) {
    if (commandID == WSP::kCmdRender) {
        enabled = Dravo::HasSharedPlayer(mSequence);
        return true;
    }
    if (commandID != WSP::kCmdRotateRight)
        return Tuvex::SubView::FindCommandStatus(commandID, enabled, checked, mark, menuText);
    enabled = Dravo::ComponentChainActions::CanRotateSelectedClips(mSequence);
    return true;
}

TickTime TimelineView::DragTimeShift() const {
    if (!mDrag) return qelmediatypes::kTime_Zero;
    const double ticks = double(mDrag->now.x - mDrag->start.x) * mLayout.Scale().ticksPerPixel;
    return TickTime(static_cast<std::int64_t>(ticks));
}

std::int32_t TimelineView::DragTrackShift() const {
    const auto& rows = mLayout.Rows();
    // The rows may have been rebuilt under the drag; a trim stays on its track.
    if (!mDrag || mDrag->kind != DragKind::kMove || mDrag->row < 0 || std::size_t(mDrag->row) >= rows.size()) return 0;
    const TrackRow& from = rows[std::size_t(mDrag->row)];
    int to = mLayout.RowAt(mDrag->now.y);
    if (to < 0 || rows[std::size_t(to)].video != from.video) {
        // Past the rows of its kind the drag stays on the nearest of them.
        const bool above = mDrag->now.y < from.rect.y;
        to = mDrag->row;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].video != from.video) continue;
            to = int(i);
            if (above) break;
        }
    }
    return rows[std::size_t(to)].index - from.index;
}

}  // namespace TimelineBay
