#pragma once
// An effect on one area of a clip: the user puts an effects mask on the clip
// from its context menu, sizes the mask rectangle on the monitor, opens the
// Effects panel and drops an effect onto the clip. The edit only guides; it
// works in the Expert workspace, which it opens itself.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEEffectMask final : public TableEdit<GEEffectMask> {
public:
    void Start() override;
    // False only at the introduction in the Expert workspace when the active
    // sequence holds no video.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEEffectMask>;
    static std::span<const StepRow<GEEffectMask>> Steps();

    bool MediaOrChild();
    bool TellMaskViews();
    bool TellDoneViews();
    void NextIntoExpert();
    void NextAtEffectsButton();
    void NextAtEffectsPanel();
    void BackLeavingClipOptions();
    void DropAtEffectsPanel(std::uint32_t value);
    void RepointMonitor();

    // Set when the mask step is first shown: from then on showing it again
    // takes the pointing arrow away, so it does not cover the rectangle.
    bool mMaskStepShown = false;
};

}  // namespace GEW
