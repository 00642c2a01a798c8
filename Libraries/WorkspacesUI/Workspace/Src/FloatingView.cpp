/*
 * Builds, shows and takes down floating panel windows. CreateFloatingView asks the ViewFactory for
 * a view, wraps it in a FloatingViewContainer inside a FloatingWindow, and returns all of them in
 * one record with the window still hidden. ShowFloatingWindow then reveals the window with an
 * animation, and DestroyFloatingView undoes the construction from the container outwards.
 */
#include "Workspace/FloatingView.h"

#include <algorithm>
#include <cstdint>

#include "Kasp/RegistryKey.h"
#include "Tuvex/Geometry.h"
#include "Win/WindowServices.h"
#include "Workspace/ViewFactory.h"
#include "qelui/ui/Node.h"

namespace WSP {

namespace {

constexpr std::uint32_t kDefaultAnimationMilliseconds = 200;
// The animation blocks the UI thread while it plays: a stored value beyond
// this would freeze the editor.
constexpr std::uint32_t kMaxAnimationMilliseconds = 2000;

struct AnimationDurations {
    std::uint32_t slideDown = kDefaultAnimationMilliseconds;
    std::uint32_t fadeIn = kDefaultAnimationMilliseconds;
};

// Missing values (or values of another type) keep the default.
AnimationDurations ReadAnimationDurations() {
    // Starts from the defaults, so a registry key that cannot be opened leaves both at 200.
    AnimationDurations d;
    Kasp::RegistryKey key;
    if (key.Open(Kasp::RegistryKey::kRoot_CurrentUser, Kasp::GetRegistryBaseKey() + u"DurationForAnimation",
                 Kasp::RegistryKey::kAccess_Read)) {
        key.GetUInt32Value(u"TimeforSlideDown", d.slideDown);
        key.GetUInt32Value(u"TimeforFadeIn", d.fadeIn);
    }
    // Caps come after the reads: a stored 5000 plays as 2000 milliseconds.
    d.slideDown = std::min(d.slideDown, kMaxAnimationMilliseconds);
    d.fadeIn = std::min(d.fadeIn, kMaxAnimationMilliseconds);
    return d;
}

// Adds in 64 bits and clamps to the int range, so a height of INT32_MAX plus a title strip stays
// INT32_MAX instead of overflowing.
int ClampedSum(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(a) + b, INT32_MIN, INT32_MAX));
}

}  // namespace

WSPFloatingViewPtr CreateFloatingView(Tuvex::Commander* commander, qelcore::utility::PlatformString viewID,
                                      const qelcore::geom::RectT<int>& rect, WSPFloatingViewAlignment alignment,
                                      WSPFloatingViewType type, bool titleBar, qelcore::utility::PlatformString title) {
    auto factory = ViewFactory::Instance();
    // A missing factory throws, whereas a view ID the factory gives no view for returns an empty
    // pointer; callers have to handle both.
    if (!factory) throw qelcore::classref::NullInterfaceException();
    IWSPViewRef view = factory->GetView(viewID);
    if (!view) return {};

    using namespace Tuvex::QELConversionUtilities;
    const Tuvex::Rect r = QELRect32ToRect(RectToQELRect32(rect));
    const qelui::ui::RectF frame = RectToQELRectF(r);

    // The desktop names the window after its panel: its title, else its view.
    const qelcore::utility::PlatformString windowTitle = title.empty() ? viewID : title;
    // The title is moved away here, so windowTitle has to be made before this line.
    auto container = std::make_unique<FloatingViewContainer>(commander, view->GetView(), std::move(title), titleBar);
    Tuvex::FloatingWindowPtr window(new Tuvex::FloatingWindow(container.get()));
    window->SetTitle(windowTitle);
    if (titleBar)
        window->Create(frame);
    else
        window->Create(frame, true, 0, 0);
    // The window stays hidden until ShowFloatingWindow, so the steps below are not seen on screen.
    window->GetQELNode()->UI_Hide(true);

    // Init precedes the container's Create, because that call goes on to create and show the view
    // itself in FinishCreateSelf.
    view->Init(container.get());
    // The view keeps the size asked for; the window grows by the title strip
    // (within the screen's size, which the window keeps to).
    const int height = ClampedSum(std::max(0, r.height), container->GetTitleBarHeight());
    // With a requested height of 300 and a strip of 24 the window gets 324. Negative sizes count
    // as zero.
    window->SetBounds({r.x, r.y, std::max(0, r.width), height});
    // The bounds are read back because the window may have settled on a smaller size than asked
    // for; the container must fill the actual one.
    const Tuvex::Rect bounds = window->GetBounds();
    container->Create("FloatingViewContainer", window->GetQELNode().Get(),
                      Tuvex::Rect(0, 0, bounds.width, bounds.height));
    container->Show(true);

    auto record = std::make_shared<WSPFloatingView>();
    record->mViewID = std::move(viewID);
    record->mFloatingWindow = std::move(window);
    record->mView = std::move(view);
    record->mContainer = std::move(container);
    record->mAlignment = alignment;
    record->mType = type;
    return record;
}

void DestroyFloatingView(WSPFloatingViewPtr floatingView) {
    if (!floatingView) return;
    if (floatingView->mContainer) {
        // The container is destroyed while the record still holds the view, since its DestroySelf
        // reaches through to destroy that view. The reference is dropped only afterwards.
        floatingView->mContainer->Destroy();
        floatingView->mContainer.reset();
        floatingView->mView = IWSPViewRef();
    }
    if (floatingView->mFloatingWindow) {
        floatingView->mFloatingWindow->GetQELNode()->UI_Hide(true);
        floatingView->mFloatingWindow = nullptr;
    }
}

void ShowFloatingWindow(Tuvex::FloatingWindowPtr window, bool show, bool) {
    if (!window) return;
    if (!show) {
        window->GetQELNode()->UI_Hide(true);
        return;
    }
    // The durations are read on each show, so a changed registry value takes effect the next time
    // without a restart.
    const AnimationDurations durations = ReadAnimationDurations();
    HWND handle = window->GetPlatformWindow();
    if (!handle) return;
    // A window with a sizing border fades in; any other slides down. Neither call passes AW_HIDE,
    // so AnimateWindow also makes the window visible.
    if (GetWindowLongW(handle, GWL_STYLE) & WS_THICKFRAME)
        AnimateWindow(handle, durations.fadeIn, AW_BLEND);
    else
        AnimateWindow(handle, durations.slideDown, AW_SLIDE | AW_VER_POSITIVE);
}

}  // namespace WSP
