/*
 * Lets controls inside the clip options view report to its guided marks without knowing the view.
 * Each function climbs from the control to the enclosing ClipOptionsView and, finding none, does
 * nothing or returns false. From there it works on the marks, and some results go on as messages
 * to the GE manager station.
 */
#include "ClipOptionsBay/PanelGuidance.h"

#include <string>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/GEMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace ClipOptionsBay {

namespace {
ClipOptionsView* ViewOf(const Tuvex::ViewBase& inside) {
    // The climb starts at the parent, so the view passed in is itself never the answer.
    for (Tuvex::ViewBase* view = inside.GetParent(); view; view = view->GetParent())
        if (auto* options = dynamic_cast<ClipOptionsView*>(view)) return options;
    return nullptr;
}
}  // namespace

bool ReportControlUsed(const Tuvex::ViewBase& inside, std::string_view control) {
    ClipOptionsView* view = ViewOf(inside);
    return view && view->GetGuidedMarks().Marks().Use(control);
}

void ReportTileDropped(const Tuvex::ViewBase& inside, std::string_view tile) {
    ClipOptionsView* view = ViewOf(inside);
    if (!view) return;
    const GE::GuidedMark* mark = view->GetGuidedMarks().Marks().Current();
    // Another graphic answers a step that takes any of them.
    if (mark && TakesAnyGraphic(mark->step)) tile = mark->control;
    // Only the tile the current mark names counts; both sides are compared as text, not as
    // pointers.
    if (!mark || std::string_view(mark->control) != tile) return;
    // The drop message is posted only when Use returns false.
    if (!view->GetGuidedMarks().Marks().Use(tile))
        qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEDragNDropDoneMessage(1));
}

void LeaveTileStepOnceMovedOn(const Tuvex::ViewBase& inside) {
    if (ClipOptionsView* view = ViewOf(inside)) view->LeaveStepOnceMovedOn();
}

bool StepPointsAt(const Tuvex::ViewBase& inside, std::string_view control) {
    ClipOptionsView* view = ViewOf(inside);
    if (!view) return false;
    const GE::Steps::StepID step = view->GetGuidedMarks().Marks().GetStep();
    // Several marks can share a step, so the whole list is searched; step 0 matches none.
    for (const GE::GuidedMark& mark : ClipOptionsGuidedMarks())
        if (step != 0 && mark.step == step && control == mark.control) return true;
    return false;
}

void PointPastSetting(const Tuvex::ViewBase& inside, std::string_view control) {
    if (ClipOptionsView* view = ViewOf(inside)) view->GetGuidedMarks().Advance(*view, control);
}

bool ReportControlSettled(const Tuvex::ViewBase& inside, std::string_view control) {
    ClipOptionsView* view = ViewOf(inside);
    const GE::GuidedMark* mark = view ? view->GetGuidedMarks().Marks().Current() : nullptr;
    // Matches the current mark only and, unlike ReportControlUsed, does not call Use.
    if (!mark || std::string_view(mark->control) != control) return false;
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEUpdateInfoPanelMessage(1));
    return true;
}

}  // namespace ClipOptionsBay
