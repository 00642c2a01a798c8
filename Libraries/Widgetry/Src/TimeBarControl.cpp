/*
 * Public face of the time bar: calls go to one implementation object made in the constructor and
 * kept until the destructor, so no null check is needed, even before Create or after Destroy.
 * Times, zoom, marks and display settings live there, and the getters read them back. Added here
 * are a refresh after setters that only record a flag, a broadcast on the value change station
 * after some changes made by code, and the reading of kTime_Invalid as a request to clear a mark.
 */
#include "Widgetry/TimeBarControl.h"

#include "TimeBarControlImplBase.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

using qelmediatypes::kTime_Invalid;
using Part = TimeBarControlModel::PartValue;

// With a null limiter the scroll width comes from the bar's own client width instead of from the
// limiter.
TimeBarControl::TimeBarControl(ViewBase* parent) : TimeBarControl(parent, nullptr) {}

TimeBarControl::TimeBarControl(ViewBase* parent, ZoomLimiter* limiter)
    : mImpl(std::make_unique<TimeBarControlImpl>(parent, limiter)) {}

TimeBarControl::~TimeBarControl() = default;

// Both default sizes are multiplied by the view scale: at scale 2 they are 76 and, for the small
// bar, 62.
unsigned int TimeBarControl::GetDefaultSize() { return TimeBarControlAppearance::GetDefaultSize(); }
unsigned int TimeBarControl::GetDefaultSmallSize() { return TimeBarControlAppearance::GetDefaultSmallSize(); }
void TimeBarControl::EnableMouseEventForThumbControls(std::uint32_t controls) { mImpl->SetThumbControls(controls); }
void TimeBarControl::Invalidate() { mImpl->Refresh(); }
// Once set, the limiter supplies the scroll width from which the times per pixel are computed.
void TimeBarControl::SetZoomLimiter(ZoomLimiter* limiter) { mImpl->SetZoomLimiter(limiter); }

void TimeBarControl::Create(ViewBase* parent, const Point& topLeft, unsigned int width, bool enabled, bool) {
    mImpl->CreateControl(parent, topLeft, width, enabled);
}

void TimeBarControl::Create(qelui::ui::UI_Node* node, const Point& topLeft, unsigned int width, bool enabled, bool) {
    mImpl->CreateControl(node, topLeft, width, enabled);
}

void TimeBarControl::Destroy() { mImpl->Destroy(); }
// This and GetCommander return the same object through different types. The control keeps
// ownership, so neither pointer may be used after it is gone.
SubView* TimeBarControl::GetWindow() { return mImpl.get(); }
Commander* TimeBarControl::GetCommander() { return mImpl.get(); }
qelcore::utility::ImmutableString TimeBarControl::GetValueChangeStationID() const {
    return mImpl->GetValueChangeStationID();
}
qelcore::utility::ImmutableString TimeBarControl::GetZoomChangeStationID() const {
    return mImpl->GetZoomChangeStationID();
}
std::int32_t TimeBarControl::Height() const { return mImpl->GetHeight(); }
bool TimeBarControl::IsEnabled() const { return mImpl->IsControlEnabled(); }
void TimeBarControl::Enable(bool enable) { mImpl->EnableControl(enable); }
// The appearance's setter changes flags and visibility without refreshing, so the refresh has to
// follow here. The same holds for the zoom bar, the in/out bar, the mark thumbs and the upper
// ticks.
void TimeBarControl::UseWorkBar(bool use) {
    mImpl->UseWorkBar(use);
    mImpl->Refresh();
}
void TimeBarControl::UseZoomBar(bool use) {
    mImpl->UseZoomBar(use);
    mImpl->Refresh();
}
void TimeBarControl::UseDVDMarkers(bool use) { mImpl->UseDVDMarkers(use); }
// Changes what Height returns, 31 instead of 38 at scale 1 without the work bar, so a caller that
// places things by the height must ask again.
void TimeBarControl::UseSmallHeight(bool use) { mImpl->UseSmallHeight(use); }
void TimeBarControl::HideInOutBar(bool hide) {
    mImpl->HideInOutBar(hide);
    mImpl->Refresh();
}
void TimeBarControl::SetAllowSplitMarkInAndOuts(bool allow) { mImpl->SetAllowSplitMarkInAndOuts(allow); }

// Works one way: there is no argument to bring the thumb back. The appearance hides the mark
// gripper along with it, as it also does for the mark out thumb.
void TimeBarControl::DisableMarkInThumb() {
    mImpl->DisableMarkInThumb();
    mImpl->Refresh();
}

void TimeBarControl::DisableMarkOutThumb() {
    mImpl->DisableMarkOutThumb();
    mImpl->Refresh();
}

// The time has two thumbs, one on the ruler and one among the navigation parts, and both must go.
void TimeBarControl::HideTimeThumb() {
    mImpl->SetItemVisible(Part::partValue_Time, false);
    mImpl->SetItemVisible(Part::partValue_NaviTime, false);
}

qelmediatypes::FrameRate TimeBarControl::GetFrameRate() const { return mImpl->GetFrameRate(); }
TimeBarControl::TickTime TimeBarControl::GetTime() const { return mImpl->GetTime(); }
TimeBarControl::TickTime TimeBarControl::GetTimeMin() const { return mImpl->GetTimeMin(); }
TimeBarControl::TickTime TimeBarControl::GetTimeMax() const { return mImpl->GetTimeMax(); }

// The message carries the time read back from the implementation, not the argument, so listeners
// get the value that is really held. It is sent after the change and also when the time was the
// same before.
void TimeBarControl::SetTime(const TickTime& time) {
    mImpl->SetTime(time);
    qelcore::messaging::BroadcastMessage(mImpl->GetValueChangeStationID(),
                                         EditTimeChangedProgramaticallyMessage(mImpl->GetTime()));
}

// The appearance ignores kTime_Invalid for either bound, so it cannot be used to remove one.
void TimeBarControl::SetTimeMin(const TickTime& time) { mImpl->SetTimeMin(time); }
void TimeBarControl::SetTimeMax(const TickTime& time) { mImpl->SetTimeMax(time); }
void TimeBarControl::SetZoomMinMax(const TickTime& zoomMin, const TickTime& zoomMax) {
    mImpl->SetZoomMinMax(zoomMin, zoomMax);
}
void TimeBarControl::ClearZoomMinMax() { mImpl->ClearZoomMinMax(); }

void TimeBarControl::SetZeroPointOffset(const TickTime& offset) {
    mImpl->SetZeroPointOffset(offset);
    mImpl->Refresh();
}

TimeBarControl::TickTime TimeBarControl::GetZoomIn() const { return mImpl->GetZoomIn(); }
// Moving one end of the zoom also changes the time per pixel, because the new span is spread over
// the same scroll width.
void TimeBarControl::SetZoomIn(const TickTime& time) { mImpl->SetZoomIn(time); }
TimeBarControl::TickTime TimeBarControl::GetZoomOut() const { return mImpl->GetZoomOut(); }
void TimeBarControl::SetZoomOut(const TickTime& time) { mImpl->SetZoomOut(time); }

void TimeBarControl::SlideZoom(const TickTime& time) {
    // Sliding to the present zoom-in sends no notification, which also ends the round trip when a
    // listener answers a zoom change with the same slide.
    if (time == mImpl->GetZoomIn()) return;
    mImpl->SlideZoomAndNotify(time, true);
}

void TimeBarControl::SetZoomInOut(const TickTime& zoomIn, const TickTime& zoomOut) {
    mImpl->SetZoomInOut(zoomIn, zoomOut);
}
std::int32_t TimeBarControl::GetZoomThumbsDeltaInPixels() const { return mImpl->GetZoomThumbsDeltaInPixels(); }
double TimeBarControl::GetTimePerPixel() const { return mImpl->GetTimePerPixel(); }
// Works in the opposite direction to the zoom setters: the rate is given and the zoom follows. At
// 0.05 s per pixel and a 600 pixel scroll width, zoom-out lands 30 s after zoom-in if the range
// has room for it.
void TimeBarControl::SetTimePerPixel(double timePerPixel) { mImpl->SetTimePerPixel(timePerPixel); }

TimeBarControl::TickTime TimeBarControl::GetMarkIn() const { return mImpl->GetMarkIn(); }
TimeBarControl::TickTime TimeBarControl::GetVideoMarkIn() const { return mImpl->GetVideoMarkIn(); }
TimeBarControl::TickTime TimeBarControl::GetAudioMarkIn() const { return mImpl->GetAudioMarkIn(); }
TimeBarControl::TickTime TimeBarControl::GetMarkOut() const { return mImpl->GetMarkOut(); }
TimeBarControl::TickTime TimeBarControl::GetVideoMarkOut() const { return mImpl->GetVideoMarkOut(); }
TimeBarControl::TickTime TimeBarControl::GetAudioMarkOut() const { return mImpl->GetAudioMarkOut(); }

// kTime_Invalid means no mark, so it goes to the clear call and is not stored as a position. The
// five setters below follow the same rule.
void TimeBarControl::SetMarkIn(const TickTime& time) {
    time == kTime_Invalid ? mImpl->ClearMarkIn() : mImpl->SetMarkIn(time);
}
void TimeBarControl::SetVideoMarkIn(const TickTime& time) {
    time == kTime_Invalid ? mImpl->ClearVideoMarkIn() : mImpl->SetVideoMarkIn(time);
}
void TimeBarControl::SetAudioMarkIn(const TickTime& time) {
    time == kTime_Invalid ? mImpl->ClearAudioMarkIn() : mImpl->SetAudioMarkIn(time);
}
void TimeBarControl::SetMarkOut(const TickTime& time) {
    time == kTime_Invalid ? mImpl->ClearMarkOut() : mImpl->SetMarkOut(time);
}
void TimeBarControl::SetVideoMarkOut(const TickTime& time) {
    time == kTime_Invalid ? mImpl->ClearVideoMarkOut() : mImpl->SetVideoMarkOut(time);
}
void TimeBarControl::SetAudioMarkOut(const TickTime& time) {
    time == kTime_Invalid ? mImpl->ClearAudioMarkOut() : mImpl->SetAudioMarkOut(time);
}
void TimeBarControl::ClearMarkIn() { mImpl->ClearMarkIn(); }
void TimeBarControl::ClearVideoMarkIn() { mImpl->ClearVideoMarkIn(); }
void TimeBarControl::ClearAudioMarkIn() { mImpl->ClearAudioMarkIn(); }
void TimeBarControl::ClearMarkOut() { mImpl->ClearMarkOut(); }
void TimeBarControl::ClearVideoMarkOut() { mImpl->ClearVideoMarkOut(); }
void TimeBarControl::ClearAudioMarkOut() { mImpl->ClearAudioMarkOut(); }
// The pair setters hand both values on as given, without turning kTime_Invalid into a clear. To
// remove one end, use the single setters or the clear calls.
void TimeBarControl::SetMarkInOutPoints(const TickTime& in, const TickTime& out) { mImpl->SetMarkInOutPoints(in, out); }
void TimeBarControl::SetVideoMarkInOutPoints(const TickTime& in, const TickTime& out) {
    mImpl->SetVideoMarkInOutPoints(in, out);
}
void TimeBarControl::SetAudioMarkInOutPoints(const TickTime& in, const TickTime& out) {
    mImpl->SetAudioMarkInOutPoints(in, out);
}
// The work points have no clear call here, and their values are passed on unchecked.
void TimeBarControl::SetWorkIn(const TickTime& time) { mImpl->SetWorkIn(time); }
TimeBarControl::TickTime TimeBarControl::GetWorkIn() const { return mImpl->GetWorkIn(); }
TimeBarControl::TickTime TimeBarControl::GetWorkOut() const { return mImpl->GetWorkOut(); }
void TimeBarControl::SetWorkOut(const TickTime& time) { mImpl->SetWorkOut(time); }
void TimeBarControl::SetWorkInOutPoints(const TickTime& in, const TickTime& out) { mImpl->SetWorkInOutPoints(in, out); }

// After the hand-over this makes the same call that a caller makes when markers change in place,
// so both routes update the bar alike. The two setters below do the same for their sets.
void TimeBarControl::SetMarkers(BE::Ref<BE::IMarkers> markers) {
    mImpl->SetMarkers(std::move(markers));
    MarkersChanged();
}
void TimeBarControl::SetNonMoveableMarkers(BE::Ref<BE::IMarkers> markers) {
    mImpl->SetNonMoveableMarkers(std::move(markers));
    MarkersChanged();
}
void TimeBarControl::SetDVDMarkers(BE::Ref<BE::IDVDMarkers> markers) {
    mImpl->SetDVDMarkers(std::move(markers));
    DVDMarkersChanged();
}
void TimeBarControl::MarkersChanged() { mImpl->MarkersChanged(); }
// The implementation has one change call for both kinds of marker, so this ends in the same update
// as MarkersChanged.
void TimeBarControl::DVDMarkersChanged() { mImpl->MarkersChanged(); }

// A new offset is announced as a marker change although the marker sets themselves stay the same.
void TimeBarControl::SetDraggedMarkerOffset(const int& offset) {
    mImpl->SetDraggedMarkerOffset(offset);
    MarkersChanged();
}
void TimeBarControl::EnableMarkerDragToSet(bool enable) { mImpl->SetMarkerDragToSet(enable); }
void TimeBarControl::EnableDVDMarkerDragToSet(bool enable) { mImpl->SetDVDMarkerDragToSet(enable); }
bool TimeBarControl::PtInDVDMarker(const Point& point, const BE::Ref<BE::IDVDMarker>& marker) const {
    return mImpl->PtInDVDMarker(point, marker);
}
bool TimeBarControl::PtInMarker(const Point& point, const BE::Ref<BE::IMarker>& marker) const {
    return mImpl->PtInMarker(point, marker);
}
// Read from the present layout. UseSmallHeight lays the tops out again, so a value kept from
// before it may no longer fit.
std::int32_t TimeBarControl::GetBeatMarkerOffset() const {
    return mImpl->GetItemTop(TimeBarControlAppearance::itemBeatMarker);
}

// The message goes out after the switch, so a listener that asks for the frame rate gets that of
// the video display. It is sent even if that display was already in use.
void TimeBarControl::UseVideoTimecodeDisplay() {
    mImpl->UseVideoTimecodeDisplay();
    qelcore::messaging::BroadcastMessage(mImpl->GetValueChangeStationID(), VideoTimecodeDisplaySetMessage());
}
void TimeBarControl::UseAudioTimecodeDisplay() {
    mImpl->UseAudioTimecodeDisplay();
    qelcore::messaging::BroadcastMessage(mImpl->GetValueChangeStationID(), AudioTimecodeDisplaySetMessage());
}
// Stores the video settings, which take effect at once only while the video display is the one in
// use. Unlike UseVideoTimecodeDisplay this broadcasts nothing, and the audio setter below mirrors
// it.
void TimeBarControl::SetVideoTimecodeDisplay(qelmediatypes::TimeDisplay display, const Kasp::Timecode::Style& style,
                                             const qelmediatypes::FrameRate& rate, unsigned int value) {
    mImpl->SetVideoTimecodeDisplay(display, style, rate, value);
}
void TimeBarControl::SetAudioTimecodeDisplay(qelmediatypes::TimeDisplay display, const Kasp::Timecode::Style& style,
                                             const qelmediatypes::FrameRate& rate, unsigned int value) {
    mImpl->SetAudioTimecodeDisplay(display, style, rate, value);
}
void TimeBarControl::SetAllowAudioAlignedInOutPoints(bool allow) { mImpl->SetAllowAudioAlignedInOutPoints(allow); }
void TimeBarControl::SetCursorPosition(TickTime time) { mImpl->SetCursorPosition(time); }
void TimeBarControl::ClearCursorPositionBuffer() { mImpl->DropCursorLine(); }
bool TimeBarControl::IsLMouseButtonDown() const { return mImpl->IsLMouseButtonDown(); }
bool TimeBarControl::IsScrollingFactorSet() const { return mImpl->IsScrollingFactorSet(); }
// The appearance reloads its images and refreshes by itself for both marker switches, so no
// refresh is added here.
void TimeBarControl::ShowSequenceMarkers(bool show) { mImpl->ShowSequenceMarkers(show); }
void TimeBarControl::ShowDVDMarkers(bool show) { mImpl->ShowDVDMarkers(show); }
Rect TimeBarControl::GetBounds() const { return mImpl->GetBounds(); }
void TimeBarControl::Show(bool show) { mImpl->Show(show); }
void TimeBarControl::Hide() { mImpl->Hide(); }
void TimeBarControl::Redraw() { mImpl->Redraw(); }
void TimeBarControl::SetBounds(const Rect& bounds) { mImpl->SetBounds(bounds); }
// The extent of the client rectangle, which is a separate query from GetBounds.
Extent TimeBarControl::Size() const { return mImpl->ClientRect().Extent(); }
void TimeBarControl::ShowUpperTimeTicks(bool show) {
    mImpl->ShowUpperTimeTicks(show);
    mImpl->Refresh();
}

}  // namespace Tuvex
