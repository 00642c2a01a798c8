// The transport bar's render tip: after the pointer rests on the render
// button, when this bar starts playback (three times in all) and once per
// process when a noise-reduction effect is added.
#include "TransportViewPrivate.h"

#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceTimes.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Application.h"
#include "Tuvex/Input.h"
#include "qelcore/config/Localizer.h"

namespace WCV {

using namespace transport;

namespace {

// Delay given to SetTimer. Each mouse move restarts the wait, so the tip comes up after a full
// period without movement.
constexpr int kRenderTipRest = 1000;
constexpr int kTipAboveButton = 5;
const char kNoiseReductionText[] =
    "$$$/WCV/FilterView/RenderButtonCustomTooltipString=Reduce Noise effect needs rendering for smooth playback.";

// Set once the noise-reduction tip was offered; never cleared (UI thread only).
bool gNoiseReductionTipShown = false;

using qelcore::config::Localize;

// A missing manager counts as no guided edit. While one is active, ShowRenderTip gives up at once,
// even for a forced call.
bool GuidedEditRuns() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive();
}

}  // namespace

const std::shared_ptr<Tuvex::ToolTipWindow>& TransportView::GetRenderToolTip() const { return mImpl->toolTip; }

bool TransportView::IsPlayerStopped() const { return !mImpl->player || mImpl->player->IsStopped(); }

// Checks run from the guided edit through the work range and the need for rendering to the pointer
// hit, and a failed one leaves the tip as it was. point is in client coordinates and is ignored
// when centred is set. forced skips the need for rendering and selects the noise-reduction text.
void TransportView::ShowRenderTip(const Tuvex::Point& point, bool centred, bool forced) {
    PrivateImpl& d = *mImpl;
    if (GuidedEditRuns()) return;
    const auto sequence = Dravo::GetActiveSequence();
    const auto in = Dravo::SequenceActions::GetWorkInPoint(sequence);
    const auto out = Dravo::SequenceActions::GetWorkOutPoint(sequence);
    // An empty range is refused too: with in equal to out there is nothing to render.
    if (in == qelmediatypes::kTime_Invalid || out == qelmediatypes::kTime_Invalid || in >= out) return;
    std::int32_t unrendered = 0;
    // Without a player an unforced tip is dropped. unrendered is there to satisfy the call; its
    // value is not read.
    if (!forced && !(d.player && d.player->IsRenderRequired(in, out, unrendered))) return;

    Tuvex::Rect button = d.render.GetBounds();
    if (!centred) {
        // The right and bottom edges are exclusive: a button at x 5 with width 60 takes 5 to 64,
        // and 65 misses. A button without area takes no point.
        const bool inside = button.width >= 1 && button.height >= 1 && point.x >= button.x &&
                            point.x < button.x + button.width && point.y >= button.y &&
                            point.y < button.y + button.height;
        if (!inside) return;
    }
    const Tuvex::PlatformString noiseText = Localize(kNoiseReductionText);
    // The window is reused between showings. It is rebuilt for a forced tip, and also when it
    // still holds the noise text, so that the ordinary wording returns afterwards.
    if (!d.toolTip || forced || d.toolTip->GetToolTipText() == noiseText) {
        const Tuvex::Application* application = Tuvex::Application::Instance();
        d.toolTip = std::make_shared<Tuvex::ToolTipWindow>(application ? application->GetMainWindow() : nullptr, this,
                                                           1, 0, 60, 220, 9, 4000);
        d.toolTip->SetToolTipHeader(Localize("$$$/WCV/FilterView/TootTipViewHeaderString=Render"));
        d.toolTip->SetToolTipText(
            forced ? noiseText
                   : Localize("$$$/WCV/FilterView/RenderButtonTooltipString=For smooth, high quality playback, render "
                              "your timeline."));
    }
    // Must follow the hit test, which compares client coordinates; from here on button is in
    // screen coordinates, like the global mouse position.
    ClientToScreen(button);
    const int x = centred ? button.x + button.width / 2 : Tuvex::GetGlobalMousePosition().x;
    d.toolTip->ShowToolTipWindow(Tuvex::Point(x, button.y - kTipAboveButton));
}

// The flag is set whether or not ShowRenderTip got past its checks, so one call uses up the offer
// for the process.
void TransportView::OnShowRenderTipOnAddDenoiseFilter() {
    if (gNoiseReductionTipShown) return;
    ShowRenderTip(Tuvex::Point(0, 0), true, true);
    gNoiseReductionTipShown = true;
}

// While the player runs the tip is left up, so mouse moves do not take away one shown at the start
// of playback. Having no player counts as stopped.
void TransportView::HideRenderTipWhenStopped() {
    if (mImpl->toolTip && IsPlayerStopped()) mImpl->toolTip->HideToolTipWindow();
}

void TransportView::StopRenderTipTimer() {
    if (!mImpl->renderTipTimerRunning) return;
    RemoveTimer(kRenderTipTimer);
    mImpl->renderTipTimerRunning = false;
}

// Stopping first keeps a single timer pending and starts the wait afresh.
void TransportView::RestartRenderTipTimer() {
    StopRenderTipTimer();
    HideRenderTipWhenStopped();
    SetTimer(kRenderTipTimer, kRenderTipRest);
    mImpl->renderTipTimerRunning = true;
}

void TransportView::RenderTipTimerExpired() {
    // Stopping here makes the timer fire once per rest and keeps renderTipTimerRunning in step
    // with it.
    StopRenderTipTimer();
    Tuvex::Point pointer = Tuvex::GetGlobalMousePosition();
    ScreenToClient(pointer);
    ShowRenderTip(pointer, false, false);
}

bool TransportView::MouseMoveSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    RestartRenderTipTimer();
    return false;
}

// Leaving restarts the wait instead of cancelling it; when it expires, the hit test in
// ShowRenderTip turns away a pointer that is off the button.
void TransportView::MouseLeaveSelf() { RestartRenderTipTimer(); }

bool TransportView::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    HideRenderTipWhenStopped();
    StopRenderTipTimer();
    return false;
}

bool TransportView::LeftButtonDoubleClickSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    HideRenderTipWhenStopped();
    StopRenderTipTimer();
    return false;
}

bool TransportView::RightButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    HideRenderTipWhenStopped();
    StopRenderTipTimer();
    return false;
}

}  // namespace WCV
