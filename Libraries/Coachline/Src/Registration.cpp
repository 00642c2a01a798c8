#include <new>

#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/GuidedEdits.h"
#include "Coachline/Panels.h"
#include "qelcore/classref/ClassFactory.h"

namespace GEW {

namespace {

using qelcore::classref::InterfaceRef;

// One object with one reference, handed over as its identity. What the
// constructor throws passes on (the memory is given back by new itself).
template <class C>
InterfaceRef<> Create() {
    auto* object = new C();
    InterfaceRef<> made(object->GetUnknown());
    if (!made) throw qelcore::classref::InterfaceNotFoundException();
    return made;
}

struct ClassRow {
    const qelcore::utility::Guid& classID;
    const char* classIDName;
    const char* className;
    InterfaceRef<> (*create)();
};

}  // namespace

void RegisterGEWClasses() {
    const ClassRow rows[] = {
        {GE::kGEWorkflowListPanelClassID, "GE::kGEWorkflowListPanelClassID", "WorkflowListPanel",
         &Create<WorkflowListPanel>},
        {GE::kGEAddTransitionClassID, "GE::kGEAddTransitionClassID", "GEAddTransition", &Create<GEAddTransition>},
        {GE::kGETimelapseClassID, "GE::kGETimelapseClassID", "GETimelapse", &Create<GETimelapse>},
        {GE::kGEAdjustColorContrastClassID, "GE::kGEAdjustColorContrastClassID", "GEAdjustColorContrast",
         &Create<GEAdjustColorContrast>},
        {GE::kGEAddMediaClassID, "GE::kGEAddMediaClassID", "GEAddMedia", &Create<GEAddMedia>},
        {GE::kGEGettingStartedClassID, "GE::kGEGettingStartedClassID", "GEGettingStarted", &Create<GEGettingStarted>},
        {GE::kGEAddNarrationClassID, "GE::kGEAddNarrationClassID", "GEAddNarration", &Create<GEAddNarration>},
        {GE::kGEAddTitleClassID, "GE::kGEAddTitleClassID", "GEAddTitle", &Create<GEAddTitle>},
        {GE::kGEAddPipClassID, "GE::kGEAddPipClassID", "GEAddPip", &Create<GEAddPip>},
        {GE::kGETrimClipsClassID, "GE::kGETrimClipsClassID", "GETrimClips", &Create<GETrimClips>},
        {GE::kGEAddScoreClassID, "GE::kGEAddScoreClassID", "GEAddScore", &Create<GEAddScore>},
        {GE::kGEAnimateGraphicsClassID, "GE::kGEAnimateGraphicsClassID", "GEAnimateGraphics",
         &Create<GEAnimateGraphics>},
        {GE::kGEVideoTitleClassID, "GE::kGEVideoTitleClassID", "GEVideoTitle", &Create<GEVideoTitle>},
        {GE::kGEEffectMaskClassID, "GE::kGEEffectMaskClassID", "GEEffectMask", &Create<GEEffectMask>},
        {GE::kGEColorPopClassID, "GE::kGEColorPopClassID", "GEColorPop", &Create<GEColorPop>},
        {GE::kGETimeRemappingClassID, "GE::kGETimeRemappingClassID", "GETimeRemapping", &Create<GETimeRemapping>},
        {GE::kGEStepsInfoPanelClassID, "GE::kGEStepsInfoPanelClassID", "StepsInfoPanel", &Create<StepsInfoPanel>},
        {GE::kGEAdjustmentLayerClassID, "GE::kGEAdjustmentLayerClassID", "GEAdjustmentLayer",
         &Create<GEAdjustmentLayer>},
        {GE::kGEMTFreezeFrameClassID, "GE::kGEMTFreezeFrameClassID", "GEMTFreezeFrame", &Create<GEMTFreezeFrame>},
        {GE::kGESocialPostableClassID, "GE::kGESocialPostableClassID", "GESocialPostable", &Create<GESocialPostable>},
        {GE::kGEBounceBackClassID, "GE::kGEBounceBackClassID", "GEBounceBack", &Create<GEBounceBack>},
        {GE::kGELumaKeyTransitionClassID, "GE::kGELumaKeyTransitionClassID", "GELumaKeyTransition",
         &Create<GELumaKeyTransition>},
        {GE::kGEActionCamClassID, "GE::kGEActionCamClassID", "GEActionCam", &Create<GEActionCam>},
        {GE::kGEGlassPanClassID, "GE::kGEGlassPanClassID", "GEGlassPan", &Create<GEGlassPan>},
        {GE::kGESkyReplacementClassID, "GE::kGESkyReplacementClassID", "GESkyReplacement", &Create<GESkyReplacement>},
        {GE::kGEBackgroundFadeClassID, "GE::kGEBackgroundFadeClassID", "GEBackgroundFadeEffect",
         &Create<GEBackgroundFadeEffect>},
        {GE::kGEAddSortedMediaClassID, "GE::kGEAddSortedMediaClassID", "GEAddSortedMedia", &Create<GEAddSortedMedia>},
    };
    // A class that does not register is simply not creatable.
    for (const auto& row : rows)
        qelcore::classref::ClassFactory::RegisterClassW(row.classID, row.classIDName, row.className, row.create);
}

}  // namespace GEW
