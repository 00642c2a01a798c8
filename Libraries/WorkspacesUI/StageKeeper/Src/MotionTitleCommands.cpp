// Ending a motion-title edit, keeping or discarding it.
#include "Dravo/RichTitles.h"
#include "ManagerHelpers.h"

namespace WM {

void StageKeeper::FinishMotionTitleEditing() {
    LeaveRichTitleMode(true);
    auto edits = Dravo::RichTitles::RichTitleEditManager::Instance();
    if (!edits) return;  // no edit manager: no edit to end
    BE::Ref<> titleTemplate;
    edits->EndEditing(titleTemplate, true);
}

void StageKeeper::DiscardMotionTitleEditing() {
    if (auto edits = Dravo::RichTitles::RichTitleEditManager::Instance()) {
        BE::Ref<> titleTemplate;
        edits->EndEditing(titleTemplate, false);
    }
    LeaveRichTitleMode(false);
}

}  // namespace WM
