/*
 * Shows a pulsing arrow that points at a screen rectangle or follows a control. Both ways of
 * showing set the target state, start the timer and place the arrow through PositionArrowWindow,
 * which picks a side, swaps the picture if needed and moves the window. Timer ticks step the
 * opacity and place the arrow again, so it tracks the main window or the control. mAsked keeps the
 * requested direction and mDirection the one in use, so the arrow can return to its requested
 * side. mVisible must be set before positioning, which otherwise does nothing.
 */
#include "CoachMarks/ArrowWindowImpl.h"

#include <array>
#include <optional>

#include "ArrowImages.h"
#include "ArrowPlacement.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/CoachMarksModule.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/InfoWindow.h"
#include "MainWindow.h"
#include "Tuvex/Application.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Win/TopLevelWindows.h"
#include "qelcore/debug/Debug.h"

namespace GE {

using internal::MainWindow;

namespace internal {

const qelcore::utility::ImmutableString& ArrowImageName(std::int32_t direction) {
    // Indexed by the direction value: 0 up, 1 down, 2 left, 3 right. The names are static because
    // callers get a reference, not a copy.
    static const qelcore::utility::ImmutableString kNames[4] = {
        qelcore::utility::ImmutableString("E_UpArrow.png"), qelcore::utility::ImmutableString("E_DownArrow.png"),
        qelcore::utility::ImmutableString("E_LeftArrow.png"), qelcore::utility::ImmutableString("E_RightArrow.png")};
    static const qelcore::utility::ImmutableString kNone;
    return direction >= 0 && direction <= 3 ? kNames[direction] : kNone;
}

Tuvex::Bitmap LoadArrowImage(const qelcore::utility::ImmutableString& name) {
    if (name.empty()) return {};
    return Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), name);
}

}  // namespace internal

namespace {

// One pulse: opaque at index 0, invisible at 10 and opaque again at 20.
constexpr float kPulseOpacity[21] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f,
                                     0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

}  // namespace

ArrowWindowImpl::ArrowWindowImpl(Tuvex::ViewBase* parent, Tuvex::Commander* superCommander, std::uint32_t pulsePeriod,
                                 ArrowDirection direction)
    : Tuvex::WindowImpl(parent), mPulsePeriod(pulsePeriod), mDirection(direction), mAsked(direction) {
    SetSuperCommander(superCommander);
}

ArrowWindowImpl::~ArrowWindowImpl() {
    // The node is reference-counted and may outlive this object, so its pointer back is cut first.
    if (mNode) mNode->DetachOwner();
    mNode = nullptr;
}

float ArrowWindowImpl::PulseOpacity(int index) { return kPulseOpacity[index >= 0 && index <= 20 ? index : 0]; }

Tuvex::Point ArrowWindowImpl::MainClientOrigin() const {
    Tuvex::OSWindow* main = MainWindow();
    if (!main) return {};
    Tuvex::Rect client = main->ClientRect();
    main->ClientToScreen(client);
    return client.Origin();
}

Tuvex::Rect ArrowWindowImpl::PlacementArea(const Tuvex::Rect& target) const {
    const Tuvex::Rect screen(Tuvex::Point(), Tuvex::Desktop::Get().GetScreenSize());
    Tuvex::OSWindow* main = MainWindow();
    if (!main || !main->IsCreated()) return screen;
    Tuvex::Rect client = main->ClientRect();
    main->ClientToScreen(client);
    // A tip on the window's far edge (a control that ends there) is in it.
    const Tuvex::Point middle(target.x + target.width / 2, target.y + target.height / 2);
    // Tested by the target's middle: a target at x 1900 with width 100 has its middle at 1950,
    // which is outside a client area ending at 1920, so the whole screen becomes the area.
    const bool inMain = middle.x >= client.x && middle.y >= client.y && middle.x <= client.Right() &&
                        middle.y <= client.Bottom();
    return inMain ? client.Intersect(screen) : screen;
}

void ArrowWindowImpl::CreateArrowWindow(Tuvex::OSWindow* parent, const Tuvex::Point&, ArrowDirection direction) {
    if (IsCreated()) return;
    mDirection = direction;
    mAsked = direction;
    const qelcore::utility::ImmutableString& name = internal::ArrowImageName(direction);
    if (name.empty()) qelcore::debug::ReportInputContractViolation("!imageResource.empty()", __FILE__, __func__);
    const Tuvex::Extent size = internal::LoadArrowImage(name).GetSize();
    if (mNode) mNode->DetachOwner();
    mNode = qelui::MakeRef<ArrowOSWindow>(this);
    mNode->CreateOSWindow(qelcore::geom::RectT<float>(0, 0, float(size.width), float(size.height)), parent, false,
                          name);
    // CreateOSWindow ends by showing the window, but the arrow has to stay hidden until one of the
    // show methods has placed it.
    mNode->UI_Show(false);
}

void ArrowWindowImpl::ShowArrowWindow(const Tuvex::Point& point, ArrowDirection direction) {
    ShowArrowWindow(Tuvex::Rect(point, Tuvex::Extent()), direction);
}

void ArrowWindowImpl::ShowArrowWindow(const Tuvex::Rect& target, ArrowDirection direction) {
    HideArrowWindow();
    mAppOrigin = MainClientOrigin();
    // Set before positioning, which returns at once while mVisible is false. mPulsing follows only
    // afterwards, so the check for a minimised application is skipped for this first placement.
    mVisible = true;
    PositionArrowWindow(target, direction, true);
    SetTimer(int(mTimerID), int(mPulsePeriod));
    mPulsing = true;
    Show(true);
}

void ArrowWindowImpl::ShowArrowAt(Tuvex::ViewBase& control, ArrowDirection direction) {
    HideArrowWindow();
    mFollowed = &control;
    mFollowing = true;
    // Starts as not shown even for a visible control, so that Follow takes its first-show branch.
    // The timer runs either way, and Follow looks again on each tick until the control appears.
    mFollowedShows = false;
    mFollowedDirection = direction;
    mAppOrigin = MainClientOrigin();
    mVisible = true;
    SetTimer(int(mTimerID), int(mPulsePeriod));
    mPulsing = true;
    Follow();
}

std::optional<Tuvex::Rect> ArrowWindowImpl::FollowedRect() const {
    // The reference is weak: a control that has been destroyed gives null here and counts as not
    // shown.
    Tuvex::ViewBase* control = mFollowed.Get();
    if (!control || !control->IsCreated() || !control->IsVisible()) return std::nullopt;
    Tuvex::Rect screen = control->ClientRect();
    control->ClientToScreen(screen);
    return screen;
}

void ArrowWindowImpl::Follow() {
    const std::optional<Tuvex::Rect> target = FollowedRect();
    if (!target) {
        // Hides the window only. mVisible and the timer stay on, so the arrow comes back when the
        // control does.
        if (mFollowedShows) Hide();
        mFollowedShows = false;
        return;
    }
    if (!mFollowedShows) {
        // Shown only now, after the control's window: the arrow comes over it.
        mFollowedShows = true;
        PositionArrowWindow(*target, mFollowedDirection, true);
        Show(true);
        return;
    }
    // No reset here: a control that moves keeps the pulse running instead of making the arrow jump
    // back to opaque.
    if (*target != mTarget) PositionArrowWindow(*target, mFollowedDirection, false);
}

std::optional<Tuvex::Rect> ArrowWindowImpl::GetShownTarget() const {
    if (!mVisible || (mFollowing && !mFollowedShows)) return std::nullopt;
    return mTarget;
}

// Also the first step of both ways of showing, so the follow state is cleared even when no arrow
// is up. Returns whether one was.
bool ArrowWindowImpl::HideArrowWindow() {
    mAppOrigin = {};
    mFollowed.Reset();
    mFollowing = false;
    mFollowedShows = false;
    if (!mVisible) return false;
    RemoveTimer(int(mTimerID));
    mPulsing = false;
    mPulseIndex = 0;
    Show(false);
    mVisible = false;
    return true;
}

void ArrowWindowImpl::PositionArrowWindow(const Tuvex::Point& point, ArrowDirection direction, bool reset) {
    PositionArrowWindow(Tuvex::Rect(point, Tuvex::Extent()), direction, reset);
}

void ArrowWindowImpl::PositionArrowWindow(const Tuvex::Rect& target, ArrowDirection direction, bool reset) {
    if (!mVisible) return;
    Tuvex::OSWindow* main = MainWindow();
    if (mPulsing && GetOwner() != main) {
        // Owned by another top-level window (a floating panel): hide while the
        // application is minimised, keep pulsing, and come back after.
        auto* app = Tuvex::Application::Instance();
        if (app && IsIconic(app->GetMainWindowHandle())) {
            Show(false);
            return;
        }
        if (mNode && !mNode->UI_IsShown()) Show(true);
    }
    mAppOrigin = MainClientOrigin();
    if (reset) mPulseIndex = 0;
    mTarget = target;
    mAsked = direction;
    if (direction < 0 || direction > 3) {
        // Reported once per change to a bad direction: mDirection takes the value, so later ticks
        // with the same one stay quiet here. The arrow keeps its old place.
        if (direction != mDirection) {
            mDirection = direction;
            qelcore::debug::ReportInputContractViolation("!imageResource.empty()", __FILE__, __func__);
            if (mNode) mNode->SetImageName(internal::ArrowImageName(direction));
        }
        return;
    }
    std::array<Tuvex::Extent, 4> sizes;
    // All four pictures are measured because PlaceArrow may settle on a side other than the one
    // asked for, and sizes may differ.
    for (int d = 0; d < 4; ++d) sizes[std::size_t(d)] = internal::LoadArrowImage(internal::ArrowImageName(d)).GetSize();
    const Tuvex::Rect screen(Tuvex::Point(), Tuvex::Desktop::Get().GetScreenSize());
    const auto* manager = dynamic_cast<const CoachMarksManager*>(GetSuperCommander());
    // An empty rectangle, from a missing manager or an information window that is not shown,
    // leaves PlaceArrow nothing to keep clear of.
    const Tuvex::Rect info = manager ? manager->GetShownInfoWindowRect() : Tuvex::Rect{};
    const internal::ArrowPlace place =
        internal::PlaceArrow(target, direction, sizes, PlacementArea(target), screen, info);
    if (place.direction != mDirection) {
        mDirection = place.direction;
        if (mNode) mNode->SetImageName(internal::ArrowImageName(mDirection));
    }
    SetPositionAndSize(place.window);
    // The information window never stands over what the arrow points at.
    if (auto* owner = dynamic_cast<CoachMarksManager*>(GetSuperCommander()))
        if (const auto window = owner->GetInfoWindow()) window->KeepOffArrowTarget(target);
}

void ArrowWindowImpl::SetPositionAndSize(const Tuvex::Rect& rect) {
    if (!mNode) return;
    mNode->UI_SetGlobalStructureRect(rect);
    // The pulse takes effect here, so mPulseIndex has to be up to date before this call.
    mNode->UI_SetOpacity(PulseOpacity(mPulseIndex));
}

Tuvex::Rect ArrowWindowImpl::GetGlobalWindowRect() const {
    return mNode ? mNode->UI_GetGlobalStructureRect() : Tuvex::Rect{};
}

void ArrowWindowImpl::SetGlobalWindowRect(const Tuvex::Rect& rect) {
    if (!mNode) return;
    SetWindowShape(nullptr);
    mNode->UI_SetGlobalStructureRect(rect);
}

bool ArrowWindowImpl::TimerNotifySelf(int timerID) {
    if (timerID != int(mTimerID) || !mVisible || !mPulsing) return true;
    if (mFollowing) {
        Follow();
        if (!mFollowedShows) return true;
        mAppOrigin = MainClientOrigin();
        // Wraps to 1 and not to 0: entries 20 and 0 are both 1.0, and using both would hold the
        // arrow opaque for two ticks. A full cycle is therefore 20 ticks.
        mPulseIndex = mPulseIndex == 20 ? 1 : mPulseIndex + 1;
        // Needed even when the control stands still: this applies the new opacity and lets the
        // arrow react to an information window that has moved.
        PositionArrowWindow(mTarget, mAsked, false);
        return true;
    }
    const Tuvex::Point origin = MainClientOrigin();
    // The target is a fixed screen rectangle, so it is carried along with the main window: an
    // origin going from (100, 100) to (130, 90) shifts it by (30, -10). Storing the new origin
    // below keeps the same shift from being added twice.
    mTarget = mTarget.Offset(origin.x - mAppOrigin.x, origin.y - mAppOrigin.y);
    mAppOrigin = origin;
    mPulseIndex = mPulseIndex == 20 ? 1 : mPulseIndex + 1;
    PositionArrowWindow(mTarget, mAsked, false);
    return true;
}

void ArrowWindowImpl::Show(bool show) {
    if (!show) {
        Hide();
        return;
    }
    if (mNode) mNode->UI_Show(true);
    Tuvex::OSWindow::Show(true);
}

void ArrowWindowImpl::Hide() {
    if (mNode) mNode->UI_Hide(true);
    Tuvex::OSWindow::Show(false);
}

void ArrowWindowImpl::SetSizeSelf(int width, int height) {
    // The node cuts the window shape again for the new size; it does not use the rectangle itself.
    if (mNode) mNode->UI_SizeChanged(qelcore::geom::RectT<float>(0, 0, float(width), float(height)));
}

void ArrowWindowImpl::DestroySelf() {
    if (!mNode) return;
    // Hidden while the node still has its owner, since a detached node passes no calls on to the
    // window.
    Hide();
    mNode->DetachOwner();
    mNode = nullptr;
}

void ArrowWindowImpl::PaintSelf(Tuvex::DC& dc) {
    const qelcore::utility::ImmutableString& name = internal::ArrowImageName(mDirection);
    if (name.empty()) {
        qelcore::debug::ReportInputContractViolation("!imageResourceID.empty()", __FILE__, __func__);
        return;
    }
    dc.DrawImage(internal::LoadArrowImage(name), Tuvex::Point(0, 0), 1.0f);
}

void ArrowWindowImpl::OnClose() { Destroy(); }

}  // namespace GE
