// The timeline header's guided-edit operations: the zoom control's highlight
// and arrow, the blinking frame of the freeze-frame button and the steps it
// hands to the transport bar.
#include "FilterViewPrivate.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "SharedPanes/BlinkTable.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Color.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Workspace/CommandIDs.h"

namespace Steps = GE::Steps;

namespace WCV {

namespace {

// Identifies the blink timer, so TimerNotifySelf can tell its ticks from those of other timers on
// this view.
constexpr int kBlinkTimerID = 201;
constexpr int kFilterBlinkPeriod = 70;
constexpr GE::ArrowDirection kDown = GE::kArrowDown;

// Gives null when there is no coach-marks manager; the show and hide helpers below then do
// nothing, so their callers need no check.
std::shared_ptr<GE::ArrowWindowImpl> ArrowWindow() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager ? manager->GetArrowWindow() : nullptr;
}

void ShowArrowAt(const Tuvex::Point& point) {
    if (auto arrow = ArrowWindow()) arrow->ShowArrowWindow(point, kDown);
}

void HideArrow() {
    if (auto arrow = ArrowWindow()) arrow->HideArrowWindow();
}

// The two trailing numbers are arrowLeft and arrowLeftLater. The fit-to-screen row puts the arrow
// 12 from the band's left end at first and 5 when it is placed again; rows without them keep
// kCentred.
constexpr FilterStepReaction kFilterStepReactions[] = {
    {Steps::GettingStarted::kPlayPauseVideo, FilterStepRole::kTransport},
    {Steps::Timelapse::kCheckPreview, FilterStepRole::kTransport},
    {Steps::LumaKeyTransition::kRender, FilterStepRole::kTransportOnShow},
    {Steps::GettingStarted::kHighlightZoom, FilterStepRole::kZoom},
    {Steps::BounceBack::kFitToScreen, FilterStepRole::kFitTimeline, 12, 5},
    {Steps::LumaKeyTransition::kFreezeFrame, FilterStepRole::kFreezeFrame},
};

}  // namespace

// Returns a pointer into the constant table, so it stays valid for good. Callers take null to mean
// that the header has no part in the step.
const FilterStepReaction* FindFilterStepReaction(std::uint32_t step) {
    for (const auto& reaction : kFilterStepReactions)
        if (reaction.step == step) return &reaction;
    return nullptr;
}

// Gives the zoom control's bounds in screen coordinates, stretched left to take in the Fit button
// when asked and when that button exists.
Tuvex::Rect FilterView::ZoomGuidanceRect(bool withFit) const {
    Tuvex::Rect zr = mImpl->zoom.GetBounds();
    if (withFit && mImpl->fit.IsCreated()) {
        const Tuvex::Rect fit = mImpl->fit.GetBounds();
        // The width has to grow before x moves, as the difference needs the old x. With zoom at x
        // 100, width 80 and Fit at x 72, the width becomes 108 and x 72, so the right edge stays
        // at 180.
        zr.width += zr.x - fit.x;
        zr.x = fit.x;
    }
    // Raising the top by 3 and adding 3 to the height leaves the bottom edge where it was.
    zr.y -= 3;
    zr.height += 3;
    ClientToScreen(zr);
    return zr;
}

// Highlights Fit for a kFitTimeline step and the zoom control for any other, then places the
// arrow. The highlight is set before the visibility test, so it is on even when no arrow can be
// shown.
void FilterView::ShowZoomArrow(std::uint32_t stepID, int leftOffset) {
    const FilterStepReaction* reaction = FindFilterStepReaction(stepID);
    const bool fitStep = reaction && reaction->role == FilterStepRole::kFitTimeline;
    if (fitStep)
        mImpl->fit.SetPaintHighlight(true);
    else
        mImpl->zoom.SetPaintHighlight(true);
    // Every step that points at the zoom control takes the arrow down first,
    // not only fit-to-screen: where the control does not show (the quick
    // workspace has none) the step before's arrow would otherwise stay,
    // pointing at a control this step is not about.
    HideArrow();
    if (!mImpl->zoom.IsCreated() || !mImpl->zoom.IsShown()) return;
    // A step about zooming points at the slider; fitting the timeline takes
    // the band's left end, where Fit is, into the offset's reach.
    const Tuvex::Rect zr = ZoomGuidanceRect(fitStep);
    // With a band at x 72 and width 108, kCentred gives (144 + 108) / 2 = 126, while an offset of
    // 12 gives 84. The point lies 2 above the band, thus 5 above the zoom control itself.
    if (leftOffset == FilterStepReaction::kCentred)
        ShowArrowAt(Tuvex::Point((2 * zr.x + zr.width) / 2, zr.y - 2));
    else
        ShowArrowAt(Tuvex::Point(zr.x + leftOffset, zr.y - 2));
}

// Applies a step as it is shown. The started and ended steps are handled before the table lookup
// because they concern the whole guided edit and have no row there.
void FilterView::SetCoachMarksState(std::uint32_t stepID) {
    // Recorded even when the view is not created yet and the rest is skipped.
    mStepID = stepID;
    if (!IsCreated()) return;
    auto& freeze = mImpl->freeze;
    const bool freezeOnScreen = freeze.IsCreated() && freeze.IsShown();
    TransportView* transport = mImpl->transport.get();
    if (stepID == Steps::kGuidedEditsStarted) {
        Tuvex::ActiveView::AddActiveView(&mImpl->zoom);
        Tuvex::ActiveView::AddActiveView(&mImpl->fit);
        if (transport && transport->IsCreated()) Tuvex::ActiveView::AddActiveView(transport);
        Tuvex::ActiveView::AddActiveView(&freeze);
        // The button stays disabled from the start of the guided edit until the freeze-frame step
        // or the end of the edit enables it again.
        if (freezeOnScreen) freeze.Enable(false);
        return;
    }
    if (stepID == Steps::kGuidedEditsEnded) {
        if (freezeOnScreen) freeze.Enable(true);
        mImpl->zoom.SetPaintHighlight(false);
        mImpl->fit.SetPaintHighlight(false);
        HideArrow();
        return;
    }
    const FilterStepReaction* reaction = FindFilterStepReaction(stepID);
    if (!reaction) return;
    // The manager keeps only the information window active from one step to
    // the next: the control this step points at must take presses again, as
    // the step asks the user to use it.
    switch (reaction->role) {
        case FilterStepRole::kTransport:
        case FilterStepRole::kTransportOnShow:
            if (transport && transport->IsCreated()) Tuvex::ActiveView::AddActiveView(transport);
            // The bar is told the step even if its view is not created; only the activation above
            // depends on that.
            if (transport) transport->SetCoachMarksState(stepID);
            break;
        case FilterStepRole::kZoom:
        case FilterStepRole::kFitTimeline:
            Tuvex::ActiveView::AddActiveView(&mImpl->zoom);
            Tuvex::ActiveView::AddActiveView(&mImpl->fit);
            ShowZoomArrow(stepID, reaction->arrowLeft);
            break;
        case FilterStepRole::kFreezeFrame:
            Tuvex::ActiveView::AddActiveView(&freeze);
            // Forgetting the last point makes the next PaintHighlight place the arrow again, even
            // if the button has not moved since it was last shown.
            mImpl->lastArrowPoint = Tuvex::Point(0, 0);
            SetPaintHighlight(true);
            if (freezeOnScreen) freeze.Enable(true);
            break;
    }
}

// Undoes what SetCoachMarksState set up for the step being left. The kind of move matters here
// only to the zoom roles and to the transport bar, which is handed it.
void FilterView::ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) {
    mStepID = 0;
    if (!IsCreated()) return;
    const FilterStepReaction* reaction = FindFilterStepReaction(stepID);
    if (!reaction) return;
    switch (reaction->role) {
        case FilterStepRole::kTransport:
            if (mImpl->transport) mImpl->transport->ProcessCoachMarksState(stepID, move);
            break;
        // The bar is not told that this step is left; its own row for the step does not end on a
        // move either.
        case FilterStepRole::kTransportOnShow: break;
        case FilterStepRole::kZoom:
        case FilterStepRole::kFitTimeline:
            // Any other move leaves the highlights on, to be cleared when kGuidedEditsEnded
            // arrives.
            if (move == GE::kGEWorkflowMoveNext || move == GE::kGEWorkflowMoveBack) {
                mImpl->zoom.SetPaintHighlight(false);
                mImpl->fit.SetPaintHighlight(false);
            }
            break;
        case FilterStepRole::kFreezeFrame:
            SetPaintHighlight(false);
            mImpl->lastArrowPoint = Tuvex::Point(0, 0);
            if (auto arrow = ArrowWindow(); arrow && arrow->IsArrowVisible()) arrow->HideArrowWindow();
            // Leaving the step, either way, freezes the frame.
            Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFreezeFrame), false);
            break;
    }
}

// Places the zoom arrow again with the row's later offset, so the fit step's arrow goes from 12 to
// 5. The freeze-frame arrow needs no case here, as PaintHighlight follows its button on each
// paint.
void FilterView::UpdateCoachMarksHighlight(std::uint32_t stepID) {
    mStepID = stepID;
    if (!IsCreated()) return;
    if (const FilterStepReaction* reaction = FindFilterStepReaction(stepID);
        reaction && (reaction->role == FilterStepRole::kZoom || reaction->role == FilterStepRole::kFitTimeline))
        ShowZoomArrow(stepID, reaction->arrowLeftLater);
}

// Starts or stops the blink timer only when the state changes, so a repeated call does not set or
// remove it twice. highlightOn must therefore be updated after both tests.
void FilterView::SetPaintHighlight(bool on) {
    Tuvex::SubView::SetPaintHighlight(on);
    mImpl->blinkCounter = 0;
    if (on && !mImpl->highlightOn)
        SetTimer(kBlinkTimerID, kFilterBlinkPeriod);
    else if (!on && mImpl->highlightOn)
        RemoveTimer(kBlinkTimerID);
    Invalidate();
    mImpl->highlightOn = on;
}

// A tick only asks for a repaint; the blink moves on in PaintHighlight, which advances the counter
// each time it draws the frame.
bool FilterView::TimerNotifySelf(int timerID) {
    if (timerID != kBlinkTimerID) return false;
    Invalidate();
    return true;
}

// Takes the step from the manager and not from mStepID, so nothing is drawn once the guided edit
// is inactive or on another step, even if the timer still runs.
void FilterView::PaintHighlight(Tuvex::DC& dc) {
    auto manager = GE::CoachMarksManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const FilterStepReaction* reaction = FindFilterStepReaction(manager->GetWorkflowStepID());
    if (!reaction || reaction->role != FilterStepRole::kFreezeFrame) return;
    const Tuvex::Rect freeze = mImpl->freeze.GetBounds();
    const Tuvex::Rect client = ClientRect();
    // Wraps before the table is indexed, so the counter may stand one past the end between paints.
    if (mImpl->blinkCounter >= kBlinkTable.size()) mImpl->blinkCounter = 0;
    // The frame takes its sides from the button and its height from the whole header: a button at
    // x 40 and width 24 gives a frame at x 38 and width 28.
    dc.FrameRect(Tuvex::Rect(freeze.x - 2, client.y - 2, freeze.width + 4, client.height + 4),
                 Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarks), 5.0f, kBlinkTable[mImpl->blinkCounter]);
    ++mImpl->blinkCounter;

    // The arrow aims at the button's middle: x 40 and width 24 give (24 + 80) / 2 = 52.
    Tuvex::Point point((freeze.width + 2 * freeze.x) / 2, client.y - 4);
    // Comparing in screen coordinates means that moving the window, and not just the button, also
    // counts as a new point.
    ClientToScreen(point);
    auto arrow = manager->GetArrowWindow();
    // Without this test each blink would position the arrow window again.
    if (!arrow || point == mImpl->lastArrowPoint) return;
    if (arrow->IsArrowVisible())
        arrow->PositionArrowWindow(point, kDown, true);
    else
        arrow->ShowArrowWindow(point, kDown);
    mImpl->lastArrowPoint = point;
}

}  // namespace WCV
