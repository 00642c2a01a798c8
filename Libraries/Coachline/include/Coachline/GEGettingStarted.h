#pragma once
// "Get started": a tour of the Expert workspace for a first movie: playing
// it, the timeline and its playhead, zooming, trimming, splitting, a
// transition, and exporting through Export & Share. Without video on the
// timeline it brings media in first, and the user may step back out of that.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEGettingStarted final : public TableEdit<GEGettingStarted> {
public:
    void Start() override;
    // True away from the playing step, outside the Expert workspace, and in
    // it when the active sequence holds video.
    bool HasRequiredMedia() override;

private:
    friend TableEdit<GEGettingStarted>;
    static std::span<const StepRow<GEGettingStarted>> Steps();

    bool StartChildWithoutVideo();
    bool TellFilter();
    bool TellTimeline();
    bool LeaveTransitionForExport();
    void NextLeavingFilter();
    void NextLeavingTimeline();
    void NextAtTransitionButton();
    void NextAtTransitionsPanel();
    void PointAtDone();
    void NextAtTweak();
    void NextAtPublishButton();
    void NextAtPublishPanel();
    void BackLeavingFilter();
    void BackLeavingTimeline();
    void BackAtTransitionsPanel();
    void BackAtTweak();
    void BackThroughTitleBar();
    void BackAtSave();
    void BackAtDone();
    void DropAtTransitionsPanel(std::uint32_t value);
    void RepointTimeline();
    void RepointFilter();
    void RepointPublishButton();
    void RepointShare();
};

}  // namespace GEW
