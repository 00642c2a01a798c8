#pragma once
// The colour-pop look on one video clip: the user selects the clip, drops
// the Crimson Mono effect on it from the Effects panel and lowers the
// saturation of every other colour in the hue/saturation/lightness tuner.
// The edit refuses (and clears) a selection that is not one fitting clip and
// brings the playhead into the clip; it works in the Expert workspace only.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GEColorPop final : public TableEdit<GEColorPop> {
public:
    ~GEColorPop() override;
    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnBack() override;
    // False only at the introduction in the Expert workspace when the active
    // sequence holds no video.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    friend TableEdit<GEColorPop>;
    static std::span<const StepRow<GEColorPop>> Steps();

    bool StartChildWithoutVideo();
    bool JoinSelectionAtClipStep();
    void DecideSelectionAtClipStep();
    bool ClearError();
    bool PointAtTimelineForDone();
    void NextAtIntroduction();
    void NextAtEffectsButton();
    void NextAtTuner();
    void NextAtDone();
    void BackAtEffectsPanel();
    void BackLeavingClipOptions();
    void DropAtEffectsPanel(std::uint32_t value);
    void DecideSelection(const BE::Ref<BE::ISequence>& sequence);

    // From Back until the next step is shown: the clip step, shown again
    // with its clip still selected, does not jump forward.
    bool mSuppressStepDone = false;
};

}  // namespace GEW
