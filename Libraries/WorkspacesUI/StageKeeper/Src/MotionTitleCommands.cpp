// Ending a motion-title edit, keeping it (the template's information is
// stored on the title) or discarding it.
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/RichTitles.h"
#include "ManagerHelpers.h"

namespace WM {

namespace {
Dravo::RichTitles::RichTitleEditManager& Edits() {
    auto edits = Dravo::RichTitles::RichTitleEditManager::Instance();
    if (!edits) throw qelcore::classref::NullInterfaceException();
    return *edits;  // the platform's cached instance keeps it alive
}
}  // namespace

void StageKeeper::FinishMotionTitleEditing() {
    LeaveRichTitleMode(true);
    auto& edits = Edits();
    const auto item = edits.GetTrackItem();
    BE::Ref<> titleTemplate;
    edits.EndEditing(titleTemplate, true);
    if (!titleTemplate) return;
    if (BE::Ref<Dravo::RichTitleTemplate> structure{titleTemplate})
        Dravo::RichTitles::SetRichTitleTemplateMetaData(item, structure->GetRichTitleTemplateInfoRef());
    Dravo::ToolBECommonInfo::Instance();
    Dravo::ToolBECommonInfo::Terminate();
    Dravo::RichTitles::DestroyRichTitleTemplateStructure(titleTemplate, qelcore::utility::ImmutableString());
}

void StageKeeper::DiscardMotionTitleEditing() {
    BE::Ref<> titleTemplate;
    Edits().EndEditing(titleTemplate, false);
    Dravo::ToolBECommonInfo::Instance();
    Dravo::ToolBECommonInfo::Terminate();
    Dravo::RichTitles::DestroyRichTitleTemplateStructure(titleTemplate, qelcore::utility::ImmutableString());
    LeaveRichTitleMode(false);
}

}  // namespace WM
