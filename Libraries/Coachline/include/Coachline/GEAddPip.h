#pragma once
// "Picture in picture": the user puts the playhead where the overlay
// begins, drops the foreground clip on the monitor, picks the option, then
// sets the overlay's end (Expert) or its options (other workspaces), moves
// it and sizes it. The information-panel state is the command id of the
// overlay's options; a disabled one passes over the options step.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddPip final : public TableEdit<GEAddPip> {
public:
    void Start() override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // At the introduction: a background and an overlay can be had.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEAddPip>;
    static std::span<const StepRow<GEAddPip>> Steps();

    bool StartChildWithoutOverlayMedia();
    bool PointAtPlayhead();
    bool ShowMonitor();
    void ShowOptionChoice();
    bool ShowDuration();
    void TellMonitor();
    bool ShowDone();
    void NextAtOverlayStep();
    void BackAtOverlayStep();
    void RepointTimelineInExpert();
    void RepointMonitor();
};

}  // namespace GEW
