// The appearance's state, its display settings, sizes, and the setters that
// keep the zoom and the times per pixel consistent.
#include "Widgetry/TimeBarControlAppearance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TimeBarContractFiles.h"
#include "TimeBarNumbers.h"
#include "Tuvex/Scale.h"
#include "Tuvex/DC.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

using qelmediatypes::kTime_Invalid;
using qelmediatypes::kTime_Zero;

namespace {
// Heights at view scale 1; the code that uses them multiplies by the scale.
constexpr std::int32_t kDefaultHeight = 38;
constexpr std::int32_t kDefaultSmallHeight = 31;
}  // namespace

// Everything starts visible and the flag setters take parts away. Both displays get defaults so
// that UseVideoTimecodeDisplay and UseAudioTimecodeDisplay have settings to copy before a caller
// supplies any.
TimeBarControlAppearance::TimeBarControlAppearance(ZoomLimiter* zoomLimiter) : TimeBarControlModel(zoomLimiter) {
    mVisible.set();
    mVideoDisplay.display = qelmediatypes::kTimeDisplay_2997DropTimecode;
    mVideoDisplay.rate = qelmediatypes::kFrameRate_VideoNTSC;
    mAudioDisplay.display = qelmediatypes::kTimeDisplay_AudioSamples;
    mAudioDisplay.rate = qelmediatypes::FrameRate(std::numeric_limits<std::int64_t>::max());
    for (std::int32_t part : timebar::Ids{partValue_ZoomIn, partValue_ZoomOut, partValue_NaviTime, partValue_ZoomCenter,
                                          partValue_NaviWorkIn, partValue_NaviWorkOut, partValue_NaviWorkArea})
        mNavigationParts.set(static_cast<std::size_t>(part));
    // Walks the enumerators from first to last inclusive, so the navigation mark parts must stay
    // contiguous and in this order, with nothing foreign added between them.
    for (std::int32_t part = partValue_NaviMarkIn; part <= partValue_NaviAudioMarkCenter; ++part)
        mNavigationParts.set(static_cast<std::size_t>(part));
    BuildTickLadder();
}

TimeBarControlAppearance::~TimeBarControlAppearance() = default;

unsigned int TimeBarControlAppearance::GetDefaultSize() {
    return static_cast<unsigned int>(timebar::SaturateTo<std::int32_t>(kDefaultHeight * double(GetViewScaleFactor())));
}

unsigned int TimeBarControlAppearance::GetDefaultSmallSize() {
    return static_cast<unsigned int>(
        timebar::SaturateTo<std::int32_t>(kDefaultSmallHeight * double(GetViewScaleFactor())));
}

// The work bar adds one pixel times the scale. At scale 2 the normal bar is 76 high, or 78 with
// the work bar; the small one is 62 or 64.
std::int32_t TimeBarControlAppearance::GetHeight() const {
    const float s = GetViewScaleFactor();
    const std::int32_t h =
        timebar::SaturateTo<std::int32_t>((mSmallHeight ? kDefaultSmallHeight : kDefaultHeight) * double(s));
    return mWorkBarUsed ? timebar::SaturateTo<std::int32_t>(double(s + static_cast<float>(h))) : h;
}

// Display settings.

void TimeBarControlAppearance::SetVideoTimecodeDisplay(qelmediatypes::TimeDisplay display,
                                                       const Kasp::Timecode::Style& style,
                                                       const qelmediatypes::FrameRate& rate, unsigned int value) {
    // The settings are kept in any case and copied to the current ones only while the video
    // display is in use, so they can be prepared while audio is showing.
    mVideoDisplay = {display, style, rate, value};
    if (mAudioDisplayInUse == 0) {
        mCurrentDisplay = display;
        mCurrentStyle = style;
        mCurrentValue = value;
        SetFrameRate(rate);
    }
    BuildTickLadder();
    Refresh();
}

// Mirrors the video setter: the current settings change only if the audio display is in use.
void TimeBarControlAppearance::SetAudioTimecodeDisplay(qelmediatypes::TimeDisplay display,
                                                       const Kasp::Timecode::Style& style,
                                                       const qelmediatypes::FrameRate& rate, unsigned int value) {
    mAudioDisplay = {display, style, rate, value};
    if (mAudioDisplayInUse != 0) {
        mCurrentDisplay = display;
        mCurrentStyle = style;
        mCurrentValue = value;
        SetFrameRate(rate);
    }
    BuildTickLadder();
    Refresh();
}

// Makes the stored video settings current. The tick ladder is built after the rate and display are
// switched, so that it is built from the new ones.
void TimeBarControlAppearance::UseVideoTimecodeDisplay() {
    mAudioDisplayInUse = 0;
    SetFrameRate(mVideoDisplay.rate);
    mCurrentDisplay = mVideoDisplay.display;
    mCurrentStyle = mVideoDisplay.style;
    mCurrentValue = mVideoDisplay.value;
    BuildTickLadder();
    Refresh();
}

void TimeBarControlAppearance::UseAudioTimecodeDisplay() {
    mAudioDisplayInUse = 1;
    SetFrameRate(mAudioDisplay.rate);
    mCurrentDisplay = mAudioDisplay.display;
    mCurrentStyle = mAudioDisplay.style;
    mCurrentValue = mAudioDisplay.value;
    BuildTickLadder();
    Refresh();
}

// Times per pixel and the zoom.

std::int32_t TimeBarControlAppearance::GetScrollWidthInPixels() const {
    // Zero stands for no width yet. The rate computations test for it, which keeps them from
    // dividing by zero before the control is created.
    if (!mCreated) return 0;
    if (mZoomLimiter) return mZoomLimiter->GetScrollWidthInPixels();
    // The width of the navigation time thumb is not available for travel: a client width of 610
    // with a thumb of 10 leaves 600.
    return GetClientWidth() - mExtents[partValue_NaviTime].width;
}

// The scroll width less the room set aside for the zoom thumbs, so 600 with an allowance of 20
// gives 580.
std::int32_t TimeBarControlAppearance::GetZoomTrackWidthInPixels() const {
    return GetScrollWidthInPixels() - GetZoomThumbAllowance();
}

// Time per pixel times scroll width: 0.05 s over 600 pixels shows 30 s. Before creation the width,
// and so the product, is zero.
TimeBarControlModel::TickTime TimeBarControlAppearance::GetVisibleDuration() const {
    return timebar::SecondsToTicks(double(mRulerTimePerPixel) * double(GetScrollWidthInPixels()));
}

void TimeBarControlAppearance::SetTimePerPixel(double timePerPixel) {
    constexpr const char* kFunction = "Tuvex::TimeBarControlAppearance::SetTimePerPixel";
    // Written as a negated comparison so that NaN is reported too. Positive infinity passes this
    // test and is caught by the next one.
    if (!(timePerPixel > 0.0))
        qelcore::debug::ReportInputContractViolation("inTimePerPixel > 0.0", timebar::kAppearanceFile, kFunction);
    if (!std::isfinite(timePerPixel))
        qelcore::debug::ReportInputContractViolation("!_isnan(inTimePerPixel) && _finite(inTimePerPixel)", timebar::kAppearanceFile,
                                                     kFunction);
    if (timePerPixel == double(mRulerTimePerPixel)) return;
    mRulerTimePerPixel = timebar::ToFloat(timePerPixel);
    // Before creation only the rate is stored, as there is no width from which to work out a zoom.
    if (!mCreated) return;
    const TickTime visible = GetVisibleDuration();
    const TickTime end = GetZoomIn() + visible;
    const TickTime limit = std::min(GetZoomMax(), GetTimeMax());
    // Zoom-in stays put if the span fits. Otherwise the window is pushed back from the limit: with
    // 30 s visible, zoom-in at 80 s and a limit of 100 s, it becomes 70 to 100 s. With a limit of
    // 20 s the start is held at zero, and SetZoomInOut then derives a smaller rate from the 20 s
    // that remain.
    if (limit < end)
        SetZoomInOut(std::max(limit - visible, kTime_Zero), limit);
    else
        SetZoomOut(end);
    Refresh();
}

// Sets the ruler's rate so that the given span fills the scroll width: 30 s over 600 pixels gives
// 0.05 s per pixel. It does not move the zoom itself.
void TimeBarControlAppearance::ZoomTimeDeltaToTimePerPixel(TickTime zoomIn, TickTime zoomOut) {
    if (!(zoomOut >= zoomIn))
        qelcore::debug::ReportInputContractViolation("inZoomOut >= inZoomIn", timebar::kAppearanceFile,
                                                     "Tuvex::TimeBarControlAppearance::ZoomTimeDeltaToTimePerPixel");
    // With the work bar in use the ruler's rate is left alone here, so a change of the time range
    // does not rescale the ruler. The refresh below is skipped too, and the callers SetTimeMin and
    // SetTimeMax do their own.
    if (mWorkBarUsed) return;
    const TickTime span = zoomOut - zoomIn;
    const std::int32_t width = GetScrollWidthInPixels();
    // An empty span would store a zero rate and a zero width would divide by zero, so in both
    // cases the old rate stays.
    if (span != kTime_Zero && width != 0) mRulerTimePerPixel = timebar::ToFloat(span.GetSeconds() / width);
    Refresh();
}

// The navigation part has its own rate, covering the whole range and not just the zoom: 120 s over
// 600 pixels is 0.2 s per pixel. It must be recomputed whenever either bound moves.
void TimeBarControlAppearance::RecomputeNavigationTimePerPixel() {
    const TickTime span = GetTimeMax() - GetTimeMin();
    const std::int32_t width = GetScrollWidthInPixels();
    if (span != kTime_Zero && width != 0) mNavigationTimePerPixel = timebar::ToFloat(span.GetSeconds() / width);
}

// Shared by the zoom setters. Unlike ZoomTimeDeltaToTimePerPixel it applies with the work bar as
// well and leaves the refresh to the caller. The function name is passed in so that a report names
// the setter that was called.
void TimeBarControlAppearance::SpreadSpanOverScrollWidth(TickTime span, const char* function) {
    const std::int32_t width = GetScrollWidthInPixels();
    if (span != kTime_Zero && width != 0) mRulerTimePerPixel = timebar::ToFloat(span.GetSeconds() / width);
    ReportIfTimePerPixelNotFinite(function);
}

void TimeBarControlAppearance::ReportIfTimePerPixelNotFinite(const char* function) const {
    if (!std::isfinite(mRulerTimePerPixel))
        qelcore::debug::ReportInputContractViolation("!_isnan(mRulerTimePerPixel) && _finite(mRulerTimePerPixel)",
                                                     timebar::kImplBaseFile, function);
}

// Neither the zoom nor the rates are recomputed for a new time, so a redraw is all that follows.
void TimeBarControlAppearance::SetTime(TickTime time) {
    TimeBarControlModel::SetTime(time);
    RedrawNow();
}

void TimeBarControlAppearance::SetTimeMin(TickTime time) {
    // An invalid time is no bound: the range stays as it is.
    if (time == kTime_Invalid) return;
    // The model takes the bound first, because the zoom and the range read in the next steps must
    // already reflect it.
    TimeBarControlModel::SetTimeMin(time);
    ZoomTimeDeltaToTimePerPixel(GetZoomIn(), GetZoomOut());
    RecomputeNavigationTimePerPixel();
    UpdateWorkAreaTooltip();
    Refresh();
}

void TimeBarControlAppearance::SetTimeMax(TickTime time) {
    if (time == kTime_Invalid) return;
    // Same order as for the lower bound: the model first, then the ruler's rate, then the
    // navigation rate.
    TimeBarControlModel::SetTimeMax(time);
    ZoomTimeDeltaToTimePerPixel(GetZoomIn(), GetZoomOut());
    RecomputeNavigationTimePerPixel();
    UpdateWorkAreaTooltip();
    Refresh();
}

void TimeBarControlAppearance::SetZoomIn(TickTime time) {
    TimeBarControlModel::SetZoomIn(time);
    // Each setter that moves zoom-in records it here as well, so the two must be changed together.
    mLastZoomIn = time;
    // The span runs from the new zoom-in to the present zoom-out: 10 s to 40 s over 600 pixels
    // gives 0.05 s per pixel.
    SpreadSpanOverScrollWidth(GetZoomOut() - time, "Tuvex::TimeBarControlImplBase::SetZoomIn");
    // Comes after the rate is set, since the same marks cover a different number of pixels at a
    // new rate.
    UpdateMarkGripperFit();
    mCachedTime = kTime_Invalid;
    UpdateWorkAreaTooltip();
    Refresh();
}

// The counterpart of SetZoomIn for the other end. Zoom-in does not move, so mLastZoomIn is left as
// it is.
void TimeBarControlAppearance::SetZoomOut(TickTime time) {
    TimeBarControlModel::SetZoomOut(time);
    SpreadSpanOverScrollWidth(time - GetZoomIn(), "Tuvex::TimeBarControlImplBase::SetZoomOut");
    UpdateMarkGripperFit();
    // Invalidated after every zoom change in this class, so that no time cached under the old zoom
    // is used again.
    mCachedTime = kTime_Invalid;
    UpdateWorkAreaTooltip();
    Refresh();
}

// Moves both ends in one step, so the rate is computed once from the final span and never from one
// new end paired with one old one.
void TimeBarControlAppearance::SetZoomInOut(TickTime zoomIn, TickTime zoomOut) {
    TimeBarControlModel::SetZoomInOut(zoomIn, zoomOut);
    mLastZoomIn = zoomIn;
    SpreadSpanOverScrollWidth(zoomOut - zoomIn, "Tuvex::TimeBarControlImplBase::SetZoomInOut");
    mCachedTime = kTime_Invalid;
    UpdateMarkGripperFit();
    UpdateWorkAreaTooltip();
    Refresh();
}

// The time per pixel and the gripper fit are kept, where SetZoomIn recomputes both. That holds as
// long as the model's slide moves the window without changing its span.
void TimeBarControlAppearance::SlideZoom(TickTime time) {
    TimeBarControlModel::SlideZoom(time);
    mLastZoomIn = time;
    mCachedTime = kTime_Invalid;
    UpdateWorkAreaTooltip();
    Refresh();
}

// Flags.

// The flags below change what the ruler's cached picture shows, so each
// drops it.

void TimeBarControlAppearance::UseWorkBar(bool use) {
    // Besides visibility, this flag makes GetHeight one scaled pixel larger and stops
    // ZoomTimeDeltaToTimePerPixel from changing the ruler's rate.
    mWorkBarUsed = use;
    mBackgroundValid = false;
    for (std::int32_t item : timebar::Ids{partValue_WorkOut, partValue_WorkIn, partValue_WorkCenter, partValue_WorkArea,
                                          std::int32_t(itemWorkTrack)})
        mVisible.set(static_cast<std::size_t>(item), use);
    // These bits are cleared for either value of use, so switching the work bar off does not bring
    // the markers back.
    for (std::int32_t item :
         timebar::Ids{partValue_Marker, partValue_NestedMarker, partValue_MarkerMon, partValue_NestedMarkerMon,
                      partValue_DVDMenuMarker, partValue_DVDSceneMarker, partValue_DVDStopMarker})
        mVisible.reset(static_cast<std::size_t>(item));
}

void TimeBarControlAppearance::UseZoomBar(bool use) {
    mZoomBarUsed = use;
    mBackgroundValid = false;
    // The three zoom parts are shown or hidden together with the flag.
    for (std::int32_t item : timebar::Ids{partValue_ZoomIn, partValue_ZoomOut, partValue_ZoomCenter})
        mVisible.set(static_cast<std::size_t>(item), use);
}

// The flag selects the base height in GetHeight, and the item tops are laid out again to go with
// it.
void TimeBarControlAppearance::UseSmallHeight(bool use) {
    mSmallHeight = use;
    LayOutTops();
}

void TimeBarControlAppearance::DisableMarkInThumb() {
    mMarkInThumbDisabled = true;
    mBackgroundValid = false;
    // The gripper belongs to both marks, so disabling either thumb hides it; the ruler's and the
    // navigation's mark thumbs go together.
    for (std::int32_t item : timebar::Ids{partValue_MarkIn, partValue_NaviMarkIn, partValue_MarkGripper})
        mVisible.reset(static_cast<std::size_t>(item));
}

void TimeBarControlAppearance::DisableMarkOutThumb() {
    mMarkOutThumbDisabled = true;
    mBackgroundValid = false;
    for (std::int32_t item : timebar::Ids{partValue_MarkOut, partValue_NaviMarkOut, partValue_MarkGripper})
        mVisible.reset(static_cast<std::size_t>(item));
}

// Records the flag without refreshing, as ShowUpperTimeTicks does; the caller has to refresh for
// the change to be seen.
void TimeBarControlAppearance::HideInOutBar(bool hide) {
    mInOutBarHidden = hide;
    mBackgroundValid = false;
}

void TimeBarControlAppearance::ShowUpperTimeTicks(bool show) {
    mUpperTicksShown = show;
    mBackgroundValid = false;
}

// The images are reloaded after the flag is set and before the refresh, so the repaint uses the
// set that goes with the new state.
void TimeBarControlAppearance::ShowSequenceMarkers(bool show) {
    mSequenceMarkersShown = show;
    ReloadImages();
    Refresh();
}

void TimeBarControlAppearance::ShowDVDMarkers(bool show) {
    mDVDMarkersShown = show;
    ReloadImages();
    Refresh();
}

}  // namespace Tuvex
