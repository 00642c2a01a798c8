/*
 * Joins a fixed category table with the edit descriptions into the categories and cards that a
 * list can show. The table sets the order of the categories, the descriptions set the order of the
 * cards inside one, and texts are localized during the build.
 */
#include "Coachline/WorkflowCatalogue.h"

#include "CoachMarks/GECommandIDs.h"
#include "EditDescriptions.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/DebugDatabase.h"

namespace GEW {

namespace {

struct CategoryRow {
    std::int32_t categoryId;
    const char* nameKey;
};

constexpr CategoryRow kCategories[] = {
    {GE::kCmdGECategoryBasics, "$$$/CoachMarks/WorkflowListPanel/CategoryName1=Basics"},
    {GE::kCmdGECategoryVideoAdjustments, "$$$/CoachMarks/WorkflowListPanel/CategoryName2=Video Adjustments"},
    {GE::kCmdGECategoryAudioAdjustments, "$$$/CoachMarks/WorkflowListPanel/CategoryName3=Audio Adjustments"},
    {GE::kCmdGECategoryFunEdits, "$$$/CoachMarks/WorkflowListPanel/CategoryName4=Fun Edits"},
};

// A null switchName ends the test at once, so the debug switches are read only for cards that name
// one.
bool IsOffered(const CatalogueCard& card) {
    return !card.switchName || qelcore::debug::ReadDebugBoolSwitch(card.switchName, true);
}

}  // namespace

std::vector<WorkflowCategory> BuildWorkflowCatalogue() {
    std::vector<WorkflowCategory> categories;
    categories.reserve(std::size(kCategories));
    for (const CategoryRow& c : kCategories) {
        WorkflowCategory category;
        category.name = qelcore::config::Localize(c.nameKey);
        category.categoryId = c.categoryId;
        for (const EditDescription& edit : EditDescriptions()) {
            const CatalogueCard* card = edit.card;
            if (!card || card->category != c.categoryId || !IsOffered(*card)) continue;
            category.entries.push_back({qelcore::config::Localize(card->titleKey),
                                        qelcore::config::Localize(card->descriptionKey), edit.commandID,
                                        qelcore::utility::ImmutableString::CreateStatic(card->thumbnail)});
        }
        // A category is added even when none of its cards is offered, so the result has one item
        // per table row, in the same order.
        categories.push_back(std::move(category));
    }
    return categories;
}

}  // namespace GEW
