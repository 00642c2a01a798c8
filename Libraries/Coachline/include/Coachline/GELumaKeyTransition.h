#pragma once
// "Luma fade transition": a still taken from the video (a freeze frame)
// becomes the image of a Gradient Wipe transition between two clips. The
// media step brings clips in until two more video items are on the timeline
// than when the edit started, and leaves the playhead on the cut between the
// last two; the last step puts it in the middle of the first of them.
#include <cstdint>
#include <optional>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GELumaKeyTransition final : public TableEdit<GELumaKeyTransition> {
public:
    void Start() override;
    // At the media step: two video clips were added since the edit started.
    // Counts the video items and moves the playhead each time it is asked.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GELumaKeyTransition>;
    static std::span<const StepRow<GELumaKeyTransition>> Steps();

    // Nothing without an active sequence (reported).
    std::optional<bool> CheckMedia();
    bool StartChildUntilTwoClips();
    bool PlayheadIntoFirstClip();
    void TellClipOptions();
    void TellTimelineAndClipOptions();
    void NextAtPreIntroduction();
    void NextAtIntroduction();
    void NextAtFreezeFrame();
    void NextAtTransition();
    void NextAtApplyTransition();
    void NextAtTransitionDrop();
    void BackLeavingTimeline();
    void BackLeavingClipOptions();
    void RepointTransitionView();
};

}  // namespace GEW
