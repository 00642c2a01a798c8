#pragma once
// An effect on one area of a clip: the user puts an effects mask on the clip
// from its context menu, sizes the mask rectangle on the monitor, opens the
// Effects panel and drops an effect onto the clip. The edit only guides; it
// works in the Expert workspace, which it opens itself.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEEffectMask final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void UpdateHighlight() override;
    // False only at the introduction in the Expert workspace when the active
    // sequence holds no video.
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowAdjustMask();
    void ShowEffectStep(std::uint32_t step);

    // Set when the mask step is first shown: from then on showing it again
    // takes the pointing arrow away, so it does not cover the rectangle.
    bool mMaskStepShown = false;
};

}  // namespace GEW
