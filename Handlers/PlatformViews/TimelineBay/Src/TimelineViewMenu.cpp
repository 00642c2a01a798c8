// The timeline's clip menu: a right-click selects the clip under the
// pointer (keeping a selection it belongs to) and opens the menu through
// the platform's pop-up menu; the item picked is carried out here.
#include "CoachMarks/GEMessages.h"
#include "Tesk/Dialogs.h"
#include "TimelineBay/TimelineCommandIDs.h"
#include "TimelineBay/TimelineEdits.h"
#include "TimelineBay/TimelineMenu.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/StandardCommandIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace TimelineBay {

bool TimelineView::RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    SetFocus();
    if (!mSequence || point.y < GetTracksTop()) return false;
    const int hit = mLayout.ItemAt(point);
    if (hit < 0) return true;
    const auto item = mLayout.Items()[std::size_t(hit)].item;
    const auto selection = mSequence->GetCurrentSelection();
    if (!selection || !IsSelected(selection, item)) ClickSelect(mSequence, item, Tuvex::kKeyModNone);
    Invalidate();
    Tuvex::Point screen = point;
    ClientToScreen(screen);
    const int picked = Tuvex::TrackPopupMenu(BuildClipMenu(mSequence, GetPlayheadTime()), screen, GetTopLevelWindow());
    if (picked != 0) RunClipCommand(Tuvex::CommandID(picked));
    return true;
}

bool TimelineView::RunClipCommand(Tuvex::CommandID id) {
    if (!mSequence) return false;
    switch (id) {
        case kCommand_DeleteClip: return DeleteSelection(mSequence);
        case kCommand_DeleteAudio:
            if (!DeleteSelectedAudio(mSequence)) return false;

            ReportGuidedUse(GuidedUse::kDeleteAudio);
            return true;
        case kCommand_SplitAtPlayhead: return SplitAt(mSequence, GetPlayheadTime());
        case kCommand_EffectsMaskApply:
            if (!ApplyEffectsMaskToSelection(mSequence)) return false;
            ReportGuidedUse(GuidedUse::kEffectsMask);
            return true;
        case kCommand_EffectsMaskEdit:
            // The mask is already there: choosing it is what the step asks.
            return ReportGuidedUse(GuidedUse::kEffectsMask);
        case kCommand_TimeStretch: {
            // Opening the dialog is one step and the speed set in it the
            // next. The report of the first is still on its way while the
            // dialog runs, and the step told last is still the first, so a
            // stretch then reports the second as well.
            const bool opened = ReportGuidedUse(GuidedUse::kTimeStretch);
            Tesk::ClipSpeedDialog dialog;
            if (!StretchSelection(mSequence, dialog)) {
                // Cancelled (or nothing changed): the edit goes back to the
                // step that opens the dialog, as Back there would take it.
                if (opened)
                    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEMoveToPrevStepMessage());
                return false;
            }
            if (opened)
                qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
            else
                ReportGuidedUse(GuidedUse::kClipSpeed);
            return true;
        }
        case Tuvex::kCmdCopy:
            if (!CopySelection(mSequence)) return false;
            ReportGuidedUse(GuidedUse::kCopy);
            return true;
        case Tuvex::kCmdPaste:
            if (!PasteAt(mSequence, GetPlayheadTime())) return false;
            ReportGuidedUse(GuidedUse::kPaste);
            return true;
        default: return false;
    }
}

}  // namespace TimelineBay
