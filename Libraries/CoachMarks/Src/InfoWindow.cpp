#include "CoachMarks/InfoWindow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/CoachMarksModule.h"
#include "GEPost.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "InfoMetrics.h"
#include "InfoPlacement.h"
#include "Tuvex/Application.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/FloatingWindowMessages.h"
#include "Tuvex/Input.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/utility/UTF.h"

namespace GE {

using internal::InfoMetrics;
using Tuvex::Point;
using Tuvex::Rect;

namespace {

constexpr int kFadeStep = 22;
constexpr int kTimerPeriod = 50;
constexpr int kSlideSteps = 8;
constexpr Point kNoPosition{-1, -1};

Point& StartPosition() {
    static Point start(internal::Scaled(75), internal::Scaled(80));
    return start;
}

using qelcore::config::Localize;

// One axis of a slide tick: a negative step never goes below the target, a
// positive one never beyond it, and a step of 0 jumps to it, so every slide ends.
int SlideAxis(int value, int step, int target) {
    if (step == 0) return target;
    const int next = value + step;
    return step < 0 ? std::max(next, target) : std::min(next, target);
}

}  // namespace

InfoWindow::InfoWindow(Tuvex::ViewBase* parent, Tuvex::Commander* commander)
    : Tuvex::WindowImpl(parent),
      mCloseButton(this, kCloseCommand, false, -1),
      mPanelNotices([this](const qelcore::messaging::Message& message) {
          if (message.Is<Tuvex::FloatingWindowIsShowingMessage>()) SetTimer(kKeepClearTimerID, 1);
      }) {
    SetSuperCommander(commander);
    SetWindowMouseTraitsOptions(0);
}

InfoWindow::~InfoWindow() = default;

Point InfoWindow::GetStartPosition() { return StartPosition(); }

void InfoWindow::SetStartPosition(const Point& point) { StartPosition() = point; }

void InfoWindow::GetWindowMinMaxSize(Tuvex::Extent& minSize, Tuvex::Extent& maxSize) const {
    const auto& m = InfoMetrics::Get();
    minSize = maxSize = Tuvex::Extent(m.windowWidth, m.windowHeight);
}

void InfoWindow::CreateInfoWindow(const Rect& rect) {
    if (IsCreated()) return;
    auto* app = Tuvex::Application::Instance();
    Tuvex::OSWindow* owner = app ? app->GetMainWindow() : nullptr;
    // The fade is the window's opacity (a layered window's alpha). Placed as
    // every later move is: on the screen, beside the panels shown.
    std::optional<Rect> inTheWay;
    CreateTopLevel("GEInfoWindow", Rect(Placed(rect, inTheWay), rect.Extent()), owner, Tuvex::WindowKind::kFloating);
    mAlpha = 0;
    ApplyAlpha(0);
    Show(true);
    SetTimer(kFadeTimerID, kTimerPeriod);
    mPanelNotices.Listen(Tuvex::kStation_FloatingWindow);
}

void InfoWindow::ApplyAlpha(int alpha) { SetWindowOpacity(float(std::clamp(alpha, 0, 255)) / 255.0f); }

void InfoWindow::FinishCreateSelf(const Point&, const Tuvex::Extent& size) {
    const auto& m = InfoMetrics::Get();
    const auto* collection = GetResourceCollection();
    Tuvex::ThemeButton::Info info(
        nullptr, Rect(size.width - m.closeMargin - m.closeSize, m.closeMargin, m.closeSize, m.closeSize),
        kCloseCommand,
        {Tuvex::Bitmap::LoadBitmapW(collection, "E_Close_N.png"), Tuvex::Bitmap::LoadBitmapW(collection, "E_Close_R.png"),
         Tuvex::Bitmap::LoadBitmapW(collection, "E_Close_N.png")},
        Localize("$$$/Libraries/CoachMarks/InfoWindow/CloseTooltipStr=Exit Workflow"), u"");
    Tuvex::ThemeButton::CreateThemeButton(this, mCloseButton, info);
    mCloseButton.SetBackgroundColorID(Tuvex::kColor_CoachMarksBackground);
    mCloseButton.SetRollOverBackgroundColorID(Tuvex::kColor_CoachMarksBackground);
    mContent.Create(this, Rect(0, m.headerHeight, size.width, std::max(0, size.height - m.headerHeight)));
    mContent.Show(true);
}

void InfoWindow::DestroySelf() {
    mPanelNotices.StopListening(Tuvex::kStation_FloatingWindow);
    RemoveTimer(kFadeTimerID);
    RemoveTimer(kSlideTimerID);
    RemoveTimer(kKeepClearTimerID);
    mSliding = false;
    if (mContent.IsCreated()) mContent.Destroy();
    if (mCloseButton.IsCreated()) mCloseButton.Destroy();
}

void InfoWindow::SetSizeSelf(int width, int height) {
    const auto& m = InfoMetrics::Get();
    mCloseButton.SetBounds(Rect(width - m.closeMargin - m.closeSize, m.closeMargin, m.closeSize, m.closeSize));
    mContent.SetBounds(Rect(0, m.headerHeight, width, std::max(0, height - m.headerHeight)));
}

void InfoWindow::PaintSelf(Tuvex::DC& dc) {
    const auto& m = InfoMetrics::Get();
    const Rect client = ClientRect();
    dc.FillRect(Rect(client.x, client.y, client.width, m.headerHeight),
                Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarksBackground));
    const int left = client.x + m.textInset;
    const int right = mCloseButton.GetBounds().x - m.textInset;
    const Rect heading(left, client.y + 3, std::max(0, right - left), std::max(0, m.headerHeight - 3));
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)), heading, mHeading,
                  internal::kHeadingColor, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter,
                  Tuvex::Truncate::kEllipsisEnd, false, internal::kTextSecondColor, 1.0f, 1.0f, 90);
}

bool InfoWindow::TimerNotifySelf(int timerID) {
    if (timerID == kFadeTimerID) {
        mAlpha += kFadeStep;
        if (mAlpha < 256) {
            ApplyAlpha(int(mAlpha));
        } else {
            ApplyAlpha(255);
            RemoveTimer(kFadeTimerID);
        }
        return true;
    }
    if (timerID == kKeepClearTimerID) {
        RemoveTimer(kKeepClearTimerID);
        KeepClearOfPanels();
        return true;
    }
    if (timerID == kSlideTimerID) {
        const Rect current = GetBounds();
        const int x = SlideAxis(current.x, mStep.x, mTarget.x);
        const int y = SlideAxis(current.y, mStep.y, mTarget.y);
        SetBounds(Rect(x, y, current.width, current.height));
        if (x == mTarget.x && y == mTarget.y) {
            RemoveTimer(kSlideTimerID);
            mSliding = false;
        }
        return true;
    }
    return false;
}

Rect InfoWindow::GetRestingBounds() const {
    const Rect at = GetBounds();
    return mSliding ? Rect(mTarget, at.Extent()) : at;
}

void InfoWindow::StartSlide(const Point& target, const Point& step) {
    mTarget = target;
    mStep = step;
    SetTimer(kSlideTimerID, kTimerPeriod);
    mSliding = true;
}

bool InfoWindow::WouldCoverThePanelItLeft() const {
    if (mLeftPanel.IsEmpty()) return false;
    const Rect back(mRemembered, GetBounds().Extent());
    if (back.Intersect(mLeftPanel).IsEmpty()) return false;
    // The panel is known by its rectangle (the workspace hands over no more).
    for (const Tuvex::OSWindow* w : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (w != this && w->GetKind() == Tuvex::WindowKind::kFloating && w->IsVisible() && w->GetBounds() == mLeftPanel)
            return true;
    return false;
}

std::vector<Rect> InfoWindow::ShownPanels() const {
    std::vector<Rect> panels;
    for (const Tuvex::OSWindow* w : Tuvex::Desktop::Get().GetTopLevelWindows())
        if (w != this && w->GetKind() == Tuvex::WindowKind::kFloating && w->IsVisible()) panels.push_back(w->GetBounds());
    return panels;
}

void InfoWindow::KeepClearOfPanels() {
    // A window the user is dragging stays where the user takes it.
    if (!IsCreated() || IsMouseCaptured()) return;
    const Rect w = GetBounds();
    for (const Rect& panel : ShownPanels())
        if (!panel.Intersect(w).IsEmpty()) {
            EnsureVisible(panel);
            return;
        }
}

namespace {
// What the arrow points at now, as a rectangle at least a pixel across.
std::vector<Rect> ArrowTargets() {
    const auto manager = CoachMarksManager::Instance();
    const auto arrow = manager ? manager->GetArrowWindow() : nullptr;
    const auto target = arrow ? arrow->GetShownTarget() : std::nullopt;
    if (!target) return {};
    return {Rect(target->x, target->y, std::max(target->width, 1), std::max(target->height, 1))};
}
}  // namespace

Point InfoWindow::Placed(const Rect& wanted, std::optional<Rect>& inTheWay, const Rect& opening) const {
    std::vector<Rect> panels = ShownPanels();
    if (!opening.IsEmpty()) panels.push_back(opening);
    inTheWay.reset();
    for (const Rect& panel : panels)
        if (!inTheWay && !panel.Intersect(wanted).IsEmpty()) inTheWay = panel;
    const Rect screen(Point(), Tuvex::Desktop::Get().GetScreenSize());
    return internal::PlaceInfoWindow(wanted, panels, screen, ArrowTargets()).Origin();
}

void InfoWindow::KeepOffArrowTarget(const Rect& target) {
    // A window the user is dragging stays where the user takes it.
    if (!IsCreated() || !IsVisible() || IsMouseCaptured()) return;
    const Rect resting = GetRestingBounds();
    const Rect frame(target.x, target.y, std::max(target.width, 1), std::max(target.height, 1));
    if (resting.Intersect(frame).IsEmpty()) return;
    std::optional<Rect> inTheWay;
    const Point to = Placed(resting, inTheWay);
    if (to == resting.Origin()) return;
    // At once, not by a slide: the control is the user's to click as soon
    // as the arrow points at it, and the window, raised, must not stand over
    // it meanwhile. Off the control it may stand over a panel: raised.
    RemoveTimer(kSlideTimerID);
    mSliding = false;
    SetBounds(Rect(to, resting.Extent()));
    BringWindowToTop();
}

std::optional<Rect> InfoWindow::SlideBack(bool raise) {
    if (!IsCreated() || mRemembered == kNoPosition) return std::nullopt;
    const Rect current = GetBounds();
    std::optional<Rect> inTheWay;
    const Point target = Placed(Rect(mRemembered, current.Extent()), inTheWay);
    // Beside a panel (or, with no room beside it, over it) the window goes
    // above it: under it, its text and Next could not be reached.
    if (raise || inTheWay) BringWindowToTop();
    if (target != current.Origin())
        StartSlide(target, Point((target.x - current.x) / kSlideSteps, (target.y - current.y) / kSlideSteps));
    return inTheWay;
}

void InfoWindow::MoveToPreviousPosition() {
    if (!IsCreated() || mRemembered == kNoPosition) return;
    // Back over the panel the step works in, the window would hide it (or,
    // under it, be hidden): it stays beside it until the panel goes.
    if (WouldCoverThePanelItLeft()) return;
    mLeftPanel = Rect();
    // Back where a panel opened since may stand, it goes beside that one,
    // above it.
    SlideBack(true);
}

void InfoWindow::MoveTo(const Point& point) {
    // A step placing the window keeps it in its place among the windows,
    // unless a panel stands where it is sent: it goes beside that, above it.
    mRemembered = point;
    mLeftPanel = Rect();
    RemoveTimer(kSlideTimerID);
    mSliding = false;
    // Beside a panel it waits, as for a panel it stepped aside from: once the
    // panel is gone, the next step takes it where it was sent (a step may
    // place it before the step before's panel closes).
    if (const std::optional<Rect> panel = SlideBack(false))
        mLeftPanel = *panel;
    else
        mRemembered = kNoPosition;
}

void InfoWindow::EnsureVisible(const Rect& r) {
    if (!IsCreated()) return;
    // Sliding, the window stands where it is going: a panel opening on its
    // way must not make it forget where its step sent it.
    const Rect at = GetBounds();
    const Rect w = GetRestingBounds();
    const bool overlaps =
        w.x + w.width >= r.x && w.y <= r.y + r.height && w.x <= r.x + r.width && w.y + w.height >= r.y;
    const bool whollyRight = w.x > r.x + r.width;
    // On its way to a place clear of the panel, it is left to go there, above
    // the panel while it passes it: under it, it would be hidden for the rest
    // of the way.
    if (!overlaps && (!whollyRight || mSliding)) {
        if (!at.Intersect(r).IsEmpty()) BringWindowToTop();
        return;
    }
    // Stepping aside again keeps the first place it stood.
    if (mLeftPanel.IsEmpty() || mRemembered == kNoPosition) mRemembered = w.Origin();
    mLeftPanel = r;
    // To the panel's right edge; where the screen or another panel leaves no
    // room there, to the nearest place beside them that has some. Above the
    // panel it waits beside, so that the panel cannot cover it.
    std::optional<Rect> inTheWay;
    const Point target = Placed(Rect(r.x + r.width, w.y, w.width, w.height), inTheWay, r);
    BringWindowToTop();
    RemoveTimer(kSlideTimerID);
    mSliding = false;
    if (target == at.Origin()) return;
    StartSlide(target, Point((target.x - at.x) / kSlideSteps, (target.y - at.y) / kSlideSteps));
}

bool InfoWindow::LeftButtonDownSelf(const Point& point, Tuvex::KeyModifiers) {
    const auto& m = InfoMetrics::Get();
    const Rect client = ClientRect();
    if (point.x < client.x || point.x > client.x + client.width - 1 || point.y < client.y ||
        point.y > client.y + m.headerHeight - 1)
        return false;
    mRemembered = kNoPosition;
    CaptureMouse();
    Point screen = point;
    ClientToScreen(screen);
    mAnchor = screen;
    return true;
}

bool InfoWindow::MouseMoveSelf(const Point& point, Tuvex::KeyModifiers) {
    if (!IsMouseCaptured()) return false;
    Point screen = point;
    ClientToScreen(screen);
    if (!Tuvex::IsBeyondDragThreshold(mAnchor, screen)) return true;
    const Point d(mAnchor.x - screen.x, mAnchor.y - screen.y);
    const Rect current = GetBounds();
    SetBounds(Rect(current.x - d.x, current.y - d.y, current.width, current.height));
    mAnchor = screen;
    return true;
}

bool InfoWindow::LeftButtonUpSelf(const Point&, Tuvex::KeyModifiers) {
    if (!IsMouseCaptured()) return false;
    ReleaseMouse();
    mAnchor = Point();
    return true;
}

bool InfoWindow::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                   Tuvex::PlatformString& menuText) {
    if (commandID != kCloseCommand) return false;
    enabled = true;
    return true;
}

bool InfoWindow::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() != kCloseCommand) return false;
    OnClose();
    return true;
}

void InfoWindow::OnClose() { internal::Post(GEExitWorkflowMessage()); }

void InfoWindow::SetDescriptionText(const Tuvex::PlatformString& heading, const Tuvex::PlatformString& text) {
    mHeading = heading;
    // Under a window manager the window is titled with the step it shows.
    SetWindowTitle(qelcore::utility::UTF16to8(heading));
    mContent.SetDescriptionText(text);
    Invalidate();
    // One line per step shown, so that a run can be followed (and a desktop
    // run checked) from its trace without reading the screen.
    std::string line = "[guided step] " + qelcore::utility::UTF16to8(heading) + " | " +
                       qelcore::utility::UTF16to8(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    QEL_TRACE(line);
}

void InfoWindow::SetBitmap(const Tuvex::Bitmap& bitmap) {
    mBitmap = bitmap;
    mContent.SetBitmap(bitmap);
}
void InfoWindow::SetProgressRange(std::int32_t first, std::int32_t last) { mContent.SetProgressRange(first, last); }
void InfoWindow::SetCurrrentStepNumber(std::int32_t step) { mContent.SetCurrrentStepNumber(step); }
void InfoWindow::SetNextButtonState(bool enable, bool force) { mContent.SetNextButtonState(enable, force); }
void InfoWindow::SetBackButtonState(bool enable) { mContent.SetBackButtonState(enable); }
void InfoWindow::SetHyperLink(const Tuvex::PlatformString& text, const Tuvex::PlatformString& target) {
    mContent.SetHyperLink(text, target);
}

void InfoWindow::SetErrorState(bool on, const Tuvex::PlatformString& text) {
    if (on) {
        auto manager = CoachMarksManager::Instance();
        if (auto* group = manager->GetDataGroup()) group->SetDataValue("Error Step", manager->GetWorkflowStepName());
    }
    mContent.SetErrorState(on, text);
}

bool InfoWindow::IsValidNextMove() const { return const_cast<InfoContentView&>(mContent).IsValidNextMove(); }

}  // namespace GE
