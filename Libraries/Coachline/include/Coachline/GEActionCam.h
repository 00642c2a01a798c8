#pragma once
// "Fix action cam footage": on one plain video clip the user keeps the best
// scenes with Trimwise, removes the lens distortion with an effect and
// adjusts the colour with the adjustments' presets. The edit refuses (and
// clears) a selection that is not one plain video clip; it works in the
// Expert workspace only.
#include <cstdint>
#include <span>

#include "BE/ISequence.h"
#include "Coachline/TableEdit.h"

namespace GEW {

class GEActionCam final : public TableEdit<GEActionCam> {
public:
    ~GEActionCam() override;
    void Start() override;
    void End() override;
    // True without a workspace; in the Expert workspace when the active
    // sequence holds video; in another one when its first video track holds
    // at least two items, one of them a plain video clip.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    friend TableEdit<GEActionCam>;
    static std::span<const StepRow<GEActionCam>> Steps();

    bool ShowIntroduction();
    bool JoinSelectionAtClipStep();
    void DecideSelectionOnEntry();
    bool TellToolViews();
    bool TellMomentTrimming();
    bool ShowMarkScenes();
    void SlideInfoWindowToStart();
    bool TellClipViewsClearingError();
    bool TellAdjustViews();
    bool LeaveSelectionForColor();
    bool TellTimeline();
    void NextAtIntroduction();
    void NextLeavingClipOptions();
    void NextAtScenes();
    void NextAtExportMerged();
    void NextAtEffectsButton();
    void NextAtLensDistortion();
    void NextAtPresets();
    void NextAtDone();
    void BackLeavingClipOptions();
    void BackAtPreview();
    void BackAtEffectsPanel();
    void DropAtEffectsPanel(std::uint32_t value);
    void DecideSelection(const BE::Ref<BE::ISequence>& sequence);

    // Set only while the select-clip step checks the selection it was
    // entered with: a fitting clip then only enables Next.
    bool mCheckingOnEntry = false;
};

}  // namespace GEW
