#pragma once
// The guided edits, each under its own name with the steps of its command id
// (the two child guided edits, which add media inside another edit, with
// their own ids). Those not written yet walk their steps as placeholders.
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GEActionCam.h"
#include "Coachline/GEAddMedia.h"
#include "Coachline/GEAddNarration.h"
#include "Coachline/GEAddPip.h"
#include "Coachline/GEAddScore.h"
#include "Coachline/GEAddSortedMedia.h"
#include "Coachline/GEAddTitle.h"
#include "Coachline/GEAddTransition.h"
#include "Coachline/GEAdjustColorContrast.h"
#include "Coachline/GEAdjustmentLayer.h"
#include "Coachline/GEAnimateGraphics.h"
#include "Coachline/GEBackgroundFadeEffect.h"
#include "Coachline/GEBounceBack.h"
#include "Coachline/GEColorPop.h"
#include "Coachline/GEEffectMask.h"
#include "Coachline/GEGettingStarted.h"
#include "Coachline/GEGlassPan.h"
#include "Coachline/GELumaKeyTransition.h"
#include "Coachline/GEMTFreezeFrame.h"
#include "Coachline/GESkyReplacement.h"
#include "Coachline/GESocialPostable.h"
#include "Coachline/GETimelapse.h"
#include "Coachline/GETimeRemapping.h"
#include "Coachline/GETrimClips.h"
#include "Coachline/GEVideoTitle.h"
#include "Coachline/PlaceholderGuidedEdit.h"

namespace GEW {

}  // namespace GEW
