#pragma once
// "Get started": a tour of the Expert workspace for a first movie: playing
// it, the timeline and its playhead, zooming, trimming, splitting, a
// transition, and exporting through Export & Share. Without video on the
// timeline it brings media in first, and the user may step back out of that.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEGettingStarted final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    // True away from the playing step, outside the Expert workspace, and in
    // it when the active sequence holds video.
    bool HasRequiredMedia() override;

private:
    void ShowPlaying();
    void ShowExport();
};

}  // namespace GEW
