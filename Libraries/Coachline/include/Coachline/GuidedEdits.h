#pragma once
// The guided edits, each under its own name with the steps of its command id
// (the two child guided edits, which add media inside another edit, with
// their own ids). Those not written yet walk their steps as placeholders.
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GEAddMedia.h"
#include "Coachline/GEAddSortedMedia.h"
#include "Coachline/GEAddTitle.h"
#include "Coachline/GEAddTransition.h"
#include "Coachline/GEGettingStarted.h"
#include "Coachline/GETimelapse.h"
#include "Coachline/GETrimClips.h"
#include "Coachline/PlaceholderGuidedEdit.h"

namespace GEW {

class GEAdjustColorContrast final : public PlaceholderGuidedEdit {
public:
    GEAdjustColorContrast() : PlaceholderGuidedEdit(GE::Steps::AdjustColorContrast::kSpan, false) {}
};

class GEAddNarration final : public PlaceholderGuidedEdit {
public:
    GEAddNarration() : PlaceholderGuidedEdit(GE::Steps::AddNarration::kSpan, false) {}
};

class GEAddPip final : public PlaceholderGuidedEdit {
public:
    GEAddPip() : PlaceholderGuidedEdit(GE::Steps::AddPip::kSpan, false) {}
};

class GEAddScore final : public PlaceholderGuidedEdit {
public:
    GEAddScore() : PlaceholderGuidedEdit(GE::Steps::AddScore::kSpan, false) {}
};

class GEAnimateGraphics final : public PlaceholderGuidedEdit {
public:
    GEAnimateGraphics() : PlaceholderGuidedEdit(GE::Steps::AnimateGraphics::kSpan, false) {}
};

class GEVideoTitle final : public PlaceholderGuidedEdit {
public:
    GEVideoTitle() : PlaceholderGuidedEdit(GE::Steps::VideoTitle::kSpan, false) {}
};

class GEEffectMask final : public PlaceholderGuidedEdit {
public:
    GEEffectMask() : PlaceholderGuidedEdit(GE::Steps::EffectMask::kSpan, false) {}
};

class GEColorPop final : public PlaceholderGuidedEdit {
public:
    GEColorPop() : PlaceholderGuidedEdit(GE::Steps::ColorPop::kSpan, false) {}
};

class GETimeRemapping final : public PlaceholderGuidedEdit {
public:
    GETimeRemapping() : PlaceholderGuidedEdit(GE::Steps::SloMo::kSpan, false) {}
};

class GEAdjustmentLayer final : public PlaceholderGuidedEdit {
public:
    GEAdjustmentLayer() : PlaceholderGuidedEdit(GE::Steps::AdjustmentLayer::kSpan, false) {}
};

class GEMTFreezeFrame final : public PlaceholderGuidedEdit {
public:
    GEMTFreezeFrame() : PlaceholderGuidedEdit(GE::Steps::MTFreezeFrame::kSpan, false) {}
};

class GESocialPostable final : public PlaceholderGuidedEdit {
public:
    GESocialPostable() : PlaceholderGuidedEdit(GE::Steps::SocialPostable::kSpan, false) {}
};

class GEBounceBack final : public PlaceholderGuidedEdit {
public:
    GEBounceBack() : PlaceholderGuidedEdit(GE::Steps::BounceBack::kSpan, false) {}
};

class GEActionCam final : public PlaceholderGuidedEdit {
public:
    GEActionCam() : PlaceholderGuidedEdit(GE::Steps::ActionCam::kSpan, false) {}
};

class GEGlassPan final : public PlaceholderGuidedEdit {
public:
    GEGlassPan() : PlaceholderGuidedEdit(GE::Steps::GlassPan::kSpan, false) {}
};

class GELumaKeyTransition final : public PlaceholderGuidedEdit {
public:
    GELumaKeyTransition() : PlaceholderGuidedEdit(GE::Steps::LumaKeyTransition::kSpan, false) {}
};

class GESkyReplacement final : public PlaceholderGuidedEdit {
public:
    GESkyReplacement() : PlaceholderGuidedEdit(GE::Steps::SkyReplacement::kSpan, false) {}
};

class GEBackgroundFadeEffect final : public PlaceholderGuidedEdit {
public:
    GEBackgroundFadeEffect() : PlaceholderGuidedEdit(GE::Steps::BackgroundFade::kSpan, false) {}
};

}  // namespace GEW
