#pragma once
// "Luma fade transition": a still taken from the video (a freeze frame)
// becomes the image of a Gradient Wipe transition between two clips. The
// media step brings clips in until two more video items are on the timeline
// than when the edit started, and leaves the playhead on the cut between the
// last two; the last step puts it in the middle of the first of them.
#include <cstdint>
#include <optional>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GELumaKeyTransition final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    // At the media step: two video clips were added since the edit started.
    // Counts the video items and moves the playhead each time it is asked.
    bool HasRequiredMedia() override;

private:
    // Nothing without an active sequence (reported).
    std::optional<bool> CheckMedia();
    void ShowExpertSwitch();
    void ShowFreezeFrame();
    void ShowDone();
    void NextAtApplyTransition();
    void ShowPlainStep(std::uint32_t step);
};

}  // namespace GEW
