#pragma once
// "Fix action cam footage": on one plain video clip the user keeps the best
// scenes with Trimwise, removes the lens distortion with an effect and
// adjusts the colour with the adjustments' presets. The edit refuses (and
// clears) a selection that is not one plain video clip; it works in the
// Expert workspace only.
#include <cstdint>

#include "BE/ISequence.h"
#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEActionCam final : public GuidedEdit {
public:
    ~GEActionCam() override;
    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    // True without a workspace; in the Expert workspace when the active
    // sequence holds video; in another one when its first video track holds
    // at least two items, one of them a plain video clip.
    bool HasRequiredMedia() override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    void ShowIntroduction();
    void ShowSelectClip();
    void ShowStepTexts(std::uint32_t step);
    void DecideSelection(const BE::Ref<BE::ISequence>& sequence);

    // Set only while the select-clip step checks the selection it was
    // entered with: a fitting clip then only enables Next.
    bool mCheckingOnEntry = false;
};

}  // namespace GEW
