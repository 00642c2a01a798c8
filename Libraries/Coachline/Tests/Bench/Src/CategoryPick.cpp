// Cards of the categories the list does not open with.
#include "CoachMarks/CoachMarksManager.h"
#include "Coachline/WorkflowListWindow.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/CommandIDs.h"

namespace GEW::Testing {

// Finds the list among the direct children of the top-level windows, clicks the category's button
// and hands over to PickCard. It returns false when no list holds that category or its button is
// missing.
bool GuidedEditBench::PickCardInCategory(std::int32_t categoryID, std::int32_t commandID) {
    if (!GE::CoachMarksManager::Instance()->IsGuidedPanelShown()) mEditor.Command(WSP::kCmdGuidedEdits);
    for (Tuvex::OSWindow* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
        for (Tuvex::ViewBase* child : window->GetChildren())
            if (auto* list = dynamic_cast<GEW::WorkflowListWindow*>(child))
                for (const auto& category : list->GetCategories())
                    if (category.categoryId == categoryID && category.button) {
                        // The button's rectangle is converted to screen coordinates before the
                        // click at its centre: x 100 and width 60 give 130.
                        Tuvex::Rect rect = category.button->ClientRect();
                        category.button->ClientToScreen(rect);
                        mEditor.Click({rect.x + rect.width / 2, rect.y + rect.height / 2});
                        // The category click must take effect before PickCard looks for the card.
                        Settle();
                        return PickCard(commandID);
                    }
    return false;
}

}  // namespace GEW::Testing
