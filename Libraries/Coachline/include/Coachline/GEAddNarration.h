#pragma once
// "Add narration": makes sure the machine has an audio input source (else
// the user attaches one and picks it in the audio-hardware preferences),
// then points at the Tools panel's Narration, the Record button and the
// review controls. It prefers the Expert workspace's audio view.
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddNarration final : public TableEdit<GEAddNarration> {
public:
    void Start() override;
    // At the source and Tools steps: the machine lists an audio input source.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEAddNarration>;
    static std::span<const StepRow<GEAddNarration>> Steps();

    // Back to the set-up steps when there is no input source.
    void ShowInputSetup();
    bool ShowTools();
    // The set-up steps say in the error band when there is no recording
    // device (and take it away once there is one); answers whether there is.
    bool SayWhetherADeviceIsThere();
    void UnsayNoDevice();
    void AtGettingStarted();
    void AtSourceStep();
    void NextAtSource();
    void NextAtTools();
    void NextLeavingClipOptions();
    void NextLeavingRecorder();
    void BackLeavingClipOptions();
    void BackAtRecord();
    void BackLeavingRecorder();

    // The set-up steps were shown: Back is usable at the Tools step.
    bool inputSetupShown = false;
    // The error band says that no recording device was found.
    bool noDeviceSaid = false;
};

}  // namespace GEW
