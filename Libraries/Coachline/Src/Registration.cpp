#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/Panels.h"
#include "EditDescriptions.h"
#include "qelcore/classref/ClassFactory.h"

namespace GEW {

namespace {

using qelcore::classref::InterfaceRef;

struct ClassRow {
    const qelcore::utility::Guid& classID;
    const char* classIDName;
    const char* className;
    InterfaceRef<> (*create)();
};

}  // namespace

void RegisterGEWClasses() {
    const ClassRow panels[] = {
        {GE::kGEWorkflowListPanelClassID, "GE::kGEWorkflowListPanelClassID", "WorkflowListPanel",
         &CreateCounted<WorkflowListPanel>},
        {GE::kGEStepsInfoPanelClassID, "GE::kGEStepsInfoPanelClassID", "StepsInfoPanel",
         &CreateCounted<StepsInfoPanel>},
    };
    // A class that does not register is simply not creatable.
    for (const auto& row : panels)
        qelcore::classref::ClassFactory::RegisterClassW(row.classID, row.classIDName, row.className, row.create);
    for (const auto& edit : EditDescriptions())
        qelcore::classref::ClassFactory::RegisterClassW(*edit.classID, edit.classIDName, edit.className, edit.create);
}

}  // namespace GEW
