/*
 * Runs the panel window around the storyrail: it owns the scroll bar, the inner view and the zoom
 * limiter, and keeps them in step with the model that GetCommonInfo returns. Events arrive as
 * messages in OnMessage, and most handlers change the model, rebuild its cells, refresh the scroll
 * range and then repaint, in that order, because each step reads what the one before it wrote.
 * Scrolling takes a detour: ScrollBy moves only the scroll bar, and OnScrollHorizontal later turns
 * the bar's position into the model's offset. FinishCreateSelf must have run before the model,
 * view and limiter can be used, and DestroySelf takes the same parts down again.
 */
#include "StoryrailBay/StoryrailHandler.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "BE/Backend.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISequence.h"
#include "BE/Preferences/IProperties.h"
#include "Dravo/ToolMessages.h"
#include "Localize.h"
#include "Workspace/WorkspaceMessages.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SequenceTimes.h"
#include "Dravo/EditMessages.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/Stations.h"
#include "Dravo/Trimwise.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMessages.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tesk/AsyncCaller.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tesk/Trimwise.h"
#include "Tesk/ViewMessages.h"
#include "Tesk/ZoomLimiter.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "Workspace/CommandIDs.h"
#include "Tuvex/ScrollBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "BE/SequenceChangedMessage.h"
#include "qelcore/classref/ClassFactory.h"
#include "Preferences.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay {

using internal::ReadPreference;
using internal::WritePreference;

namespace {

const qelcore::utility::ImmutableString& Station() {
    static const qelcore::utility::ImmutableString station(kStoryrailStation);
    return station;
}
const qelcore::utility::ImmutableString& FilterViewStation() {
    static const qelcore::utility::ImmutableString station("WCVFilterView");
    return station;
}

// Pixels per wheel unit, and the line step given to the scroll bar.
constexpr int kLineStep = 20;
// Pixels the current time is kept away from either edge of the view when the panel is created.
constexpr std::int32_t kCurrentTimeMargin = 80;
using qelmediatypes::kTicksPerSecond;

void RefreshZoomSlider() {
    qelcore::messaging::BroadcastMessage(FilterViewStation(), Tesk::RefreshZoomSliderPositionMessage());
}

// Two references to one object may hold different interface pointers, so the identity from
// GetUnknown is compared instead. Two empty references count as the same, one empty reference does
// not.
bool SameObject(const BE::Ref<BE::ISequence>& a, const BE::Ref<BE::ISequence>& b) {
    if (!a || !b) return !a && !b;
    return a->GetUnknown() == b->GetUnknown();
}

// Clips of the video row; a still image does not count. A clip whose media or
// video stream is missing counts, so counting never fails.
std::size_t CountVideoClips(const StoryrailCommonInfo& model) {
    std::size_t count = 0;
    const auto items = model.GetItemsOfKind(kRowVideo);
    if (!items) return 0;
    for (const auto& item : *items) {
        const auto& trackItem = item ? item->PeekTrackItem() : BE::Ref<BE::ITrackItem>();
        if (!trackItem || trackItem->GetType() != BE::kTrackItemType_Clip) continue;
        const BE::Ref<BE::IClipTrackItem> clip{trackItem};
        const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
        const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
        // Missing media or a missing stream is tolerated below, but a clip item that leads to no
        // master clip ends the count with an exception.
        if (!master) throw qelcore::classref::NullInterfaceException();
        // Only content type 1 is asked whether it is a still; clips of other types are counted as
        // they are.
        if (BE::MasterClipUtils::GetContentType(master) == 1) {
            const auto media = BE::MasterClipUtils::GetMedia(master, 0);
            const BE::Ref<BE::IVideoStream> stream{media ? media->GetStream(BE::kMediaType_Video) : nullptr};
            if (stream && stream->IsStill()) continue;
        }
        ++count;
    }
    return count;
}

// Offers the tool tip unless the stored flag says it was shown or the stored count has reached 3.
// The preferences are written only after a listener reports that the tip appeared, so an offer
// nobody took up can be made again after a later edit.
void OfferBestFrameHint() {
    const BE::Ref<BE::IProperties> properties{BE::GetBackend()};
    if (!properties) throw qelcore::classref::NullInterfaceException();
    BE::SerializeableValue shownValue(false);
    // A value of another type reads as absent.
    if (ReadPreference(properties, Dravo::kPrefsSnapfindTooltipShown, shownValue) && shownValue.GetBool()) return;
    BE::SerializeableValue countValue(std::uint32_t{0});
    const std::uint32_t count =
        ReadPreference(properties, Dravo::kPrefsSnapfindTooltipShownCount, countValue) ? countValue.GetUInt32() : 0;
    if (count >= 3) return;
    // A listener reports back through this pointer. The value is read straight after the broadcast
    // and the variable is local, so an answer has to be given during the broadcast.
    bool shown = false;
    qelcore::messaging::BroadcastMessage(
        WSP::kStation_Workspace,
        WSP::ShowToolsTipMessage(
            WSP::kCmdStartSnapfind,
            internal::Localize("$$$/Handlers/StoryrailHandler/ToolstipGenericHeaderString=Explore Tools"),
            internal::Localize("$$$/Handlers/StoryrailHandler/ToolstipGenericDescString=Bring out the best in your "
                               "audio or video using different tools. e.g. Find best moments or Add slow or "
                               "fast-motion effect."),
            internal::Localize("$$$/Handlers/StoryrailHandler/SFTooltipString=Auto-extract candid photo moments from "
                               "your video clips."),
            &shown, 0x11, 0x11, 0x11, 4500));  // not-an-id: milliseconds shown
    if (!shown) return;
    WritePreference(properties, Dravo::kPrefsSnapfindTooltipShown, BE::SerializeableValue(true), false);
    WritePreference(properties, Dravo::kPrefsSnapfindTooltipShownCount, BE::SerializeableValue(count + 1), true);
}

}  // namespace

// Only the scroll bar object is made here; its window follows in FinishCreateSelf. The auto-scroll
// helper shares that object, so both act on the same bar.
StoryrailHandler::StoryrailHandler(Tuvex::ViewBase* parent)
    : Tuvex::WindowImpl(parent),
      mScrollBar(std::make_shared<Tuvex::ScrollBar>(this, 0, 0)),
      mAutoScroll(std::make_shared<ScrollBarAutoScroll>(mScrollBar)) {
    SetName("StoryrailHandler");
    // The window's background colour query answers the theme's window
    // background. It has no window text to answer for: the platform's windows
    // carry no text of their own and offer no text query (what they would
    // answer is the empty text).
    SetBackgroundColorID(Tuvex::kColor_WindowBackground);
}

StoryrailHandler::~StoryrailHandler() {
    LeaveAllStations();
    qelcore::messaging::DisposeStation(Station());
    // DestroySelf destroys the scroll bar's window but keeps the object, which this handler lets
    // go of only here.
    mScrollBar.reset();
    mView.reset();
}

std::uint32_t StoryrailHandler::AddRef() { return std::uint32_t(++mRefCount); }

// The new count is kept in a local because the members are gone after the delete. Reaching zero
// deletes the handler, so it has to be created with new, as CreateStoryrailHandler does.
std::uint32_t StoryrailHandler::Release() {
    const std::int32_t count = --mRefCount;
    if (count == 0) delete this;
    return std::uint32_t(count);
}

qelcore::classref::ResultCode StoryrailHandler::QueryInterface(const qelcore::utility::Guid& iid, void** out) {
    if (iid == WSP::IWSPView::GetIID()) {
        *out = static_cast<WSP::IWSPView*>(this);
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

void StoryrailHandler::Init(Tuvex::Commander* commander) { SetSuperCommander(commander); }

WSP::IWSPViewRef StoryrailHandler::GetWSPView() { return WSP::IWSPViewRef(static_cast<WSP::IWSPView*>(this)); }

bool StoryrailHandler::WantsPanEvents() { return mView && mView->WantsPanEvents(); }

// The width that zooming can use: the view's client width less the part the model reserves, for
// example 1000 - 200 = 800. A missing view or model counts as 0, so the result can be negative
// while there is no view.
std::int32_t StoryrailHandler::ScrollWidth() const {
    const auto model = GetCommonInfo();
    const std::int64_t width = (mView ? mView->ClientRect().width : 0) - (model ? model->GetZoomReservedWidth() : 0);
    return ClampCoordinate(width);
}

// The sum is made in 64 bits and then clamped to plus or minus 1,000,000,000, so a large shift
// cannot wrap round. The model's offset is not touched here.
void StoryrailHandler::ScrollBy(std::int64_t shift) {
    if (!mScrollBar || shift == 0) return;
    mScrollBar->SetPosition(ClampCoordinate(std::int64_t(mScrollBar->GetPosition()) + shift));
}

// Builds the panel from the model outwards: the model supplies the rectangles for the scroll bar
// and the view, so it is acquired, initialized and given its bounds before either window is
// created.
void StoryrailHandler::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    AcquireCommonInfo();
    const auto model = GetCommonInfo();
    model->Initialize();
    model->SetAutoScrollTarget(mAutoScroll);
    CreateMouseEventHandler();
    AcquireSelectionHandler();
    mView = std::make_shared<StoryrailView>(this);
    qelcore::messaging::RegisterStation(Station());
    qelcore::messaging::AddListener(Station(), this);
    qelcore::messaging::AddListener(Dravo::kStation_SequenceActivation, this);
    qelcore::messaging::AddListener(FilterViewStation(), this);
    const auto common = Tesk::CommonZoomLimiter::Instance();
    if (!common) throw qelcore::classref::NullInterfaceException();
    mZoomLimiter = common->GetCommonZoomLimiter();
    // The scroll bar and content rectangles read below are laid out from these bounds.
    model->SetBounds(Rect(0, 0, size.width, size.height));
    mScrollBar->Create(this, model->GetScrollBarRect());
    mScrollBar->Show(true);
    qelcore::messaging::AddListener(mScrollBar->GetStation(), this);
    Rect content = model->GetContentRect();
    content.width = size.width - content.x;
    const std::int32_t viewWidth = content.width;
    mView->Create(this, content);
    mView->Show(true);
    // The page size is the view's client width, so this has to wait until the view has been
    // created.
    UpdateScrollParameters();
    // Invalid marks a work point as not read yet; OnSequenceClosed does not write such a point
    // back.
    mWorkIn = qelmediatypes::kTime_Invalid;
    mWorkOut = qelmediatypes::kTime_Invalid;
    // A sequence that was active before this panel began to listen is handled as if its opened
    // message had just come.
    if (const auto sequence = model->GetActiveSequence()) {
        OnSequenceOpened(sequence);
        // Brings the current time at least 80 pixels inside the view. In a view 1000 wide, x = 30
        // gives a shift of 30 - 80 = -50, and x = 950 gives 950 - 1000 + 80 = 30. In a view too
        // narrow for both margins the left one is tested first and wins.
        const std::int64_t x = model->ContentToViewPoint({model->TimeToPixel(model->ViewState().GetCurrentTime(), false), 0}).x;
        std::int64_t shift = 0;
        if (x < kCurrentTimeMargin) shift = x - kCurrentTimeMargin;
        else if (x > std::int64_t(viewWidth) - kCurrentTimeMargin) shift = x - viewWidth + kCurrentTimeMargin;
        ScrollBy(shift);
    }
}

// Takes down what FinishCreateSelf set up. The sequence is closed first, while the view and the
// model that OnSequenceClosed works on still exist.
void StoryrailHandler::DestroySelf() {
    const auto model = GetCommonInfo();
    if (model)
        if (const auto sequence = model->GetActiveSequence()) OnSequenceClosed(sequence);
    if (mView && mView->IsCreated()) mView->Destroy();
    if (mScrollBar) {
        // Leaves the scroll bar's station before its window goes, so that no scroll message from
        // the teardown reaches this handler.
        qelcore::messaging::RemoveListener(mScrollBar->GetStation(), this);
        if (mScrollBar->IsCreated()) mScrollBar->Destroy();
    }
    mView.reset();
    qelcore::messaging::RemoveListener(Dravo::kStation_SequenceActivation, this);
    qelcore::messaging::RemoveListener(Station(), this);
    qelcore::messaging::RemoveListener(FilterViewStation(), this);
    qelcore::messaging::DisposeStation(Station());
    ReleaseMouseEventHandler();
    ReleaseSelectionHandler();
    if (model) {
        // The model was given this panel's auto-scroll helper, which holds the scroll bar, so it
        // is taken back before the model is let go.
        model->SetAutoScrollTarget({});
        model->Uninitialize();
    }
    ReleaseCommonInfo();
}

// Sets the range from the content width and the page from the view width, with negative widths
// raised to 0. Call it after each change to the cells or the view's size and before a ScrollBy
// that relies on the new range.
void StoryrailHandler::UpdateScrollParameters() {
    const auto model = GetCommonInfo();
    if (!model || !mScrollBar) return;
    const std::int32_t content = std::max(0, model->GetContentRect().width);
    const std::int32_t page = mView ? std::max(0, mView->ClientRect().width) : 0;
    mScrollBar->SetScrollParameters(0, content, page, kLineStep);
}

// Resizes the model, the scroll bar and the view, then scrolls so that a wider window uncovers
// content on its left side.
void StoryrailHandler::SetSizeSelf(int width, int height) {
    const auto model = GetCommonInfo();
    if (!model || !mView) return;
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    if (const auto launcher = Tesk::ToolTipWindowLauncher::Instance()) launcher->CloseToolTipWindow();
    // The old bounds and offset have to be read before SetBounds below replaces them.
    const Rect bounds = model->GetOverallBounds();
    const std::int32_t offset = model->scrollOffset();
    // How far the new right edge lies beyond the old one: an old right edge at 800 and a new width
    // of 1000 give 200.
    const std::int64_t growth = std::int64_t(width) - (std::int64_t(bounds.x) + bounds.width);
    const Rect painter = model->ViewState().GetGuidingCellRect();
    // A rectangle of four zeros stands for no guiding cell.
    const bool painterSet = painter.x || painter.y || painter.width || painter.height;
    // Growing shows more of what lies left of the view; narrowing keeps the
    // left edge where it is. Shifting by the loss as well would scroll the
    // movie's start out of a window made narrower from its right edge, which
    // is how windows are resized.
    std::int64_t shift = (painterSet && painter.x + growth <= 0) || growth < 0 ? 0 : -growth;
    model->SetBounds(Rect(0, 0, width, height));
    mScrollBar->SetPositionAndSize(model->GetScrollBarRect());
    mView->SetPositionAndSize(Rect(0, model->GetContentRect().y, width, model->GetContentRect().height));
    // ScrollWidth reads the view's client width, so the limiter is told only after the view has
    // its new size.
    if (mZoomLimiter) mZoomLimiter->SetScrollWidthInPixels(ScrollWidth());
    UpdateScrollParameters();
    if (shift != 0) {
        // The new bounds or range may already have moved the offset, and that part must not be
        // scrolled twice. With growth 200 the shift is -200; if the offset went from -500 to -450
        // meanwhile, the shift becomes -200 + 50 = -150. The position then goes from 450 to 300,
        // which is 200 less than the 500 it started from.
        if (offset < model->scrollOffset()) shift += std::int64_t(model->scrollOffset()) - offset;
        ScrollBy(shift);
    }
    mView->SetTrackViewsFlag(true);
}

bool StoryrailHandler::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    // A positive delta moves towards the start: a delta of 3 lowers the position by 60 pixels.
    if (mScrollBar) ScrollBy(-(std::int64_t(delta) * kLineStep));
    return true;
}

// Takes the same path as the wheel, with the same direction and step.
bool StoryrailHandler::HorizontalScrollSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) {
    MouseWheelSelf(point, mods, delta);
    return true;
}

// Answers for the zoom command here and passes other commands to the view; with no view they are
// reported as not handled. The command is enabled for any active sequence, though ZoomToSequence
// does nothing for one whose end is not past zero.
bool StoryrailHandler::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                         qelcore::utility::PlatformString& menuText) {
    if (commandID == kCmdZoomToSequence) {
        const auto model = GetCommonInfo();
        enabled = model && model->GetActiveSequence();
        return true;
    }
    return mView && mView->FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

bool StoryrailHandler::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() == kCmdZoomToSequence) {
        ZoomToSequence();
        return true;
    }
    return mView && mView->ObeyCommand(command);
}

// Routes a message to one handler by its type; types not listed are ignored. The zoom slider's
// value is passed on, but OnZoomSliderChanged works from the position and range alone.
void StoryrailHandler::OnMessage(const qelcore::messaging::Message& message) {
    if (const auto* m = message.As<Tuvex::ScrollHorizontalMessage>()) OnScrollHorizontal(m->GetPosition());
    else if (const auto* m = message.As<Tesk::FilterViewZoomSliderChanged>())
        OnZoomSliderChanged(std::uint32_t(m->GetValue()), m->GetPosition(), m->GetRange());
    else if (const auto* m = message.As<Dravo::SequenceOpenedMessage>()) OnSequenceOpened(m->GetSequence());
    else if (const auto* m = message.As<Dravo::SequenceClosedMessage>()) OnSequenceClosed(m->GetSequence());
    else if (message.Is<BE::SequenceChangedMessage>()) OnSequenceChanged();
    else if (const auto* m = message.As<AutoScrollDueToCTIMoveMessage>()) OnAutoScroll(m->GetDelta());
    else if (const auto* m = message.As<Dravo::NavigateSequenceMessage>()) OnNavigateSequence(m->GetSequence(), m->GetKind());
    else if (const auto* m = message.As<ZoomOnGestureMessage>()) OnZoomGesture(m->GetSecondsPerPixel());
}

void StoryrailHandler::OnScrollHorizontal(std::int32_t position) {
    const auto model = GetCommonInfo();
    // While something is dragged over the panel the offset stays as it is, so the cells do not
    // move under the pointer.
    if (!model || model->IsDragOverActive()) return;
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(true, true);
    // The offset is the negated position: position 300 gives offset -300. The lowest 32-bit value
    // has no positive counterpart, so it is mapped to the highest one instead of being negated,
    // which would overflow.
    model->SetScrollOffset(position == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                                  : -position);
    if (mView) {
        // In auto-scroll mode the track views are laid out at once; otherwise only the flag below
        // is set.
        if (model->IsInAutoScrollMode()) mView->LayoutTrackViews();
        mView->SetTrackViewsFlag(true);
    }
    DropCoachMarksPointer();
}

void StoryrailHandler::OnAutoScroll(std::int32_t delta) {
    // The delta may be measured on cells rebuilt ahead of the sequence's
    // change notice (a drop past the old end): the range follows them first.
    UpdateScrollParameters();
    ScrollBy(delta);
}

void StoryrailHandler::DropCoachMarksPointer() {
    if (mView) mView->DropCurrentTimeHighlight();
}

// Passes a zoom through the limiter. Callers make sure the model already holds the requested
// value, so the model is written, and the slider moved, only when the limiter changed that value.
void StoryrailHandler::ApplyZoom(double secondsPerPixel) {
    if (!mZoomLimiter) return;
    const double allowed = mZoomLimiter->LimitSecondsPerPixel(secondsPerPixel);
    mZoomLimiter->SetVisibleBaseTime(qelmediatypes::kTime_Zero, allowed);
    if (allowed != secondsPerPixel) {
        if (const auto model = GetCommonInfo()) model->SetTimePerPixel(allowed);
        RefreshZoomSlider();
    }
}

// Finishes a zoom from the slider or a gesture. The caller checks the model and finds out whether
// the current time was in view before the cells are rebuilt, since the answer would be different
// afterwards.
void StoryrailHandler::AfterZoom(bool wasInView) {
    const auto model = GetCommonInfo();
    model->RebuildTrackItems();
    // Comes before the centring scroll, which may need positions that only the new content width
    // allows.
    UpdateScrollParameters();
    std::int32_t delta = 0;
    if (wasInView && mView && mView->GetCenteringScrollOffset(delta)) ScrollBy(delta);
    if (mView) mView->SetTrackViewsFlag(true);
    DropCoachMarksPointer();
    Invalidate();
}

void StoryrailHandler::OnZoomSliderChanged(std::uint32_t, std::uint32_t position, std::uint32_t maximum) {
    const auto model = GetCommonInfo();
    if (!model || !model->IsReady() || !mZoomLimiter) return;
    // Asked before the zoom changes, for AfterZoom to decide whether to centre on the current
    // time.
    const bool inView = mView && mView->IsCurrentTimeInView();
    model->ApplyZoomSliderValue(position, maximum, *mZoomLimiter);
    ApplyZoom(model->GetTimePerPixel());
    AfterZoom(inView);
}

void StoryrailHandler::OnZoomGesture(double secondsPerPixel) {
    const auto model = GetCommonInfo();
    if (!model || !model->IsReady()) return;
    // Stored before ApplyZoom, which writes the model only when the limiter disagrees with the
    // request.
    model->SetTimePerPixel(secondsPerPixel);
    const bool inView = mView && mView->IsCurrentTimeInView();
    ApplyZoom(secondsPerPixel);
    AfterZoom(inView);
    // A gesture does not come from the slider, so the slider is moved even when the limiter
    // accepted the value unchanged.
    RefreshZoomSlider();
}

// Writes a number with a fixed count of decimals, cut off and not rounded: 2.75 with one decimal
// gives "2.7". ZoomToSequence compares such texts to treat nearly equal zooms as equal.
std::u16string StoryrailHandler::FormatDecimal(double value, int decimals) {
    if (!(value >= 0)) value = 0;  // NaN and negatives have no digits to show
    constexpr double kTwo63 = 9223372036854775808.0;
    // Converting a double that does not fit the integer type is undefined. Values too large are
    // therefore held at the maximum, and those from 2^63 up are converted less 2^63, which is then
    // added back.
    auto integerPart = [](double v) -> unsigned long long {
        if (v >= 18446744073709551615.0) return std::numeric_limits<unsigned long long>::max();
        if (v >= kTwo63) return (unsigned long long)(v - kTwo63) + (1ULL << 63);
        return (unsigned long long)v;
    };
    unsigned long long i = integerPart(value);
    // The longest 64-bit number has 20 digits, so it fits with its terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llu", i);
    std::string text(buffer);
    if (decimals > 0) {
        text += '.';
        for (int k = 0; k < decimals; ++k) {
            value = (value - double(i)) * 10;
            i = integerPart(value);
            // The remainder keeps this to one digit even when the integer part was held at its
            // maximum.
            text += char('0' + int(i % 10));
        }
    }
    return std::u16string(text.begin(), text.end());
}

// Switches between fitting the whole sequence and the zoom used before. Going from 0.02 to a fit
// of 0.05 saves 0.02; the next call finds the fit in place and returns to 0.02; a third call saves
// 0.02 and fits again.
void StoryrailHandler::ZoomToSequence() {
    const auto model = GetCommonInfo();
    if (!model || !mZoomLimiter || !mView || !mView->IsCreated()) return;
    const auto sequence = model->GetActiveSequence();
    if (!sequence) return;
    const qelmediatypes::TickTime end = sequence->GetEnd();
    if (!(end > qelmediatypes::kTime_Zero)) return;
    // The sequence is to fill 80 percent of the width: 1000 pixels give n = 800, and a sequence of
    // 40 seconds then needs 40 / 800 = 0.05 seconds per pixel.
    const auto n = std::int32_t(double(ScrollWidth()) * 0.8);
    const double t = (double(end.GetTicks()) / kTicksPerSecond) * (1.0 / n);
    // The fit is limited before the comparison below, because the zoom in use after an earlier fit
    // is the limited one.
    const double fitted = mZoomLimiter->LimitSecondsPerPixel(t);
    const double current = model->GetTimePerPixel();
    double next = fitted;
    // Compared to six decimals, so that tiny differences in the doubles do not hide that the fit
    // is already in place.
    if (FormatDecimal(fitted, 6) == FormatDecimal(current, 6)) {
        // Already fitted: back to the zoom before the fit (the fit itself when none was saved).
        if (mSavedZoom > 0) next = mSavedZoom;
    } else {
        mSavedZoom = current;
    }
    mZoomLimiter->SetVisibleBaseTime(qelmediatypes::kTime_Zero, next);
    model->SetTimePerPixel(next);
    model->RebuildTrackItems();
    UpdateScrollParameters();
    mView->SetRefreshState(3);
    Invalidate();
    DropCoachMarksPointer();
    RefreshZoomSlider();
}

// Sets the work area to the whole sequence, from zero to its end, and asks for the adjustment
// layers to be fitted. This overwrites earlier work points, so OnSequenceOpened reads them first.
void StoryrailHandler::RefitWorkArea() {
    const auto model = GetCommonInfo();
    const auto sequence = model ? model->GetActiveSequence() : BE::Ref<BE::ISequence>();
    if (!sequence) return;
    const auto caller = Tesk::AsyncCaller::Instance();
    if (!caller) throw qelcore::classref::NullInterfaceException();
    caller->AutoFitAdjustmentLayerStoryrail();
    caller->SetAsyncWorkInOutTime(qelmediatypes::kTime_Zero, sequence->GetEnd());
}

void StoryrailHandler::OnSequenceOpened(const BE::Ref<BE::ISequence>& sequence) {
    const auto model = GetCommonInfo();
    if (!model) return;
    if (sequence) {
        // Read before RefitWorkArea replaces the work points, and kept so that OnSequenceClosed
        // can put them back.
        mWorkBarAdjusted = Dravo::SequenceActions::GetWorkBarAdjustedValue(sequence);
        mWorkIn = Dravo::SequenceActions::GetWorkInPoint(sequence);
        mWorkOut = Dravo::SequenceActions::GetWorkOutPoint(sequence);
    }
    RefitWorkArea();
    if (sequence) {
        const BE::Ref<BE::INotification> notification{sequence};
        if (!notification) throw qelcore::classref::NullInterfaceException();
        // Kept so that OnSequenceClosed can leave exactly the station joined here.
        mSequenceStation = notification->GetStationID();
        qelcore::messaging::AddListener(mSequenceStation, this);
    }
    if (model->IsReady() && mZoomLimiter) {
        // The limiter gets the sequence, its frame alignment and the width before ApplyZoom asks
        // it for a limit.
        mZoomLimiter->SetSequence(model->GetActiveSequence());
        mZoomLimiter->SetAudioFrameAlignment(Dravo::SequenceActions::GetFrameAlignment(model->GetActiveSequence()));
        mZoomLimiter->SetScrollWidthInPixels(ScrollWidth());
        ApplyZoom(model->GetTimePerPixel());
        RefreshZoomSlider();
        model->RebuildTrackItems();
    }
    // Sets the starting count, so that clips already in the sequence are not taken for newly added
    // ones at the first change.
    mVideoClipsAtLastChange = CountVideoClips(*model);
    if (mView) mView->OnSequenceOpened();
    qelcore::messaging::AddListener(Dravo::kStation_SequenceNavigation, this);
    if (mView) mView->SetRefreshState(3);
    Invalidate();
}

// Leaves the stations joined in OnSequenceOpened, rebuilds the cells and, for a sequence whose
// work bar was adjusted, restores the work points read at opening.
void StoryrailHandler::OnSequenceClosed(const BE::Ref<BE::ISequence>& sequence) {
    const auto model = GetCommonInfo();
    qelcore::messaging::RemoveListener(Dravo::kStation_SequenceNavigation, this);
    if (mView) mView->OnSequenceClosed();
    if (sequence && !mSequenceStation.empty()) {
        qelcore::messaging::RemoveListener(mSequenceStation, this);
        mSequenceStation = {};
    }
    if (model && model->IsReady()) model->RebuildTrackItems();
    if (model) mVideoClipsAtLastChange = CountVideoClips(*model);
    if (mWorkBarAdjusted) {
        if (const auto caller = Tesk::AsyncCaller::Instance()) {
            // The two points are checked separately, so one that was never read does not keep the
            // other from being restored.
            if (mWorkIn != qelmediatypes::kTime_Invalid) caller->SetAsyncWorkInTime(mWorkIn);
            if (mWorkOut != qelmediatypes::kTime_Invalid) caller->SetAsyncWorkOutTime(mWorkOut);
        }
    }
    if (mView) mView->SetRefreshState(3);
    Invalidate();
}

// Follows an edit: the work area and zoom limits are brought up to date first, then the cells, the
// scroll range and the view.
void StoryrailHandler::OnSequenceChanged() {
    const auto model = GetCommonInfo();
    if (!model) return;
    RefitWorkArea();
    const double t = model->GetTimePerPixel();
    const std::int32_t w = ScrollWidth();
    // The limiter and the slider are touched only when the usable width differs from the one the
    // limiter holds.
    if (mZoomLimiter && w != mZoomLimiter->GetScrollWidthInPixels()) {
        mZoomLimiter->SetScrollWidthInPixels(w);
        ApplyZoom(t);
        RefreshZoomSlider();
    }
    // Counted at the last notice, not from the cells: a player move after
    // the edit may have rebuilt them already.
    const std::size_t before = mVideoClipsAtLastChange;
    model->RebuildTrackItems();
    UpdateScrollParameters();
    if (mView) mView->OnSequenceChanged();
    Invalidate();
    if (mView) mView->RelayoutTitleTrackView();
    const std::size_t after = CountVideoClips(*model);
    mVideoClipsAtLastChange = after;
    const auto launcher = Tesk::ToolTipWindowLauncher::Instance();
    // Any edit that leaves more counted clips triggers the offer, a split included: 2 to 3 does,
    // replacing one clip by another does not. A tool tip already on screen holds it back.
    if (after > before && !(launcher && launcher->IsVisible())) OfferBestFrameHint();
}

void StoryrailHandler::OnNavigateSequence(const BE::Ref<BE::ISequence>& sequence, std::int32_t kind) {
    const auto model = GetCommonInfo();
    // Ignores requests meant for a sequence other than the one shown here.
    if (!model || !SameObject(sequence, model->GetActiveSequence())) return;
    // Kind 11 goes to the previous edit and 12 to the next; other kinds do nothing.
    if (kind == 11) GoToPreviousEdit();
    else if (kind == 12) GoToNextEdit();
}

// Moves the player to the neighbouring edit point. Nothing happens without an active sequence, a
// shared player for it, a project or a created player.
void StoryrailHandler::GoToEdit(bool next) {
    const auto model = GetCommonInfo();
    const auto sequence = model ? model->GetActiveSequence() : BE::Ref<BE::ISequence>();
    if (!sequence || !Dravo::HasSharedPlayer(sequence)) return;
    const auto project = model->GetProject();
    if (!project) return;
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(sequence, project, player);
    if (!player) return;
    qelmediatypes::TickTime time = qelmediatypes::kTime_Invalid;
    bool found = false;
    if (IsTrimwiseModeOn()) {
        // The current time goes in as the starting point, and the same variable carries the edit
        // time that was found.
        time = model->ViewState().GetCurrentTime();
        found = next ? Tesk::Trimwise::GetNextEditTime(sequence, time) : Tesk::Trimwise::GetPreviousEditTime(sequence, time);
    }
    if (!found)
        time = next ? Dravo::SequenceActions::GetNextEditTime(sequence) : Dravo::SequenceActions::GetPreviousEditTime(sequence);
    // Still invalid means there is no edit in that direction, so the player stays where it is.
    if (time != qelmediatypes::kTime_Invalid) player->SetPosition(time);
}

void StoryrailHandler::GoToNextEdit() { GoToEdit(true); }
void StoryrailHandler::GoToPreviousEdit() { GoToEdit(false); }

void CreateStoryrailHandler(qelcore::classref::InterfaceRef<>& out) {
    auto* handler = new StoryrailHandler(nullptr);
    // The one reference, taken through the view interface, goes to the caller.
    handler->AddRef();
    out = qelcore::classref::InterfaceRef<>::Adopt(static_cast<WSP::IWSPView*>(handler));
    if (!out) throw qelcore::classref::InterfaceNotFoundException();
}

void RegisterStoryrailHandlerClass() {
    // The class factory is given a function that makes a new handler on each call and returns the
    // only reference to it.
    qelcore::classref::ClassFactory::RegisterClassW(WSP::kStoryrailClassID, "WSP::kStoryrailClassID",
                                                    "StoryrailBay::StoryrailHandler", [] {
                                                        qelcore::classref::InterfaceRef<> out;
                                                        CreateStoryrailHandler(out);
                                                        return out;
                                                    });
}

}  // namespace StoryrailBay
