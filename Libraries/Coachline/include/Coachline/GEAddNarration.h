#pragma once
// "Add narration": makes sure the machine has an audio input source (else
// the user attaches one and picks it in the audio-hardware preferences),
// then points at the Tools panel's Narration, the Record button and the
// review controls. It prefers the Expert workspace's audio view.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddNarration final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    // At the source and Tools steps: the machine lists an audio input source.
    bool HasRequiredMedia() override;

private:
    // Back to the set-up steps when there is no input source.
    void ShowInputSetup();
    void ShowSwitchView();
    void ShowGettingStarted();
    void ShowSelectSource();
    void ShowTools();
    void ShowNarrationButton();
    void ShowRecord();
    void ShowReview();
    void ShowDone();

    // The set-up steps were shown: Back is usable at the Tools step.
    bool inputSetupShown = false;
};

}  // namespace GEW
