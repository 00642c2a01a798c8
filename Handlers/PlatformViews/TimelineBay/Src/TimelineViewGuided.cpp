// The timeline's part in guided edits: the target of the step showing is
// framed and the overlay's arrow points at it; the timeline takes presses
// beside the information window while such a step shows.
#include <memory>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/IGEWorkflow.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/Scale.h"
#include "Tesk/Launchers.h"
#include "qelcore/utility/UTF.h"
#include "qelcore/messaging/Messaging.h"

namespace TimelineBay {

namespace {
namespace Steps = GE::Steps;

constexpr Tuvex::Color kGuidedFrameColour{255, 200, 0};

std::shared_ptr<GE::ArrowWindowImpl> ArrowWindow() {
    const auto manager = GE::CoachMarksManager::Instance();
    return manager ? manager->GetArrowWindow() : nullptr;
}
}  // namespace

std::optional<Tuvex::Rect> TimelineView::GetGuidedTargetRect() const { return mGuidedRect; }

void TimelineView::SetCoachMarksState(std::uint32_t step) {
    if (step == Steps::kGuidedEditsEnded) {
        EndCoachMarksState();
        return;
    }
    const bool ours = step == Steps::kGuidedEditsStarted || FindTimelineGuidedStep(step);
    if (IsCreated() && ours) Tuvex::ActiveView::AddActiveView(this);
    if (step == Steps::kGuidedEditsStarted) return;
    mGuidedStep = FindTimelineGuidedStep(step) ? step : 0;
    PointGuidedTarget(true);
}

void TimelineView::ProcessCoachMarksState(std::uint32_t, GE::GEWorkflowMove) {
    mGuidedStep = 0;
    mGuidedRect.reset();
    Invalidate();
}

void TimelineView::UpdateCoachMarksHighlight(std::uint32_t step) {
    if (step == 0 || step != mGuidedStep) return;
    if (IsCreated()) Tuvex::ActiveView::AddActiveView(this);
    PointGuidedTarget(true);
}

void TimelineView::PutOutGuidedLight() { ProcessCoachMarksState(0, GE::kGEWorkflowMoveNext); }

void TimelineView::EndCoachMarksState() {
    ProcessCoachMarksState(0, GE::kGEWorkflowMoveNext);
    Tuvex::ActiveView::RemoveActiveView(this);
}

void TimelineView::PointGuidedTarget(bool always) {
    const TimelineGuidedStep* row = FindTimelineGuidedStep(mGuidedStep);
    const auto old = mGuidedRect;
    mGuidedRect.reset();
    // A track the step points at, or a clip on it, is scrolled into view
    // (the rebuild that follows points again).
    if (row && IsCreated() && row->target != GuidedTarget::kPlayhead && row->target != GuidedTarget::kScissors &&
        RevealTrack(row->track))
        return;
    if (row && IsCreated()) {
        const auto selection = mSequence ? mSequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
        mGuidedRect = GuidedTargetRect(*row, mLayout, selection, mLayout.Scale().X(GetPlayheadTime()), mBar.Height(),
                                       GetTracksTop(), TrackAreaRight());
    }
    if (old != mGuidedRect) Invalidate();
    if (mGuidedRect) KeepUntilTheStepEnds();
    // A target that stayed put keeps its arrow pulsing as it was. The score's
    // settings have the arrow while they show.
    if (!row || !row->pointsArrow || !mGuidedRect || !IsVisible() || (!always && old == mGuidedRect)) return;
    if (row->target == GuidedTarget::kScore && !Tesk::ContextualControlLauncher::GetOpenPopup().empty()) return;
    Tuvex::Rect screen = *mGuidedRect;
    ClientToScreen(screen);
    // Given the target's rectangle, the arrow goes round to another side of
    // it where its own has no room (a clip's edge at the timeline's end).
    if (const auto arrow = ArrowWindow()) arrow->ShowArrowWindow(screen, row->direction);
}

bool TimelineView::ReportGuidedUse(GuidedUse use, std::optional<GuidedTrack> on) const {
    if (use == GuidedUse::kNone) return false;
    // The step told last, else the step showing: some steps that wait for
    // a drop here are told only to the panel the drag starts from.
    const auto manager = GE::CoachMarksManager::Instance();
    const auto& workflow = manager ? manager->GetWorkflow() : qelcore::classref::InterfaceRef<GE::IGEWorkflow>();
    const std::uint32_t showing = workflow ? workflow->GetCurrentStep() : 0;
    for (const std::uint32_t step : {mGuidedStep, showing}) {
        const TimelineGuidedStep* row = FindTimelineGuidedStep(step);
        if (!row || row->use != use) continue;
        if (on && !IsGuidedTrack(row->track, *on)) continue;
        if (use == GuidedUse::kEffectDrop || use == GuidedUse::kTitleDrop)
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(1));
        else if (use == GuidedUse::kTransitionImage)
            // The edit checks the step itself (a video clip selected) before moving on.
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEMoveToNextStepMessage());
        else if (use == GuidedUse::kTrim)
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEUpdateInfoPanelMessage(1));
        else
            qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
        return true;
    }
    return false;
}

void TimelineView::PaintGuidedTarget(Tuvex::DC& dc) const {
    if (!mGuidedRect) return;
    dc.FrameRect(*mGuidedRect, kGuidedFrameColour, 2.0f);
    // The target's name as the step's text gives it.
    const TimelineGuidedStep* row = FindTimelineGuidedStep(mGuidedStep);
    if (!row || !row->caption) return;
    const Tuvex::Font font = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
    const Tuvex::PlatformString caption = qelcore::utility::UTF8to16(row->caption);
    const int inset = static_cast<int>(4 * Tuvex::GetViewScaleFactor());
    const int width = static_cast<int>(font.StringWidth(caption)) + 2 * inset;
    const int height = static_cast<int>(font.FontHeight()) + inset;
    const Tuvex::Rect band{mGuidedRect->x + mGuidedRect->width - width - inset, mGuidedRect->y + inset, width, height};
    dc.FillRect(band, kGuidedFrameColour);
    dc.DrawString(font, band, caption, Tuvex::Color(20, 20, 20), Tuvex::Align::kCenter,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone);
}

}  // namespace TimelineBay
