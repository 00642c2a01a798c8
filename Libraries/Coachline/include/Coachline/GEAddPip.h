#pragma once
// "Picture in picture": the user puts the playhead where the overlay
// begins, drops the foreground clip on the monitor, picks the option, then
// sets the overlay's end (Expert) or its options (other workspaces), moves
// it and sizes it. The information-panel state is the command id of the
// overlay's options; a disabled one passes over the options step.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddPip final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // At the introduction: a background and an overlay can be had.
    bool HasRequiredMedia() override;

private:
    void ShowSwitchView();
    void ShowIntroduction();
    void ShowPlayhead();
    void ShowMonitor();
    void ShowOptionChoice();
    void ShowDuration();
    void ShowMove();
    void ShowSize();
    void ShowDone();
};

}  // namespace GEW
