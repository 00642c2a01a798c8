/*
 * Runs the floating steps panel: a frame without a title bar holds this window, which paints its
 * own header and hosts the close button and the steps list. ShowPanel creates the frame first,
 * then this window inside it, and starts a timer that fades the frame in; while the window exists,
 * further calls only change the command and its analytics name. Dragging the header moves the
 * frame, not this window. ClosePanel ends the analytics workflow and is final: mClosed makes a
 * later ShowPanel return at once.
 */
#include "Coachline/StepsInfoWindow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Coachline/CoachlineModule.h"
#include "Coachline/LayoutSizes.h"
#include "Coachline/StepsInfoLists.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Geometry.h"
#include "qelcore/config/Localizer.h"

namespace GEW {

using namespace LayoutSizes;

namespace {

const Tuvex::GDIObjectID kStepsPanelBase(u"colors.kasp.View.Base");
constexpr Tuvex::Color kHeaderTop(248, 248, 248);
constexpr Tuvex::Color kHeaderBottom(231, 231, 231);
constexpr Tuvex::Color kPanelFrame(0, 0, 0);
// Top to bottom, one pixel each. PaintSelf loops over exactly three and takes three from the
// header height, so the count must change in all these places.
constexpr Tuvex::Color kHeaderLines[] = {{255, 255, 255}, {88, 88, 89}, {171, 171, 173}};
constexpr Tuvex::Color kPanelTitleText(51, 51, 51);
// Alpha climbs 22 per tick: 11 ticks reach 242, the twelfth gives 264 and ends the fade, about 600
// ms after the panel appears.
constexpr float kFadeStep = 22.0f;
constexpr int kFadePeriodMilliseconds = 50;
// Steps shown whole in the preferred height.
constexpr std::size_t kPreferredRows = 3;

Tuvex::Rect NonNegative(const Tuvex::Rect& r) {
    return Tuvex::Rect(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

}  // namespace

StepsInfoWindow::StepsInfoWindow()
    : mCloseButton(this, kCloseCommand, false, -1),
      mStepsList(this),
      mTitleFont(Tuvex::Font::GetFont(Tuvex::GDIObjectID(u"fonts.kasp.bold.extralarge"))) {
    SetBackgroundColorID(Tuvex::kColor_WindowBackground);
    SetWindowMouseTraitsOptions(0);
}

StepsInfoWindow::~StepsInfoWindow() {
    // The qualified call avoids virtual dispatch, and this window goes before the frame that hosts
    // it.
    if (IsCreated()) Tuvex::WindowImpl::Destroy();
    mFloatingWindow = {};
}

void StepsInfoWindow::ShowPanel(const Tuvex::Rect& screenRect, std::int32_t commandId) {
    if (mClosed) return;
    mCommandId = commandId;
    mStepsList.SetCommandId(commandId);
    if (!IsCreated()) {
        // A frame with no created window in it is stale: it is hidden and dropped before another
        // is made.
        if (mFloatingWindow) {
            mFloatingWindow->Show(false);
            mFloatingWindow = {};
        }
        const Tuvex::Rect frame = NonNegative(screenRect);
        mFloatingWindow = Tuvex::FloatingWindowPtr(new Tuvex::FloatingWindow(this));
        // No title bar and a fixed frame: the header drags the panel.
        mFloatingWindow->Create(Tuvex::QELConversionUtilities::RectToQELRectF(frame), true, 0, 0);
        Create("GEStepsInfoPanel", mFloatingWindow->GetQELNode().Get(), Tuvex::Rect(0, 0, frame.width, frame.height),
               true, true);
        Show(true);
        mAlpha = 0.0f;
        // Zero opacity is set before the frame is shown, so the panel does not flash at full
        // strength ahead of the first tick.
        SetFadeOpacity(0.0f);
        mFloatingWindow->Show(true);
        SetTimer(kFadeTimerID, kFadePeriodMilliseconds);
    }
    // One group lasts from the first show to ClosePanel; a repeated ShowPanel just overwrites the
    // theme name.
    if (!mAnalyticsGroup)
        mAnalyticsGroup = std::make_unique<Glimmet::GlimmetWorkflowDataGroup>("GuidedInfoPanel", 1, true);
    mAnalyticsGroup->SetDataValue("Theme Name", StepsInfoThemeName(commandId));
}

bool StepsInfoWindow::MovePanel(const Tuvex::Rect& screenRect) {
    if (!IsCreated() || !mFloatingWindow) return false;
    mFloatingWindow->SetFrameF(Tuvex::QELConversionUtilities::RectToQELRectF(NonNegative(screenRect)));
    return true;
}

Tuvex::Extent StepsInfoWindow::GetPreferredSize() const {
    // Summed in 64 bits, since three very tall rows could pass the int range; the result is cut
    // back to it below.
    std::int64_t rows = 0;
    const auto& list = mStepsList.GetRows();
    for (std::size_t i = 0; i < std::min(kPreferredRows, list.size()); ++i) rows += mStepsList.RowHeight(*list[i]);
    // Short, few or missing rows still get room for three of kScaled90 each.
    rows = std::max<std::int64_t>(rows, std::int64_t(kPreferredRows) * kScaled90);
    const std::int64_t height = rows + kScaled42 + std::int64_t(kPreferredRows) * kScaled18;
    return {kScaled483, static_cast<int>(std::min<std::int64_t>(height, std::numeric_limits<int>::max()))};
}

void StepsInfoWindow::ClosePanel() {
    if (mAnalyticsGroup) {
        mAnalyticsGroup->EndWorkflow(true);
        mAnalyticsGroup.reset();
    }
    // Set before the early return, so a panel closed before it was ever created cannot be shown
    // later either.
    mClosed = true;
    if (!IsCreated()) return;
    // The timer and the mouse capture belong to the live window, so both are let go before
    // Destroy.
    RemoveTimer(kFadeTimerID);
    if (IsMouseCaptured()) ReleaseMouse();
    Tuvex::WindowImpl::Destroy();
    // The floating window goes off the screen now; the object is let go with
    // this window, since its own close box may be what is closing us.
    if (mFloatingWindow) mFloatingWindow->Destroy();
}

// Only enabled is written; checked, mark and menuText stay as the caller set them. False means the
// command is not handled here.
bool StepsInfoWindow::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                        qelcore::utility::PlatformString& menuText) {
    if (commandID != kCloseCommand) return false;
    enabled = true;
    return true;
}

bool StepsInfoWindow::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() != kCloseCommand) return false;
    OnClose();
    return true;
}

void StepsInfoWindow::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Bitmap normal = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), "cross_button_N.png");
    const Tuvex::Bitmap rollover = Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), "cross_button_R.png");
    // The rectangle gives just the size; LayoutContent below moves the button to its corner.
    Tuvex::ThemeButton::Info info(
        GetWindowHWND(), Tuvex::Rect(0, 0, kScaled18, kScaled18), kCloseCommand,
        Tuvex::ThemeButton::Bitmaps(normal, rollover, normal),
        qelcore::config::Localize("$$$/Libraries/StepsInfoPanel/StepsPanel/CloseTooltipStr=Exit Steps Panel"), {});
    info.SetRequestsFocus(false).SetAlwaysDrawBackground(true);
    Tuvex::ThemeButton::CreateThemeButton(this, mCloseButton, info);
    mCloseButton.SetBackgroundColorIDs(Tuvex::kColor_White, Tuvex::kColor_White, Tuvex::kColor_White);
    mCloseButton.Show(true);
    mStepsList.Create(this, ListRect());
    mStepsList.Show(true);
    // The window is made at its final size: place the button now, not on a
    // first resize.
    LayoutContent();
}

void StepsInfoWindow::DestroySelf() {
    if (mStepsList.IsCreated()) mStepsList.Destroy();
}

// Leaves the one-pixel frame visible at the left, right and bottom: a client area 400 wide at x 0
// gives a list at x 1, 398 wide.
Tuvex::Rect StepsInfoWindow::ListRect() const {
    const Tuvex::Rect client = ClientRect();
    return Tuvex::Rect(client.x + 1, client.y + kScaled42, std::max(0, client.width - 2),
                       std::max(0, client.height - kScaled42 - 1));
}

void StepsInfoWindow::SetSizeSelf(int, int) { LayoutContent(); }

void StepsInfoWindow::LayoutContent() {
    const Tuvex::Rect client = ClientRect();
    // The guards let a resize arrive before the children are created.
    if (mCloseButton.IsCreated())
        mCloseButton.SetBounds(Tuvex::Rect(client.x + client.width - kScaled9 - kScaled18,
                                           (kScaled42 - kScaled18) / 2, kScaled18, kScaled18));
    if (mStepsList.IsCreated()) mStepsList.SetBounds(ListRect());
}

void StepsInfoWindow::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    const int headerHeight = kScaled42 - 3;
    dc.FillRect(client, Tuvex::ColorManager::GetColor(kStepsPanelBase), 255);
    dc.PaintVerticalGradient(Tuvex::Rect(client.x, client.y, client.width, headerHeight), kHeaderTop, kHeaderBottom);
    dc.FrameRect(client, kPanelFrame, 1.0f, 1.0f);
    // Fills the three pixel rows between the gradient and the list, one pixel in from each side to
    // spare the frame.
    for (int i = 0; i < 3; ++i)
        dc.FillRect(Tuvex::Rect(client.x + 1, headerHeight + i, std::max(0, client.width - 2), 1), kHeaderLines[i], 255);
    dc.DrawString(mTitleFont,
                  Tuvex::Rect(client.x + kScaled21, client.y, std::max(0, client.width - kScaled21), headerHeight),
                  StepsInfoTitle(mCommandId), kPanelTitleText, Tuvex::Align::kLeft, Tuvex::VerticalAlignment::kCenter,
                  Tuvex::Truncate::kNone, false);
}

bool StepsInfoWindow::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    const Tuvex::Rect client = ClientRect();
    if (client.width < 1 || kScaled42 < 1) return false;
    if (point.x < client.x || point.x >= client.x + client.width || point.y < client.y ||
        point.y >= client.y + kScaled42)
        return false;
    // Capture keeps the moves coming when the pointer outruns the panel.
    CaptureMouse();
    mDragPoint = point;
    // Kept in screen coordinates: client ones shift with the panel as it moves.
    ClientToScreen(mDragPoint);
    return true;
}

bool StepsInfoWindow::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!IsMouseCaptured() || !mFloatingWindow) return false;
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    // Old minus new, so the offset is subtracted later: a press at 500 and a pointer at 520 give
    // -20, and a frame at 100 moves to 120.
    const std::int64_t dx = std::int64_t(mDragPoint.x) - screen.x;
    const std::int64_t dy = std::int64_t(mDragPoint.y) - screen.y;
    // Small moves gather until one axis leaves the dead zone; the panel then
    // catches up in one step.
    if (std::llabs(dx) <= kScaled5 && std::llabs(dy) <= kScaled5) return true;
    const Tuvex::Rect frame = mFloatingWindow->GetBounds();
    const auto moved = [](std::int64_t at, std::int64_t by) {
        return static_cast<int>(std::clamp<std::int64_t>(at - by, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    mFloatingWindow->SetBounds(Tuvex::Rect(moved(frame.x, dx), moved(frame.y, dy), frame.width, frame.height));
    mDragPoint = screen;
    return true;
}

bool StepsInfoWindow::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    if (IsMouseCaptured()) ReleaseMouse();
    mDragPoint = {0, 0};
    return true;
}

bool StepsInfoWindow::TimerNotifySelf(int timerID) {
    if (timerID != kFadeTimerID) return false;
    mAlpha += kFadeStep;
    if (mAlpha < 256.0f) {
        SetFadeOpacity(static_cast<float>(static_cast<int>(mAlpha)) / 255.0f);
    } else {
        SetFadeOpacity(1.0f);
        RemoveTimer(kFadeTimerID);
    }
    return true;
}

void StepsInfoWindow::SetFadeOpacity(float opacity) {
    if (mFloatingWindow) mFloatingWindow->GetWindow().SetWindowOpacity(opacity);
}

}  // namespace GEW
