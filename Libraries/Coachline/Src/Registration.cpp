/*
 * Registers the library's panels and guided edits with the class factory, so that they can be
 * created by class id. A fixed list of ids sets the order, and for each id the matching row
 * supplies the names and the creating function: the panels' rows stand in this code, the edits'
 * rows come from EditDescriptions().
 */
#include <algorithm>
#include <iterator>

#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/Panels.h"
#include "EditDescriptions.h"
#include "qelcore/classref/ClassFactory.h"

namespace GEW {

namespace {

using qelcore::classref::InterfaceRef;
using qelcore::utility::Guid;

// Describes one panel class. The id is held by reference, so it must outlive the row.
struct ClassRow {
    const Guid& classID;
    const char* classIDName;
    const char* className;
    InterfaceRef<> (*create)();
};

// The library's published class table, in its order: the two panels stand
// among the guided edits, which the descriptions keep in catalogue order.
const Guid* const kRegistrationOrder[] = {
    &GE::kGEWorkflowListPanelClassID,   &GE::kGEAddTransitionClassID,    &GE::kGETimelapseClassID,
    &GE::kGEAdjustColorContrastClassID, &GE::kGEAddMediaClassID,         &GE::kGEGettingStartedClassID,
    &GE::kGEAddNarrationClassID,        &GE::kGEAddTitleClassID,         &GE::kGEAddPipClassID,
    &GE::kGETrimClipsClassID,           &GE::kGEAddScoreClassID,         &GE::kGEAnimateGraphicsClassID,
    &GE::kGEVideoTitleClassID,          &GE::kGEEffectMaskClassID,       &GE::kGEColorPopClassID,
    &GE::kGETimeRemappingClassID,       &GE::kGEStepsInfoPanelClassID,   &GE::kGEAdjustmentLayerClassID,
    &GE::kGEMTFreezeFrameClassID,       &GE::kGESocialPostableClassID,   &GE::kGEBounceBackClassID,
    &GE::kGELumaKeyTransitionClassID,   &GE::kGEActionCamClassID,        &GE::kGEGlassPanClassID,
    &GE::kGESkyReplacementClassID,      &GE::kGEBackgroundFadeClassID,   &GE::kGEAddSortedMediaClassID,
};

}  // namespace

// A new guided edit needs both a description and an entry in kRegistrationOrder, since the loop
// walks only that list; a new panel needs a row here and an entry there.
void RegisterGEWClasses() {
    const ClassRow panels[] = {
        {GE::kGEWorkflowListPanelClassID, "GE::kGEWorkflowListPanelClassID", "WorkflowListPanel",
         &CreateCounted<WorkflowListPanel>},
        {GE::kGEStepsInfoPanelClassID, "GE::kGEStepsInfoPanelClassID", "StepsInfoPanel",
         &CreateCounted<StepsInfoPanel>},
    };
    // A class that does not register is simply not creatable.
    for (const Guid* id : kRegistrationOrder) {
        // Ids are compared by value, not by address.
        const auto panel = std::find_if(std::begin(panels), std::end(panels),
                                        [&](const ClassRow& row) { return row.classID == *id; });
        if (panel != std::end(panels)) {
            qelcore::classref::ClassFactory::RegisterClassW(panel->classID, panel->classIDName, panel->className,
                                                            panel->create);
            // An id found among the panels is done and is not looked up among the edits.
            continue;
        }
        const auto edits = EditDescriptions();
        const auto edit = std::find_if(edits.begin(), edits.end(),
                                       [&](const EditDescription& row) { return *row.classID == *id; });
        // An id with neither a panel row nor a description is passed over without an error.
        if (edit != edits.end())
            qelcore::classref::ClassFactory::RegisterClassW(*edit->classID, edit->classIDName, edit->className,
                                                            edit->create);
    }
}

}  // namespace GEW
