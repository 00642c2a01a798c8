#pragma once
// "Animated Sky": one photo added, a "Video Background" clip dropped under
// it on 'Video 1', the photo resized over it, its sky keyed out with Zentrix
// Key and the photo trimmed to the background's length. The media step runs
// the add-media child until exactly one new photo is there.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GESkyReplacement final : public GuidedEdit {
public:
    void Start() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void OnDragAndDropDone(std::uint32_t value) override;
    void OnUpdateInfoPanel(std::uint32_t state) override;
    bool HasRequiredMedia() override;

private:
    void ShowIntroduction();
    void ShowExpertSwitch();
    void ShowMediaStep();
    void ShowPlainStep(std::uint32_t step);
    void NextAtBackground();

    bool overlayPlayheadPending = true;
    // An info-panel report arrived at the key, trim and resize steps.
    bool keyAdjustReported = false;
    bool trimReported = false;
    bool resizeReported = false;
    bool mediaStepFirstVisit = true;
    // Video items of the active sequence the media test treats as known.
    std::int32_t knownVideoItemCount = 0;
};

}  // namespace GEW
